#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vorlant {

class DataFile;
class UserInterface;

// Delimited text made into a new data file: the first line names the variables, each
// further line is a case. Used by the script's DATA block.

// The fields of one line. With `tab_only` (a file whose name holds ".TAB") only the TAB
// separates; otherwise a TAB, a comma or a run of blanks does (blanks next to a comma
// belong to the same separator), and a double quote at the start of a field opens a
// quoted text in which blanks, commas and TABs are ordinary. Enclosing quotes are removed.
// At most 2000 fields are taken.
std::vector<std::string> SplitDelimitedLine(std::string_view line, bool tab_only);

// Whether a line is read at all: lines empty after trimming and lines beginning with "*"
// are neither names nor cases.
bool IsDelimitedDataLine(std::string_view line);

// The names of the header's fields: upper case, cut to 10 characters; a name that is not
// valid or already taken is converted (ConvertToVariableName), and "VAR" and the column
// number (from 1) stand in when that fails too.
std::vector<std::string> HeaderNames(const std::vector<std::string>& fields);

// Creates the data file `target` from `lines` (any table of that name is replaced with
// its companion files), opens it through `open` and appends one record per case. A
// column's type is decided by its first non-empty value: a number (first character a
// digit, ",", "-" or ".") makes a numeric column, with up to 2 decimals as written,
// stored as an integer field unless it has decimals or is wider than 9 characters; a
// date makes a date column; anything else a text column as wide as its longest value
// (a memo from 150 characters). Values that do not fit their column's type stay empty.
// Failures are shown on `ui`; returns whether the file was made and opened.
bool ImportDelimitedLines(const std::vector<std::string>& lines, bool tab_only,
                          const std::filesystem::path& target, DataFile& file,
                          const std::function<bool(const std::filesystem::path&)>& open,
                          UserInterface& ui);

}  // namespace vorlant
