/*
 * Checks the cross-products of a regression's columns before any fit, prints the refusal a failed
 * check calls for, and turns a finished least-squares fit into the step statistics and coefficient
 * table the listing prints. CheckColumns and AddCheckMessage work on the data alone, while
 * StatisticsOf and DescribeCoefficients read a LeastSquaresFit. The response is the last row and
 * column of the cross-products matrix, and predictor columns count from 1.
 */
#include "stats/regression/regression_model.h"

#include <cmath>

#include "analysis/context/listing.h"
#include "core/text/catalogue.h"
#include "platform/base/missing_values.h"
#include "stats/distributions/sampling_distributions.h"

namespace vorlant {
namespace {

constexpr int kNotEnoughCases = 16;  // "† *** Unable to compute this regression because† ..."
constexpr int kPerfectCorrelation = 266;  // "† *** Perfect correlation between two variables ***"
constexpr int kNoVariance = 311;          // "*** One variable with no variance ***"

// Narrows a long double to double and gives SYSMIS for infinities and NaN, such as a 1/0 tolerance
// or a t whose standard error is zero.
double Finite(long double value) {
    return std::isfinite(value) ? static_cast<double>(value) : SYSMIS;
}

}  // namespace

ColumnCheck CheckColumns(const CrossProducts& products) {
    const CaseMatrix& c = products.cssp;
    const int size = c.rows();
    // The size counts the response row too, so 3 predictors give a size of 4, and at least 5 cases
    // are needed.
    if (products.cases < size + 1) return ColumnCheck::kTooFewCases;
    for (int i = 1; i <= size; ++i) {
        // A zero or negative diagonal is a column with no spread. This is tested before the
        // correlations, which divide by its square root.
        if (c.Get(i, i) <= 0) return ColumnCheck::kNoVariance;
    }
    // Every pair is tested, the response row included, so a predictor exactly related to Y also
    // stops the regression.
    for (int i = 1; i <= size; ++i) {
        for (int j = i + 1; j <= size; ++j) {
            const double r = c.Get(i, j) / std::sqrt(c.Get(i, i) * c.Get(j, j));
            if (std::fabs(r) > kPerfectCorrelationBound) return ColumnCheck::kPerfectCorrelation;
        }
    }
    return ColumnCheck::kUsable;
}

void AddCheckMessage(Listing& listing, ColumnCheck check) {
    switch (check) {
        case ColumnCheck::kUsable: return;
        case ColumnCheck::kTooFewCases: listing.Add(CatalogueText(kNotEnoughCases)); return;
        case ColumnCheck::kNoVariance:
            // Only the no-variance message has a blank line before it.
            listing.Add("");
            listing.Add(CatalogueText(kNoVariance));
            return;
        case ColumnCheck::kPerfectCorrelation:
            listing.Add(CatalogueText(kPerfectCorrelation));
            return;
    }
}

StepStatistics StatisticsOf(const LeastSquaresFit& fit) {
    StepStatistics step;
    step.predictors = static_cast<int>(fit.columns.size());
    step.cases = fit.cases;
    step.residual_ss = static_cast<double>(fit.residual_ss);
    step.regression_ss = static_cast<double>(fit.RegressionSs());
    return step;
}

CoefficientTable DescribeCoefficients(const LeastSquaresFit& fit, const CrossProducts& products,
                                      const std::vector<std::string>& names, int confidence) {
    const CaseMatrix& c = products.cssp;
    const int y = c.rows();
    const long double df = static_cast<long double>(fit.residual_df);
    const long double unexplained = 1 - fit.RSquare();
    CoefficientTable table;
    // For confidence 95, the t quantile below is taken at 1 - 0.05/2 = 0.975.
    table.confidence = confidence;
    table.intercept = static_cast<double>(fit.intercept);
    // The intercept's standard error is listed only for a one-column fit. In any other case SYSMIS
    // blanks it.
    table.intercept_se =
        fit.columns.size() == 1 ? static_cast<double>(fit.intercept_error) : SYSMIS;
    // The interval rests on the residual degrees of freedom the standard errors have.
    table.critical_t =
        StudentTQuantile(1 - (1 - confidence / 100.0) / 2, static_cast<int>(fit.residual_df));
    for (std::size_t i = 0; i < fit.columns.size(); ++i) {
        const int column = fit.columns[i];
        const long double sxx = c.Get(column, column);
        // sqrt(Sxx / Syy) rescales B and its error to the standardized Beta and its error.
        const long double scale = std::sqrt(sxx / c.Get(y, y));
        const long double t = fit.coefficients[i] / fit.standard_errors[i];
        CoefficientRow row;
        // Columns count from 1, so column 1 takes names[0]. at() throws for a column beyond the
        // names.
        row.name = names.at(static_cast<std::size_t>(column - 1));
        row.b = static_cast<double>(fit.coefficients[i]);
        row.se_b = static_cast<double>(fit.standard_errors[i]);
        // Tolerance is 1 / (inverse diagonal × Sxx), so a product of 4 gives 0.25.
        row.tolerance = Finite(1 / (fit.inverse_diagonal[i] * sxx));
        row.beta = static_cast<double>(fit.coefficients[i] * scale);
        row.se_beta = static_cast<double>(fit.standard_errors[i] * scale);
        row.correlation = c.Get(column, y) / std::sqrt(c.Get(column, column) * c.Get(y, y));
        // The semipartial is t·sqrt((1 − R²)/df) and the partial is t/sqrt(t² + df). With t = 3
        // and df = 16 the partial is 3/5 = 0.6.
        row.semipartial = Finite(t * std::sqrt(unexplained / df));
        row.partial = Finite(t / std::sqrt(t * t + df));
        row.t = Finite(t);
        // The two-tailed probability of t is that of F = t² on 1 and df degrees of freedom.
        row.significance =
            row.t == SYSMIS ? SYSMIS : FProbability(row.t * row.t, 1, static_cast<double>(df));
        table.rows.push_back(row);
    }
    return table;
}

}  // namespace vorlant
