#pragma once

#include <span>

namespace vorlant::cli {

// vorlant notebook FILE.VNB --text [OUT] | --rtf OUT | --print [options]
// Exports a notebook as plain text (to stdout, or as a Windows-1252 .TXT file) or RTF,
// or writes its plain-text print sheets to stdout, separated by form feeds.
int RunNotebookCommand(std::span<char* const> arguments);

}  // namespace vorlant::cli
