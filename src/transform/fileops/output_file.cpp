/*
 * Resolves names the user types for files beside the open data file, and opens such a file
 * read-only for reading alongside it. TypedFileName feeds both IsOpenDataFile and
 * OpenOtherDataFile, so a name typed in another letter case is compared and opened as the file it
 * stands for. OpenOtherDataFile refuses the open file itself and, on request, any file sharing its
 * table name. Every refusal or engine error is shown through the data file's user interface and
 * ends in nullptr.
 */
#include "transform/fileops/output_file.h"

#include <string_view>
#include <system_error>

#include "core/datafile/data_file.h"
#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "core/ui/user_interface.h"
#include "platform/files/file_names.h"
#include "platform/table/table.h"
#include "platform/table/table_files.h"
#include "platform/text/letter_case.h"

namespace vorlant {

std::filesystem::path TypedFileName(const std::filesystem::path& typed) {
    std::optional<std::filesystem::path> found = FindFileIgnoringCase(typed);
    return found ? *found : typed;
}

bool IsOpenDataFile(const DataFile& file, const std::filesystem::path& path) {
    if (!file.IsOpen()) return false;
    std::error_code error;
    // With the error_code overload, a path that is missing or cannot be examined compares as not
    // equivalent instead of throwing.
    return std::filesystem::equivalent(TypedFileName(path), file.Path(), error);
}

std::unique_ptr<Table> OpenOtherDataFile(DataFile& file, const std::filesystem::path& typed,
                                         bool refuse_same_table_name) {
    UserInterface& ui = file.services().ui;
    std::filesystem::path path = TypedFileName(typed);
    if (!std::filesystem::is_regular_file(path)) {
        ui.ShowError(CatalogueText(catalogue::kUnableToLocateFile) + typed.string());
        return nullptr;
    }
    // Only the upper-cased stems are compared, so "data.dbf" in another folder counts as the same
    // table name as an open "DATA.DBF".
    bool same_name = refuse_same_table_name &&
                     AsciiUpper(path.stem().string()) == AsciiUpper(file.Path().stem().string());
    if (same_name || IsOpenDataFile(file, path)) {
        ui.ShowError(IdenticalFileText());
        return nullptr;
    }
    auto opened = Table::Open(path, OpenMode::kReadOnly);
    if (!opened) {
        ui.ShowError(opened.ErrorText());
        return nullptr;
    }
    return std::move(*opened);
}

std::string JoinedNames(const std::vector<std::string>& names) {
    std::string joined;
    for (const std::string& name : names) {
        if (!joined.empty()) joined += ' ';
        joined += name;
    }
    return joined;
}

std::string IdenticalFileText() {
    return CatalogueText(catalogue::kIdenticalFileName);
}

void RemoveCompanionFiles(const std::filesystem::path& table_path) {
    // Each removal reports into its own error_code, which is ignored, so a companion file that
    // does not exist never stops the removal of the others.
    for (std::string_view extension : {"STR", "VLB", "NTX", "SET", "SMT", "OPT", "FPT", "IDX"}) {
        std::error_code error;
        std::filesystem::path companion = CompanionPath(table_path, extension);
        std::filesystem::remove(companion, error);
    }
}

}  // namespace vorlant
