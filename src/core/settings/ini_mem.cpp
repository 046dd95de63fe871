/*
 * Implements the settings store over one INI file. FullPath builds the path from the folder and
 * the file name; Load reads the file afresh on each call, and Update loads it, applies an edit,
 * and saves only when the result differs. Each typed write method is one Update, and each typed
 * read one Load, through the ini_values helpers. Window placements and file history are built on
 * these, and IniFileSwitch points a store at another file name for its lifetime and puts the old
 * name back in its destructor.
 */
#include "core/settings/ini_mem.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <filesystem>

#include "core/settings/ini_values.h"
#include "core/settings/settings_files.h"
#include "core/ui/io_error.h"
#include "platform/ini/ini_file.h"

namespace vorlant {
namespace {

constexpr int kHistorySize = 10;

bool FileExists(const std::string& path) {
    std::error_code error;
    // The error_code overload does not throw; a path that cannot be checked counts as missing.
    return std::filesystem::exists(path, error);
}

}  // namespace

std::string PlacementToString(const WindowPlacement& p) {
    std::string text;
    // The order here must match the fields array in ParsePlacement.
    for (int value : {p.flags, p.show_state, p.min_x, p.min_y, p.max_x, p.max_y, p.left, p.top,
                      p.right, p.bottom}) {
        if (!text.empty()) text += ',';
        text += std::to_string(value);
    }
    return text;
}

WindowPlacement ParsePlacement(std::string_view text) {
    WindowPlacement p;
    int* fields[] = {&p.flags, &p.show_state, &p.min_x, &p.min_y, &p.max_x,
                     &p.max_y, &p.left,       &p.top,   &p.right, &p.bottom};
    std::size_t position = 0;
    for (int* field : fields) {
        // After the last comma is used up, position passes the end and the remaining fields stay
        // 0: "1,2" sets flags and show_state only.
        if (position > text.size()) break;
        std::size_t comma = text.find(',', position);
        if (comma == std::string_view::npos) comma = text.size();
        std::string_view piece = text.substr(position, comma - position);
        while (!piece.empty() && piece.front() == ' ') piece.remove_prefix(1);
        while (!piece.empty() && piece.back() == ' ') piece.remove_suffix(1);
        int value = 0;
        auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        *field = error == std::errc{} && end == piece.data() + piece.size() ? value : 0;
        position = comma + 1;
    }
    return p;
}

TIniMem::TIniMem(std::string folder, std::string file_name)
    : folder_(std::move(folder)), file_name_(std::move(file_name)) {}

std::string TIniMem::FullPath() const {
    if (file_name_.empty()) return {};
    std::string path = file_name_;
    // A path starting with "/" is kept as given; the folder "/cfg" and the name main give
    // "/cfg/main.INI".
    if (!folder_.empty() && path.front() != '/') {
        path = folder_ + (folder_.back() == '/' ? "" : "/") + path;
    }
    std::size_t name_start = path.rfind('/');
    name_start = name_start == std::string::npos ? 0 : name_start + 1;
    // Only the name part is searched for ".", so in "/x.d/main" the dot in the folder does not
    // count and ".INI" is still added.
    if (path.find('.', name_start) == std::string::npos) path += ".INI";
    return path;
}

IniDocument TIniMem::Load() const {
    std::string path = FullPath();
    if (path.empty()) return {};
    return LoadIniFile(path).document;
}

IoResult TIniMem::Update(const std::function<void(IniDocument&)>& edit) {
    std::string path = FullPath();
    if (path.empty()) return IoResult::kOk;
    IniLoadResult loaded = LoadIniFile(path);
    // A missing file counts as empty and can be created; any other load error returns without
    // writing, so the file's other entries are kept.
    if (loaded.error != 0 && loaded.error != ENOENT) return IoResultOfFile(loaded.error, path);
    std::string before = loaded.document.Serialize();
    edit(loaded.document);
    // An existing file whose text the edit leaves unchanged is not rewritten.
    if (loaded.error == 0 && loaded.document.Serialize() == before) return IoResult::kOk;
    // An edit that leaves a missing file's document empty, such as erasing from it, creates no
    // file.
    if (loaded.error == ENOENT && loaded.document.empty()) return IoResult::kOk;
    return IoResultOfFile(SaveIniFile(path, loaded.document), path);
}

std::string TIniMem::ReadStr(std::string_view section, std::string_view key,
                             std::string_view default_value) const {
    // An empty section name gives the default without loading the file.
    if (section.empty()) return std::string(default_value);
    return ReadIniString(Load(), section, key, default_value);
}

IoResult TIniMem::WriteStr(std::string_view section, std::string_view key, std::string_view value) {
    // An empty section name writes nothing and reports kOk.
    if (section.empty()) return IoResult::kOk;
    return Update([&](IniDocument& d) { WriteIniString(d, section, key, value); });
}

bool TIniMem::ReadBool(std::string_view section, std::string_view key, bool default_value) const {
    return ReadIniBool(Load(), section, key, default_value);
}

IoResult TIniMem::WriteBool(std::string_view section, std::string_view key, bool value) {
    return Update([&](IniDocument& d) { WriteIniBool(d, section, key, value); });
}

int TIniMem::ReadInt(std::string_view section, std::string_view key, int default_value) const {
    return ReadIniInt(Load(), section, key, default_value);
}

IoResult TIniMem::WriteInt(std::string_view section, std::string_view key, int value) {
    return Update([&](IniDocument& d) { WriteIniInt(d, section, key, value); });
}

double TIniMem::ReadReal(std::string_view section, std::string_view key,
                         double default_value) const {
    return ReadIniReal(Load(), section, key, default_value);
}

IoResult TIniMem::WriteReal(std::string_view section, std::string_view key, double value) {
    return Update([&](IniDocument& d) { WriteIniReal(d, section, key, value); });
}

Font TIniMem::ReadFont(std::string_view section, std::string_view key,
                       const Font& default_value) const {
    return ReadIniFont(Load(), section, key, default_value);
}

IoResult TIniMem::WriteFont(std::string_view section, std::string_view key, const Font& value) {
    return Update([&](IniDocument& d) { WriteIniFont(d, section, key, value); });
}

Colour TIniMem::ReadColour(std::string_view section, std::string_view key,
                           Colour default_value) const {
    return ReadIniColour(Load(), section, key, default_value);
}

IoResult TIniMem::WriteColour(std::string_view section, std::string_view key, Colour value) {
    return Update([&](IniDocument& d) { WriteIniColour(d, section, key, value); });
}

IoResult TIniMem::EraseSection(std::string_view section) {
    return Update([&](IniDocument& d) { d.EraseSection(section); });
}

IoResult TIniMem::EraseEntry(std::string_view section, std::string_view key) {
    return Update([&](IniDocument& d) { d.EraseEntry(section, key); });
}

IoResult TIniMem::WriteFormPlace(std::string_view name, const WindowPlacement& placement) {
    return WriteStr(kDesktopSection, name, PlacementToString(placement));
}

std::optional<WindowPlacement> TIniMem::ReadFormPlace(std::string_view name,
                                                      std::string_view default_text) const {
    WindowPlacement placement = ParsePlacement(ReadStr(kDesktopSection, name, default_text));
    // An empty or unreadable placement parses to all zeros, and 0 >= 0 gives nullopt.
    if (placement.left >= placement.right) return std::nullopt;
    return placement;
}

IoResult TIniMem::WriteFileHistory(std::string_view section,
                                   const std::vector<std::string>& entries) {
    return Update([&](IniDocument& d) {
        // All ten keys are cleared first, so a shorter list leaves no entries from the longer one
        // before it.
        for (int key = 1; key <= kHistorySize; ++key) d.EraseEntry(section, std::to_string(key));
        int key = 1;
        for (const std::string& entry : entries) {
            // Empty entries use no key, so the keys stay numbered from 1 without gaps, and entries
            // past the tenth are dropped.
            if (entry.empty()) continue;
            if (key > kHistorySize) break;
            d.SetValue(section, std::to_string(key++), entry);
        }
    });
}

std::vector<std::string> TIniMem::ReadFileHistory(std::string_view section) const {
    IniDocument document = Load();
    std::vector<std::string> entries;
    for (int key = 1; key <= kHistorySize; ++key) {
        std::string entry = ReadIniString(document, section, std::to_string(key), "");
        // Each entry costs a file-system check, and skipped entries close up, so the list can come
        // back shorter than what was written.
        if (entry.empty() || std::find(entries.begin(), entries.end(), entry) != entries.end() ||
            !FileExists(entry)) {
            continue;
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

IniFileSwitch::IniFileSwitch(TIniMem& store, std::string file_name)
    : store_(store), previous_(store.FileName()) {
    store_.SetFileName(std::move(file_name));
}

IniFileSwitch::~IniFileSwitch() {
    store_.SetFileName(std::move(previous_));
}

}  // namespace vorlant
