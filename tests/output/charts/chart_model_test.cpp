/*
 * Checks BuildChartModel, which turns one stored chart page into a ChartModel of series, axes,
 * reference lines, bands, legend and titles. Each test builds a ChartPage from a record, a title
 * vector and one or two case matrices, converts it with default preferences, and checks the
 * numbers that come out. The assertions show that titles[0] feeds the value-axis title, titles[2]
 * the chart title lines and titles[3] the category-axis title, with series or category names after
 * them. Crosstab and TimeSeries build shared pages that tests vary only through record options.
 */
#include "output/charts/chart_model.h"

#include <gtest/gtest.h>

#include "core/text/catalogue.h"
#include "output/charts/chart_book.h"
#include "output/charts/chart_curves.h"

namespace vorlant {
namespace {

// Column count comes from the first row, so every row is expected to have that many values; an
// empty list gives a 0 by 0 matrix.
CaseMatrix Rows(const std::vector<std::vector<double>>& rows) {
    CaseMatrix matrix(static_cast<int>(rows.size()),
                      rows.empty() ? 0 : static_cast<int>(rows[0].size()));
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            // CaseMatrix indices are 1-based, so row 0, column 0 of the list lands at (1, 1).
            matrix.Set(static_cast<int>(r + 1), static_cast<int>(c + 1), rows[r][c]);
        }
    }
    return matrix;
}

// Leaving out data2 gives an empty 0 by 0 matrix, for chart types that read only the first block.
ChartPage MakePage(ChartType type, std::vector<std::string> titles, CaseMatrix data1,
                   CaseMatrix data2 = CaseMatrix(0, 0)) {
    ChartPage page;
    page.record.set_type(type);
    page.titles = std::move(titles);
    page.data1 = std::move(data1);
    page.data2 = std::move(data2);
    return page;
}

// Default preferences make colours and pens comparable with a fresh ChartPreferences(), as the
// smoothed-line test does.
ChartModel Build(const ChartPage& page) {
    return BuildChartModel(page, ChartPreferences());
}

// option_a picks the bar layout; tests use 0 clustered, 2 stacked, 3 percent and 4 lines.
ChartPage Crosstab(int style) {
    // Two X categories (rows) by two Y categories (columns); Y names come first.
    ChartPage page =
        MakePage(ChartType::kCrosstabBars, {"Frequency", "", "t", "Y", "yes", "no", "young", "old"},
                 Rows({{30, 10}, {5, 15}}));
    page.record.set_option_a(style);
    // 0 to 35 holds each single bar (largest 30) but not the stack of the first category, 30 + 10
    // = 40.
    page.record.SetVerticalAxis(0, 35, 5);
    return page;
}

TEST(ChartModelTest, CrosstabSeriesAreTheColumnCategories) {
    ChartModel model = Build(Crosstab(0));
    ASSERT_EQ(model.series.size(), 2U);
    EXPECT_EQ(model.series[0].name, "yes");
    EXPECT_EQ(model.series[1].name, "no");
    EXPECT_EQ(model.x_axis.categories, (std::vector<std::string>{"young", "old"}));
    // Clustered: side by side within the category.
    EXPECT_EQ(model.series[0].points[0].x, 1);
    // Opposite offsets put the two series on either side of the category centre at x = 1.
    EXPECT_LT(model.series[0].x_offset, 0);
    EXPECT_GT(model.series[1].x_offset, 0);
    EXPECT_TRUE(model.legend.visible);
}

TEST(ChartModelTest, StackedBarsStartOnTheBarBelowAndWidenATooShortRange) {
    ChartModel model = Build(Crosstab(2));
    const SeriesPoint& lower = model.series[0].points[0];
    const SeriesPoint& upper = model.series[1].points[0];
    // Stacking starts series 1 where series 0 ends, so its y is the running top, 30 + 10 = 40, and
    // not the raw 10.
    EXPECT_EQ(lower.base, 0);
    EXPECT_EQ(lower.y, 30);
    EXPECT_EQ(upper.base, 30);
    EXPECT_EQ(upper.y, 40);
    // The page asked for 0 to 35, which would cut the stack of 40 off.
    EXPECT_GE(model.y_axis.scale.maximum, 40);
}

