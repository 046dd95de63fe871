#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vorlant::cli {

// Comma-separated values as RFC 4180 writes them: a field holding a comma, a double
// quote or a line break is enclosed in double quotes, inner quotes doubled.

// Appends `field` to `line`, quoted when it must be.
void AppendCsvField(std::string& line, std::string_view field);

// Reads records one at a time from a whole text; quoted fields may span lines. Lines
// end in LF or CR LF.
class CsvReader {
public:
    explicit CsvReader(std::string_view text) : text_(text) {}

    // Reads the next record into `fields`; false at the end of the text or on a quote
    // that is never closed (then `error` says so).
    bool Next(std::vector<std::string>& fields, std::string& error);
    // Line on which the record last read began, counted from 1.
    int RecordLine() const { return record_line_; }

private:
    std::string_view text_;
    std::size_t position_ = 0;
    int line_ = 1;
    int record_line_ = 0;
};

}  // namespace vorlant::cli
