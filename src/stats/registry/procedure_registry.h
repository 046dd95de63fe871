#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/frame/procedure.h"

namespace vorlant {

// The procedure registry: one row for every procedure of the program, built or still to
// be built, in registry order (the Statistics submenus list their items in this order,
// and FULL's word list follows it). The script command table points at these rows, and
// the desktop's menu, help, completion and the recorder read them, so adding a
// procedure is one row in its family's folder plus its line here.
std::span<const ProcedureRow* const> ProcedureRegistry();

// The row of a dispatcher (`List2Click`) or of a command word ("LIST", "MRESPONSE
// FREQUENCY"), letter case ignored; nullptr when there is none.
const ProcedureRow* FindDispatcher(std::string_view dispatcher);
const ProcedureRow* FindCommandWord(std::string_view command_word);

// The rows whose command word is `group`, a blank and one more word (MRESPONSE's
// FREQUENCY, CROSSTAB, INTERRATERS), in registry order.
std::vector<const ProcedureRow*> SubcommandRows(std::string_view group);

// The rows FULL can rerun, in registry order.
std::vector<const ProcedureRow*> FullAnalysisRows();

// The rows of one Statistics submenu ("StatTables"), in registry order.
std::vector<const ProcedureRow*> MenuRows(std::string_view submenu);

}  // namespace vorlant