TEST(ChartModelTest, PercentBarsFillTheirCategory) {
    ChartModel model = Build(Crosstab(3));
    // Category two holds 5 and 15, a total of 20, so series 0 reaches 5 / 20 = 25 % and series 1
    // runs from 25 up to 100.
    EXPECT_DOUBLE_EQ(model.series[0].points[1].y, 25);
    EXPECT_DOUBLE_EQ(model.series[1].points[1].base, 25);
    EXPECT_DOUBLE_EQ(model.series[1].points[1].y, 100);
    EXPECT_EQ(model.y_axis.scale.minimum, 0);
    EXPECT_EQ(model.y_axis.scale.maximum, 100);
    // Percent bars force the axis to 0 to 100; eleven ticks, evenly spaced, give a step of 10.
    EXPECT_EQ(model.y_axis.scale.ticks.size(), 11U);
}

TEST(ChartModelTest, CrosstabLinesAndPerspective) {
    ChartPage page = Crosstab(4);
    // option_b 1 turns on perspective, and style 4 draws lines through the category positions 1
    // and 2.
    page.record.set_option_b(1);
    ChartModel model = Build(page);
    EXPECT_EQ(model.series[0].style, SeriesStyle::kLine);
    EXPECT_EQ(model.series[0].points[1].x, 2);
    EXPECT_TRUE(model.three_d.on);
}

TEST(ChartModelTest, HistogramBinsTheRawValuesOverThePageRange) {
    ChartPage page =
        MakePage(ChartType::kHistogram, {"Frequency", "", "h", ""},
                 Rows({{1}, {1.5}, {2.5}, {3}, {3.9}, {4}}), Rows({{2.5, 1.5, 6, 1, 4}}));
    // Three bars of width 1 over 1 to 4 give bins [1,2), [2,3) and [3,4]: counts 2 (1, 1.5), 1
    // (2.5) and 3 (3, 3.9, 4), so the top edge falls in the last bar.
    page.record.set_point_count(3);
    page.record.SetHorizontalAxis(1, 4, 1);
    // option_b 1 adds the normal curve drawn from the moments in data2.
    page.record.set_option_b(1);
    ChartModel model = Build(page);
    ASSERT_EQ(model.series.size(), 1U);
    const std::vector<SeriesPoint>& bars = model.series[0].points;
    ASSERT_EQ(bars.size(), 3U);
    // Bars sit at their bin centres, so the first is at 1.5.
    EXPECT_EQ(bars[0].x, 1.5);
    EXPECT_EQ(bars[0].y, 2);
    EXPECT_EQ(bars[1].y, 1);
    EXPECT_EQ(bars[2].y, 3);
    EXPECT_EQ(model.series[0].bar_width, 1);
    EXPECT_FALSE(model.legend.visible);
    // The normal curve uses the page's moments: mean 2.5, variance 1.5, 6 cases.
    ASSERT_EQ(model.lines.size(), 1U);
    // The curve peaks at its mean, so its largest y must equal the height NormalCurveHeight gives
    // for these moments.
    double peak = 0;
    for (const auto& [x, y] : model.lines[0].points) peak = std::max(peak, y);
    EXPECT_NEAR(peak, NormalCurveHeight(2.5, 2.5, 1.5, 6, 1), 1e-9);
}

// With no axis range on the page, the builder picks round bins: 3.2 to 19.9 in four bars gives
// width 5, edges 0, 5, 10, 15, 20 and centres 2.5 to 17.5.
TEST(ChartModelTest, HistogramWithoutARangeFindsRoundBins) {
    ChartPage page = MakePage(ChartType::kHistogram, {}, Rows({{3.2}, {7.7}, {12.1}, {19.9}}));
    page.record.set_point_count(4);
    ChartModel model = Build(page);
    const ChartSeries& bars = model.series[0];
    EXPECT_EQ(bars.bar_width, 5);
    EXPECT_EQ(bars.points.front().x, 2.5);
    EXPECT_EQ(bars.points.back().x, 17.5);
}

