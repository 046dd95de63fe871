/*
 * Implements the list sub-command by running the LIST procedure on a session as a script would. It
 * opens the data file read-only, resolves the variable words against the file's variable names,
 * optionally sets a weight, dispatches the listing and prints the notebook page it produced. Bad
 * arguments give the usage status; every later failure, including an interrupt, exits 1.
 */
#include "cli/list_command.h"

#include <charconv>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/context/command_error.h"
#include "cli/command.h"
#include "core/options/command_text.h"
#include "core/options/variable_lists.h"
#include "core/settings/settings_files.h"
#include "shell/batch/batch_user_interface.h"
#include "shell/session/session.h"

namespace vorlant::cli {
namespace {

constexpr std::string_view kUsage =
    "Usage: vorlant list FILE.DBF VARIABLES... [--cases N] [--weight NAME]\n"
    "  VARIABLES are names, ALL, A..B or A TO B; without --cases every case is listed.\n";

struct ListArguments {
    std::string file;
    std::vector<std::string> variables;
    std::string cases;  // empty: all
    std::string weight;
};

// The first word that is not an option is the file, and all later ones are variable words. --cases
// must be a whole non-negative integer, and an option with no following word is rejected.
bool ParseArguments(std::span<char* const> arguments, ListArguments& parsed) {
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view word = arguments[i];
        bool has_value = i + 1 < arguments.size();
        if (word == "--cases" && has_value) {
            parsed.cases = arguments[++i];
            int number = 0;
            const char* end = parsed.cases.data() + parsed.cases.size();
            auto [last, error] = std::from_chars(parsed.cases.data(), end, number);
            if (error != std::errc{} || last != end || number < 0) return false;
        } else if (word == "--weight" && has_value) {
            parsed.weight = arguments[++i];
        } else if (word.starts_with("--")) {
            return false;
        } else if (parsed.file.empty()) {
            parsed.file = word;
        } else {
            parsed.variables.emplace_back(word);
        }
    }
    return !parsed.file.empty() && !parsed.variables.empty();
}

// Joins the words with single blanks so they parse as one list; for example, the words A, TO and C
// become "A TO C".
std::string Joined(const std::vector<std::string>& words) {
    std::string line;
    for (const std::string& word : words) line += (line.empty() ? "" : " ") + word;
    return line;
}

}  // namespace

int RunListCommand(std::span<char* const> arguments) {
    ListArguments parsed;
    if (!ParseArguments(arguments, parsed)) {
        std::cerr << kUsage;
        return kUsageError;
    }
    BatchUserInterface ui("vorlant list");
    BatchUserInterface::CatchInterrupts();
    Session session(ui, SettingsFolder());
    if (!session.OpenDataFile(parsed.file, {.read_only = true})) return 1;

    std::vector<std::string> names;
    for (const VariableInfo& variable : session.data_file().dictionary().variables) {
        names.push_back(variable.name);
    }
    CommandText variable_part({Joined(parsed.variables)});
    VariableLists lists = ParseVariableLists(variable_part, &names, VariableListShape::kOneList);
    // A message from parsing the list is reported and then ends the run with status 1.
    if (!ReportCommandMessages(ui, session.context(), variable_part)) return 1;
    session.selection().x_names = lists.x;
    session.selection().y_names = lists.y;
    if (!parsed.weight.empty() && !session.Weight(parsed.weight)) return 1;

    // Run as a script runs: options from the command, no questions.
    CommandText options({parsed.cases.empty() ? std::string("ALL") : "N=" + parsed.cases});
    // --cases 20 becomes the option N=20, and no --cases becomes ALL. script_running is set only
    // around the dispatch, so the procedure takes these options without asking questions.
    session.context().script_running = true;
    int pages = session.notebook().PageCount();
    session.Dispatch("List2Click", &options);
    session.context().script_running = false;
    Notebook& notebook = session.notebook();
    // The procedure counts as failed when it added no page; otherwise its output is the current
    // page.
    if (notebook.PageCount() == pages) return 1;
    for (const std::string& line : notebook.Page(notebook.CurrentPage()).content) {
        std::cout << line << '\n';
    }
    std::cout.flush();
    return std::cout && !session.context().interrupted ? 0 : 1;
}

}  // namespace vorlant::cli
