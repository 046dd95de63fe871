#pragma once

#include <span>

namespace vorlant::cli {

// `vorlant run SCRIPT | -e TEXT [--answers FILE] [--text FILE] [--notebook FILE.VNB]
// [--charts DIR [--chart-format png|svg|pdf]]`: runs a script in batch on a fresh
// session. Boxes write to standard output and take their answers from the answers file
// (one a line) or the terminal; the notebook's pages then go to standard output as
// plain text (or to --text FILE), and the notebook and the charts are saved when asked.
// Exit status 0 when the script ran to its end, 1 with the error on standard error when
// a command stopped it. `vorlant run --commands` lists the script commands.
int RunRunCommand(std::span<char* const> arguments);

}  // namespace vorlant::cli
