/*
 * Declares the registry rows through which the procedure framework runs the two regression
 * procedures, along with the limits and catalogue numbers those rows name. Simple regression loops
 * over each X-Y pair, reads the pair itself and calls KeepRecordNumbers before each read. Multiple
 * regression loops per Y and reads its own cases. It gives kMostPredictors with its message as the
 * X-list limit, and lets ReadForwardSpelling adjust the options it reads. Both rows share one
 * chart-type list and take their forms from regression_options.
 */
#pragma once

#include "analysis/frame/procedure.h"
#include "core/text/catalogue_numbers.h"
#include "stats/regression/regression_options.h"
#include "stats/regression/regression_procedures.h"

namespace vorlant {

// The procedure registry's rows of this family.

inline constexpr int kMultipleRegressionTitle = 406;  // "MULTIPLE REGRESSION: "
// The message's text states this same maximum, so both must change together.
inline constexpr int kMostPredictors = 40;
inline constexpr int kTooManyPredictors = 866;  // "Too many independent variables - Maximum 40 "

inline constexpr int kSimpleRegressionTitle = 30;  // "REGRESSION:"

// Both rows point at this one array.
inline constexpr ChartType kRegressionChartTypes[] = {ChartType::kScatter,
                                                      ChartType::kProbabilityPlot};

inline constexpr ProcedureRow kRegressionRow{
    .command_word = "REGRESSION",
    .lists = VariablePart::kTwoLists,
    .summary = "simple regression",
    .full_word = "REGRESSION",
    .dispatcher = "Regression1Click",
    .menu = {"StatRegression", "&Simple regression...",
             "Simple regression with transformed models"},
    .title = kSimpleRegressionTitle,
    .by_word = catalogue::kBy,
    .variables = RecordedVariables::kYByX,
    .loop = LoopShape::kPerPair,
    .guard = TypeGuard::kBothLists,
    .reading = CaseReading::kPair,
    .chart_types = kRegressionChartTypes,
    .make_form = MakeSimpleRegressionOptionsForm,
    .compute = ComputeSimpleRegression,
    .prepare = KeepRecordNumbers,
};

inline constexpr ProcedureRow kMultipleRegressionRow{
    .command_word = "MULTREG",
    .lists = VariablePart::kTwoLists,
    .summary = "multiple regression",
    .full_word = "MULTREG",
    .dispatcher = "Multipleregression1Click",
    .menu = {"StatRegression", "&Multiple regression...",
             "Multiple, hierarchical and stepwise regression"},
    .title = kMultipleRegressionTitle,
    .variables = RecordedVariables::kYByX,
    .loop = LoopShape::kPerY,
    .guard = TypeGuard::kBothLists,
    .reading = CaseReading::kByProcedure,
    .chart_types = kRegressionChartTypes,
    .make_form = MakeMultipleRegressionOptionsForm,
    .compute = ComputeMultipleRegression,
    .read_options = ReadForwardSpelling,
    .most_x_variables = kMostPredictors,
    .too_many_x_message = kTooManyPredictors,
};

}  // namespace vorlant
