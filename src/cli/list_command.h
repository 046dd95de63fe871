#pragma once

#include <span>

namespace vorlant::cli {

// `vorlant list FILE.DBF VARIABLES... [--cases N] [--weight NAME]`: the data listing of
// the variables (names, ALL, A..B, A TO B) as LIST writes it, on standard output.
int RunListCommand(std::span<char* const> arguments);

}  // namespace vorlant::cli
