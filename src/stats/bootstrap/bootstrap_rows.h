/*
 * Builds the procedure registry's rows for the resampling family as compile-time constants, one
 * per command word: BOOTSTRAP1, BOOTSTRAP2, RANDOM and EXTRACT. Each row ties a command word, a
 * menu entry and a catalogue title to the form builder and compute function of its procedure. The
 * two pair procedures share most of their settings, so PairResamplingRow builds them from rows
 * that set only what differs between them.
 */
#pragma once

#include "analysis/frame/procedure.h"
#include "core/text/catalogue_numbers.h"
#include "stats/bootstrap/bootstrap_options.h"
#include "stats/bootstrap/bootstrap_procedures.h"
#include "stats/bootstrap/extraction_procedure.h"

namespace vorlant {

// The procedure registry's rows of this family.

inline constexpr int kBootstrapOneTitle = 413;  // "BOOTSTRAP RESAMPLING (one variable): "
inline constexpr int kBootstrapTwoTitle = 38;   // "BOOTSTRAP RESAMPLING (two variables)"
inline constexpr int kRandomTitle = 39;         // "RANDOM RESAMPLING:"
// ComputeExtract uses this same catalogue number for its page header, so the registry title and
// the page title agree.
inline constexpr int kExtractTitle = 1011;      // "BOOTSTRAP EXTRACTION: "

// The histogram is the only chart type offered, and all four rows share this one array.
inline constexpr ChartType kResamplingChartTypes[] = {ChartType::kHistogram};

// One variable list; the frame runs the analysis once for each variable in it.
inline constexpr ProcedureRow kBootstrapOneRow{
    .command_word = "BOOTSTRAP1",
    .lists = VariablePart::kOneList,
    .summary = "bootstrap of one variable",
    .dispatcher = "Bootstrap1Click",
    .menu = {"StatBootstrap", "&One variable...",
             "Bootstrap estimates and intervals of one variable"},
    .title = kBootstrapOneTitle,
    .variables = RecordedVariables::kOneList,
    .loop = LoopShape::kPerVariable,
    .guard = TypeGuard::kBothLists,
    .reading = CaseReading::kOneVariable,
    .chart_types = kResamplingChartTypes,
    .make_form = MakeBootstrapOneForm,
    .compute = ComputeBootstrapOne,
    .read_options = ReadOneVariableWords,
};

// BOOTSTRAP2 and RANDOM differ only in their names, title, dialog and compute function.
constexpr ProcedureRow PairResamplingRow(ProcedureRow row) {
    // The row is taken by value and these fields are overwritten, so anything the caller set for
    // them is replaced. Because the function is constexpr, the rows below are still built at
    // compile time.
    row.lists = VariablePart::kTwoLists;
    row.by_word = catalogue::kBy;
    row.variables = RecordedVariables::kYByX;
    row.loop = LoopShape::kPerPair;
    row.guard = TypeGuard::kBothLists;
    row.reading = CaseReading::kPair;
    row.chart_types = kResamplingChartTypes;
    row.read_options = ReadPairWords;
    row.write_options = AddPairWords;
    return row;
}

inline constexpr ProcedureRow kBootstrapTwoRow = PairResamplingRow({
    .command_word = "BOOTSTRAP2",
    .summary = "bootstrap of two variables",
    .dispatcher = "Bootstrap2Click",
    .menu = {"StatBootstrap", "&Two variables...",
             "Bootstrap estimates and intervals of two variables"},
    .title = kBootstrapTwoTitle,
    .make_form = MakeBootstrapTwoForm,
    .compute = ComputeBootstrapTwo,
});

inline constexpr ProcedureRow kRandomRow = PairResamplingRow({
    .command_word = "RANDOM",
    .summary = "randomisation test",
    .dispatcher = "Random1Click",
    .menu = {"StatBootstrap", "&Random resampling...",
             "Estimates of two variables drawn independently: the type I error rate"},
    .title = kRandomTitle,
    .make_form = MakeRandomForm,
    .compute = ComputeRandom,
});

// EXTRACT reads no variable lists and runs its own loop over notebook pages instead of the frame's
// case loop; it sets no option reader or writer.
inline constexpr ProcedureRow kExtractRow{
    .command_word = "EXTRACT",
    .lists = VariablePart::kNone,
    .summary = "extract resampled statistics",
    .dispatcher = "Extract1Click",
    .menu = {"StatBootstrap", "&Extraction...",
             "Statistics of a number extracted from a series of notebook pages"},
    .title = kExtractTitle,
    .variables = RecordedVariables::kNone,
    .loop = LoopShape::kOwn,
    .chart_types = kResamplingChartTypes,
    .make_form = MakeExtractionForm,
    .compute = ComputeExtract,
};

}  // namespace vorlant
