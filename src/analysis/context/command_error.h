#pragma once

#include <string_view>

namespace vorlant {

struct AnalysisContext;
class CommandText;
class UserInterface;

// `CommandError`: shows `text` as an error and sets the interrupted flag, which stops a
// running script before its next statement and any reading or procedure in progress.
void CommandError(UserInterface& ui, AnalysisContext& context, std::string_view text);

// Shows the messages the option readers left in a command, in order: command errors
// through CommandError, the others through ShowError. A command the readers stopped
// (CommandText::Interrupted) sets the interrupted flag too. Returns whether the command
// may still run.
bool ReportCommandMessages(UserInterface& ui, AnalysisContext& context, const CommandText& text);

}  // namespace vorlant
