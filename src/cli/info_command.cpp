/*
 * Implements the info sub-command: it opens the one named data file read-only through a batch user
 * interface and prints its codebook lines. Any other argument count gives the usage status, and a
 * failed open or a failed write to standard output exits 1.
 */
#include "cli/info_command.h"

#include <iostream>
#include <string>
#include <string_view>

#include "cli/command.h"
#include "core/datafile/codebook.h"
#include "core/datafile/data_file.h"
#include "shell/batch/batch_user_interface.h"

namespace vorlant::cli {
namespace {

constexpr std::string_view kUsage = "Usage: vorlant info FILE.DBF\n";

}  // namespace

int RunInfoCommand(std::span<char* const> arguments) {
    if (arguments.size() != 1) {
        std::cerr << kUsage;
        return kUsageError;
    }
    BatchUserInterface ui("vorlant info");
    DataFile file(DataFileServices{ui, {}, nullptr, nullptr});
    if (!file.Open(arguments[0], {.read_only = true})) return 1;
    for (const std::string& line : CodebookLines(file)) std::cout << line << '\n';
    std::cout.flush();
    return std::cout ? 0 : 1;
}

}  // namespace vorlant::cli
