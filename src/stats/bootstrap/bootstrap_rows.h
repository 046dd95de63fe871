#pragma once

#include "analysis/frame/procedure.h"
#include "core/text/catalogue_numbers.h"
#include "stats/bootstrap/bootstrap_options.h"
#include "stats/bootstrap/bootstrap_procedures.h"

namespace vorlant {

// The procedure registry's rows of this family.

inline constexpr int kBootstrapOneTitle = 413;  // "BOOTSTRAP RESAMPLING (one variable): "
inline constexpr int kBootstrapTwoTitle = 38;   // "BOOTSTRAP RESAMPLING (two variables)"
inline constexpr int kRandomTitle = 39;         // "RANDOM RESAMPLING:"

inline constexpr ChartType kResamplingChartTypes[] = {ChartType::kHistogram};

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
    .settle_form = SettleBootstrapForm,
};

inline constexpr ProcedureRow kBootstrapTwoRow{
    .command_word = "BOOTSTRAP2",
    .lists = VariablePart::kTwoLists,
    .summary = "bootstrap of two variables",
    .dispatcher = "Bootstrap2Click",
    .menu = {"StatBootstrap", "&Two variables...",
             "Bootstrap estimates and intervals of two variables"},
    .title = kBootstrapTwoTitle,
    .by_word = catalogue::kBy,
    .variables = RecordedVariables::kYByX,
    .loop = LoopShape::kPerPair,
    .guard = TypeGuard::kBothLists,
    .reading = CaseReading::kPair,
    .chart_types = kResamplingChartTypes,
    .make_form = MakeBootstrapTwoForm,
    .compute = ComputeBootstrapTwo,
    .read_options = ReadPairWords,
    .write_options = AddPairWords,
    .settle_form = SettleBootstrapForm,
};

inline constexpr ProcedureRow kRandomRow{
    .command_word = "RANDOM",
    .lists = VariablePart::kTwoLists,
    .summary = "randomisation test",
    .dispatcher = "Random1Click",
    .menu = {"StatBootstrap", "&Random resampling...",
             "Estimates of two variables drawn independently: the type I error rate"},
    .title = kRandomTitle,
    .by_word = catalogue::kBy,
    .variables = RecordedVariables::kYByX,
    .loop = LoopShape::kPerPair,
    .guard = TypeGuard::kBothLists,
    .reading = CaseReading::kPair,
    .chart_types = kResamplingChartTypes,
    .make_form = MakeRandomForm,
    .compute = ComputeRandom,
    .read_options = ReadPairWords,
    .write_options = AddPairWords,
    .settle_form = SettleBootstrapForm,
};

}  // namespace vorlant
