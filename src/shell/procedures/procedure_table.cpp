/*
 * Holds the procedure table as a constant array and looks rows up with a linear, case-insensitive
 * scan. Both lookups share one search, which takes a pointer to the string_view member to compare.
 */
#include "shell/procedures/procedure_table.h"

#include <algorithm>

#include "analysis/listing/list_procedure.h"
#include "platform/text/letter_case.h"
#include "stats/frequencies/frequency_rows.h"

namespace vorlant {
namespace {

// Catalogue numbers of the titles.
constexpr int kTitleListing = 129;

// Array order is the search order, so if two rows shared a name, the first one would be found.
constexpr ProcedureRow kProcedures[] = {
    {.command_word = "LIST",
     .dispatcher = "List2Click",
     .title = kTitleListing,
     .variables = RecordedVariables::kOneList,
     .loop = LoopShape::kOnce,
     .guard = TypeGuard::kNone,
     .reading = CaseReading::kByProcedure,
     .make_form = MakeListOptionForm,
     .compute = ListData,
     .settle_form = SettleListForm},
    kFrequencyRow,
    kDescriptivesRow,
    kResponseFrequencyRow,
};

const ProcedureRow* Find(std::string_view ProcedureRow::*column, std::string_view value) {
    auto found = std::find_if(
        std::begin(kProcedures), std::end(kProcedures),
        [&](const ProcedureRow& row) { return EqualsIgnoringCase(row.*column, value); });
    // The pointer goes into the static array, so it stays valid for the whole program.
    return found == std::end(kProcedures) ? nullptr : &*found;
}

}  // namespace

std::span<const ProcedureRow> ProcedureTable() {
    return kProcedures;
}

const ProcedureRow* FindDispatcher(std::string_view dispatcher) {
    return Find(&ProcedureRow::dispatcher, dispatcher);
}

const ProcedureRow* FindCommandWord(std::string_view command_word) {
    return Find(&ProcedureRow::command_word, command_word);
}

}  // namespace vorlant
