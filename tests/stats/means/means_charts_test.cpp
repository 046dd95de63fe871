/*
 * Checks the chart pages that the means procedures draw: error bar lengths and titles, error-bar
 * pages as points or bars, the deviation chart, the dual histogram and group box plots. Each test
 * builds its input from plain values, calls one page builder and checks the page's chart type, its
 * options, its axis limits, its data matrices (read by Get with 1-based row and column) and its
 * titles. The expected numbers come from R or by hand, as the comments beside them show.
 */
#include "stats/means/means_charts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/base/missing_values.h"
#include "stats/frequencies/frequency_charts.h"

namespace vorlant {
namespace {

// Each value goes through Accumulate, and FinishVariance runs once after the last one. The
// standard deviation checks below rely on receiving records that have been finished this way.
StatisticsRecord Finished(std::vector<double> values) {
    StatisticsRecord record;
    for (double value : values) Accumulate(record, value);
    FinishVariance(record);
    return record;
}

TEST(MeansChartsTest, ErrorBarLengths) {
    // y <- c(4.2, 5.1, 3.8, 4.9): sd .605530, se .302765; t.test(y)$conf.int is
    // 4.5 -/+ .963533 (qt(.975, 3) = 3.182446).
    const StatisticsRecord group = Finished({4.2, 5.1, 3.8, 4.9});
    // kNone gives a length of zero whatever the group holds.
    EXPECT_EQ(ErrorBarLength(group, ErrorBarKind::kNone, 95), 0);
    EXPECT_NEAR(ErrorBarLength(group, ErrorBarKind::kStandardDeviation, 95), 0.605530, 1e-6);
    EXPECT_NEAR(ErrorBarLength(group, ErrorBarKind::kStandardError, 95), 0.302765, 1e-6);
    // The interval is the standard error times the t quantile on 3 df: .302765 × 3.182446 =
    // .963533. The tolerance is looser here than for the other lengths.
    EXPECT_NEAR(ErrorBarLength(group, ErrorBarKind::kConfidenceInterval, 95), 0.963533, 1e-4);
    // A group of one case has no interval.
    EXPECT_EQ(ErrorBarLength(Finished({8}), ErrorBarKind::kConfidenceInterval, 95), 0);
    // Only the C.I. title carries the level as a percentage; the standard error title leaves it
    // out.
    EXPECT_EQ(ErrorChartTitle(ErrorBarKind::kConfidenceInterval, 90, "Y"),
              "Mean and 90% C.I. of Y");
    EXPECT_EQ(ErrorChartTitle(ErrorBarKind::kStandardError, 95, "Y"),
              "Mean and standard error of Y");
}

TEST(MeansChartsTest, ErrorBarPagesHoldMeansErrorsAndAxis) {
    const std::vector<double> means = {4.5, 6.34};
    const std::vector<double> errors = {1, 0.5};
    struct Case {
        bool bars;
        ChartType type;
        double lowest;  // the axis must reach down to it
    };
    // Points start at the grand mean 5.5, widened to 4.5 - 1; bars start at 0.
    for (const Case& c :
         {Case{false, ChartType::kMeansPoints, 3.5}, Case{true, ChartType::kMeansBars, 0}}) {
        // The axis starts at 5.5 and is pushed at least 1 lower, so the points case must reach
        // 3.5, which is 4.5 minus its error of 1.
        const ChartPage page = ErrorBarPage(means, errors,
                                            {.bars = c.bars,
                                             .errors = ErrorBarKind::kStandardError,
                                             .upper_only = true,
                                             .linked = true},
                                            {.start = 5.5, .shrink_low = 1},
                                            "Mean and standard error of Y", "G", {"A", "B"});
        EXPECT_EQ(page.record.type(), c.type);
        // Each group is one row of data1; column 1 holds its mean and column 2 its error.
        EXPECT_EQ(page.data1.Get(2, 1), 6.34);
        EXPECT_EQ(page.data1.Get(1, 2), 1);
        // option_a marks bars and option_b marks points, so exactly one of them is 1.
        EXPECT_EQ(page.record.option_a(), c.bars ? 1 : 0);
        EXPECT_EQ(page.record.option_b(), c.bars ? 0 : 1);
        EXPECT_LE(page.record.vertical_minimum(), c.lowest);
        EXPECT_GT(page.record.vertical_minimum(), c.lowest - 1);
        // With upper_only, the highest bar top is 6.34 + .5 = 6.84, and the axis must clear it by
        // 5%.
        EXPECT_GE(page.record.vertical_maximum(), 6.84 * 1.05);
        // The first two titles are empty, followed by the chart title, the group variable's name
        // and one label per group.
        EXPECT_EQ(page.titles, (std::vector<std::string>{"", "", "Mean and standard error of Y",
                                                         "G", "A", "B"}));
    }
}

TEST(MeansChartsTest, DeviationChartIsSymmetric) {
    const std::vector<StatisticsRecord> groups = {Finished({4, 5}), Finished({6.34})};
    const ChartPage page = DeviationChartPage(groups, 5.5, "Y", "G", {"1", "2"});
    EXPECT_EQ(page.record.type(), ChartType::kGroupBars);
    // Each value is a group mean minus the grand mean: (4 + 5)/2 − 5.5 = −1 and 6.34 − 5.5 = .84.
    EXPECT_NEAR(page.data1.Get(1, 1), -1, 1e-12);
    EXPECT_NEAR(page.data1.Get(2, 1), 0.84, 1e-12);
    EXPECT_EQ(page.record.vertical_minimum(), -page.record.vertical_maximum());
    // The largest deviation is 1, so the axis must reach at least 1.1 on each side.
    EXPECT_GE(page.record.vertical_maximum(), 1.1);
    EXPECT_EQ(page.titles[0], "Deviation from the mean");
    EXPECT_EQ(page.titles[2], "Deviation chart of Y");
}

TEST(MeansChartsTest, DualHistogramCarriesBothSidesAndTheirMoments) {
    const std::vector<double> first = {1, 2, 3};
    const std::vector<double> second = {4, 5};
    const ChartPage page = DualHistogramPage({.first = first,
                                              .second = second,
                                              .bars = 8,
                                              .normal_curve = true,
                                              .titles = {"Frequency", "G", "t", "", "a", "b"}});
    EXPECT_EQ(page.record.type(), ChartType::kDualHistogramHorizontal);
    // The bar count passes through as point_count, and normal_curve sets option_b.
    EXPECT_EQ(page.record.point_count(), 8);
    EXPECT_EQ(page.record.option_b(), 1);
    // data1 has as many rows as the longer side; the shorter side is padded with SYSMIS.
    ASSERT_EQ(page.data1.rows(), 3);
    EXPECT_EQ(page.data1.Get(3, 1), 3);
    EXPECT_EQ(page.data1.Get(3, 2), SYSMIS);
    // By hand: mean 2, variance 1, n 3 and mean 4.5, variance .5, n 2.
    const double expected[2][5] = {{2, 1, 3, 1, 3}, {4.5, 0.5, 2, 4, 5}};
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 5; ++column) {
            EXPECT_NEAR(page.data2.Get(row + 1, column + 1), expected[row][column], 1e-12);
        }
    }
    EXPECT_LE(page.record.horizontal_minimum(), 1);
    EXPECT_GE(page.record.horizontal_maximum(), 5);
}

