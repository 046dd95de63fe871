#pragma once

#include <span>

namespace vorlant::cli {

// `vorlant info FILE.DBF`: the codebook of a data file on standard output: one line per
// variable (name, type, length, decimals, missing values, description), then the value
// labels and the sets of variables. The file is opened read-only and nothing is written.
int RunInfoCommand(std::span<char* const> arguments);

}  // namespace vorlant::cli
