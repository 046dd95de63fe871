/*
 * Finds the user's documents folder from the environment and the XDG user-dirs file, and prepares
 * a first start. The settings folder is always ensured. Only when no settings file exists there
 * are the shipped settings copied, the projects folder made, the samples unpacked and the
 * preference folders pointed at it. The filesystem calls use their error_code overloads, so a
 * failing step ends or skips the rest instead of throwing.
 */
#include "shell/desktop/first_start.h"

#include <cstdlib>
#include <fstream>
#include <string>
#include <system_error>

#include "core/settings/ini_mem.h"
#include "core/settings/settings_files.h"
#include "platform/zip/zip_archive.h"

namespace vorlant {
namespace fs = std::filesystem;
namespace {

fs::path Environment(const char* name) {
    const char* value = std::getenv(name);
    // Only absolute values count; an unset, empty or relative variable gives an empty path, which
    // callers treat as absent.
    return value != nullptr && value[0] == '/' ? fs::path(value) : fs::path();
}

// The documents entry of user-dirs.dirs: XDG_DOCUMENTS_DIR="$HOME/Documents".
fs::path UserDirsDocuments(const fs::path& home) {
    fs::path config = Environment("XDG_CONFIG_HOME");
    if (config.empty()) config = home / ".config";
    std::ifstream file(config / "user-dirs.dirs");
    std::string line;
    constexpr std::string_view kKey = "XDG_DOCUMENTS_DIR=\"";
    while (std::getline(file, line)) {
        // The starts_with test runs first, so back() is only read on a line at least as long as
        // the key.
        if (!line.starts_with(kKey) || line.back() != '"') continue;
        std::string value = line.substr(kKey.size(), line.size() - kKey.size() - 1);
        // substr(5) drops the five letters of $HOME: "$HOME/Docs" with home /home/u becomes
        // /home/u/Docs. Any other relative value is skipped and the next line is tried.
        if (value.starts_with("$HOME")) return home.string() + value.substr(5);
        if (value.starts_with("/")) return value;
    }
    return {};
}

}  // namespace

fs::path DocumentsFolder() {
    if (fs::path documents = Environment("XDG_DOCUMENTS_DIR"); !documents.empty()) {
        return documents;
    }
    fs::path home = Environment("HOME");
    if (home.empty()) return {};
    if (fs::path documents = UserDirsDocuments(home); !documents.empty()) return documents;
    return home / "Documents";
}

bool PrepareFirstStart(const ProgramFolders& folders, TIniMem& store) {
    std::error_code error;
    if (EnsureSettingsFolder(folders.settings.string()) != IoResult::kOk) return false;
    fs::path settings_file = folders.settings / std::string(kSettingsFileName);
    // exists with an error_code returns false when the check itself fails, so such a failure is
    // treated as a first start.
    if (fs::exists(settings_file, error)) return false;

    fs::path shipped = folders.program / std::string(kSettingsFileName);
    if (fs::exists(shipped, error)) fs::copy_file(shipped, settings_file, error);
    // Without a documents folder this still counts as a first start, but no projects folder is
    // made.
    if (folders.documents.empty()) return true;

    fs::path projects = folders.documents / std::string(kProjectsFolderName);
    fs::create_directories(projects, error);
    // create_directories clears error on success, so only its own failure is tested here; an
    // already existing folder is no error.
    if (error) return true;
    fs::path samples = folders.program / std::string(kSampleArchive);
    if (fs::exists(samples, error)) {
        (void)UnpackZipArchive(samples, projects, UnpackOptions{.overwrite = false});
    }
    // This is reached only once the projects folder exists, so the preferences are pointed at a
    // folder that was made.
    store.Update([&](IniDocument& document) {
        document.SetValue(kPreferencesSection, "DataDirectory", projects.string());
        document.SetValue(kPreferencesSection, "ListingDirectory", projects.string());
        document.SetValue(kPreferencesSection, "ScriptDirectory", (projects / "Script").string());
    });
    return true;
}

}  // namespace vorlant
