#pragma once

#include <cstdint>
#include <vector>

#include "core/matrix/case_matrix.h"
#include "stats/glm/glm_design.h"
#include "stats/regression/least_squares.h"

namespace vorlant {

// The sums of squares of a GLM analysis, found by sweeping the design's columns into the
// cross products step by step: the variables of order 1 to 6 in turn, then the
// interaction terms by their number of variables.

struct GlmBlock {
    std::vector<int> variables;  // entered at this step, in list order
    int df = 0;
    double ss = 0;
    std::vector<double> variable_ss;  // per variable of the block
    std::vector<int> variable_df;
    // For a block of factors and covariates: each kind adjusted for the other.
    double quantitative_ss = 0;
    double categorical_ss = 0;
};

struct GlmInteractionBlock {
    int way = 0;  // 2 to 5
    std::vector<int> terms;
    int df = 0;
    double ss = 0;
    std::vector<double> term_ss;
    std::vector<int> term_df;
};

struct GlmStep {
    int order = 0;  // 1 to 7
    GlmBlock block;
    std::vector<GlmInteractionBlock> interactions;  // step 7 only
    double residual_ss = 0;
    int model_df = 0;
    std::int64_t error_df = 0;
    // The equation after the step: the columns swept in and the swept matrix.
    std::vector<int> entered;
    CaseMatrix swept{1, 1};
};

struct GlmFit {
    std::vector<GlmStep> steps;  // orders 1 to 7
    std::vector<bool> usable;    // per column 1..p (index 0 unused)
    double total_ss = 0;
    std::int64_t cases = 0;
};

// Sweeps the design's columns in. A column that depends exactly on the ones before it
// is left out and its degree of freedom with it; with `empty_cells` the interaction
// terms are not entered.
GlmFit FitGlm(const GlmDesign& design, const CrossProducts& products, std::int64_t cases,
              bool empty_cells);

// The coefficients of the equation of a step: the intercept and one per entered column.
struct GlmEquation {
    double intercept = 0;
    double intercept_se = 0;
    std::vector<int> columns;
    std::vector<double> coefficients;
    std::vector<double> standard_errors;
};
GlmEquation EquationOf(const GlmStep& step, const CrossProducts& products, int response);

}  // namespace vorlant
