#pragma once

#include "analysis/frame/procedure.h"
#include "core/options/option_form.h"

namespace vorlant {

// The data listing (`List2Click`, LIST, title "LISTING OF DATA").

// The list option dialog (`TopList`, "List option", section "LIST CASES"): `NbCases`
// (N, 0 to 1000000) and `All` (ALL, "List &all cases"). While `All` is checked the
// number of cases is hidden (and not recorded).
OptionForm MakeListOptionForm();

// The listing: the combined list in blocks of (Largeur - 4) / 11 variables; each block an
// empty line, "CASE" and the names right-justified in 11, an empty line, one line per
// case and weight copy (a running number in 4, then each value in 11: strings and dates
// as stored with a blank in front, other values by FormatNumber with the variable's
// decimals in 10, an empty cell empty), and a rule of "—" as wide as the page. At most
// the number of cases asked for, or ten million with `All`. The listed lines count as
// the valid cases.
void ListData(ProcedureRun& run);

}  // namespace vorlant
