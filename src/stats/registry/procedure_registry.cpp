/*
 * Holds every ProcedureRow in one constant array and answers lookups over it. Single matches by
 * dispatcher or command word go through Find, and filtered lists go through RowsWhere. Both scan
 * the array front to back, so array order decides which of two equal entries is found and the
 * order of every returned list. The rows are namespace-scope constants, so the pointers handed out
 * stay valid for the whole run.
 */
#include "stats/registry/procedure_registry.h"

#include <algorithm>
#include <iterator>

#include "analysis/listing/list_row.h"
#include "platform/text/letter_case.h"
#include "stats/bootstrap/bootstrap_rows.h"
#include "stats/correlation/correlation_rows.h"
#include "stats/crosstab/crosstab_rows.h"
#include "stats/frequencies/frequency_rows.h"
#include "stats/glm/glm_rows.h"
#include "stats/means/means_rows.h"
#include "stats/nonparametric/nonparametric_rows.h"
#include "stats/registry/planned_rows.h"
#include "stats/regression/regression_rows.h"
#include "stats/timeseries/timeseries_rows.h"

namespace vorlant {
namespace {

constexpr const ProcedureRow* kRegistry[] = {
    &kFrequencyRow,
    &kDescriptivesRow,
    &kListRow,
    &kCrosstabRow,
    &kInterratersRow,
    &kBannerRow,
    &kBreakdownRow,
    &kTtestRow,
    &kOnewayRow,
    &kGlmAnovaRow,
    &kRepeatedMeasureRow,
    &kCorrelationRow,
    &kPartialCorrelationRow,
    &kRegressionRow,
    &kMultipleRegressionRow,
    &kReliabilityRow,
    &kTimeSeriesRow,
    &kSingleCaseRow,
    &kSensitivityRow,
    &kBinomialRow,
    &kChiSquareRow,
    &kRunsRow,
    &kMcNemarRow,
    &kMannWhitneyRow,
    &kWilcoxonRow,
    &kSignRow,
    &kKs1Row,
    &kKs2Row,
    &kMedianRow,
    &kMosesRow,
    &kKruskalWallisRow,
    &kFriedmanRow,
    &kNparMatrixRow,
    &kResponseFrequencyRow,
    &kResponseCrosstabRow,
    &kResponseInterratersRow,
    &kBootstrapOneRow,
    &kBootstrapTwoRow,
    &kRandomRow,
    &kFullAnalysisRow,
    &kExtractRow,
    &kLogisticRow,
    &kFactorRow,
    &kNonlinearRow,
    &kItemAnalysisRow,
    &kPrincipalComponentsRow,
    &kPrincipalCoordinatesRow,
    &kCorrespondenceRow,
    &kDiversityRow,
    &kClusterRow,
};

// Takes a pointer to a string_view member, so one scan serves every text column. The first row in
// array order whose column equals `value`, letter case ignored, is returned.
const ProcedureRow* Find(std::string_view ProcedureRow::*column, std::string_view value) {
    // An empty query finds nothing, even when some row's column is empty too.
    if (value.empty()) return nullptr;
    auto found = std::find_if(
        std::begin(kRegistry), std::end(kRegistry),
        [&](const ProcedureRow* row) { return EqualsIgnoringCase(row->*column, value); });
    return found == std::end(kRegistry) ? nullptr : *found;
}

// Copies, in array order, the row pointers the predicate accepts into a fresh vector on each call.
template <typename Predicate>
std::vector<const ProcedureRow*> RowsWhere(Predicate wanted) {
    std::vector<const ProcedureRow*> rows;
    std::copy_if(std::begin(kRegistry), std::end(kRegistry), std::back_inserter(rows), wanted);
    return rows;
}

}  // namespace

std::span<const ProcedureRow* const> ProcedureRegistry() {
    return kRegistry;
}

const ProcedureRow* FindDispatcher(std::string_view dispatcher) {
    return Find(&ProcedureRow::dispatcher, dispatcher);
}

const ProcedureRow* FindCommandWord(std::string_view command_word) {
    return Find(&ProcedureRow::command_word, command_word);
}

std::vector<const ProcedureRow*> SubcommandRows(std::string_view group) {
    return RowsWhere([group](const ProcedureRow* row) {
        std::string_view word = row->command_word;
        // Example: group MRESPONSE (9 letters) matches MRESPONSE FREQUENCY, whose tenth character
        // is the blank and which is longer than 10. MRESPONSE alone, MRESPONSE followed only by a
        // blank, or MRESPONSES X do not match. The prefix ignores letter case, but the separator
        // must be a real blank.
        return word.size() > group.size() + 1 && StartsWithIgnoringCase(word, group) &&
               word[group.size()] == ' ';
    });
}

std::vector<const ProcedureRow*> FullAnalysisRows() {
    return RowsWhere([](const ProcedureRow* row) { return !row->full_word.empty(); });
}

std::vector<const ProcedureRow*> MenuRows(std::string_view submenu) {
    // Submenu names are compared exactly, letter case counted, unlike the Find lookups.
    return RowsWhere([submenu](const ProcedureRow* row) { return row->menu.submenu == submenu; });
}

}  // namespace vorlant
