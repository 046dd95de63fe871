#pragma once

#include <filesystem>

namespace vorlant {

class DataFile;
class UserInterface;

// Writes the open data file as an SPSS/PC+ system file, uncompressed: a name holding
// ".SYS" (any letter case) puts the system variables $CASENUM, $DATE and $WEIGHT in
// front. The visible records are written in the current order and the header announces
// exactly those. Texts (labels and string values) go to the DOS code page; string
// variables keep their width up to 255 characters over continuation records. More than
// 2000 variable records are refused (920) and nothing is written; an older file is
// replaced only by a complete one. Returns whether the file was written.
bool WriteSpssPcFile(DataFile& file, const std::filesystem::path& path, UserInterface& ui);

}  // namespace vorlant
