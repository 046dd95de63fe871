/*
 * Checks the listing and the chart choice that RunFrequencyAnalysis makes for one variable,
 * comparing them line by line with listings worked out by hand. The fixture's Run packs the values
 * and the missing counts into a FrequencyData and wraps dictionary variable 0 and any category
 * texts in a FrequencySubject. It then returns the listing lines. Each test sets options_ before
 * calling Run. charts_ and the recording user interface are shared by every Run in a test, so
 * their pages and messages add up across runs.
 */
#include "stats/frequencies/frequency_analysis.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures.h"
#include "output/charts/chart_book.h"
#include "testing/recording_user_interface.h"

namespace vorlant {
namespace {

using testing::MakeDictionary;
using testing::ScoreVariable;
using testing::Variable;

class FrequencyAnalysisTest : public ::testing::Test {
protected:
    // values holds the valid cases only. Declared-missing and blank cases reach the listing only
    // through the MissingCounts, which is how the golden test prints a total of ten against eight
    // values. For a string variable each value is a code that indexes texts.
    std::vector<std::string> Run(const Dictionary& dictionary, std::vector<double> values,
                                 std::vector<std::string> texts = {}, MissingCounts missing = {}) {
        FrequencyData data;
        data.values = std::move(values);
        data.counts.missing = missing;
        FrequencySubject subject(dictionary, 0, std::move(texts));
        Listing listing;
        RunFrequencyAnalysis(data, subject, options_, listing, &charts_, ui_);
        return listing.lines;
    }

    // Pages come back in the order the analysis added them. charts_ is never cleared, so a second
    // Run in the same test appends to the pages of the first.
    std::vector<ChartType> ChartTypes() const {
        std::vector<ChartType> types;
        for (const ChartPage& page : charts_.pages()) types.push_back(page.type());
        return types;
    }

