/*
 * Registers GLMANOVA with the procedure registry: one run per Y with the X list as factors and
 * covariates, using MakeGlmOptionsForm for its dialog and ComputeGlmAnova for the computation. At
 * most kMostIndependents X variables are allowed, and the registry reports any excess with the
 * catalogue message kTooManyIndependents.
 */
#pragma once

#include "analysis/frame/procedure.h"
#include "stats/glm/glm_design.h"
#include "stats/glm/glm_options.h"
#include "stats/glm/glm_procedures.h"
#include "stats/regression/regression_rows.h"

namespace vorlant {

// The procedure registry's row of this family.

inline constexpr int kGlmAnovaTitle = 418;        // "GLM - ANALYSIS OF VARIANCE: "
inline constexpr int kTooManyIndependents = 417;  // "Too many independent variables (maximum 5)"

inline constexpr ProcedureRow kGlmAnovaRow{
    .number = 6,
    .command_word = "GLMANOVA",
    .lists = VariablePart::kTwoLists,
    .summary = "GLM analysis of variance",
    .full_word = "GLMANOVA",
    .dispatcher = "GLMAnova1Click",
    .menu = {"StatComparison", "&GLM ANOVA/ANCOVA...",
             "Factorial analysis of variance and covariance"},
    .title = kGlmAnovaTitle,
    .variables = RecordedVariables::kYByX,
    .loop = LoopShape::kPerY,
    .guard = TypeGuard::kYList,
    .reading = CaseReading::kByProcedure,
    .chart_types = kRegressionChartTypes,
    .make_form = MakeGlmOptionsForm,
    .compute = ComputeGlmAnova,
    .most_x_variables = kMostIndependents,
    .too_many_x_message = kTooManyIndependents,
};

}  // namespace vorlant
