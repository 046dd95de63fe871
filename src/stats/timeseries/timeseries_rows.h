/*
 * Registry rows for the time-series, single-case and sensitivity procedures. Each binds a command
 * word, menu entry, title catalogue number, variable-list shape, loop, case reading, chart types,
 * form maker and compute function. The time-series and single-case rows share the chart-word hooks
 * from timeseries_options, so both read and write smoothing and SIGMA alike. The sensitivity row
 * has no such hooks.
 */
#pragma once

#include "analysis/frame/procedure.h"
#include "core/text/catalogue_numbers.h"
#include "stats/timeseries/timeseries_options.h"
#include "stats/timeseries/timeseries_procedures.h"

namespace vorlant {

// The procedure registry's rows of this family.

inline constexpr ChartType kTimeSeriesChartTypes[] = {ChartType::kTimeSeries};

// One list, one loop per variable and one-variable reading together give ComputeTimeSeries a
// single column per run.
inline constexpr ProcedureRow kTimeSeriesRow{
    .command_word = "TIME-SERIES",
    .lists = VariablePart::kOneList,
    .summary = "time series",
    .dispatcher = "Timeseries1Click",
    .menu = {"StatTimeSeries", "&Time-series...",
             "Time-series plots, transformations and autocorrelations"},
    .title = 407,  // "TIME-SERIES: "
    .variables = RecordedVariables::kOneList,
    .loop = LoopShape::kPerVariable,
    .guard = TypeGuard::kBothLists,
    .reading = CaseReading::kOneVariable,
    .chart_types = kTimeSeriesChartTypes,
    .make_form = MakeTimeSeriesOptionsForm,
    .compute = ComputeTimeSeries,
    .read_options = ReadChartWords,
    .write_options = AddChartWords,
};

// The chart type arrays are inline constexpr at namespace scope, so the rows can refer to them for
// the whole program.
inline constexpr ChartType kSingleCaseChartTypes[] = {ChartType::kSingleCase};

// Y by X with a pair loop gives ComputeSingleCase the condition and value columns of each pair.
inline constexpr ProcedureRow kSingleCaseRow{
    .command_word = "SCED",
    .lists = VariablePart::kTwoLists,
    .summary = "single-case design",
    .dispatcher = "Singlecasedesign1Click",
    .menu = {"StatTimeSeries", "&Single-case design...", "Phases of a single-case design compared"},
    .title = 416,  // "SINGLE-CASE EXPERIMENTAL DESIGN: "
    .by_word = catalogue::kBy,
    .variables = RecordedVariables::kYByX,
    .loop = LoopShape::kPerPair,
    .guard = TypeGuard::kBothLists,
    .reading = CaseReading::kPair,
    .chart_types = kSingleCaseChartTypes,
    .make_form = MakeSingleCaseOptionsForm,
    .compute = ComputeSingleCase,
    .read_options = ReadChartWords,
    .write_options = AddChartWords,
};

// Sensitivity runs can produce two chart kinds, ROC and error rate.
inline constexpr ChartType kSensitivityChartTypes[] = {ChartType::kRoc, ChartType::kErrorRate};

// Only this row sets full_word, and it leaves the option read and write hooks unset.
inline constexpr ProcedureRow kSensitivityRow{
    .command_word = "SENSITIVITY",
    .lists = VariablePart::kTwoLists,
    .summary = "ROC analysis",
    .full_word = "SENSITIVITY",
    .dispatcher = "Sensitivity1Click",
    .menu = {"StatTimeSeries", "Sensitivity (&ROC)...",
             "Sensitivity, specificity and the ROC curve"},
    .title = 415,  // "SENSITIVITY ANALYSIS:"
    .by_word = catalogue::kBy,
    .variables = RecordedVariables::kYByX,
    .loop = LoopShape::kPerPair,
    .guard = TypeGuard::kBothLists,
    .reading = CaseReading::kPair,
    .chart_types = kSensitivityChartTypes,
    .make_form = MakeSensitivityOptionsForm,
    .compute = ComputeSensitivity,
};

}  // namespace vorlant
