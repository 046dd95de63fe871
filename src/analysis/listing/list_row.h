#pragma once

#include "analysis/frame/procedure.h"
#include "analysis/listing/list_procedure.h"

namespace vorlant {

inline constexpr int kListTitle = 129;  // "LISTING OF DATA"

inline constexpr ProcedureRow kListRow{
    .command_word = "LIST",
    .lists = VariablePart::kOneList,
    .summary = "list cases",
    .dispatcher = "List2Click",
    .menu = {"StatDescriptives", "&List data...", "List the cases of the chosen variables"},
    .title = kListTitle,
    .variables = RecordedVariables::kOneList,
    .loop = LoopShape::kOnce,
    .guard = TypeGuard::kNone,
    .reading = CaseReading::kByProcedure,
    .make_form = MakeListOptionForm,
    .compute = ListData,
    .settle_form = SettleListForm,
};

}  // namespace vorlant
