#pragma once

#include <filesystem>
#include <string>

namespace vorlant {

class DataFile;

// The file a typed name stands for: the name itself when it exists, else the only file of
// its folder named so in another letter case, else the name as typed (a new file).
std::filesystem::path TypedFileName(const std::filesystem::path& typed);

// Whether `path` is the open data file, also through links or another spelling of the
// folders: writing or replacing it would pull the open table from under the program.
bool IsOpenDataFile(const DataFile& file, const std::filesystem::path& path);

// "Identical file name", the refusal of the open data file as another file.
std::string IdenticalFileText();

// Removes the companion files a data file of that name may have (.STR, .VLB, .NTX, .SET,
// .SMT, .OPT, .FPT and .IDX, in any letter case): a new table at `table_path` must not
// inherit an old one's dictionary.
void RemoveCompanionFiles(const std::filesystem::path& table_path);

}  // namespace vorlant
