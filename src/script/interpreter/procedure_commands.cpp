/*
 * Handlers that pick a procedure registry row by keyword and run it. ChosenRow joins the rows'
 * keywords in vector order, so the index that ChoiceOption returns points back into the same
 * vector. RunMresponse checks that the chosen row is available, reads variables by the row's lists
 * and runs that row. RunFull needs both kFullAnalysisRow and the chosen row to be available; it
 * reads variables by the chosen row's lists but runs kFullAnalysisRow.
 */
#include <string>
#include <vector>

#include "core/options/command_text.h"
#include "core/options/option_readers.h"
#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "script/interpreter/command_handlers.h"
#include "script/interpreter/script_run.h"
#include "stats/registry/planned_rows.h"
#include "stats/registry/procedure_registry.h"

namespace vorlant {
namespace {

// The row named by the command's first keyword out of `rows`, each known by `word`;
// nullptr when the command names none of them.
template <typename WordOf>
const ProcedureRow* ChosenRow(CommandText& command, const std::vector<const ProcedureRow*>& rows,
                              WordOf word_of) {
    // For example, rows whose words are A and B give the choice list "A,B".
    std::string keywords;
    for (const ProcedureRow* row : rows) {
        if (!keywords.empty()) keywords += ',';
        keywords += word_of(*row);
    }
    int which = ChoiceOption(command, keywords, -1);
    return which < 0 ? nullptr : rows[static_cast<std::size_t>(which)];
}

}  // namespace

void RunMresponse(ScriptRun& run, CommandText& command) {
    static constexpr std::string_view kGroup = "MRESPONSE";
    const ProcedureRow* row = ChosenRow(command, SubcommandRows(kGroup), [](const ProcedureRow& r) {
        // The word is the row's command word without the group name and the one character after
        // it.
        return r.command_word.substr(kGroup.size() + 1);
    });
    if (row == nullptr) {
        run.CommandError(CatalogueText(catalogue::kResponseTypeExpected));
        return;
    }
    // Short-circuit order: variables are read only for an available procedure, and the procedure
    // runs only after a successful read.
    if (!run.RequireProcedure(*row) || !run.ReadVariables(row->lists, command)) return;
    run.RunProcedure(*row, command);
}

void RunFull(ScriptRun& run, CommandText& command) {
    const ProcedureRow* row =
        ChosenRow(command, FullAnalysisRows(), [](const ProcedureRow& r) { return r.full_word; });
    if (row == nullptr) {
        run.CommandError(CatalogueText(catalogue::kCommandNameExpected));
        return;
    }
    if (!run.RequireProcedure(kFullAnalysisRow) || !run.RequireProcedure(*row)) return;
    if (!run.ReadVariables(row->lists, command)) return;
    // The chosen row only shapes the variable lists; the full analysis row is the one that runs.
    run.RunProcedure(kFullAnalysisRow, command);
}

}  // namespace vorlant
