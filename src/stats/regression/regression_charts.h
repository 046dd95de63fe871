#pragma once

#include <span>
#include <string>
#include <vector>

#include "output/charts/chart_page.h"
#include "stats/regression/regression_listing.h"

namespace vorlant {

// The chart pages of the regression procedures and GLMANOVA.

// Standardized residuals (vertical, "STANDARDIZED RESIDUALS") against the predicted
// values ("PREDICTED"), the vertical range symmetric and at least -3 to 3 (type 12).
ChartPage ResidualScatterPage(const std::vector<ResidualCase>& cases, double residual_sd);

// The normal probability plot of the residuals, titled "Normal probability plot of
// residuals (" the dependent variable's display name ")" (type 6).
ChartPage ResidualNormalPlotPage(const std::vector<ResidualCase>& cases,
                                 const std::string& dependent);

// The points of a simple regression with its fitted curve (type 12): `coefficients`
// holds the intercept and b1..b5 (the exponential curve's intercept already raised to
// e), `curve` the curve type's number; the chart is titled with the equation.
ChartPage RegressionScatterPage(std::span<const double> x, std::span<const double> y,
                                std::span<const double> coefficients, int curve,
                                const std::vector<std::string>& titles);

}  // namespace vorlant
