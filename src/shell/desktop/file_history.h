#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/ui/io_error.h"

namespace vorlant {

class TIniMem;

// A most-recently-used list of files (the Reopen menus): newest first, each file once,
// at most ten, kept in the settings under the list's own section ("DATA FILES", ...).
class FileHistory {
public:
    static constexpr std::size_t kMaxEntries = 10;

    explicit FileHistory(std::string section) : section_(std::move(section)) {}

    const std::string& Section() const { return section_; }
    const std::vector<std::string>& Entries() const { return entries_; }

    // Reads the list; files that no longer exist are left out.
    void Read(const TIniMem& store);
    // Writes the list.
    IoResult Write(TIniMem& store) const;

    // A file just opened or saved goes to the top (moved there when it is listed).
    void Add(std::string_view file);
    // A file that could not be reopened leaves the list.
    void Remove(std::string_view file);

private:
    std::string section_;
    std::vector<std::string> entries_;
};

}  // namespace vorlant
