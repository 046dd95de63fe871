#include "core/datafile/new_data_file.h"

#include <array>

#include "core/datafile/data_file.h"
#include "core/dictionary/companion_files.h"
#include "core/ui/user_interface.h"
#include "platform/table/table_operations.h"

namespace vorlant {
namespace {

// The table replaces its own memo file; every other companion belonged to the old file.
constexpr std::array<std::string_view, 7> kStaleCompanions = {"STR", "VLB", "NTX", "SET",
                                                              "SMT", "OPT", "IDX"};

}  // namespace

bool CreateDataFile(DataFile& file, const std::filesystem::path& path,
                    const std::vector<DefinitionRow>& rows) {
    file.Close();
    // The old file goes only once the new table exists, so a failure loses nothing.
    TableStatus created = CreateTable(path, NewFileDefinition(rows));
    if (!created) {
        file.services().ui.ShowError(created.ErrorText());
        return false;
    }
    DeleteCompanions(path, kStaleCompanions);
    if (!file.Open(path)) return false;
    Dictionary& dictionary = file.dictionary();
    for (std::size_t i = 0; i < rows.size() && i < dictionary.variables.size(); ++i) {
        ApplyNewFileRow(rows[i], dictionary.variables[i]);
    }
    return file.SaveStructure();
}

}  // namespace vorlant
