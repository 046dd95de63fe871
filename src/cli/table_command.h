#pragma once

#include <span>

namespace vorlant::cli {

// vorlant table info FILE | dump FILE | create FILE DEFINITIONS [--replace] | append FILE
// Shows a table's structure, writes its visible records as CSV (UTF-8, dates
// YYYY-MM-DD, logicals T or F, empty cells empty), creates a table from a definition
// string, or appends CSV records in the dump's layout read from standard input.
int RunTableCommand(std::span<char* const> arguments);

}  // namespace vorlant::cli
