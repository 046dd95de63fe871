/*
 * Locates and creates the per-user settings folder. SettingsFolder picks a base from the
 * environment, falling back to the home folder. EnsureSettingsFolder creates each component of a
 * path in turn and then confirms that the result is a folder.
 */
#include "core/settings/settings_files.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "core/ui/io_error.h"

namespace vorlant {
namespace {

std::string HomeFolder() {
    // An empty HOME counts as unset, so the password database is tried next.
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry != nullptr && entry->pw_dir) {
        return entry->pw_dir;
    }
    return {};
}

}  // namespace

std::string SettingsFolder() {
    std::string base;
    if (const char* config = std::getenv("XDG_CONFIG_HOME");
        config != nullptr && config[0] == '/') {
        base = config;
    } else if (std::string home = HomeFolder(); !home.empty()) {
        base = home + "/.config";
    } else {
        return {};
    }
    while (base.size() > 1 && base.back() == '/') base.pop_back();
    return base + "/Kestrova Research";
}

IoResult EnsureSettingsFolder(const std::string& folder) {
    if (folder.empty()) return IoResultFromErrno(ENOENT);
    // Starting the search at index 1 skips a leading '/', so "/a/b" creates "/a" and then "/a/b".
    // An existing component's EEXIST is not treated as an error.
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        std::string part = folder.substr(0, slash);
        if (::mkdir(part.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
            return IoResultFromErrno(errno);
        }
        if (slash == std::string::npos) break;
    }
    struct stat status {};
    if (::stat(folder.c_str(), &status) != 0) return IoResultFromErrno(errno);
    // A plain file at the path passes mkdir with EEXIST, so this check is what reports it as
    // kPathNotFound.
    return S_ISDIR(status.st_mode) ? IoResult::kOk : IoResult::kPathNotFound;
}

}  // namespace vorlant
