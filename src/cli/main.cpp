/*
 * Entry point of the vorlant program: the first argument names a sub-command, looked up in one
 * table that also feeds the help listing. The remaining arguments go to that command's function,
 * whose return value becomes the exit status. With no argument the program prints the help and
 * exits with the usage status, and it does the same for an unknown command name after a message.
 */
#include <iostream>
#include <span>
#include <string_view>

#include "cli/chart_command.h"
#include "cli/command.h"
#include "cli/info_command.h"
#include "cli/list_command.h"
#include "cli/notebook_command.h"
#include "cli/run_command.h"
#include "cli/table_command.h"
#include "cli/version.h"

namespace vorlant::cli {
namespace {

int RunVersion(std::span<char* const>) {
    std::cout << "vorlant " << kVersion << '\n';
    return 0;
}

// Declared ahead because the table names it while its body reads the table.
int RunHelp(std::span<char* const>);

// Every sub-command of the program, in the order `vorlant --help` lists them.
constexpr Command kCommands[] = {
    {"--version", "", "print the version", RunVersion},
    {"--help", "", "list the commands", RunHelp},
    {"chart", "FILE.CHX --out DIR [--format png|svg|pdf] [--page N]",
     "render the pages of a chart file as pictures", RunChartCommand},
    {"info", "FILE.DBF", "print the codebook of a data file: variables, value labels and sets",
     RunInfoCommand},
    {"list", "FILE.DBF VARIABLES... [--cases N] [--weight NAME]",
     "list the values of variables case by case, as the LIST procedure does", RunListCommand},
    {"notebook", "FILE.VNB --text [OUT] | --rtf OUT | --print [OPTIONS]",
     "export a notebook as text or RTF, or write its plain-text print sheets", RunNotebookCommand},
    {"run",
     "SCRIPT | -e TEXT [--answers FILE] [--text FILE] [--notebook FILE.VNB] [--charts DIR "
     "[--chart-format png|svg|pdf]] | --commands",
     "run a script in batch: its listing to standard output, its documents saved as asked",
     RunRunCommand},
    {"table",
     "info|dump|append FILE.DBF | eval FILE.DBF EXPR | create FILE.DBF DEFINITIONS [--replace]",
     "show a table's structure, dump it as CSV or evaluate an expression per record (both "
     "under --filter and --order), create a table or append CSV records",
     RunTableCommand},
};

int RunHelp(std::span<char* const>) {
    std::cout << "Usage: vorlant COMMAND [ARGUMENTS]\n\nCommands:\n";
    for (const Command& command : kCommands) {
        std::cout << "  " << command.name;
        if (!command.arguments.empty()) std::cout << ' ' << command.arguments;
        // Each command takes two lines: its name and synopsis, then its summary indented by six
        // blanks.
        std::cout << "\n      " << command.summary << '\n';
    }
    return 0;
}

}  // namespace
}  // namespace vorlant::cli

int main(int argc, char** argv) {
    using namespace vorlant::cli;
    if (argc < 2) {
        RunHelp({});
        return kUsageError;
    }
    std::string_view name = argv[1];
    for (const Command& command : kCommands) {
        // Names match exactly and case-sensitively; the command gets argv from the third entry on,
        // so `vorlant list a.dbf X` passes a.dbf and X.
        if (command.name == name) return command.run(std::span<char* const>(argv + 2, argc - 2));
    }
    std::cerr << "vorlant: unknown command '" << name << "' (try vorlant --help)\n";
    return kUsageError;
}
