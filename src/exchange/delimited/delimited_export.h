#pragma once

#include <filesystem>

namespace vorlant {

class DataFile;
class UserInterface;

// Delimited text written from the open data file: a first line of variable names, then
// one line per visible record in the current order.
enum class DelimitedSeparator {
    kComma,      // texts in double quotes
    kTab,        // texts as they are
    kTabQuoted,  // texts in double quotes
};

struct DelimitedExportOptions {
    DelimitedSeparator separator = DelimitedSeparator::kComma;
    // Float values in general format with up to 15 significant digits instead of the
    // variable's decimals.
    bool full_precision = false;
    // Memo and formatted texts cut to 255 characters.
    bool cut_long_texts = false;
};

// Writes `path` (replacing an older file only when the new one is complete); missing
// numbers are left empty, memo lines are joined by blanks, line breaks of formatted texts
// become "†". `cut` (when given) tells whether a text was cut. Failures are shown on
// `ui`; returns whether the file was written.
bool ExportDelimited(DataFile& file, const std::filesystem::path& path,
                     const DelimitedExportOptions& options, UserInterface& ui, bool* cut = nullptr);

}  // namespace vorlant