// The bottom axis of a histogram as the frequencies procedure asks for it (range, bar
// width and count, the decimals stored as a new page stores them), read as its labels.
// One bar per whole number sits between half-way marks; "0 2 2 4 4 6" under six bars
// (0.5, 1.5, ... rounded half to even) was the fault.
TEST(ChartModelTest, HistogramAxisLabelsSayWhatTheBarsHold) {
    // Each case gives the values, the axis range, bar width and bar count, and the tick labels
    // expected.
    const struct {
        const char* name;
        std::vector<std::vector<double>> values;
        double minimum, maximum, width;
        int bars;
        std::vector<std::string> labels;
    } cases[] = {
        {"whole numbers 1 to 6",
         {{1}, {2}, {2}, {3}, {4}, {5}, {6}},
         0.5,
         6.5,
         1,
         6,
         {"1", "2", "3", "4", "5", "6"}},
        {"whole numbers from 0", {{0}, {1}, {3}}, -0.5, 3.5, 1, 4, {"0", "1", "2", "3"}},
        {"quarter edges", {{0.3}, {1.1}}, 0.25, 1.25, 0.5, 2, {"0.25", "0.75", "1.25"}},
        {"bars of two", {{1}, {8}}, 1, 9, 2, 4, {"1", "3", "5", "7", "9"}},
    };
    // In the first case ticks fall on the bar centres 1 to 6, while bars of two over 1 to 9 are
    // labelled on their edges 1, 3, 5, 7, 9.
    for (const auto& c : cases) {
        ChartPage page =
            MakePage(ChartType::kHistogram, {"Frequency", "", "h", ""}, Rows(c.values));
        page.record.set_point_count(c.bars);
        page.record.SetHorizontalAxis(c.minimum, c.maximum, c.width);
        // New-page rules run before the build so the axis decimals are those a new page would
        // store; AxisLabel then formats each tick with them.
        ApplyNewPageRules(page.record, ChartPreferences());
        ChartModel model = Build(page);
        std::vector<std::string> labels;
        for (double tick : model.x_axis.scale.ticks) {
            labels.push_back(AxisLabel(tick, model.x_axis.scale.decimals));
        }
        EXPECT_EQ(labels, c.labels) << c.name;
    }
}

TEST(ChartModelTest, DualHistogramMirrorsTheSecondGroup) {
    // Each column is one group; the SYSMIS in the second column is a missing case and is not
    // counted.
    ChartPage page =
        MakePage(ChartType::kDualHistogramHorizontal, {"Frequency", "", "d", "", "first", "second"},
                 Rows({{1, 1}, {1, 2}, {2, SYSMIS}}));
    page.record.set_point_count(2);
    page.record.SetHorizontalAxis(0.5, 2.5, 1);
    ChartModel model = Build(page);
    EXPECT_TRUE(model.horizontal);
    ASSERT_EQ(model.series.size(), 2U);
    // Group one holds 1, 1, 2, so its first bin [0.5, 1.5) counts 2.
    EXPECT_EQ(model.series[0].points[0].y, 2);
    // Group two's counts of 1 are negated so they grow on the other side of the axis.
    EXPECT_EQ(model.series[1].points[0].y, -1);
    EXPECT_EQ(model.series[1].points[1].y, -1);
    // The value axis is symmetric about zero and absolute labels print both sides as positive
    // counts.
    EXPECT_TRUE(model.y_axis.absolute_labels);
    EXPECT_EQ(model.y_axis.scale.minimum, -model.y_axis.scale.maximum);
    EXPECT_EQ(model.y_axis.title, "Frequency");
}

TEST(ChartModelTest, MeansCarryTheirErrorBars) {
    // Each row is a mean and a half width: 10 and 2 give an error bar from 8 to 12.
    ChartPage page = MakePage(ChartType::kMeansPoints, {"", "", "m", "GROUP", "a", "b"},
                              Rows({{10, 2}, {12, 0}}));
    ChartModel model = Build(page);
    const SeriesPoint& first = model.series[0].points[0];
    EXPECT_EQ(first.low, 8);
    EXPECT_EQ(first.high, 12);
    // A half width of 0 leaves the second point without an error bar, marked by SYSMIS.
    EXPECT_EQ(model.series[0].points[1].low, SYSMIS);
    EXPECT_EQ(model.series[0].style, SeriesStyle::kPoints);

    page.record.set_type(ChartType::kMeansBars);
    // With option_a 1 only the upper half is drawn, so low stays at the mean 10 and high is 12.
    page.record.set_option_a(1);
    ChartModel upper_only = Build(page);
    EXPECT_EQ(upper_only.series[0].style, SeriesStyle::kBars);
    EXPECT_EQ(upper_only.series[0].points[0].low, 10);
    EXPECT_EQ(upper_only.series[0].points[0].high, 12);
}

