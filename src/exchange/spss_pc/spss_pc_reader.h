#pragma once

#include <filesystem>

namespace vorlant {

class UserInterface;

// Makes the data file `table` (with its structure and value-label files) from an
// SPSS/PC+ system file (.SYS or .VOR), compressed or not: variables with their labels,
// missing values and value labels, and every case the file holds. Every size and
// position the file gives is checked against its length first; a file that is not such
// a system file or lies about its sizes is refused with a message naming what is wrong.
// Returns whether the file was made.
bool ReadSpssPcFile(const std::filesystem::path& source, const std::filesystem::path& table,
                    UserInterface& ui);

}  // namespace vorlant
