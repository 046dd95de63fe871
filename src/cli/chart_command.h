#pragma once

#include <span>

namespace vorlant::cli {

// vorlant chart FILE.CHX --out DIR [--format png|svg|pdf|...] [--page N]
// Renders the pages of a chart file (or only page N) into DIR, one file per page named
// after the chart file and the page number, with the chart preferences of the settings
// file. Runs without a display.
int RunChartCommand(std::span<char* const> arguments);

}  // namespace vorlant::cli
