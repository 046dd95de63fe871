#pragma once

#include "analysis/frame/procedure.h"

namespace vorlant {

// The type guard of procedures that need numbers. The lists `guard` names are scanned in
// order, X first; the first variable that is no readable number (type codes 2 to 10) is
// named in " is not numeric - Remove all invalid variable types", asked once. Yes removes
// every such variable of the scanned lists, from the run and from the variable choice;
// No cancels the run (the interrupted flag is set) and returns false. Scripts ask no
// questions: the text is shown as information and the variables are removed.
bool ApplyTypeGuard(ProcedureServices& services, TypeGuard guard, bool from_script);

}  // namespace vorlant
