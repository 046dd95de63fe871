/*
 * Declares the registry rows of FREQUENCY, DESC and MRESPONSE FREQUENCY as constexpr
 * `ProcedureRow` aggregates. Each row ties a command word to its menu entry, title, loop shape and
 * case reading, and to this family's form, compute and option functions. The two frequency rows
 * share the chart list, the table-word reader and writer, and the `CollectStrings` hook. DESC sets
 * no form, chart list or option functions.
 */
#pragma once

#include "analysis/frame/procedure.h"
#include "core/text/catalogue_numbers.h"
#include "stats/frequencies/frequency_options.h"
#include "stats/frequencies/frequency_procedures.h"

namespace vorlant {

// The procedure registry's rows of this family.

// Every chart a frequency table can draw.
inline constexpr ChartType kFrequencyChartTypes[] = {
    ChartType::kBars, ChartType::kHistogram,    ChartType::kBoxPlot,         ChartType::kPie,
    ChartType::kLine, ChartType::kBarsWithLine, ChartType::kProbabilityPlot,
};

// `ComputeFrequency` analyses the single `run.variable`, which matches the per-variable loop.
inline constexpr ProcedureRow kFrequencyRow{
    .number = 0,
    .command_word = "FREQUENCY",
    .lists = VariablePart::kOneList,
    .summary = "frequency tables and statistics",
    .full_word = "FREQUENCY",
    .dispatcher = "Frequency1click",
    .menu = {"StatDescriptives", "&Frequencies...",
             "Frequency tables, summary statistics, percentiles and charts"},
    .title = catalogue::kFrequencyTitle,
    .variables = RecordedVariables::kOneList,
    .loop = LoopShape::kPerVariable,
    .guard = TypeGuard::kNone,
    .reading = CaseReading::kByProcedure,
    .chart_types = kFrequencyChartTypes,
    .make_form = MakeFrequencyOptionsForm,
    .compute = ComputeFrequency,
    .read_options = ReadFrequencyTableWords,
    .write_options = AddFrequencyTableWords,
    .prepare = CollectStrings,
};

// Fields left out here, such as `number`, `make_form` and `chart_types`, take `ProcedureRow`'s
// defaults. `ComputeDescriptives` itself skips non-numeric variables.
inline constexpr ProcedureRow kDescriptivesRow{
    .command_word = "DESC",
    .lists = VariablePart::kOneList,
    .summary = "descriptive statistics",
    .dispatcher = "Descriptives2Click",
    .menu = {"StatDescriptives", "&Descriptives...",
             "Mean, standard deviation and range of many variables in one table"},
    .title = catalogue::kDescriptivesTitle,
    .variables = RecordedVariables::kOneList,
    .loop = LoopShape::kOnce,
    .guard = TypeGuard::kBothLists,
    .reading = CaseReading::kByProcedure,
    .compute = ComputeDescriptives,
};

// `ComputeResponseFrequencies` walks the X and Y lists itself, which matches `kOwn`. The
// table-word functions can reuse "FrequencyTable" because `MakeResponseFrequencyOptionsForm`
// starts from the frequency form.
inline constexpr ProcedureRow kResponseFrequencyRow{
    .number = 45,
    .command_word = "MRESPONSE FREQUENCY",
    .lists = VariablePart::kOneList,
    .summary = "multiple-response frequencies",
    .dispatcher = "MultFreq1Click",
    .menu = {"StatMultipleResponses", "&Frequencies...",
             "Frequencies of the codes of a set of multiple-response variables"},
    .title = catalogue::kResponseFrequencyTitle,
    .variables = RecordedVariables::kYWithX,
    .loop = LoopShape::kOwn,
    .guard = TypeGuard::kNone,
    .reading = CaseReading::kByProcedure,
    .chart_types = kFrequencyChartTypes,
    .make_form = MakeResponseFrequencyOptionsForm,
    .compute = ComputeResponseFrequencies,
    .read_options = ReadFrequencyTableWords,
    .write_options = AddFrequencyTableWords,
    .prepare = CollectStrings,
};

}  // namespace vorlant
