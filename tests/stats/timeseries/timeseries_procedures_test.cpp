#include "stats/timeseries/timeseries_procedures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/options/command_text.h"
#include "core/options/form_options.h"
#include "core/options/option_readers.h"
#include "stats/frequencies/session_fixture.h"
#include "stats/timeseries/timeseries_rows.h"

namespace vorlant {
namespace {

// Runs the procedures through the Session: the registry's rows, the run frame, the
// reading and the notebook. Expected lines are laid out by hand from the listing rules.
class TimeSeriesProceduresTest : public testing::SessionFixture {
protected:
    // X: a test score with two ties; S: its state, 1 positive; V: a short series; A:
    // every case in state 1; C: conditions 1, 1, 2, 2, 2, 1, 1, 1, 3, 4.
    void SetUp() override {
        OpenNewDataFile("SCORES.DBF", "X,N,3,0;S,N,2,0;V,N,4,0;A,N,2,0;C,N,2,0",
                        {{"1", "0", "3", "1", "1"},
                         {"2", "0", "5", "1", "1"},
                         {"3", "1", "4", "1", "2"},
                         {"3", "0", "6", "1", "2"},
                         {"4", "0", "5", "1", "2"},
                         {"5", "1", "7", "1", "1"},
                         {"5", "0", "6", "1", "1"},
                         {"6", "1", "8", "1", "1"},
                         {"7", "1", "7", "1", "3"},
                         {"8", "1", "9", "1", "4"}});
        for (VariableInfo& info : session_.data_file().dictionary().variables) info.decimals = 0;
    }

