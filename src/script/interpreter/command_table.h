#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vorlant {

class CommandText;
class ScriptRun;

// The variable part a command reads before it runs.
enum class VariablePart {
    kNone,         // no variable part
    kOneList,      // one list (its names may still be split by BY or WITH)
    kTwoLists,     // Y BY X
    kByProcedure,  // FULL and MRESPONSE: one or two lists as the named procedure takes
};

// Where script variables, system variables and data references are substituted before
// the command runs.
enum class SubstitutionScope {
    kAll,        // every line of the statement, block included
    kFirstLine,  // the command line only (MENU: items are substituted when they run)
    kOwn,        // the command substitutes where it needs to (IF, LET, INPUT, DATA...)
};

// How a command is carried out.
enum class CommandAction {
    kHandler,    // its own handler
    kProcedure,  // the procedure of the program's procedure table with its command word
    kIgnored,    // an accepted word without effect
    kMissing,    // not in this program yet: stops the script with a message naming it
};

using CommandHandler = void (*)(ScriptRun& run, CommandText& command);

// One command of the script language. The order of the table decides which command an
// abbreviation selects.
struct ScriptCommand {
    std::string_view word;
    VariablePart variables = VariablePart::kNone;
    SubstitutionScope substitution = SubstitutionScope::kAll;
    // The word that ends the block of a block command (BOX ... ENDBOX); empty for none.
    std::string_view block_end{};
    CommandAction action = CommandAction::kHandler;
    CommandHandler handler = nullptr;
    std::string_view summary{};  // one line for help and completion
};

// Every command word in table order.
std::span<const ScriptCommand> ScriptCommands();

// The command a first word selects: the first in table order whose word contains it; a
// word of three characters or fewer must equal the command word. Letter case is
// ignored. nullptr when none does.
const ScriptCommand* FindScriptCommand(std::string_view word);

// The command words that begin with `prefix` (letter case ignored), in table order: the
// editor's completion.
std::vector<std::string_view> CompleteCommand(std::string_view prefix);

// One line per command word, its word and summary, marked when the program cannot run it
// yet (a missing command, or a procedure `procedure_available` does not know): the
// command-line help.
std::vector<std::string> CommandHelpLines(
    const std::function<bool(std::string_view word)>& procedure_available);

}  // namespace vorlant