    FrequencyOptions options_;
    ChartBook charts_;
    testing::RecordingUserInterface ui_;
};

// The numbers of this listing are worked out by hand: values 1 1 1 1 2 2 3 4 with one
// case missing by declaration (9) and one empty. Mean 15/8, variance 8.875/7 = 1.26786,
// s = 1.12599, s/sqrt(8) = .39810; third central sum 6.328125, fourth 16.275390625, so
// skewness 1.11326 and kurtosis -.52807; t(.975, 7) = 2.3646243 gives the interval
// .93365 to 2.81635; percentile positions 9c/4 = 2.25, 4.5, 6.75 interpolate to 1, 1.5
// and 2.75, printed with the variable's 0 decimals.
TEST_F(FrequencyAnalysisTest, GoldenListingOfANumericVariable) {
    const Dictionary dictionary = MakeDictionary({ScoreVariable()});
    options_.percentiles = true;
    // One case is missing by declaration (the 9 row) and one is blank, which makes 10 in all. So
    // the four 1s are 4/10 = 40.0 percent but 4/8 = 50.0 valid percent.
    MissingCounts missing;
    missing.value1 = 1;
    missing.system = 1;
    const std::vector<std::string> lines = Run(dictionary, {2, 1, 1, 4, 1, 2, 3, 1}, {}, missing);
    const std::vector<std::string> expected = {
        "",
        "                                                          Valid     Cum",
        "                             Value  Frequency  Percent  Percent  Percent",
        "",
        "Low                              1         4     40.0     50.0     50.0",
        "                                 2         2     20.0     25.0     75.0",
        "                                 3         1     10.0     12.5     87.5",
        "High                             4         1     10.0     12.5    100.0",
        "                                 9         1     10.0   MISSING",
        "                                           1     10.0   MISSING",
        "                                     ————————  ———————  ———————",
        "                             TOTAL        10    100.0    100.0",
        "",
        "   Mean          1.875       Std Err        .398       Kurtosis      -.528",
        "   Median        1.500       Std Dev       1.126       S.E. Kurt.    1.732",
        "   Mode          1.000       Variance      1.268       Skewness      1.113",
        "   Minimum       1.000       Sum          15.000       S.E. Skew.     .866",
        "   Maximum       4.000       Range         3.000       Valid         8.000",
        "",
        "95% Confidence Interval for the mean = [  .9336  to 2.8164]",
        "",
        "Percentile    Value        Percentile    Value        Percentile    Value",
        "",
        "  25.00           1          50.00           2          75.00           3",
        "",
        "VALID CASES: 8     MISSING CASES: 2",
    };
    // The printed standard errors of kurtosis and skewness equal sqrt(24/n) = 1.732 and sqrt(6/n)
    // = .866 for n = 8.
    EXPECT_EQ(lines, expected);
    // The default charts, in their order: histogram, then box plot.
    EXPECT_EQ(ChartTypes(), (std::vector<ChartType>{ChartType::kHistogram, ChartType::kBoxPlot}));
}

TEST_F(FrequencyAnalysisTest, StringVariableIsTabledAlphabeticallyWithoutStatistics) {
    const Dictionary dictionary = MakeDictionary({Variable("FRUIT", FieldType::kString)});
    options_.bar_chart = true;
    // Codes by first appearance: 0 pear, 1 Apple, 2 banana.
    const std::vector<std::string> lines =
        Run(dictionary, {0, 1, 2, 0, 1, 0}, {"pear", "Apple", "banana"});
    const std::vector<std::string> expected = {
        "",
        "                                                          Valid     Cum",
        "                             Value  Frequency  Percent  Percent  Percent",
        "",
        "Apple                            0         2     33.3     33.3     33.3",
        "banana                           1         1     16.7     16.7     50.0",
        "pear                             2         3     50.0     50.0    100.0",
        "                                     ————————  ———————  ———————",
        "                             TOTAL         6    100.0    100.0",
        "",
        "*** Unable to compute statistics on string variable ***",
        "",
        "",
        "VALID CASES: 6     MISSING CASES: 0",
    };
    EXPECT_EQ(lines, expected);
    // Only the nominal chart: the continuous ones need a numeric variable.
    ASSERT_EQ(ChartTypes(), (std::vector<ChartType>{ChartType::kBars}));
    EXPECT_EQ(charts_.page(1).Title(4), "Apple");
}

// Descending counts list pear (3), Apple (2) and banana (1) from first to last. The Value column
// then reads 0, 1, 2, which here matches both the row order and the codes' order of first
// appearance. Indexes 0 to 3 are the header, so lines[4] is the first row.
TEST_F(FrequencyAnalysisTest, SortByCountShowsCodesInOrderOfAppearance) {
    const Dictionary dictionary = MakeDictionary({Variable("FRUIT", FieldType::kString)});
    options_.sort_by_count = true;
    options_.descending = true;
    options_.descriptive = false;
    const std::vector<std::string> lines =
        Run(dictionary, {0, 1, 2, 0, 1, 0}, {"pear", "Apple", "banana"});
    ASSERT_GE(lines.size(), 7U);
    EXPECT_EQ(lines[4], "pear                             0         3     50.0     50.0     50.0");
    EXPECT_EQ(lines[5], "Apple                            1         2     33.3     33.3     83.3");
    EXPECT_EQ(lines[6], "banana                           2         1     16.7     16.7    100.0");
}

// 2501 distinct values are more than the table takes. Only the message and the case count are
// printed, but the cumulative line chart is still drawn.
TEST_F(FrequencyAnalysisTest, TooManyValuesReplaceTheTable) {
    const Dictionary dictionary = MakeDictionary({Variable("ID", FieldType::kInteger)});
    options_ = {};
    options_.descriptive = false;
    options_.box_plot = false;
    options_.histogram = false;
    options_.cumulative_chart = true;
    std::vector<double> values;
    for (int i = 1; i <= 2501; ++i) values.push_back(i);
    const std::vector<std::string> lines = Run(dictionary, values);
    const std::vector<std::string> expected = {
        "",
        "*** Cannot print frequency table - too many values ***",
        "",
        "VALID CASES: 2501     MISSING CASES: 0",
    };
    EXPECT_EQ(lines, expected);
    // The cumulative chart still fits 2501 values.
    EXPECT_EQ(ChartTypes(), (std::vector<ChartType>{ChartType::kLine}));

    // 2500 values are still tabled.
    values.pop_back();
    // Four header lines, 2500 rows, the rule and TOTAL, then the blank line and the case count.
    EXPECT_EQ(Run(dictionary, values).size(), 4U + 2500U + 2U + 2U);
}

// With the table and the other charts off, 3999 values get one message through the user interface
// in place of the cumulative chart.
TEST_F(FrequencyAnalysisTest, CumulativeChartRefusedAt3999Values) {
    const Dictionary dictionary = MakeDictionary({Variable("ID", FieldType::kInteger)});
    options_ = {};
    options_.table = false;
    options_.descriptive = false;
    options_.box_plot = false;
    options_.histogram = false;
    options_.cumulative_chart = true;
    options_.normal_plot = true;
    std::vector<double> values;
    for (int i = 1; i <= 3999; ++i) values.push_back(i);
    Run(dictionary, values);
    ASSERT_EQ(ui_.messages.size(), 1U);
    EXPECT_EQ(ui_.messages[0].text, "Cannot print cumulative chart - too many values");
    // The run goes on to the normal plot.
    EXPECT_EQ(ChartTypes(), (std::vector<ChartType>{ChartType::kProbabilityPlot}));
}

// With max_nominal set and max_values at 3, four distinct values are too many, so neither the
// table nor any of the three nominal charts appears. {1, 2, 3, 3} has three distinct values and
// gets all three charts. The first run drew nothing, so ChartTypes shows only the second run's
// pages.
TEST_F(FrequencyAnalysisTest, MaximumNominalValuesLeaveOutTableAndNominalCharts) {
    const Dictionary dictionary = MakeDictionary({ScoreVariable()});
    options_.descriptive = false;
    options_.box_plot = false;
    options_.histogram = false;
    options_.bar_chart = true;
    options_.pie_chart = true;
    options_.pareto_chart = true;
    options_.max_nominal = true;
    options_.max_values = 3;
    const std::vector<std::string> lines = Run(dictionary, {1, 2, 3, 4});
    EXPECT_EQ(lines, (std::vector<std::string>{"", "VALID CASES: 4     MISSING CASES: 0"}));
    EXPECT_TRUE(charts_.pages().empty());
    Run(dictionary, {1, 2, 3, 3});
    EXPECT_EQ(ChartTypes(), (std::vector<ChartType>{ChartType::kBars, ChartType::kPie,
                                                    ChartType::kBarsWithLine}));
}

// Three equal values give a variance of 0. With the table off, the listing opens with a blank line
// and then Mean and Median, so index 3 is the Mode line. No chart is drawn, even though the
// default charts and the cumulative and normal plot switches ask for several.
TEST_F(FrequencyAnalysisTest, EqualValuesDrawNoContinuousChart) {
    const Dictionary dictionary = MakeDictionary({ScoreVariable()});
    options_.table = false;
    options_.confidence_interval = false;
    options_.cumulative_chart = true;
    options_.normal_plot = true;
    const std::vector<std::string> lines = Run(dictionary, {2, 2, 2});
    ASSERT_GE(lines.size(), 6U);
    EXPECT_EQ(lines[3],
              "   Mode          2.000       Variance       .000       Skewness       .000");
    EXPECT_TRUE(charts_.pages().empty());
}

// With default options, no values yield an empty listing, without even the case count line, and no
// charts.
TEST_F(FrequencyAnalysisTest, NoValuesPrintNothing) {
    const Dictionary dictionary = MakeDictionary({ScoreVariable()});
    EXPECT_TRUE(Run(dictionary, {}).empty());
    EXPECT_TRUE(charts_.pages().empty());
}

}  // namespace
}  // namespace vorlant