    Lines Page(const char* dispatcher, Lines x_names, Lines y_names, const char* options) {
        session_.selection().x_names = std::move(x_names);
        const int before = session_.notebook().PageCount();
        EXPECT_TRUE(Run(dispatcher, std::move(y_names), options));
        EXPECT_EQ(session_.notebook().PageCount(), before + 1);
        return PageLines(before + 1);
    }
};

TEST_F(TimeSeriesProceduresTest, SensitivityTablesAreaAndTest) {
    // Cut points from the highest score down; the tables keep their leading zeros, the
    // area lines drop them again. R: A = .88 (Mann-Whitney estimate), Hanley-McNeil
    // SE = .118081, interval .88 -/+ qt(.975, 9) SE = [.612883, 1.147117], tie-corrected
    // z = -1.996623, pnorm(-1.996623) = .022933.
    const Lines expected = {
        "SENSITIVITY ANALYSIS: S by X",
        "",
        "   Cutting     Cases                 Control                   1-",
        "     Point  Included  Sensitivity   Included  Specificity  Specificity",
        "",
        "         8         1       0.2000          0       1.0000       0.0000",
        "         7         2       0.4000          0       1.0000       0.0000",
        "         6         3       0.6000          0       1.0000       0.0000",
        "         5         5       0.8000          1       0.8000       0.2000",
        "         4         6       0.8000          2       0.6000       0.4000",
        "         3         8       1.0000          3       0.4000       0.6000",
        "         2         9       1.0000          4       0.2000       0.8000",
        "         1        10       1.0000          5       0.0000       1.0000",
        "",
        "   Cutting      False    % False      False    % False  Pct False   Pos/Neg",
        "     Point  Negatives  Negatives  Positives  Positives    Results     Ratio",
        "",
        "         8          4     80.00%          0      0.00%     40.00%      inf.",
        "         7          3     60.00%          0      0.00%     30.00%      inf.",
        "         6          2     40.00%          0      0.00%     20.00%      inf.",
        "         5          1     20.00%          1     20.00%     20.00%       1.0",
        "         4          1     20.00%          2     40.00%     30.00%       0.5",
        "         3          0      0.00%          3     60.00%     30.00%       0.0",
        "         2          0      0.00%          4     80.00%     40.00%       0.0",
        "         1          0      0.00%          5    100.00%     50.00%       0.0",
        "",
        "  Area under ROC curve =     .8800",
        "                  S.E. =     .1181",
        "              95% C.I. =    [ .613 to 1.1471]",
        "                     Z =   -1.9966",
        "            1-tailed P =     .0229",
        "            2-tailed P =     .0459",
        "",
        "VALID CASES: 10     MISSING CASES: 0",
    };
    EXPECT_EQ(Page("Sensitivity1Click", {"X"}, {"S"}, "VALUE=1 HIGH SSTAT ESTAT"), expected);
}

// What the open points of the sensitivity analysis print: a message, then the
// valid-cases line; and the tables left out when not asked for.
TEST_F(TimeSeriesProceduresTest, SensitivityEdgeCases) {
    struct Case {
        const char* name;
        const char* state;
        const char* options;
        Lines tail;  // the lines after the header and its blank line
    };
    const Case cases[] = {
        {"no case has the positive code",
         "S",
         "VALUE=9 HIGH SSTAT ESTAT",
         {"", "*** No positive cases ***", "", "VALID CASES: 10     MISSING CASES: 0"}},
        {"every case is positive",
         "A",
         "VALUE=1 HIGH SSTAT",
         {"", "*** One empty group ***", "", "VALID CASES: 10     MISSING CASES: 0"}},
        // Lower scores positive: the area is 1 - .88; Hanley-McNeil's SE is the same
        // for A and 1 - A when both groups have 5 cases (by hand).
        {"no table asked for: only the area and its test",
         "S",
         "VALUE=1 LOW",
         {"", "  Area under ROC curve =     .1200", "                  S.E. =     .1181"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Lines page = Page("Sensitivity1Click", {"X"}, {c.state}, c.options);
        ASSERT_GE(page.size(), c.tail.size() + 1);
        const Lines start(page.begin() + 1, page.begin() + 1 + static_cast<long>(c.tail.size()));
        EXPECT_EQ(start, c.tail);
    }
}

TEST_F(TimeSeriesProceduresTest, TimeSeriesAutocorrelationPlots) {
    // v <- c(3, 5, 4, 6, 5, 7, 6, 8, 7, 9): acf(v, lag.max = 5) and pacf(v, lag.max = 5)
    // in R; S.E. sqrt((1 + 2 sum r(j)^2) / 10) and sqrt(1 / 10); P as
    // 2 * pt(abs(r) / se, 10, lower.tail = FALSE). Bars laid out by hand.
    const Lines expected = {
        "TIME-SERIES:  V   ",  // the title keeps its own blank
        "",
        "  Plot of autocorrelations",
        "",
        "    Lag   corr.   S.E.    P    -1       -0.5        0        0.5        +1",
        "                                +\u2014\u2014\u2014\u2014+\u2014\u2014\u2014\u2014+"
        "\u2014\u2014\u2014\u2014+\u2014\u2014\u2014\u2014+\u2014\u2014\u2014\u2014+"
        "\u2014\u2014\u2014\u2014+\u2014\u2014\u2014\u2014+\u2014\u2014\u2014\u2014-+",
        "     1    .300   .316   .365            .           *******     .        ",
        "     2    .533   .344   .152           .            ************ .       ",
        "     3   -.067   .418   .877        .              **               .    ",
        "     4    .133   .419   .757        .               ****            .    ",
        "     5   -.333   .423   .449       .         ********                .   ",
        "",
        "  Plot of partial autocorrelations",
        "",
        "    Lag   corr.   S.E.    P    -1       -0.5        0        0.5        +1",
        "                                +\u2014\u2014\u2014\u2014+\u2014\u2014\u2014\u2014+"
        "\u2014\u2014\u2014\u2014+\u2014\u2014\u2014\u2014+\u2014\u2014\u2014\u2014+"
        "\u2014\u2014\u2014\u2014+\u2014\u2014\u2014\u2014+\u2014\u2014\u2014\u2014-+",
        "     1    .300   .316   .365            .           *******     .        ",
        "     2    .487   .316   .154            .           *********** .        ",
        "     3   -.425   .316   .209            .   *********           .        ",
        "     4   -.017   .316   .957            .           *           .        ",
        "     5   -.201   .316   .538            .       *****           .        ",
        "",
        "VALID CASES: 10     MISSING CASES: 0",
    };
    EXPECT_EQ(Page("Timeseries1Click", {}, {"V"}, "ACF PACF LAG=5"), expected);
}

// The transformations' messages: a failed logarithm ends the analysis; too many
// differences or seasons leave the series as it was and the analysis goes on.
TEST_F(TimeSeriesProceduresTest, TimeSeriesTransformationMessages) {
    struct Case {
        const char* name;
        const char* variable;
        const char* options;
        Lines lines;  // after the header line
    };
    const Case cases[] = {
        {"a zero in the series",
         "S",
         "LOG MEAN ACF LAG=2",
         {"", "*** Unable to take natural log of the series ***", "",
          "Transformation : Natural logged"}},
        {"too many differences and seasons",
         "V",
         "MEAN DIFF=11 SEASON=11",
         {"", "Transformation : Demeaned", "", "*** Too many differencing ***", "",
          "*** unable to desseasonize series ***", "", "VALID CASES: 10     MISSING CASES: 0"}},
        // 10 values less 2 differences and a season of 3: 5 values left.
        {"differences and seasons applied",
         "V",
         "LOG DIFF=2 SEASON=3",
         {"", "Transformation : Natural logged", "                 differenced (2)",
          "                 Seasonally adjusted (lag = 3)", "",
          "VALID CASES: 5     MISSING CASES: 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Lines page = Page("Timeseries1Click", {}, {c.variable}, c.options);
        const Lines after_header(page.begin() + 1, page.end());
        EXPECT_EQ(after_header, c.lines);
    }
}

TEST_F(TimeSeriesProceduresTest, SingleCasePhasesBrief) {
    // Five phases: code 1 coming back is a new phase, and the last two phases hold one
    // case each, whose standard deviation is 0. Means and sd by hand (sd of 3, 5 is
    // sqrt(2) = 1.41).
    session_.data_file().dictionary().variables[2].decimals = 2;
    const Lines expected = {
        "SINGLE-CASE EXPERIMENTAL DESIGN:  V by C",  // the title keeps its own blank
        "",
        "Descriptive statistics",
        "",
        "     Condition                 Mean       S.D.    Minimum    Maximum       Total      N",
        "",
        "         C = 1.00              4.00       1.41       3.00       5.00     2",
        "         C = 2.00              5.00       1.00       4.00       6.00     3",
        "         C = 1.00              7.00       1.00       6.00       8.00     3",
        "         C = 3.00              7.00        .00       7.00       7.00     1",
        "         C = 4.00              9.00        .00       9.00       9.00     1",
        "",
        "VALID CASES: 10     MISSING CASES: 0",
    };
    EXPECT_EQ(Page("Singlecasedesign1Click", {"C"}, {"V"}, "BRIEF"), expected);
}

TEST_F(TimeSeriesProceduresTest, SingleCaseTransformations) {
    struct Case {
        const char* name;
        const char* y;
        const char* options;
        Lines lines;  // after the header line
    };
    const Case cases[] = {
        // Running totals of V: 3, 8 | 12, 18, 23 | 30, 36, 44 | 51 | 60.
        {"cumulated",
         "V",
         "BRIEF CUMUL",
         {"", "Descriptive statistics", "",
          "     Condition                 Mean       S.D.    Minimum    Maximum       Total      N",
          "", "         C = 1.00                 6          4          3          8     2",
          "         C = 2.00                18          6         12         23     3",
          "         C = 1.00                37          7         30         44     3",
          "         C = 3.00                51          0         51         51     1",
          "         C = 4.00                60          0         60         60     1", "",
          "VALID CASES: 10     MISSING CASES: 0"}},
        // S holds zeros: no logarithm, the run stops after its message.
        {"logarithm of zero",
         "S",
         "BRIEF LOG",
         {"", "*** Unable to take natural log of the series ***"}},
        {"no statistics", "V", "", {"", "VALID CASES: 10     MISSING CASES: 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Lines page = Page("Singlecasedesign1Click", {"C"}, {c.y}, c.options);
        const Lines after_header(page.begin() + 1, page.end());
        EXPECT_EQ(after_header, c.lines);
    }
}

TEST_F(TimeSeriesProceduresTest, SingleCaseDetailedLabelsEveryPhase) {
    // Each phase's summary block follows a blank line and the condition's value text.
    const Lines page = Page("Singlecasedesign1Click", {"C"}, {"V"}, "DETAIL");
    Lines labels;
    for (std::size_t i = 1; i < page.size(); ++i) {
        if (page[i].starts_with(" C = ")) {
            EXPECT_EQ(page[i - 1], "");
            labels.push_back(page[i]);
        }
    }
    EXPECT_EQ(labels, (Lines{" C = 1", " C = 2", " C = 1", " C = 3", " C = 4"}));
    EXPECT_EQ(page[2], "Descriptive statistics");
}

TEST_F(TimeSeriesProceduresTest, SensitivityCharts) {
    // The cut points of the first test, by hand: the ROC curve starts at (0, 0) and has
    // one point per distinct score (9 rows); the error-rate curves one row per score.
    Page("Sensitivity1Click", {"X"}, {"S"}, "VALUE=1 HIGH ROC ERROR");
    const std::vector<ChartPage>& pages = session_.charts().pages();
    ASSERT_EQ(pages.size(), 2u);
    const ChartPage& roc = pages[0];
    EXPECT_EQ(roc.type(), ChartType::kRoc);
    EXPECT_EQ(roc.record.series_count(), 2);
    EXPECT_EQ(roc.record.point_count(), 9);
    ASSERT_EQ(roc.data1.rows(), 9);
    const double roc_points[][2] = {{0, 0},     {0, 0.2}, {0, 0.4}, {0, 0.6}, {0.2, 0.8},
                                    {0.4, 0.8}, {0.6, 1}, {0.8, 1}, {1, 1}};
    for (int row = 1; row <= 9; ++row) {
        EXPECT_DOUBLE_EQ(roc.data1.Get(row, 1), roc_points[row - 1][0]) << row;
        EXPECT_DOUBLE_EQ(roc.data1.Get(row, 2), roc_points[row - 1][1]) << row;
    }
    EXPECT_EQ(roc.titles, (Lines{"Sensitivity", "", "ROC Curve of X", "1 - Specificity"}));
    EXPECT_DOUBLE_EQ(roc.record.horizontal_increment(), 0.1);

    const ChartPage& errors = pages[1];
    EXPECT_EQ(errors.type(), ChartType::kErrorRate);
    EXPECT_EQ(errors.record.series_count(), 3);
    ASSERT_EQ(errors.data1.rows(), 8);
    ASSERT_EQ(errors.data1.columns(), 4);
    // Score 5: 1 of 5 positives missed, 1 of 5 others included.
    EXPECT_DOUBLE_EQ(errors.data1.Get(4, 1), 5);
    EXPECT_DOUBLE_EQ(errors.data1.Get(4, 2), 20);
    EXPECT_DOUBLE_EQ(errors.data1.Get(4, 3), 20);
    EXPECT_DOUBLE_EQ(errors.data1.Get(4, 4), 0);
    EXPECT_DOUBLE_EQ(errors.record.horizontal_minimum(), 1);
    EXPECT_DOUBLE_EQ(errors.record.horizontal_maximum(), 8);
    EXPECT_DOUBLE_EQ(errors.record.vertical_maximum(), 100);
    EXPECT_EQ(errors.titles, (Lines{"Percentage of error", "", "Error rate curves of X", "X"}));
}

TEST_F(TimeSeriesProceduresTest, TimeSeriesFixedSamplesWithDescriptivesFromTheDialog) {
    // Unit and descriptive statistics have no option word: set in the dialog. Means of
    // blocks of 2 of V: 4, 5, 6, 7, 8. R: x <- 4:8: mean 6, sd 1.581139, var 2.5,
    // se .7071068. The block's moments by hand: m2 = 10 / 5, m4 = 34 / 5, kurtosis
    // m4 / m2^2 - 3 = -1.3 with S.E. sqrt(24 / 5) = 2.191, skewness 0 with S.E.
    // sqrt(6 / 5) = 1.095.
    ui_.on_form = [](OptionForm& form) {
        form.SetIndex("OnWhat", 1);
        form.SetNumber("BinSize", 2);
        form.SetChecked("DescStat", true);
        form.SetChecked("ACF", false);
        form.SetChecked("PACF", false);
    };
    session_.selection().y_names = {"V"};
    const int before = session_.notebook().PageCount();
    ASSERT_TRUE(session_.Dispatch("Timeseries1Click", nullptr));
    ASSERT_EQ(session_.notebook().PageCount(), before + 1);
    const Lines& page = PageLines(before + 1);
    const Lines expected = {
        "TIME-SERIES:  V   ",
        "",
        "   Mean          6.000       Std Err        .707       Kurtosis     -1.300",
        "   Median        6.000       Std Dev       1.581       S.E. Kurt.    2.191",
        "   Mode                      Variance      2.500       Skewness       .000",
        "   Minimum       4.000       Sum          30.000       S.E. Skew.    1.095",
        "   Maximum       8.000       Range         4.000       Valid         5.000",
        "",
        "VALID CASES: 5     MISSING CASES: 0",
    };
    EXPECT_EQ(page, expected);
}

TEST_F(TimeSeriesProceduresTest, FewerCasesThanTheSampleSizeLeaveAnEmptySeries) {
    // Moving samples of 20 over 10 cases: no sample. The plots keep their headings, the
    // descriptive statistics are left out, and no case is counted.
    ui_.on_form = [](OptionForm& form) {
        form.SetIndex("OnWhat", 2);
        form.SetNumber("BinSize", 20);
        form.SetChecked("DescStat", true);
        form.SetChecked("PACF", false);
    };
    session_.selection().y_names = {"V"};
    const int before = session_.notebook().PageCount();
    ASSERT_TRUE(session_.Dispatch("Timeseries1Click", nullptr));
    ASSERT_EQ(session_.notebook().PageCount(), before + 1);
    const Lines& page = PageLines(before + 1);
    ASSERT_EQ(page.size(), 8u);
    EXPECT_EQ(page[2], "  Plot of autocorrelations");
    EXPECT_EQ(page[4],
              "    Lag   corr.   S.E.    P    -1       -0.5        0        0.5        +1");
    EXPECT_EQ(page[6], "");
    EXPECT_EQ(page[7], "VALID CASES: 0     MISSING CASES: 0");
    ASSERT_EQ(session_.charts().pages().size(), 1u);
    EXPECT_EQ(session_.charts().pages()[0].data1.rows(), 0);
}

TEST_F(TimeSeriesProceduresTest, TimeSeriesChartWithSmoothingAndControlBars) {
    // V = 3, 5, 4, 6, 5, 7, 6, 8, 7, 9. Moving average of 3 by hand, the end windows
    // shortened: 4, 4, 5, 5, 6, 6, 7, 7, 8, 8. Axis 3 - .3 * 6 to 9 + .3 * 6 rounded to
    // 1..11 in 10 steps. Control base: mean 6, sd(V) = 1.825742 (R), half-width
    // 1.96 sd = 3.578.
    Page("Timeseries1Click", {}, {"V"}, "PLOT MAVG(3) RBAR WIDTH=95");
    ASSERT_EQ(session_.charts().pages().size(), 1u);
    const ChartPage& chart = session_.charts().pages()[0];
    EXPECT_EQ(chart.type(), ChartType::kTimeSeries);
    EXPECT_EQ(chart.record.option_a(), kControlBarsBit);
    EXPECT_EQ(chart.record.option_b(), 1);
    EXPECT_EQ(chart.record.byte80(), 1);
    EXPECT_EQ(chart.record.point_count(), 10);
    ASSERT_EQ(chart.data1.columns(), 2);
    const double smoothed[] = {4, 4, 5, 5, 6, 6, 7, 7, 8, 8};
    for (int row = 1; row <= 10; ++row)
        EXPECT_DOUBLE_EQ(chart.data1.Get(row, 2), smoothed[row - 1]);
    EXPECT_DOUBLE_EQ(chart.data1.Get(10, 1), 9);
    EXPECT_DOUBLE_EQ(chart.record.vertical_minimum(), 1);
    EXPECT_DOUBLE_EQ(chart.record.vertical_maximum(), 11);
    EXPECT_DOUBLE_EQ(chart.record.horizontal_maximum(), 11);
    EXPECT_DOUBLE_EQ(chart.record.horizontal_increment(), 1);
    ASSERT_EQ(chart.data2.rows(), 4);
    EXPECT_DOUBLE_EQ(chart.data2.Get(1, 1), 6);
    EXPECT_NEAR(chart.data2.Get(2, 1), 1.959964 * 1.825742, 1e-3);
    EXPECT_DOUBLE_EQ(chart.data2.Get(3, 1), 95);
    EXPECT_NEAR(chart.data2.Get(4, 1), 1.825742, 1e-6);
    EXPECT_EQ(chart.titles, (Lines{"V", "", "Time series of V (moving average = 3)", "Time"}));
}

// The control base of the chart's data block 2: mean and sd of the series, of a range,
// or as given.
TEST_F(TimeSeriesProceduresTest, TimeSeriesControlBases) {
    struct Case {
        const char* options;
        std::vector<double> parameters;  // mean, half-width skipped, width, sd (, USL, LSL)
    };
    // By hand: cases 1-3 of V are 3, 5, 4 (mean 4, sd 1); limits 12 and 0 give
    // sd 12 / 6 = 2; a given mean 5 and sd 3 replace the series' own.
    const Case cases[] = {
        {"PLOT RBAR RANGE MIN=1 MAX=3", {4, 0, 95, 1}},
        {"PLOT RBAR MEANSD MEAN=5 SD=3", {5, 0, 95, 3}},
        {"PLOT RBAR MEANSL MEAN=5 USL=12 LSL=0 WIDTH=90", {5, 0, 90, 2, 12, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        session_.charts().Clear();
        Page("Timeseries1Click", {}, {"V"}, c.options);
        ASSERT_EQ(session_.charts().pages().size(), 1u);
        const CaseMatrix& data2 = session_.charts().pages()[0].data2;
        ASSERT_EQ(data2.rows(), static_cast<int>(c.parameters.size()));
        for (int row = 1; row <= data2.rows(); ++row) {
            if (row == 2) continue;
            EXPECT_NEAR(data2.Get(row, 1), c.parameters[static_cast<std::size_t>(row - 1)], 1e-9)
                << row;
        }
    }
}

TEST_F(TimeSeriesProceduresTest, SingleCaseChart) {
    // Phases of C over V: (3, 5), (4, 6, 5), (7, 6, 8), (7), (9). A moving average of 2
    // within each phase looks one case ahead, cut at the phase's end (by hand): 4, 5 |
    // 5, 5.5, 5 | 6.5, 7, 8 | 7 | 9. Control base over cases 1-5 (3, 5, 4, 6, 5): mean
    // 4.6, sd sqrt(1.3) (R: sd(c(3, 5, 4, 6, 5)) = 1.140175). Axis 0 to 9 + 6 / 8,
    // rounded to 0..10.
    Page("Singlecasedesign1Click", {"C"}, {"V"}, "MAVG(2) RBAR MIN=1 MAX=5 CI=90 MSLOPE SEPARATOR");
    ASSERT_EQ(session_.charts().pages().size(), 1u);
    const ChartPage& chart = session_.charts().pages()[0];
    EXPECT_EQ(chart.type(), ChartType::kSingleCase);
    EXPECT_EQ(chart.record.flags(), 1u);
    EXPECT_EQ(chart.record.option_a(), kControlBarsBit);
    EXPECT_EQ(chart.record.option_b(), 2);
    EXPECT_EQ(chart.record.byte80(), 1);
    EXPECT_EQ(chart.record.byte81(), 1);
    EXPECT_EQ(chart.record.series_count(), 3);
    ASSERT_EQ(chart.data1.rows(), 10);
    ASSERT_EQ(chart.data1.columns(), 3);
    const double smoothed[] = {4, 5, 5, 5.5, 5, 6.5, 7, 8, 7, 9};
    for (int row = 1; row <= 10; ++row) {
        EXPECT_DOUBLE_EQ(chart.data1.Get(row, 3), smoothed[row - 1]) << row;
    }
    EXPECT_DOUBLE_EQ(chart.data1.Get(9, 1), 3);
    EXPECT_DOUBLE_EQ(chart.data2.Get(1, 1), 4.6);
    EXPECT_NEAR(chart.data2.Get(4, 1), 1.140175, 1e-6);
    EXPECT_DOUBLE_EQ(chart.data2.Get(3, 1), 90);
    EXPECT_NEAR(chart.data2.Get(2, 1), 1.644854 * 1.140175, 1e-3);
    EXPECT_DOUBLE_EQ(chart.record.vertical_maximum(), 10);
    EXPECT_DOUBLE_EQ(chart.record.vertical_increment(), 1);
    EXPECT_EQ(chart.titles,
              (Lines{"V", "", "Single-case experimental design (median split slope)", "C"}));
}

TEST_F(TimeSeriesProceduresTest, RefusedSpansAreBoxesAndTheOthersApply) {
    // Spans 1 and 60 refused as boxes, not in the listing; the running median of 3 still
    // runs: V's first window (3, 5) gives 4 and the second (3, 5, 4) gives 4 (by hand).
    const Lines page = Page("Timeseries1Click", {}, {"V"}, "PLOT RMED(1 60 3)");
    Lines texts;
    for (const auto& message : ui_.messages) texts.push_back(message.text);
    EXPECT_EQ(texts,
              (Lines{"Not enough cases: 10", "Illegal value: 60 - Must be between 0 and 50"}));
    EXPECT_EQ(page.back(), "VALID CASES: 10     MISSING CASES: 0");
    ASSERT_EQ(session_.charts().pages().size(), 1u);
    const ChartPage& chart = session_.charts().pages()[0];
    EXPECT_DOUBLE_EQ(chart.data1.Get(1, 2), 4);
    EXPECT_DOUBLE_EQ(chart.data1.Get(2, 2), 4);
    EXPECT_EQ(chart.Title(2), "Time series of V (running median = 1 60 3)");
}

// The smoothing words carry their values both ways; without one the smoothing is none.
TEST(SmoothingWordsTest, ReadAndWrittenWithTheirValues) {
    struct Case {
        const char* command;
        int kind;
        const char* word;  // what is written back; empty: nothing
    };
    const Case cases[] = {
        {"MAVG(3 2 3)", 1, "MAVG(3 2 3)"},
        {"RMED(5)", 2, "RMED(5)"},
        {"EXSMOOTH=0.4", 3, "EXSMOOTH=0.4"},
        {"LAG=3", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        OptionForm form = MakeTimeSeriesOptionsForm();
        form.SetIndex("TypeSmooth", 2);
        CommandText text = CommandText::FromText(c.command);
        ReadChartWords(form, text);
        EXPECT_EQ(form.Index("TypeSmooth"), c.kind);
        OptionWords words;
        AddChartWords(form, words);
        EXPECT_EQ(words, c.word[0] == '\0' ? OptionWords{} : OptionWords{c.word});
    }
}

// What a recorded run writes, read back into a fresh form, writes the same words again.
TEST(RecordedOptionsTest, ReadBackIntoTheSameForm) {
    struct Case {
        const ProcedureRow& row;
        const char* options;
        OptionWords words;
    };
    const Case cases[] = {
        {kTimeSeriesRow,
         "LOG DIFF=2 ACF LAG=5 PLOT MAVG(3 2) RBAR RANGE MIN=2 MAX=9 WIDTH=90 ZONE",
         {"MAVG(3 2)", "LOG", "DIFF=2", "ACF", "LAG=5", "PLOT", "RBAR", "RANGE", "MIN=2", "MAX=9",
          "WIDTH=90", "ZONE"}},
        {kSingleCaseRow,
         "BRIEF CUMUL EXSMOOTH=0.3 RSLOPE SEPARATOR",
         {"EXSMOOTH=0.3", "BRIEF", "CUMUL", "RSLOPE", "SEPARATOR"}},
        {kSensitivityRow, "VALUE=2 LOW SSTAT ERROR", {"VALUE=2", "LOW", "SSTAT", "ERROR"}},
        // SIGMA=3 stands for the width 100 (1 - 2 pnorm(-3)) = 99.73 (R), written as such.
        {kTimeSeriesRow,
         "PLOT RBAR SIGMA=3",
         {"LAG=10", "PLOT", "RBAR", "", "MIN=1", "MAX=99999", "WIDTH=99.73"}},
        // A width of 100 or more cannot be; SIGMA=9 stops at 99.999.
        {kSingleCaseRow, "RBAR SIGMA=9", {"", "", "RBAR", "MIN=1", "MAX=99999", "CI=99.999"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        OptionWords first;
        for (int round = 0; round < 2; ++round) {
            OptionForm form = c.row.make_form();
            std::string text = c.options;
            if (round == 1) {
                text.clear();
                for (const std::string& word : first) text += word + " ";
            }
            CommandText command = CommandText::FromText(text);
            if (c.row.read_options != nullptr) c.row.read_options(form, command);
            ReadFormOptions(form, command);
            EXPECT_TRUE(CheckLeftovers(command)) << command.Lines()[0];
            OptionWords words;
            if (c.row.write_options != nullptr) c.row.write_options(form, words);
            ExtractOptions(form, words);
            EXPECT_EQ(words, c.words);
            first = words;
        }
    }
}

TEST(ControlBarOptionsTest, SigmaAndWidthFollowEachOtherInTheDialog) {
    // R: 100 (1 - 2 pnorm(-2.5)) = 98.758; qt(.995, 10000) = 2.576321;
    // qt(1 - .000005, 10000) = 4.4194.
    struct Case {
        const char* edited;
        const char* text;
        const char* sigma;
        const char* width;
    };
    const Case cases[] = {
        {"Sigma", "2.5", "2.5", "98.758"},
        {"ConfidenceWidth", "99", "2.576", "99"},
        {"ConfidenceWidth", "100", "4.419", "99.999"},
        {"ConfidenceWidth", "abc", "", "abc"},  // nothing to follow until it is a number
    };
    for (const ProcedureRow* row : {&kTimeSeriesRow, &kSingleCaseRow}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            OptionForm form = row->make_form();
            form.SetText(c.edited, c.text);
            form.ApplyRule(c.edited);
            EXPECT_EQ(form.Text("Sigma"), c.sigma);
            EXPECT_EQ(form.Text("ConfidenceWidth"), c.width);
        }
    }
}

}  // namespace
}  // namespace vorlant
