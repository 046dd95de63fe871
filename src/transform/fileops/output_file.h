#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vorlant {

class DataFile;
class Table;

// The files a command reads or writes beside the open data file.

// The file a typed name stands for: the name itself when it exists, else the only file of
// its folder named so in another letter case, else the name as typed (a new file).
std::filesystem::path TypedFileName(const std::filesystem::path& typed);

// Whether `path` is the open data file, also through links or another spelling of the
// folders: writing or replacing it would pull the open table from under the program.
bool IsOpenDataFile(const DataFile& file, const std::filesystem::path& path);

// Opens the data file `typed` names, to read beside the open one; nullptr after "Unable to
// locate file ", "Identical file name" (the open file itself, or with
// `refuse_same_table_name` any file of the same table name) or the engine's error.
std::unique_ptr<Table> OpenOtherDataFile(DataFile& file, const std::filesystem::path& typed,
                                         bool refuse_same_table_name = false);

// Names joined by single blanks, as recorded commands list them.
std::string JoinedNames(const std::vector<std::string>& names);

// "Identical file name", the refusal of the open data file as another file.
std::string IdenticalFileText();

// Removes the companion files a data file of that name may have (.STR, .VLB, .NTX, .SET,
// .SMT, .OPT, .FPT and .IDX, in any letter case): a new table at `table_path` must not
// inherit an old one's dictionary.
void RemoveCompanionFiles(const std::filesystem::path& table_path);

}  // namespace vorlant