TEST(ChartModelTest, BoxPlotRebuildsQuartilesFromMiddleAndHalfWidth) {
    // data1 holds the box row; each data2 row is one outlier whose third column picks its series.
    ChartPage page = MakePage(ChartType::kBoxPlot, {"Value", "", "b", "", "only"},
                              Rows({{20, 5, 18, 22, 12}}), Rows({{1, 40, 1}, {1, 60, 2}}));
    ChartModel model = Build(page);
    const SeriesPoint& box = model.series[0].points[0];
    // The box is rebuilt as middle 20 plus or minus half width 5, giving 15 to 25, with the median
    // 18 as y.
    EXPECT_EQ(box.box_low, 15);
    EXPECT_EQ(box.box_high, 25);
    EXPECT_EQ(box.y, 18);
    EXPECT_EQ(box.low, 10);
    EXPECT_EQ(box.high, 34);
    ASSERT_EQ(model.series.size(), 3U);
    EXPECT_EQ(model.series[1].points[0].y, 40);
    // Outliers marked 2 go to a third series with filled triangles, and the axis widens to reach
    // 60.
    EXPECT_EQ(model.series[2].marker, Marker::kFilledTriangle);
    EXPECT_EQ(model.series[2].points[0].y, 60);
    EXPECT_GE(model.y_axis.scale.maximum, 60);
}

ChartPage TimeSeries(int option_a) {
    // data1 rows are case number, value and smoothed value; data2 carries the control-chart
    // numbers used for the lines and bands.
    ChartPage page = MakePage(ChartType::kTimeSeries, {"X", "", "t", "Time"},
                              Rows({{1, 1.5}, {2, 2}, {3, 2.5}}), Rows({{10}, {3}, {95}, {2}}));
    page.record.set_option_a(option_a);
    // option_b 1 turns on the smoothed second series.
    page.record.set_option_b(1);
    return page;
}

TEST(ChartModelTest, ControlBarsAndSigmaZonesFollowOptionA) {
    ChartModel bars = Build(TimeSeries(1));
    EXPECT_TRUE(bars.bands.empty());
    ASSERT_EQ(bars.lines.size(), 3U);
    EXPECT_EQ(bars.lines[0].label, "Mean");
    // Control lines are centred on the mean 10, with limits 3 either side: UCL 13 and LCL 7.
    EXPECT_EQ(bars.lines[0].value, 10);
    EXPECT_EQ(bars.lines[1].label, "UCL");
    EXPECT_EQ(bars.lines[1].value, 13);
    EXPECT_EQ(bars.lines[2].label, "LCL");
    EXPECT_EQ(bars.lines[2].value, 7);
    EXPECT_GE(bars.y_axis.scale.maximum, 13);

    ChartModel zones = Build(TimeSeries(2));
    // The zones are nested bands around the mean; the outer one spans 4 to 16 and the inner one
    // starts at 8.
    ASSERT_EQ(zones.bands.size(), 3U);
    EXPECT_EQ(zones.bands[0].low, 4);
    EXPECT_EQ(zones.bands[0].high, 16);
    EXPECT_EQ(zones.bands[0].colour, Colour::FromRgb(225, 225, 225));
    EXPECT_EQ(zones.bands[2].low, 8);
    EXPECT_EQ(zones.bands[2].colour, Colour::FromRgb(254, 254, 254));
    // Zones alone draw only the silver centre line.
    ASSERT_EQ(zones.lines.size(), 1U);
    EXPECT_EQ(zones.lines[0].pen.colour, Colour::FromRgb(192, 192, 192));

    // option_a 3 draws both the zones and the control lines, four lines in all.
    EXPECT_EQ(Build(TimeSeries(3)).lines.size(), 4U);
}

TEST(ChartModelTest, TimeSeriesShowsTheSmoothedLineWhenAsked) {
    ChartPage page = TimeSeries(0);
    ChartModel model = Build(page);
    ASSERT_EQ(model.series.size(), 2U);
    EXPECT_EQ(model.series[1].points[2].y, 2.5);
    EXPECT_EQ(model.series[1].colour, ChartPreferences().smooth_pen.colour);
    // Three cases at x = 1 to 3 get one unit of padding each side, so the axis runs 0 to 4.
    EXPECT_EQ(model.x_axis.scale.minimum, 0);
    EXPECT_EQ(model.x_axis.scale.maximum, 4);
    page.record.set_option_b(0);
    EXPECT_EQ(Build(page).series.size(), 1U);
}

