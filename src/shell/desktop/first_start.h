#pragma once

#include <filesystem>
#include <string_view>

namespace vorlant {

class TIniMem;

// The folders start-up works with.
struct ProgramFolders {
    std::filesystem::path program;    // where the program file lies
    std::filesystem::path settings;   // holds "VORLT32.INI" (SettingsFolder())
    std::filesystem::path documents;  // the user's documents folder (DocumentsFolder())
};

// The projects folder made on a first start under the documents folder, and the sample
// archive unpacked into it (from the program folder, when it is there).
inline constexpr std::string_view kProjectsFolderName = "My Kestrova Research Projects";
inline constexpr std::string_view kSampleArchive = "Resources/Vorlant Data.ZIP";

// The documents folder of the XDG convention: $XDG_DOCUMENTS_DIR, else the entry of
// user-dirs.dirs in the configuration folder, else ~/Documents. Empty without a home.
std::filesystem::path DocumentsFolder();

// Start-up's first step, before any window. Creates the settings folder; when the
// settings file is missing there (a first start) it is copied from the program folder
// when one lies there, the projects folder is created, the sample archive is unpacked
// into it without replacing any file, and the preferences DataDirectory and
// ListingDirectory receive that folder and ScriptDirectory its "Script" subfolder.
// Returns whether this was a first start. Each step that fails is skipped: start-up goes
// on without it.
bool PrepareFirstStart(const ProgramFolders& folders, TIniMem& store);

}  // namespace vorlant
