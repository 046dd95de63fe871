#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "stats/regression/regression_options.h"

namespace vorlant {

struct Listing;

// The listing parts both regression procedures print, each from numbers already
// computed. Numbers no statistic exists for are SYSMIS and print as blanks.

// The statistics of one listed step.
struct StepStatistics {
    int predictors = 0;  // k
    std::int64_t cases = 0;
    double regression_ss = 0;
    double residual_ss = 0;

    std::int64_t ResidualDf() const { return cases - predictors - 1; }
    double TotalSs() const { return regression_ss + residual_ss; }
    double RSquare() const;
    double AdjustedRSquare() const;
    double F() const;            // SYSMIS when nothing is left over
    double Probability() const;  // of F; SYSMIS with it
};

// " Multiple Regression" with R, its significance, R square and the adjusted R square.
void AddMultipleR(Listing& listing, const StepStatistics& step);
// The analysis-of-variance table of the regression (no total row).
void AddRegressionAnova(Listing& listing, const StepStatistics& step);

// One term of the printed equation: " + (b * X)" and the like.
struct EquationTerm {
    double coefficient = 0;
    std::string text;      // what the coefficient multiplies: "X", "LN(X)", "X^2"
    bool divides = false;  // " / X" for the inverse curve
};
// "Equation: Y = a + (b * X) ...", wrapped within `width` characters with continuation
// lines indented by 11 blanks.
void AddEquation(Listing& listing, const std::string& response, double intercept,
                 const std::vector<EquationTerm>& terms, int width);
// A coefficient as the equation writes it: trimmed, four decimals or enough for four
// significant digits, at most eight.
std::string CoefficientText(double value);

// One row of the coefficient tables.
struct CoefficientRow {
    std::string name;
    double b = 0;
    double se_b = 0;
    double tolerance = 0;
    double beta = 0;
    double se_beta = 0;
    double correlation = 0;
    double semipartial = 0;
    double partial = 0;
    double t = 0;
    double significance = 0;
};
struct CoefficientTable {
    double intercept = 0;
    double intercept_se = 0;  // SYSMIS unless one variable is in the equation
    double critical_t = 0;
    int confidence = 95;
    std::vector<CoefficientRow> rows;
};
// " Variables in the equation": B, SE B, the interval and the tolerance; then Beta, its
// error, the correlations, t and its significance.
void AddVariablesInEquation(Listing& listing, const CoefficientTable& table);

// " Variables not in the equation", one name with its F to enter and probability.
struct OutsideRow {
    std::string name;
    double f_to_enter = 0;
    double probability = 0;
};
void AddVariablesNotInEquation(Listing& listing, const std::vector<OutsideRow>& rows);

// One block of the summary analysis of variance: its name when it holds one variable.
struct SummaryBlock {
    int number = 0;
    std::vector<std::string> names;
    double ss = 0;
};
void AddSummaryAnova(Listing& listing, const std::vector<SummaryBlock>& blocks,
                     const StepStatistics& final_step);

// One row of the history of changes.
struct HistoryRow {
    int step = 0;
    bool removed = false;
    std::vector<std::string> names;
    double r_square = 0;
    double r_square_change = 0;
    double f_change = 0;
    int df1 = 0;
    std::int64_t df2 = 0;
    double probability = 0;
};
void AddHistory(Listing& listing, const std::vector<HistoryRow>& rows);

// One analysed case of the residual analysis.
struct ResidualCase {
    std::int64_t number = 0;  // the case's record number
    double predicted = 0;
    double observed = 0;
};
// The standardized residual caseplot (and the Durbin-Watson statistic), residuals scaled
// by `residual_sd`; "Perfect correlation -- No residual" instead when it is 0.
void AddResidualAnalysis(Listing& listing, const std::vector<ResidualCase>& cases,
                         double residual_sd, int decimals, const ResidualOptions& options);

}  // namespace vorlant
