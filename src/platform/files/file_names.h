#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace vorlant {

// Linux file names are case-sensitive; the program's extensions and its users' habits
// are not. A name the user typed is kept as typed when a file is created, and a file
// named in another letter case is found when it is the only one that matches.

// `name` with `extension` (".VNB"): kept when it already ends in that extension in any
// letter case, else its extension (if any) is replaced.
std::filesystem::path WithForcedExtension(const std::filesystem::path& name,
                                          std::string_view extension);

// The file `path` names: itself when it exists, else the one entry of its folder whose
// name equals its file name without regard to letter case. nullopt when there is none,
// or when several entries match and none exactly.
std::optional<std::filesystem::path> FindFileIgnoringCase(const std::filesystem::path& path);

}  // namespace vorlant