TEST(ChartModelTest, SingleCasePhasesSeparatorsAndTrends) {
    // Codes 1 1 2 2 2 1: three phases, two codes.
    ChartPage page =
        MakePage(ChartType::kSingleCase, {"Y", "", "s", "PHASE"},
                 Rows({{1, 2, 2}, {1, 4, 3}, {2, 6, 5}, {2, 8, 7}, {2, 10, 9}, {1, 3, 4}}),
                 Rows({{5}, {2}, {95}, {1}}));
    // Each data1 row is the phase code, the value and the smoothed value; a new phase starts
    // wherever the code changes.
    page.record.set_byte80(1);
    page.record.set_byte81(1);
    page.record.set_option_b(static_cast<int>(TrendKind::kMean));
    ChartModel model = Build(page);
    ASSERT_EQ(model.series.size(), 3U);
    // One series per code; the third phase reuses code 1 and so becomes a third series with the
    // same colour, left out of the legend.
    EXPECT_EQ(model.series[0].name, "PHASE = 1");
    EXPECT_EQ(model.series[1].name, "PHASE = 2");
    EXPECT_FALSE(model.series[2].in_legend);
    EXPECT_EQ(model.series[2].colour, model.series[0].colour);
    // x is the 1-based case number, so code 2's first case is case 3.
    EXPECT_EQ(model.series[1].points.front().x, 3);

    std::vector<double> separators;
    std::vector<double> trend_levels;
    int smoothed = 0;
    for (const ReferenceLine& line : model.lines) {
        if (line.kind == LineKind::kVertical) separators.push_back(line.value);
        if (line.kind == LineKind::kPolyline && line.pen.width == 2) {
            trend_levels.push_back(line.points[0].second);
        }
        if (line.kind == LineKind::kPolyline && line.pen.width == 1) ++smoothed;
    }
    // Separators sit half-way between the last case of one phase and the first of the next: 2.5
    // and 5.5.
    EXPECT_EQ(separators, (std::vector<double>{2.5, 5.5}));
    // The mean trend of each phase is drawn at its average: (2 + 4) / 2 = 3, (6 + 8 + 10) / 3 = 8,
    // and 3 for the single case.
    EXPECT_EQ(trend_levels, (std::vector<double>{3, 8, 3}));
    // Each phase gets its own width-1 smoothed polyline, three in all.
    EXPECT_EQ(smoothed, 3);
    EXPECT_TRUE(model.legend.visible);
}

TEST(ChartModelTest, RocAddsTheDiagonalAndErrorRatesNameTheirSeries) {
    ChartPage roc = MakePage(ChartType::kRoc, {"Sensitivity", "", "r", "1 - Specificity"},
                             Rows({{0, 0}, {0.2, 0.6}, {1, 1}}));
    ChartModel model = Build(roc);
    ASSERT_EQ(model.lines.size(), 1U);
    // The ROC chart adds the chance diagonal from (0, 0) to (1, 1) as its only reference line.
    EXPECT_EQ(model.lines[0].points, (std::vector<std::pair<double, double>>{{0, 0}, {1, 1}}));
    EXPECT_FALSE(model.legend.visible);

    ChartPage rates =
        MakePage(ChartType::kErrorRate, {"%", "", "e", "X"}, Rows({{1, 80, 5, 0}, {2, 40, 20, 0}}));
    ChartModel curves = Build(rates);
    ASSERT_EQ(curves.series.size(), 2U);
    EXPECT_EQ(curves.series[0].name, "False Negative");
    EXPECT_EQ(curves.series[1].name, "False Positive");
    EXPECT_EQ(curves.series[1].points[1].y, 20);
    EXPECT_TRUE(curves.legend.visible);
}

TEST(ChartModelTest, ScatterDrawsTheFittedCurveOverTheData) {
    ChartPage page = MakePage(ChartType::kScatter, {"Y", "", "s", "X"},
                              Rows({{1, 3}, {2, 5}, {4, 9}}), Rows({{1, 2, 0, 0, 0, 0, 0}}));
    // option_b 1 adds the fitted curve from data2; option_a 1 later switches the data from points
    // to a line.
    page.record.set_option_b(1);
    ChartModel model = Build(page);
    EXPECT_EQ(model.series[0].style, SeriesStyle::kPoints);
    ASSERT_EQ(model.lines.size(), 1U);
    // The curve covers the same x range as the data, 1 to 4.
    EXPECT_EQ(model.lines[0].points.front(), std::make_pair(1.0, 3.0));
    EXPECT_EQ(model.lines[0].points.back(), std::make_pair(4.0, 9.0));
    page.record.set_option_a(1);
    EXPECT_EQ(Build(page).series[0].style, SeriesStyle::kLine);
}

