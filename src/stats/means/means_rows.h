/*
 * Defines three constant registry rows that tie BREAKDOWN, T-TEST and ONEWAY to their command
 * words, menu entries, titles, chart types, option forms and compute functions. All three rows
 * take two variable lists, record Y by X, loop per pair, guard both lists and read pair cases.
 * T-TEST alone fills read_options, write_options and choose_title, and its row title is the
 * independent samples one.
 */
#pragma once

#include "analysis/frame/procedure.h"
#include "core/text/catalogue_numbers.h"
#include "stats/means/means_options.h"
#include "stats/means/means_procedures.h"

namespace vorlant {

// The procedure registry's rows of this family.

inline constexpr int kBreakdownTitle = 40;  // "BREAKDOWN:"
inline constexpr int kOnewayTitle = 41;     // "ONEWAY ANOVA:"

// Each row points at one of these arrays, which lists the chart kinds its procedure may draw.
inline constexpr ChartType kBreakdownChartTypes[] = {ChartType::kBoxPlot};
inline constexpr ChartType kOnewayChartTypes[] = {ChartType::kMeansBars, ChartType::kMeansPoints,
                                                  ChartType::kGroupBars};
inline constexpr ChartType kTtestChartTypes[] = {ChartType::kMeansBars, ChartType::kMeansPoints,
                                                 ChartType::kDualHistogram,
                                                 ChartType::kDualHistogramHorizontal};

// BREAKDOWN draws only the box plot and has no option word hooks or title chooser.
inline constexpr ProcedureRow kBreakdownRow{
    .command_word = "BREAKDOWN",
    .lists = VariablePart::kTwoLists,
    .summary = "breakdown by groups",
    .full_word = "BREAKDOWN",
    .dispatcher = "Breakdown2Click",
    .menu = {"StatComparison", "&Breakdown...",
             "Statistics of a variable within the groups of others"},
    .title = kBreakdownTitle,
    .by_word = catalogue::kBy,
    .variables = RecordedVariables::kYByX,
    .loop = LoopShape::kPerPair,
    .guard = TypeGuard::kBothLists,
    .reading = CaseReading::kPair,
    .chart_types = kBreakdownChartTypes,
    .make_form = MakeBreakdownOptionsForm,
    .compute = ComputeBreakdown,
};

// The title here is the independent one. TtestTitle, set as choose_title, yields the paired title
// when the form's design says paired.
inline constexpr ProcedureRow kTtestRow{
    .command_word = "T-TEST",
    .lists = VariablePart::kTwoLists,
    .summary = "t-tests",
    .full_word = "TTEST",
    .dispatcher = "Ttest1Click",
    .menu = {"StatComparison", "&T-test...",
             "Independent and paired t-tests with Levene's test and effect sizes"},
    .title = kIndependentTtestTitle,
    .by_word = catalogue::kBy,
    .variables = RecordedVariables::kYByX,
    .loop = LoopShape::kPerPair,
    .guard = TypeGuard::kBothLists,
    .reading = CaseReading::kPair,
    .chart_types = kTtestChartTypes,
    .make_form = MakeTtestOptionsForm,
    .compute = ComputeTtest,
    .read_options = ReadTtestWords,
    .write_options = AddTtestWords,
    .choose_title = TtestTitle,
};

// ONEWAY, like BREAKDOWN, leaves the option hooks and the title chooser unset.
inline constexpr ProcedureRow kOnewayRow{
    .command_word = "ONEWAY",
    .lists = VariablePart::kTwoLists,
    .summary = "oneway analysis of variance",
    .full_word = "ONEWAY",
    .dispatcher = "Oneway1Click",
    .menu = {"StatComparison", "&Oneway ANOVA...",
             "Oneway analysis of variance with multiple comparisons"},
    .title = kOnewayTitle,
    .by_word = catalogue::kBy,
    .variables = RecordedVariables::kYByX,
    .loop = LoopShape::kPerPair,
    .guard = TypeGuard::kBothLists,
    .reading = CaseReading::kPair,
    .chart_types = kOnewayChartTypes,
    .make_form = MakeOnewayOptionsForm,
    .compute = ComputeOneway,
};

}  // namespace vorlant
