#pragma once

#include <string>
#include <string_view>

#include "core/ui/io_error.h"

namespace vorlant {

// Where the settings live and the names of the files and sections the shell shares.

inline constexpr std::string_view kSettingsFileName = "VORLT32.INI";
inline constexpr std::string_view kCustomMenuFileName = "MENU.DEF";

inline constexpr std::string_view kPreferencesSection = "PREFERENCES";
inline constexpr std::string_view kDesktopSection = "DESKTOP";
inline constexpr std::string_view kOptionsSection = "OPTIONS";
inline constexpr std::string_view kLanguageKey = "Language";
inline constexpr int kDefaultLanguage = 9;
inline constexpr std::string_view kAddonsSection = "Addons";

// The four file histories.
inline constexpr std::string_view kDataFilesHistory = "DATA FILES";
inline constexpr std::string_view kNotebookFilesHistory = "NOTEBOOK FILES";
inline constexpr std::string_view kScriptFilesHistory = "SCRIPT FILES";
inline constexpr std::string_view kChartFilesHistory = "CHART FILES";

// The configuration folder of the XDG convention ($XDG_CONFIG_HOME when it is an
// absolute path, else ~/.config) followed by "/Kestrova Research". Empty when the
// environment names no home folder at all.
std::string SettingsFolder();

// Creates the folder and its missing parents; a folder this creates is owner-only.
// Returns kOk or the result of the failure.
IoResult EnsureSettingsFolder(const std::string& folder);

}  // namespace vorlant
