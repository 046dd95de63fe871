/*
 * Checks the chart pages built for frequency output (bar, histogram, box plot, pie, Pareto,
 * cumulative and normal probability) against hand-worked values. Each test hands one builder
 * either a FrequencyTable or a sorted vector, usually with the fixture's FrequencySubject for the
 * single SCORE variable. It then compares the page's type, its title strings, its data matrices
 * and its axis record. The helper Column turns one matrix column into a vector so that whole
 * columns can be compared in one assertion.
 */
#include "stats/frequencies/frequency_charts.h"

#include <gtest/gtest.h>

#include <vector>

#include "fixtures.h"
#include "platform/base/missing_values.h"

namespace vorlant {
namespace {

using testing::MakeDictionary;
using testing::ScoreVariable;

// Axis limits and quartiles are worked out by hand beside each case.

std::vector<double> Column(const CaseMatrix& matrix, int column) {
    // Matrix rows are numbered from 1, so the loop runs from 1 to rows() and collects the given
    // column in row order.
    std::vector<double> values;
    for (int row = 1; row <= matrix.rows(); ++row) values.push_back(matrix.Get(row, column));
    return values;
}

class FrequencyChartsTest : public ::testing::Test {
protected:
    // subject_ is built from dictionary_, and members are initialised in declaration order, so
    // dictionary_ must stay declared above subject_.
    Dictionary dictionary_ = MakeDictionary({ScoreVariable()});
    FrequencySubject subject_{dictionary_, 0, {}};

