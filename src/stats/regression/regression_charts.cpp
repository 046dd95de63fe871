/*
 * Builds regression chart pages: a scatter of standardized residuals against predicted values, a
 * normal probability plot of raw residuals, and a scatter of points carrying fitted-curve
 * parameters. Each function fills a CaseMatrix with 1-based rows, passes it to NewChartPage, then
 * sets an axis range or attaches a second parameter matrix.
 */
#include "stats/regression/regression_charts.h"

#include <algorithm>
#include <cmath>

#include "core/matrix/case_matrix.h"
#include "core/text/catalogue.h"
#include "core/text/listing_text.h"
#include "stats/frequencies/frequency_charts.h"

namespace vorlant {
namespace {

constexpr int kResidualScatterTitle = 290;   // "†   Standardized residual scatterplot"
constexpr int kStandardizedResiduals = 291;  // "STANDARDIZED RESIDUALS"
constexpr int kPredicted = 292;              // "PREDICTED"
constexpr int kResidualsWord = 1026;         // "residuals"
constexpr int kCurveColumns = 7;             // the intercept, b1..b5 and the curve type

// The end of a symmetric range that holds `low` and `high`: 3, or the whole number
// beyond the farther of them.
double SymmetricBound(double low, double high) {
    // Example: low -4.3 truncates to -4 and becomes -5; high 2.1 stays below 3 and gives 3; so the
    // bound is 5.
    const double bottom = low > -3 ? -3 : std::trunc(low) - 1;
    const double top = high < 3 ? 3 : std::trunc(high) + 1;
    return std::max(-bottom, top);
}

}  // namespace

ChartPage ResidualScatterPage(const std::vector<ResidualCase>& cases, double residual_sd) {
    CaseMatrix points(static_cast<int>(cases.size()), 2);
    // Both extremes start at 0, so the tracked range always includes zero.
    double low = 0;
    double high = 0;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        // Column 1 holds the predicted value and column 2 the residual divided by residual_sd.
        const double e = (cases[i].observed - cases[i].predicted) / residual_sd;
        points.Set(static_cast<int>(i) + 1, 1, cases[i].predicted);
        points.Set(static_cast<int>(i) + 1, 2, e);
        low = std::min(low, e);
        high = std::max(high, e);
    }
    ChartPage page =
        NewChartPage(ChartType::kScatter,
                     {CatalogueText(kStandardizedResiduals), "",
                      Trim(CatalogueText(kResidualScatterTitle)), CatalogueText(kPredicted)},
                     std::move(points));
    const double bound = SymmetricBound(low, high);
    // The vertical axis is centred on zero, running from -bound to bound.
    page.record.SetVerticalAxis(-bound, bound, 1);
    return page;
}

ChartPage ResidualNormalPlotPage(const std::vector<ResidualCase>& cases,
                                 const std::string& dependent) {
    std::vector<double> residuals;
    residuals.reserve(cases.size());
    double sum = 0;
    for (const ResidualCase& c : cases) {
        residuals.push_back(c.observed - c.predicted);
        sum += residuals.back();
    }
    // Sorted ascending before being passed on; the sum was already taken, since order does not
    // affect it.
    std::sort(residuals.begin(), residuals.end());
    const double n = static_cast<double>(residuals.size());
    const double mean = sum / n;
    double squares = 0;
    for (double r : residuals) squares += (r - mean) * (r - mean);
    // Sample standard deviation with divisor n - 1; a single residual gives 0.
    const double deviation = n > 1 ? std::sqrt(squares / (n - 1)) : 0;
    return NormalPlotPage(residuals, mean, deviation,
                          CatalogueText(kResidualsWord) + " (" + dependent + ")");
}

ChartPage RegressionScatterPage(std::span<const double> x, std::span<const double> y,
                                std::span<const double> coefficients, int curve,
                                const std::vector<std::string>& titles) {
    CaseMatrix points(static_cast<int>(x.size()), 2);
    for (std::size_t i = 0; i < x.size(); ++i) points.SetPair(static_cast<int>(i) + 1, x[i], y[i]);
    ChartPage page = NewChartPage(ChartType::kScatter, titles, std::move(points));
    CaseMatrix parameters(1, kCurveColumns);
    // At most six coefficients are copied into columns 1..6, and any extra are ignored, because
    // column 7 holds the curve type.
    for (std::size_t c = 0; c < coefficients.size() && c + 1 < kCurveColumns; ++c) {
        parameters.Set(1, static_cast<int>(c) + 1, coefficients[c]);
    }
    parameters.Set(1, kCurveColumns, curve);
    page.data2 = std::move(parameters);
    page.record.set_option_b(1);
    return page;
}

}  // namespace vorlant
