#pragma once

#include <filesystem>
#include <span>
#include <string_view>

namespace vorlant {

class DataFile;
class UserInterface;

// The readers and writers the import and export dispatch chooses from by extension. A
// later format is one more row in a table of exchange_formats.cpp.

struct ImportRequest {
    std::filesystem::path source;
    // Where the new data file goes (with its companions beside it); the dispatch moves
    // it to the import target when the reader succeeds.
    std::filesystem::path table;
    UserInterface& ui;
};

// Writes the new data file; shows what went wrong and returns false otherwise.
using ImportReader = bool (*)(const ImportRequest& request);

struct ExportRequest {
    DataFile& file;
    std::filesystem::path path;
    UserInterface& ui;
};

// Writes the open data file (its visible records in the current order) to the request's
// path, replacing a file there only when the new one is complete; shows what went wrong
// and returns false otherwise.
using ExportWriter = bool (*)(const ExportRequest& request);

// One row of a dispatch table: the extensions it serves, upper case, each with its dot
// and followed by a blank (".SSS .XML "), and the routine; a null routine is a format
// that is not built yet.
template <typename Routine>
struct ExchangeFormat {
    std::string_view extensions;
    Routine routine;
};

// Rows in the order that decides, the first match winning.
std::span<const ExchangeFormat<ImportReader>> ImportFormats();
std::span<const ExchangeFormat<ExportWriter>> ExportFormats();

}  // namespace vorlant
