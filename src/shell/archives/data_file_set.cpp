/*
 * Lists the table file and those of its companion files that exist, the table first, then the
 * companions in the order of kDataFileSetExtensions. A missing or non-regular table gives an empty
 * list, and an error while checking counts as absent.
 */
#include "shell/archives/data_file_set.h"

#include <system_error>

#include "platform/table/table_files.h"

namespace vorlant {

std::vector<std::filesystem::path> DataFileSet(const std::filesystem::path& table) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    if (!std::filesystem::is_regular_file(table, error)) return files;
    files.push_back(table);
    for (std::string_view extension : kDataFileSetExtensions) {
        std::filesystem::path companion = CompanionPath(table, extension);
        if (std::filesystem::is_regular_file(companion, error)) files.push_back(companion);
    }
    return files;
}

}  // namespace vorlant
