/*
 * Holds the import and export dispatch tables and the small adapters that fit each built format's
 * routine to the ImportRequest or ExportRequest signature. A lookup scans a table in order, and
 * the first row holding the extension wins. So ".XML" imports through ImportTripleS, but as an
 * export it is a known format that is not built.
 */
#include "exchange/dispatch/exchange_formats.h"

#include <optional>
#include <string>
#include <vector>

#include "core/datafile/data_file.h"
#include "core/dictionary/companion_files.h"
#include "core/ui/user_interface.h"
#include "exchange/delimited/delimited_export.h"
#include "exchange/delimited/delimited_import.h"
#include "exchange/spss_pc/spss_pc_reader.h"
#include "exchange/spss_pc/spss_pc_writer.h"
#include "exchange/triple_s/triple_s_export.h"
#include "exchange/triple_s/triple_s_import.h"
#include "platform/text/letter_case.h"

namespace vorlant {
namespace fs = std::filesystem;
namespace {

bool ImportDelimited(const ImportRequest& request) {
    std::string error;
    // Lines are read with ReadCompanionLines. When it gives no error text, a generic message
    // naming the source is shown instead.
    std::optional<std::vector<std::string>> lines = ReadCompanionLines(request.source, &error);
    if (!lines) {
        request.ui.ShowError(error.empty() ? "Cannot read " + request.source.string() : error);
        return false;
    }
    // Only a name holding ".TAB" makes the TAB the one separator.
    bool tab_only =
        AsciiUpper(request.source.filename().string()).find(".TAB") != std::string::npos;
    // A separate DataFile is made for the staged table, and ImportDelimitedLines creates the file
    // at request.table and opens it through this object, leaving the caller's open file alone.
    DataFile staged(DataFileServices{request.ui, {}, nullptr, nullptr});
    auto open = [&](const fs::path& path) { return staged.Open(path); };
    return ImportDelimitedLines(*lines, tab_only, request.table, staged, open, request.ui);
}

bool ImportTripleS(const ImportRequest& request) {
    return ReadTripleS(request.source, request.table, request.ui);
}

bool ImportSpssPc(const ImportRequest& request) {
    return ReadSpssPcFile(request.source, request.table, request.ui);
}

bool ExportCsv(const ExportRequest& request) {
    // Only the separator is set, so numbers use the variable's decimals and long texts are never
    // cut.
    return ExportDelimited(request.file, request.path, {DelimitedSeparator::kComma}, request.ui);
}

bool ExportTab(const ExportRequest& request) {
    return ExportDelimited(request.file, request.path, {DelimitedSeparator::kTab}, request.ui);
}

bool ExportTripleS(const ExportRequest& request) {
    return WriteTripleS(request.file, request.path, request.ui);
}

bool ExportSpssPc(const ExportRequest& request) {
    return WriteSpssPcFile(request.file, request.path, request.ui);
}

// A null routine makes the extension known but not built, which the dispatch reports differently
// from an unknown extension.
constexpr ExchangeFormat<ImportReader> kImportFormats[] = {
    {".SSS .XML ", ImportTripleS},
    {".VOR .SYS ", ImportSpssPc},
    {".SAV ", nullptr},
    {".TAB .CSV .DAT ", ImportDelimited},
    {".MDB ", nullptr},
    {".XLSX .XLS ", nullptr},
    {".WKS .WK1 .WK3 .WK4 .WK5 .WB1 .WB2 .WQ1 .WQ2 .WR1 .WR3 .DB .DBF ", nullptr},
    {".MMO ", nullptr},
};

constexpr ExchangeFormat<ExportWriter> kExportFormats[] = {
    {".VOR .SYS ", ExportSpssPc},
    {".SAV ", nullptr},
    {".TAB ", ExportTab},
    {".CSV ", ExportCsv},
    {".SSS ", ExportTripleS},
    {".XML ", nullptr},
    {".DBF .DB .XLS .WKS .WK1 .WK3 .WK4 .WK5 .WB1 .WB2 .WQ1 .WQ2 .WR1 .WR3 .WRK ", nullptr},
};

}  // namespace

std::span<const ExchangeFormat<ImportReader>> ImportFormats() {
    return kImportFormats;
}

std::span<const ExchangeFormat<ExportWriter>> ExportFormats() {
    return kExportFormats;
}

}  // namespace vorlant
