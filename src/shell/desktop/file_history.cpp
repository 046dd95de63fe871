/*
 * Keeps a most-recently-used file list in memory, loaded from and saved to its own settings
 * section, newest first and capped at kMaxEntries.
 */
#include "shell/desktop/file_history.h"

#include <algorithm>

#include "core/settings/ini_mem.h"

namespace vorlant {

void FileHistory::Read(const TIniMem& store) {
    entries_ = store.ReadFileHistory(section_);
    if (entries_.size() > kMaxEntries) entries_.resize(kMaxEntries);
}

IoResult FileHistory::Write(TIniMem& store) const {
    return store.WriteFileHistory(section_, entries_);
}

void FileHistory::Add(std::string_view file) {
    if (file.empty()) return;
    // Removing first keeps each file once, so adding a listed file moves it to the front instead
    // of duplicating it.
    Remove(file);
    entries_.insert(entries_.begin(), std::string(file));
    // Trimming after the insert drops the oldest entry: an eleventh file pushes the tenth out.
    if (entries_.size() > kMaxEntries) entries_.resize(kMaxEntries);
}

void FileHistory::Remove(std::string_view file) {
    std::erase_if(entries_, [&](const std::string& entry) { return entry == file; });
}

}  // namespace vorlant
