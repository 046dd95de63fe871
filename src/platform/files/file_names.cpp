/*
 * Matches file names without regard to letter case: forcing an extension keeps one that differs
 * only in case, and a lookup falls back to scanning the folder for a single case-insensitive
 * match.
 */
#include "platform/files/file_names.h"

#include <string>

#include "platform/text/letter_case.h"

namespace vorlant {
namespace fs = std::filesystem;

fs::path WithForcedExtension(const fs::path& name, std::string_view extension) {
    // "data.vnb" with ".VNB" stays as it is; "data.txt" becomes "data.VNB", and "data" gains
    // ".VNB".
    if (EqualsIgnoringCase(name.extension().string(), extension)) return name;
    fs::path forced = name;
    forced.replace_extension(std::string(extension));
    return forced;
}

std::optional<fs::path> FindFileIgnoringCase(const fs::path& path) {
    std::error_code error;
    if (path.empty() || !path.has_filename()) return std::nullopt;
    if (fs::exists(path, error)) return path;
    fs::path folder = path.parent_path();
    std::string wanted = path.filename().string();
    std::optional<fs::path> found;
    // A missing or unreadable folder sets error and yields no entries, so the result is nullopt.
    for (const fs::directory_entry& entry :
         fs::directory_iterator(folder.empty() ? fs::path(".") : folder, error)) {
        std::string name = entry.path().filename().string();
        if (!EqualsIgnoringCase(name, wanted)) continue;
        if (found) return std::nullopt;  // two candidates: the user must say which
        // A bare file name has an empty folder, so the match comes back as a bare name too.
        found = folder / name;
    }
    return found;
}

}  // namespace vorlant
