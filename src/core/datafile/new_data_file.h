#pragma once

#include <filesystem>
#include <vector>

#include "core/dictionary/definition_rows.h"

namespace vorlant {

class DataFile;

// `NewDataFileClick` after the dialog: creates the table at `path` from the definition
// rows (already past CheckDefinitionRows), replacing a table of that name and its
// companions, opens it and gives each variable its row's display width, decimals and
// description. The open file is closed first. A table that cannot be created is
// reported and leaves any old file of that name as it was.
bool CreateDataFile(DataFile& file, const std::filesystem::path& path,
                    const std::vector<DefinitionRow>& rows);

}  // namespace vorlant