TEST(MeansChartsTest, GroupBoxesAndOutliers) {
    // quantile(x, c(.25, .5, .75), type = 6): 3.90 4.55 5.05; 5.85 6.30 6.85; and for
    // c(10, 10, 10, 10, 11, 30): 10, 10, 15.75, so 30 lies (30 - 15.75)/5.75 = 2.48
    // box lengths beyond: an outlier, not an extreme value.
    const std::vector<std::vector<double>> groups = {
        {3.8, 4.2, 4.9, 5.1}, {5.8, 5.9, 6.3, 6.6, 7.1}, {10, 10, 10, 10, 11, 30}};
    const ChartPage page = GroupBoxPlotPage(groups, {"Y", "", "Box-&-Whiskers plot of Y", "G"});
    ASSERT_EQ(page.data1.rows(), 3);
    // The columns are box centre, box half-height, median, whisker centre and whisker half-length.
    // For group 1: (3.90 + 5.05)/2 = 4.475, and the whiskers span 3.8 to 5.1, giving 4.45 ± .65.
    // Group 3's whiskers stop at 11, leaving 30 out.
    const double boxes[3][5] = {{4.475, 0.575, 4.55, 4.45, 0.65},
                                {6.35, 0.5, 6.3, 6.45, 0.65},
                                {12.875, 2.875, 10, 10.5, 0.5}};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 5; ++column) {
            EXPECT_NEAR(page.data1.Get(row + 1, column + 1), boxes[row][column], 1e-12)
                << row << " " << column;
        }
    }
    // Each point outside the whiskers gets its own data2 row: its group, its value and a third
    // column, which is 1 here.
    ASSERT_EQ(page.data2.rows(), 1);
    EXPECT_EQ(page.data2.Get(1, 1), 3);
    EXPECT_EQ(page.data2.Get(1, 2), 30);
    EXPECT_EQ(page.data2.Get(1, 3), 1);
    // The vertical axis covers the lowest value and the outlier as well as the boxes.
    EXPECT_LE(page.record.vertical_minimum(), 3.8);
    EXPECT_GE(page.record.vertical_maximum(), 30);
}

}  // namespace
}  // namespace vorlant
