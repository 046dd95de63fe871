/*
 * Four constant registry rows describe the crosstab family to the procedure frame: command word,
 * menu entry, title, how variables are recorded and read, and which functions build the form,
 * compute, read and write the table words and prepare the run. The two pair rows let the frame
 * loop and read pair by pair (kPerPair, kPair). The two response rows loop and read by themselves
 * (kOwn, kByProcedure), which is why ComputeResponseCrosstab and ComputeResponseInterraters go
 * through RunOwnAnalysis. All four share the table-word functions, the chart type and the
 * preparation step. The crosstab and raters rows differ in their form and compute functions, and
 * also in number, command word, titles, menu text and dispatcher.
 */
#pragma once

#include "analysis/frame/procedure.h"
#include "core/text/catalogue_numbers.h"
#include "stats/crosstab/crosstab_options.h"
#include "stats/crosstab/crosstab_procedures.h"
#include "stats/frequencies/frequency_procedures.h"

namespace vorlant {

// The procedure registry's rows of this family.

inline constexpr int kCrosstabTitle = 29;              // "CROSSTAB:"
inline constexpr int kInterratersTitle = 544;          // "INTER-RATERS:"
// Passed as the title argument of AnalyseResponses, which looks it up in the catalogue for both
// the header and the set-member lines.
inline constexpr int kResponseCrosstabTitle = 549;     // "MULTIPLE RESPONSES CROSSTAB:"
inline constexpr int kResponseInterratersTitle = 550;  // "MULTIPLE RESPONSES INTER-RATERS TABLE:"

// One chart type, shared by all four rows, for the page that AnalyseTable adds when a bar chart is
// chosen.
inline constexpr ChartType kCrosstabChartTypes[] = {ChartType::kCrosstabBars};

inline constexpr ProcedureRow kCrosstabRow{
    .number = 1,
    .command_word = "CROSSTAB",
    .lists = VariablePart::kTwoLists,
    .summary = "crosstabulation",
    .full_word = "CROSSTAB",
    .dispatcher = "Contigency1Click",
    .menu = {"StatTables", "&Contingency table...",
             "Contingency tables with chi-square tests and association measures"},
    .title = kCrosstabTitle,
    .by_word = catalogue::kBy,
    .variables = RecordedVariables::kYByX,
    .loop = LoopShape::kPerPair,
    .guard = TypeGuard::kNone,
    .reading = CaseReading::kPair,
    .chart_types = kCrosstabChartTypes,
    .make_form = MakeCrosstabOptionsForm,
    .compute = ComputeCrosstab,
    .read_options = ReadCrosstabTableWords,
    .write_options = AddCrosstabTableWords,
    .prepare = CollectStrings,
};

inline constexpr ProcedureRow kInterratersRow{
    .number = 2,
    .command_word = "INTERRATERS",
    .lists = VariablePart::kTwoLists,
    .summary = "agreement between raters",
    .full_word = "ITERRATERS",
    .dispatcher = "Interraters1Click",
    .menu = {"StatTables", "&Inter-raters agreement...",
             "Agreement between two raters: kappa, Scott's pi and related measures"},
    .title = kInterratersTitle,
    .by_word = catalogue::kBy,
    .variables = RecordedVariables::kYByX,
    .loop = LoopShape::kPerPair,
    .guard = TypeGuard::kNone,
    .reading = CaseReading::kPair,
    .chart_types = kCrosstabChartTypes,
    .make_form = MakeInterratersOptionsForm,
    .compute = ComputeInterraters,
    .read_options = ReadCrosstabTableWords,
    .write_options = AddCrosstabTableWords,
    .prepare = CollectStrings,
};

// This row sets no full_word, so that field keeps its default, unlike the two pair rows.
inline constexpr ProcedureRow kResponseCrosstabRow{
    .number = 46,
    .command_word = "MRESPONSE CROSSTAB",
    .lists = VariablePart::kTwoLists,
    .summary = "multiple-response crosstabulation",
    .dispatcher = "MultContingency1Click",
    .menu = {"StatMultipleResponses", "&Crosstab...", "Crosstabulation of multiple-response sets"},
    .title = kResponseCrosstabTitle,
    .by_word = catalogue::kBy,
    .variables = RecordedVariables::kYByX,
    .loop = LoopShape::kOwn,
    .guard = TypeGuard::kNone,
    .reading = CaseReading::kByProcedure,
    .chart_types = kCrosstabChartTypes,
    .make_form = MakeResponseCrosstabOptionsForm,
    .compute = ComputeResponseCrosstab,
    .read_options = ReadCrosstabTableWords,
    .write_options = AddCrosstabTableWords,
    .prepare = CollectStrings,
};

// Same shape as the response crosstab row; only the form, compute function, number, title and
// texts differ.
inline constexpr ProcedureRow kResponseInterratersRow{
    .number = 47,
    .command_word = "MRESPONSE INTERRATERS",
    .lists = VariablePart::kTwoLists,
    .summary = "multiple-response agreement",
    .dispatcher = "MultInterRaters1Click",
    .menu = {"StatMultipleResponses", "&Inter-raters...",
             "Agreement between raters on multiple-response sets"},
    .title = kResponseInterratersTitle,
    .by_word = catalogue::kBy,
    .variables = RecordedVariables::kYByX,
    .loop = LoopShape::kOwn,
    .guard = TypeGuard::kNone,
    .reading = CaseReading::kByProcedure,
    .chart_types = kCrosstabChartTypes,
    .make_form = MakeResponseInterratersOptionsForm,
    .compute = ComputeResponseInterraters,
    .read_options = ReadCrosstabTableWords,
    .write_options = AddCrosstabTableWords,
    .prepare = CollectStrings,
};

}  // namespace vorlant
