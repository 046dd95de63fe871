/*
 * Checks the chart pages built from regression results: the residual scatter's symmetric vertical
 * range and columns, the normal plot's probabilities and title, and the regression scatter's curve
 * row.
 */
#include "stats/regression/regression_charts.h"

#include <gtest/gtest.h>

#include <vector>

namespace vorlant {
namespace {

TEST(ResidualScatterPage, KeepsTheVerticalRangeSymmetricAndAtLeastThree) {
    struct Case {
        std::vector<double> standardized;
        double bound;
    };
    const Case cases[] = {
        {{-1.2, 2.4, 0}, 3},  // inside -3 to 3
        {{-1, 3.5}, 4},       // beyond 3: the next whole number
        {{-4.2, 1}, 5},       // the integer part minus 1 below, mirrored above
        {{-3, 3}, 4},         // exactly 3 is not below 3
    };
    for (const Case& c : cases) {
        std::vector<ResidualCase> rows;
        // Residual sd 2: observed - predicted = 2 e.
        for (double e : c.standardized) rows.push_back({1, 10, 10 + 2 * e});
        // With sd 2, each standardized residual comes back as (observed - predicted) / 2; for e =
        // 2.4 the row is 14.8 against 10, giving 2.4.
        const ChartPage page = ResidualScatterPage(rows, 2);
        EXPECT_EQ(page.record.type(), ChartType::kScatter);
        EXPECT_EQ(page.record.vertical_minimum(), -c.bound) << c.standardized.front();
        EXPECT_EQ(page.record.vertical_maximum(), c.bound) << c.standardized.front();
        ASSERT_EQ(page.data1.rows(), static_cast<int>(rows.size()));
        // Column 1 holds the predicted value (10 in every row), column 2 the standardized
        // residual.
        EXPECT_EQ(page.data1.Get(1, 1), 10);
        EXPECT_DOUBLE_EQ(page.data1.Get(2, 2), c.standardized[1]);
        EXPECT_EQ(page.Title(0), "STANDARDIZED RESIDUALS");
        EXPECT_EQ(page.Title(3), "PREDICTED");
    }
}

TEST(ResidualNormalPlotPage, IsTitledWithTheDependentVariable) {
    const std::vector<ResidualCase> rows = {{1, 0, 1}, {2, 0, -1}, {3, 0, 0}};
    const ChartPage page = ResidualNormalPlotPage(rows, "Weight");
    EXPECT_EQ(page.record.type(), ChartType::kProbabilityPlot);
    EXPECT_EQ(page.Title(2), "Normal probability plot of residuals (Weight)");
    // Sorted residuals -1, 0, 1 with mean 0 and sd 1: Phi(-1) = .158655 first (R pnorm).
    ASSERT_EQ(page.data1.rows(), 3);
    // Row 1 is the smallest residual, -1, so its column 2 is the normal probability at -1.
    EXPECT_NEAR(page.data1.Get(1, 2), 0.158655254, 1e-7);  // the chart's approximation
    // First of three sorted rows: 1/3.
    EXPECT_NEAR(page.data1.Get(1, 1), 1.0 / 3, 1e-12);
}

TEST(RegressionScatterPage, CarriesTheCurveForTheChart) {
    const std::vector<double> x = {1, 2, 3};
    const std::vector<double> y = {2.8, 5.1, 7.2};
    const std::vector<double> coefficients = {0.6, 2.2};
    const ChartPage page = RegressionScatterPage(x, y, coefficients, 0,
                                                 {"Y", "", "Equation: Y = .6 + (2.2 * X)", "X"});
    EXPECT_EQ(page.record.type(), ChartType::kScatter);
    EXPECT_EQ(page.record.option_b(), 1);
    ASSERT_EQ(page.data2.columns(), 7);
    // Row 1 of data2 carries the intercept, then the slope, with the remaining columns up to 7
    // zero.
    EXPECT_EQ(page.data2.Get(1, 1), 0.6);
    EXPECT_EQ(page.data2.Get(1, 2), 2.2);
    EXPECT_EQ(page.data2.Get(1, 3), 0);
    EXPECT_EQ(page.data2.Get(1, 7), 0);
    // data1 keeps the points as given: row 3, column 2 is y[2].
    EXPECT_EQ(page.data1.Get(3, 2), 7.2);
    EXPECT_EQ(page.Title(2), "Equation: Y = .6 + (2.2 * X)");
}

}  // namespace
}  // namespace vorlant
