#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/frame/procedure.h"

namespace vorlant {

class CommandText;
class ScriptRun;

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
    kProcedure,  // the procedure registry's row it points at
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
    std::string_view summary{};               // one line for help and completion
    const ProcedureRow* procedure = nullptr;  // the row a procedure command runs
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

// Whether the program can carry the command out (a missing command, or a procedure still
// to be built, cannot).
bool CommandAvailable(const ScriptCommand& command);

// One line per command word, its word and summary, marked when the program cannot run it
// yet: the command-line help.
std::vector<std::string> CommandHelpLines();

}  // namespace vorlant