TEST(ChartModelTest, SeasonallyAdjustedSeriesKeepTheirPeriods) {
    ChartPage page = MakePage(ChartType::kExchangeSeries, {"", "", "x", "", "a"},
                              Rows({{1}, {2}, {4}, {7}, {11}}));
    page.record.set_option_b(1);
    // A lag of 2 leaves 5 − 2 = 3 points, the first at case 3.
    page.record.set_float_setting(2);
    ChartModel model = Build(page);
    ASSERT_EQ(model.series[0].points.size(), 3U);
    EXPECT_EQ(model.series[0].points[0].x, 3);
    EXPECT_EQ(model.series[0].points[0].y, 3);
    EXPECT_EQ(model.series[0].points[2].y, 7);
    // Without a float setting the lag is byte 81.
    page.record.set_float_setting(0);
    page.record.set_byte81(4);
    // A lag of 4 leaves 5 − 4 = 1 point.
    EXPECT_EQ(Build(page).series[0].points.size(), 1U);
}

TEST(ChartModelTest, TitlesAxesAndLegendOfAPie) {
    // The title is split at CRLF and the trailing empty line is dropped.
    ChartPage page =
        MakePage(ChartType::kPie, {"", "", "Piechart of X\r\nsecond\r\n", "", "a", "b", "c"},
                 Rows({{2}, {0}, {6}}));
    // option_a 2 gives percent labels with two decimals; the page's view settings then override
    // the legend and label kind.
    page.record.set_option_a(2);
    ChartModel model = Build(page);
    EXPECT_TRUE(model.pie);
    EXPECT_EQ(model.title_lines, (std::vector<std::string>{"Piechart of X", "second"}));
    // A slice needs a positive size; the others keep their colour index.
    ASSERT_EQ(model.series[0].points.size(), 2U);
    EXPECT_EQ(model.series[0].points[1].x, 3);
    EXPECT_TRUE(model.legend.visible);
    EXPECT_EQ(model.labels, DataLabels::kPercent);
    EXPECT_EQ(model.label_decimals, 2);

    page.view.legend_visible = false;
    page.view.labels = DataLabels::kValue;
    ChartModel hidden = Build(page);
    EXPECT_FALSE(hidden.legend.visible);
    EXPECT_EQ(hidden.labels, DataLabels::kValue);
}

// Up to kMaximumPieSlices slices a pie is drawn; beyond, the model carries catalogue
// text 163 instead, hides the legend, and still lists every slice for the exports.
TEST(ChartModelTest, PieOfTooManySlicesIsRefused) {
    const struct {
        int slices;
        bool refused;
    } cases[] = {{kMaximumPieSlices, false}, {kMaximumPieSlices + 1, true}, {500, true}};
    for (const auto& c : cases) {
        // Every slice has size 1.0, so only the slice count decides refusal; an empty refusal
        // means the pie is drawn.
        ChartPage page = MakePage(ChartType::kPie, {"", "", "p", ""}, CaseMatrix(c.slices, 1, 1.0));
        ChartModel model = Build(page);
        EXPECT_EQ(model.refusal, c.refused ? CatalogueText(163) : "") << c.slices;
        EXPECT_EQ(model.legend.visible, !c.refused) << c.slices;
        EXPECT_EQ(model.series[0].points.size(), static_cast<std::size_t>(c.slices));
    }
}

TEST(ChartModelTest, HorizontalBarsPutTheValueTitleOnTheValueAxis) {
    ChartPage page =
        MakePage(ChartType::kHorizontalBars, {"Frequency", "", "b", "Region", "n"}, Rows({{3}}));
    ChartModel model = Build(page);
    EXPECT_TRUE(model.horizontal);
    EXPECT_EQ(model.y_axis.title, "Frequency");
    EXPECT_EQ(model.x_axis.title, "Region");
    // One category sits at 1 with half a unit each side, so the category axis runs 0.5 to 1.5.
    EXPECT_EQ(model.x_axis.scale.minimum, 0.5);
    EXPECT_EQ(model.x_axis.scale.maximum, 1.5);
}

TEST(ChartModelTest, UnknownTypeShowsOnlyItsTitle) {
    // A type value the builder does not handle yields no series and hidden axes, keeping only the
    // title.
    ChartPage page = MakePage(static_cast<ChartType>(13), {"", "", "odd page", ""}, Rows({{1}}));
    ChartModel model = Build(page);
    EXPECT_TRUE(model.series.empty());
    EXPECT_FALSE(model.x_axis.visible);
    EXPECT_FALSE(model.y_axis.visible);
    EXPECT_EQ(model.title_lines, std::vector<std::string>{"odd page"});
}

}  // namespace
}  // namespace vorlant
