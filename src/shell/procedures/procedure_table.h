#pragma once

#include <span>
#include <string_view>

#include "analysis/frame/procedure.h"

namespace vorlant {

// The procedure table: one row per dispatcher, joining its command word, title, shapes
// and options form to its compute function. It sits above every compute function (the
// frame's own LIST, the statistics, the external modules), so dispatch by menu item or
// by script command word is derived from this one list. Rows are added as procedures
// arrive.
std::span<const ProcedureRow> ProcedureTable();

// The row of a dispatcher (`List2Click`) or of a script command word (LIST), letter case
// ignored; nullptr when there is none.
const ProcedureRow* FindDispatcher(std::string_view dispatcher);
const ProcedureRow* FindCommandWord(std::string_view command_word);

}  // namespace vorlant