    // 1 four times, 2 twice, 3 and 4 once, sorted by value.
    FrequencyTable ScoreTable() const {
        const std::vector<double> values = {2, 1, 1, 4, 1, 2, 3, 1};
        FrequencyTable table(values);
        // With false the rows come out in ascending value order 1, 2, 3, 4, as the counts 4, 2, 1,
        // 1 and the labels Low, 2, 3, High in the bar and pie tests show.
        table.SortByValue(false);
        return table;
    }
};

TEST_F(FrequencyChartsTest, BarChartCountsWithARoundValueAxis) {
    const ChartPage page = BarChartPage(ScoreTable(), subject_);
    EXPECT_EQ(page.type(), ChartType::kBars);
    // Values 1 and 4 take their value labels and 2 and 3 are printed as numbers; the main title
    // uses the name SCORE, while the axis title uses the description.
    EXPECT_EQ(page.titles, (std::vector<std::string>{"Frequency", "", "Bar chart of SCORE",
                                                     "Test score", "Low", "2", "3", "High"}));
    EXPECT_EQ(Column(page.data1, 1), (std::vector<double>{4, 2, 1, 1}));
    // Largest count 4: u = 3 div 5 + 1 = 1, axis 0 to 5, step 5 div 10 = 0, so 1.
    EXPECT_EQ(page.record.vertical_minimum(), 0);
    EXPECT_EQ(page.record.vertical_maximum(), 5);
    EXPECT_EQ(page.record.vertical_increment(), 1);
}

TEST_F(FrequencyChartsTest, BarChartAxisForLargerCounts) {
    struct Case {
        int largest;
        double maximum;
        double step;
    };
    const Case cases[] = {
        {40, 40, 4},     // 39 div 5 = 7: u = 8
        {41, 50, 5},     // 40 div 5 = 8 exceeds 7: u = 9 raised to 10
        {46, 50, 5},     // u = 10 already a multiple of 10
        {123, 150, 15},  // 122 div 5 = 24: u = 25 raised to 30
    };
    for (const Case& c : cases) {
        // c.largest copies of 7 plus a single 8 make the largest count exactly c.largest, whatever
        // the second bar holds.
        std::vector<double> values(static_cast<std::size_t>(c.largest), 7.0);
        values.push_back(8);
        const ChartPage page = BarChartPage(FrequencyTable(values), subject_);
        // Streaming c.largest names the failing case, since all cases share one loop.
        EXPECT_EQ(page.record.vertical_maximum(), c.maximum) << c.largest;
        EXPECT_EQ(page.record.vertical_increment(), c.step) << c.largest;
    }
}

TEST_F(FrequencyChartsTest, HistogramOfWholeNumbersHasOneBarEach) {
    const std::vector<double> sorted = {1, 1, 1, 1, 2, 2, 3, 4};
    // Moments gets its own copy, so whatever it does to its argument cannot change sorted, which
    // is still needed for the page and the final column check.
    std::vector<double> copy = sorted;
    const MomentsResult moments = Moments(copy);
    const ChartPage page = HistogramPage(sorted, moments, subject_, 10, true);
    EXPECT_EQ(page.type(), ChartType::kHistogram);
    EXPECT_EQ(page.titles, (std::vector<std::string>{
                               "Frequency", "", "Frequency distribution of SCORE", "Test score"}));
    // Whole-number data get one bar per value rather than the 10 requested: 4 bars, each 1 wide
    // and centred on 1 to 4, so the axis runs from 0.5 to 4.5.
    EXPECT_EQ(page.record.point_count(), 4);
    EXPECT_EQ(page.record.horizontal_minimum(), 0.5);
    EXPECT_EQ(page.record.horizontal_maximum(), 4.5);
    EXPECT_EQ(page.record.horizontal_increment(), 1);
    // option_b reads 1 here, where the last argument is true, and 0 in the next test, where it is
    // false.
    EXPECT_EQ(page.record.option_b(), 1);
    EXPECT_EQ(page.record.flags(), 2U);
    // Column 1 of data1 holds the raw sorted values, not counts per bar.
    EXPECT_EQ(Column(page.data1, 1), sorted);
    // Mean 15/8, variance 8.875/7, n, minimum, maximum.
    ASSERT_EQ(page.data2.rows(), 1);
    // The squared deviations from 1.875 sum to 4 × 0.765625 + 2 × 0.015625 + 1.265625 + 4.515625 =
    // 8.875, and dividing by n − 1 = 7 gives the sample variance.
    EXPECT_DOUBLE_EQ(page.data2.Get(1, 1), 1.875);
    EXPECT_DOUBLE_EQ(page.data2.Get(1, 2), 8.875 / 7);
    EXPECT_EQ(page.data2.Get(1, 3), 8);
    EXPECT_EQ(page.data2.Get(1, 4), 1);
    EXPECT_EQ(page.data2.Get(1, 5), 4);
}

TEST_F(FrequencyChartsTest, HistogramBinsAreRoundAndWidthsCutToFourDecimals) {
    // 3.2 to 46.8 in 10 bars: AxisRound gives 0 to 50, width 5.
    std::vector<double> spread = {3.2, 10, 46.8};
    ChartPage wide = HistogramPage(spread, Moments(spread), subject_, 10, false);
    EXPECT_EQ(wide.record.point_count(), 10);
    EXPECT_EQ(wide.record.horizontal_minimum(), 0);
    EXPECT_EQ(wide.record.horizontal_maximum(), 50);
    EXPECT_EQ(wide.record.horizontal_increment(), 5);
    EXPECT_EQ(wide.record.option_b(), 0);
    // 0.1 to 2.9: units of 0.1 summed three times give 0.30000000000000004, so the upper
    // limit is a hair above 3 and the width is cut back to 0.3.
    std::vector<double> narrow = {0.1, 1.5, 2.9};
    ChartPage cut = HistogramPage(narrow, Moments(narrow), subject_, 10, true);
    EXPECT_EQ(cut.record.horizontal_minimum(), 0);
    EXPECT_DOUBLE_EQ(cut.record.horizontal_maximum(), 3);
    // An exact comparison with 0.3 works only because the width is cut to four decimals; the
    // maximum keeps its rounding error and so needs EXPECT_DOUBLE_EQ.
    EXPECT_EQ(cut.record.horizontal_increment(), 0.3);
}

TEST_F(FrequencyChartsTest, BoxPlotQuartilesWhiskersAndOutsideValues) {
    // n = 11: Q1 = x[3] = 3, median x[6] = 6, Q3 = x[9] = 9; fences -6 and 18; 25 lies
    // (25 - 9)/6 = 2.67 box heights out (outlier), 100 lies 15.2 out (extreme).
    const std::vector<double> sorted = {1, 2, 3, 4, 5, 6, 7, 8, 9, 25, 100};
    // With Q1 = 3 and Q3 = 9 the box height is 6, and 1.5 × 6 = 9 gives the fences 3 − 9 = −6 and
    // 9 + 9 = 18.
    const ChartPage page = BoxPlotPage(sorted, subject_);
    EXPECT_EQ(page.type(), ChartType::kBoxPlot);
    EXPECT_EQ(page.titles,
              (std::vector<std::string>{"Value", "", "Box-&-Whiskers plot of Test score", ""}));
    ASSERT_EQ(page.data1.rows(), 1);
    EXPECT_EQ(page.data1.Get(1, 1), 6);  // box middle
    EXPECT_EQ(page.data1.Get(1, 2), 3);  // box half height
    EXPECT_EQ(page.data1.Get(1, 3), 6);  // median
    // Columns 4 and 5 are the whisker span's middle, (1 + 9)/2 = 5, and its half length, (9 − 1)/2
    // = 4, just as columns 1 and 2 are (3 + 9)/2 and (9 − 3)/2. The top whisker ends at 9 because
    // 25 lies past the fence 18.
    EXPECT_EQ(page.data1.Get(1, 4), 5);  // whiskers 1 to 9
    EXPECT_EQ(page.data1.Get(1, 5), 4);
    ASSERT_EQ(page.data2.rows(), 2);
    // Each value outside the fences takes one row: column 2 holds the value and column 3 its
    // class, 1 for 25 and 2 for 100.
    EXPECT_EQ(page.data2.Get(1, 2), 25);
    EXPECT_EQ(page.data2.Get(1, 3), 1);
    EXPECT_EQ(page.data2.Get(2, 2), 100);
    EXPECT_EQ(page.data2.Get(2, 3), 2);
    // AxisRound(1 - 4.95, 100 + 4.95, 10): units 500 to 5 fail; 2 grown to 12 fits from -12.
    EXPECT_EQ(page.record.vertical_minimum(), -12);
    EXPECT_EQ(page.record.vertical_maximum(), 108);
    EXPECT_EQ(page.record.vertical_increment(), 12);
}

TEST_F(FrequencyChartsTest, FlatBoxPutsEveryOtherValueFiveHeightsOut) {
    // n = 11: Q1 = x[3] = 5 and Q3 = x[9] = 5.
    const std::vector<double> sorted = {5, 5, 5, 5, 5, 5, 5, 5, 5, 9, 9};
    const ChartPage page = BoxPlotPage(sorted, subject_);
    // Q1 equals Q3, so the box half height is (5 − 5)/2 = 0.
    EXPECT_EQ(page.data1.Get(1, 2), 0);
    ASSERT_EQ(page.data2.rows(), 1);  // the two 9s are one point
    EXPECT_EQ(page.data2.Get(1, 2), 9);
    // The 9s take class 2, the mark the previous test gave the extreme value 100.
    EXPECT_EQ(page.data2.Get(1, 3), 2);
}

TEST_F(FrequencyChartsTest, PieAndParetoOfTheTable) {
    const ChartPage pie = PieChartPage(ScoreTable(), subject_);
    EXPECT_EQ(pie.type(), ChartType::kPie);
    EXPECT_EQ(pie.titles, (std::vector<std::string>{"", "", "Piechart of Test score", "", "Low",
                                                    "2", "3", "High"}));
    // The pie shares the bar chart's rows and labels but has no axis titles, and its main title
    // uses the description.
    EXPECT_EQ(Column(pie.data1, 1), (std::vector<double>{4, 2, 1, 1}));

    std::vector<double> values = {3, 3, 1, 3, 2, 2, 4, 3};
    // The eight values hold 3 four times, 2 twice, and 1 and 4 once each. Rows are ordered by
    // count, largest first, and the tied 1 and 4 keep value order, labelled Low and High.
    const ChartPage pareto = ParetoChartPage(FrequencyTable(values), subject_, 8);
    EXPECT_EQ(pareto.type(), ChartType::kBarsWithLine);
    EXPECT_EQ(pareto.titles,
              (std::vector<std::string>{"Frequency", "Percentage", "Pareto chart of SCORE",
                                        "Test score", "3", "2", "Low", "High"}));
    EXPECT_EQ(Column(pareto.data1, 1), (std::vector<double>{4, 2, 1, 1}));
    // The running count divided by the total 8: 4/8 = 50, 6/8 = 75, 7/8 = 87.5 and 8/8 = 100.
    EXPECT_EQ(Column(pareto.data1, 2), (std::vector<double>{50, 75, 87.5, 100}));
    EXPECT_EQ(pareto.record.vertical_maximum(), 8);
    // The vertical maximum is the total passed in, and its step is the integer quotient 8 div 10 =
    // 0.
    EXPECT_EQ(pareto.record.vertical_increment(), 0);  // 8 div 10
}

TEST_F(FrequencyChartsTest, CumulativeCountsByValueUpTo3998Values) {
    std::vector<double> values = {3, 3, 1, 3, 2, 2, 4, 3};
    const std::optional<ChartPage> page = CumulativeChartPage(FrequencyTable(values), subject_, 8);
    ASSERT_TRUE(page.has_value());
    EXPECT_EQ(page->type(), ChartType::kLine);
    EXPECT_EQ(page->titles,
              (std::vector<std::string>{"Frequency", "", "Cumulative distribution of SCORE",
                                        "Test score"}));
    EXPECT_EQ(Column(page->data1, 1), (std::vector<double>{1, 2, 3, 4}));
    // The counts by value are 1, 2, 4 and 1, so the running totals are 1, 3, 7 and 8.
    EXPECT_EQ(Column(page->data1, 2), (std::vector<double>{1, 3, 7, 8}));
    EXPECT_EQ(page->record.vertical_maximum(), 8);

    std::vector<double> many;
    for (int i = 0; i < 3998; ++i) many.push_back(i);
    // 3998 distinct values still give a page.
    EXPECT_TRUE(CumulativeChartPage(FrequencyTable(many), subject_, 3998).has_value());
    many.push_back(-1);
    // Adding −1 makes 3999 distinct values, and the builder returns no page.
    EXPECT_FALSE(CumulativeChartPage(FrequencyTable(many), subject_, 3999).has_value());
}

TEST_F(FrequencyChartsTest, NormalPlotPairsProportionsWithTheNormalDistribution) {
    // Mean 0, s = 1: Phi(-1) = .158655254, Phi(0) = .5, Phi(1) = .841344746 (tables).
    const std::vector<double> sorted = {-1, 0, 1};
    const ChartPage page = NormalPlotPage(sorted, 0, 1, subject_.DisplayName());
    EXPECT_EQ(page.type(), ChartType::kProbabilityPlot);
    EXPECT_EQ(page.titles, (std::vector<std::string>{"Expected value", "",
                                                     "Normal probability plot of Test score",
                                                     "Observed value"}));
    ASSERT_EQ(page.data1.rows(), 3);
    const double expected[] = {0.158655254, 0.5, 0.841344746};
    for (int row = 1; row <= 3; ++row) {
        // Column 1 is the plotting position i/n: 1/3, 2/3 and 1.
        EXPECT_DOUBLE_EQ(page.data1.Get(row, 1), row / 3.0);
        // Column 2 is Phi((x − mean)/s), which here is simply Phi(x).
        EXPECT_NEAR(page.data1.Get(row, 2), expected[row - 1], 1e-7);
    }
    // 1000 rows: every third (1000 div 400 + 1) from the first, 334 points.
    std::vector<double> thousand;
    for (int i = 1; i <= 1000; ++i) thousand.push_back(i);
    const ChartPage many =
        NormalPlotPage(thousand, 500.5, 288.8194360957494, subject_.DisplayName());
    ASSERT_EQ(many.data1.rows(), 334);
    // The step is 3, so row 2 holds the fourth value: 4/1000 = 0.004. The last kept row is value
    // 1000, since (1000 − 1)/3 + 1 = 334.
    EXPECT_EQ(many.data1.Get(2, 1), 0.004);
    EXPECT_EQ(many.data1.Get(334, 1), 1);
}

}  // namespace
}  // namespace vorlant
