/*
 * Binds the LIST command and its menu entry to the list option form and ListData: one analysis, no
 * type guard, and the procedure reads the cases itself.
 */
#pragma once

#include "analysis/frame/procedure.h"
#include "analysis/listing/list_procedure.h"
#include "core/text/catalogue_numbers.h"

namespace vorlant {

inline constexpr ProcedureRow kListRow{
    .command_word = "LIST",
    .lists = VariablePart::kOneList,
    .summary = "list cases",
    .dispatcher = "List2Click",
    .menu = {"StatDescriptives", "&List data...", "List the cases of the chosen variables"},
    .title = catalogue::kListingTitle,
    .variables = RecordedVariables::kOneList,
    .loop = LoopShape::kOnce,
    .guard = TypeGuard::kNone,
    .reading = CaseReading::kByProcedure,
    .make_form = MakeListOptionForm,
    .compute = ListData,
};

}  // namespace vorlant
