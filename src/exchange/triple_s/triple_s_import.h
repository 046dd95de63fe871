#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace vorlant {

class UserInterface;

// Makes the data file `table` (with its structure and value-label files) from a Triple-S
// description file and the data file it names. The record's href is followed only to a
// file in the description's own folder; otherwise, or when that file is missing, the
// description's name with ".ASC", then ".DAT" is read; without any the data file has no
// cases. Problems are shown on `ui`, all at once for the variables; returns whether the
// file was made.
bool ReadTripleS(const std::filesystem::path& description, const std::filesystem::path& table,
                 UserInterface& ui);

// The data file a description names in its record's href when that names a file in
// `folder` itself (no absolute path, no "..", no URL), found whatever its letter case;
// nullopt otherwise.
std::optional<std::filesystem::path> ContainedDataFile(const std::filesystem::path& folder,
                                                       std::string_view href);

}  // namespace vorlant
