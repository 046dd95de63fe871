#pragma once

#include <string>
#include <vector>

#include "script/interpreter/command_table.h"

namespace vorlant {

// The handlers of the command table, by concern. Each reads its options from the
// command text (the command word already removed and the statement's ";" dropped),
// checks leftovers where it takes options, and reports through the run.

// Control flow and script variables (control_commands.cpp).
void RunIf(ScriptRun& run, CommandText& command);
void RunGoto(ScriptRun& run, CommandText& command);
void RunGosub(ScriptRun& run, CommandText& command);
void RunReturn(ScriptRun& run, CommandText& command);
void RunCall(ScriptRun& run, CommandText& command);
void RunStop(ScriptRun& run, CommandText& command);
void RunQuit(ScriptRun& run, CommandText& command);
void RunDefine(ScriptRun& run, CommandText& command);
void RunLet(ScriptRun& run, CommandText& command);
void RunTimer(ScriptRun& run, CommandText& command);

// The data file (data_commands.cpp, variable_commands.cpp).
void RunOpen(ScriptRun& run, CommandText& command);
void RunFilter(ScriptRun& run, CommandText& command);
void RunSort(ScriptRun& run, CommandText& command);
void RunRecord(ScriptRun& run, CommandText& command);
void RunWeight(ScriptRun& run, CommandText& command);
void RunVardef(ScriptRun& run, CommandText& command);
void RunVlabels(ScriptRun& run, CommandText& command);
void RunRename(ScriptRun& run, CommandText& command);
void RunDelete(ScriptRun& run, CommandText& command);
void RunData(ScriptRun& run, CommandText& command);
void RunCompute(ScriptRun& run, CommandText& command);
void RunXcompute(ScriptRun& run, CommandText& command);
void RunRecode(ScriptRun& run, CommandText& command);
void RunRank(ScriptRun& run, CommandText& command);
void RunDummy(ScriptRun& run, CommandText& command);
void RunNumrecode(ScriptRun& run, CommandText& command);

// Other formats (exchange_commands.cpp).
void RunImport(ScriptRun& run, CommandText& command);
void RunExport(ScriptRun& run, CommandText& command);

// Files combined with the data file (fileops_commands.cpp).
void RunAggregate(ScriptRun& run, CommandText& command);
void RunAppendfrom(ScriptRun& run, CommandText& command);
void RunMatch(ScriptRun& run, CommandText& command);

// The variables a command listed, in the order of the combined list.
std::vector<std::string> ListedNames(ScriptRun& run);

// Documents and programs (output_commands.cpp).
void RunPrint(ScriptRun& run, CommandText& command);
void RunSave(ScriptRun& run, CommandText& command);
void RunNew(ScriptRun& run, CommandText& command);
void RunProgram(ScriptRun& run, CommandText& command);

// Procedures named by a word (procedure_commands.cpp).
void RunMresponse(ScriptRun& run, CommandText& command);
void RunFull(ScriptRun& run, CommandText& command);

// Boxes, backdrop, windows and settings (box_handlers.cpp).
void RunBox(ScriptRun& run, CommandText& command);
void RunQbox(ScriptRun& run, CommandText& command);
void RunQuestion(ScriptRun& run, CommandText& command);
void RunInput(ScriptRun& run, CommandText& command);
void RunMenu(ScriptRun& run, CommandText& command);
void RunScreen(ScriptRun& run, CommandText& command);
void RunTitle(ScriptRun& run, CommandText& command);
void RunNote(ScriptRun& run, CommandText& command);
void RunPicture(ScriptRun& run, CommandText& command);
void RunPlay(ScriptRun& run, CommandText& command);
void RunWindow(ScriptRun& run, CommandText& command);
void RunSet(ScriptRun& run, CommandText& command);
void RunBeep(ScriptRun& run, CommandText& command);
void RunDelay(ScriptRun& run, CommandText& command);

}  // namespace vorlant
