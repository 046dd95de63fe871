#include "transform/fileops/output_file.h"

#include <string_view>
#include <system_error>

#include "core/datafile/data_file.h"
#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "platform/files/file_names.h"
#include "platform/table/table_files.h"

namespace vorlant {

std::filesystem::path TypedFileName(const std::filesystem::path& typed) {
    std::optional<std::filesystem::path> found = FindFileIgnoringCase(typed);
    return found ? *found : typed;
}

bool IsOpenDataFile(const DataFile& file, const std::filesystem::path& path) {
    if (!file.IsOpen()) return false;
    std::error_code error;
    return std::filesystem::equivalent(TypedFileName(path), file.Path(), error);
}

std::string IdenticalFileText() {
    return CatalogueText(catalogue::kIdenticalFileName);
}

void RemoveCompanionFiles(const std::filesystem::path& table_path) {
    for (std::string_view extension : {"STR", "VLB", "NTX", "SET", "SMT", "OPT", "FPT", "IDX"}) {
        std::error_code error;
        std::filesystem::path companion = CompanionPath(table_path, extension);
        std::filesystem::remove(companion, error);
    }
}

}  // namespace vorlant
