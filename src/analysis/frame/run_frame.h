#pragma once

#include "analysis/frame/procedure.h"

namespace vorlant {

// Carries out one dispatcher run of `row`, the life cycle every procedure shares:
//  1. the options: from a script (`command` given) the form starts at its defaults, takes
//     the command's options and is shown only for PANEL; a run with options it does not
//     understand stops there. Interactively the form is restored from its settings
//     section and shown; OK without a chosen variable opens the variable chooser first.
//  2. `StartAnalysis`, then the type guard of the row;
//  3. the analyses in the row's loop shape, each: `Entete`, the case reading, the compute
//     function (unless interrupted or without valid cases), `FinAnal`. A compute function
//     that throws still gets its page flushed; the run then stops with a command error
//     naming the fault ("not enough computer memory" goes into the listing instead);
//  4. the end steps: progress window hidden and reset, gauge reset, the chart window or
//     the notebook brought forward as the preferences say (not in scripts);
//  5. an interactive run hands its command to the recorder.
// Returns whether the analyses ran.
bool RunProcedure(ProcedureServices& services, const ProcedureRow& row,
                  CommandText* command = nullptr);

}  // namespace vorlant
