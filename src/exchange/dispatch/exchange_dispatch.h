#pragma once

#include <filesystem>
#include <functional>

#include "exchange/dispatch/exchange_formats.h"

namespace vorlant {

class DataFile;
class UserInterface;

enum class ExchangeOutcome {
    kDone,
    kFailed,            // the routine failed and said why
    kUnknownExtension,  // no row serves the extension
    kNotBuilt,          // the row's format is not built yet
    kCancelled,         // the user kept the existing target
};

struct ImportServices {
    DataFile& file;
    UserInterface& ui;
    // Opens the new data file as the desktop does (file history, session backup).
    std::function<bool(const std::filesystem::path&)> open;
};

struct ImportOptions {
    // Ask before replacing an existing target (menu); a script never asks.
    bool confirm_overwrite = false;
};

// `Import1Click` after the file is chosen: picks the reader by the extension of `source`
// (letter case ignored), builds the new data file beside the target and moves it into
// place only when it is complete (the open file is closed just before), then opens it.
// On any failure the open data file and an existing target stay as they were.
ExchangeOutcome ImportDataFile(const ImportServices& services, const std::filesystem::path& source,
                               const ImportOptions& options = {});

// The routine an extension selects (".sys" or "SYS"), nullptr when none; `found` tells
// an unbuilt row from no row.
ImportReader ImportReaderFor(std::string_view extension, bool* found = nullptr);
ExportWriter ExportWriterFor(std::string_view extension, bool* found = nullptr);

// `Export1Click` after the file is chosen: writes the open data file by the extension of
// `path` (a file of that name in another letter case is the one replaced).
ExchangeOutcome ExportDataFile(DataFile& file, UserInterface& ui,
                               const std::filesystem::path& path);

// The line the recorder keeps for a finished import or export: the command word, a blank,
// the name in double quotes and ";".
std::string ExchangeCommandLine(std::string_view command, const std::filesystem::path& path);

}  // namespace vorlant
