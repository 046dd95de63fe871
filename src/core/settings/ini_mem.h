#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ui/io_error.h"
#include "platform/ini/colour.h"
#include "platform/ini/font.h"
#include "platform/ini/ini_document.h"

namespace vorlant {

// A window's placement as the settings file keeps it: ten integers.
struct WindowPlacement {
    int flags = 0;
    int show_state = 0;
    int min_x = 0;
    int min_y = 0;
    int max_x = 0;
    int max_y = 0;
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

// The ten integers separated by commas, in the order declared.
std::string PlacementToString(const WindowPlacement& placement);
// Missing or unreadable values count as 0.
WindowPlacement ParsePlacement(std::string_view text);

// The settings store: typed values in sections of one INI file. Every read and every
// write goes to the file at once; nothing is cached, so two stores on one file, or a
// person editing it, always agree. Writes replace the file whole (see SaveIniFile)
// and return kOk or the failure.
class TIniMem {
public:
    // A relative file name is taken in `folder` (the settings folder); a name without
    // "." gets ".INI".
    explicit TIniMem(std::string folder = {}, std::string file_name = {});

    const std::string& Folder() const { return folder_; }
    const std::string& FileName() const { return file_name_; }
    void SetFileName(std::string file_name) { file_name_ = std::move(file_name); }
    // The file's full path; empty while no file name is set.
    std::string FullPath() const;

    // With no section name or no file name, reads give their default and writes do
    // nothing.
    std::string ReadStr(std::string_view section, std::string_view key,
                        std::string_view default_value) const;
    IoResult WriteStr(std::string_view section, std::string_view key, std::string_view value);
    bool ReadBool(std::string_view section, std::string_view key, bool default_value) const;
    IoResult WriteBool(std::string_view section, std::string_view key, bool value);
    int ReadInt(std::string_view section, std::string_view key, int default_value) const;
    IoResult WriteInt(std::string_view section, std::string_view key, int value);
    double ReadReal(std::string_view section, std::string_view key, double default_value) const;
    IoResult WriteReal(std::string_view section, std::string_view key, double value);
    Font ReadFont(std::string_view section, std::string_view key, const Font& default_value) const;
    IoResult WriteFont(std::string_view section, std::string_view key, const Font& value);
    Colour ReadColour(std::string_view section, std::string_view key, Colour default_value) const;
    IoResult WriteColour(std::string_view section, std::string_view key, Colour value);
    IoResult EraseSection(std::string_view section);
    IoResult EraseEntry(std::string_view section, std::string_view key);

    // Window placements under "DESKTOP", keyed by window name. Reading gives nullopt
    // when the stored (or default) placement has right <= left, so the window keeps
    // its place.
    IoResult WriteFormPlace(std::string_view name, const WindowPlacement& placement);
    std::optional<WindowPlacement> ReadFormPlace(std::string_view name,
                                                 std::string_view default_text) const;

    // A most-recently-used list under keys "1" to "10". Writing clears all ten keys and
    // writes the non-empty entries in order, at most ten; reading keeps an entry only
    // once and only when its file exists.
    IoResult WriteFileHistory(std::string_view section, const std::vector<std::string>& entries);
    std::vector<std::string> ReadFileHistory(std::string_view section) const;

    // The file as it is now (empty when missing or unreadable), for several reads at
    // once.
    IniDocument Load() const;
    // Several writes as one replacement of the file. The file is left alone when it
    // exists but cannot be read (writing would lose its other entries), or when the
    // edit changes nothing.
    IoResult Update(const std::function<void(IniDocument&)>& edit);

private:
    std::string folder_;
    std::string file_name_;
};

// Points a store at another file for as long as it lives ("MENU.DEF" while the custom
// menu is read), then back at the file it had.
class IniFileSwitch {
public:
    IniFileSwitch(TIniMem& store, std::string file_name);
    ~IniFileSwitch();
    IniFileSwitch(const IniFileSwitch&) = delete;
    IniFileSwitch& operator=(const IniFileSwitch&) = delete;

private:
    TIniMem& store_;
    std::string previous_;
};

}  // namespace vorlant
