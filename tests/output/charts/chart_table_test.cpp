/*
 * Tests how a chart model becomes a table of cells, and how that table is written as tab-separated
 * text, HTML and XML. BuildChartTable picks a layout from the series. Shared x positions give one
 * column per series, and differing positions give one row per point. Boxes give five number
 * columns, and a pie gives percentage shares. Missing values become non-numeric cells that print
 * as empty.
 */
#include "output/charts/chart_table.h"

#include <gtest/gtest.h>

namespace vorlant {
namespace {

// Builds two bar series at the same x positions. The second stacks on the first at north (base 4,
// top 10) and has a missing value at south.
ChartModel BarsModel() {
    ChartModel model;
    model.title_lines = {"Bar chart of <A & B>"};
    model.x_axis.categories = {"north", "south"};
    ChartSeries first;
    first.name = "2023";
    first.style = SeriesStyle::kBars;
    first.points = {{.x = 1, .y = 4, .label = "north"}, {.x = 2, .y = 2.5, .label = "south"}};
    ChartSeries second = first;
    second.name = "2024";
    second.points[0].base = 4;
    second.points[0].y = 10;
    second.points[1].y = SYSMIS;
    model.series = {first, second};
    return model;
}

TEST(ChartTableTest, SeriesSharingTheirPositionsBecomeColumns) {
    ChartTable table = BuildChartTable(BarsModel());
    EXPECT_EQ(table.header, (std::vector<std::string>{"Label", "X", "2023", "2024"}));
    ASSERT_EQ(table.rows.size(), 2U);
    EXPECT_EQ(table.rows[0][0].text, "north");
    // A stacked bar shows its own height, not its top.
    EXPECT_EQ(table.rows[0][3].number, 6);
    EXPECT_FALSE(table.rows[1][3].numeric);
    // Text cells are joined by tabs and each row ends in CR LF. The missing value leaves an empty
    // last field.
    EXPECT_EQ(ChartTableToText(table),
              "Label\tX\t2023\t2024\r\nnorth\t1\t4\t6\r\nsouth\t2\t2.5\t\r\n");
}

TEST(ChartTableTest, SeriesAtDifferentPositionsAreListedPointByPoint) {
    ChartModel model;
    ChartSeries points;
    points.name = "cases";
    points.points = {{.x = 1.5, .y = 2}};
    ChartSeries means;
    means.points = {{.x = 3, .y = 4, .low = 3, .high = 5}};
    model.series = {points, means};
    ChartTable table = BuildChartTable(model);
    // The x positions 1.5 and 3 differ, so each point gets its own row. The unnamed second series
    // is called Y2.
    EXPECT_EQ(table.header, (std::vector<std::string>{"Series", "Label", "X", "Y", "Low", "High"}));
    ASSERT_EQ(table.rows.size(), 2U);
    EXPECT_EQ(table.rows[0][0].text, "cases");
    EXPECT_EQ(table.rows[1][0].text, "Y2");
    EXPECT_EQ(table.rows[1][4].number, 3);
    // Low and High are numeric only where the point has them.
    EXPECT_FALSE(table.rows[0][4].numeric);
}

TEST(ChartTableTest, BoxesListTheirFiveNumbers) {
    ChartModel model;
    ChartSeries boxes;
    boxes.name = "Value";
    boxes.style = SeriesStyle::kBoxes;
    boxes.points = {{.x = 1, .y = 18, .box_low = 15, .box_high = 25, .low = 10, .high = 34}};
    model.series = {boxes};
    ChartTable table = BuildChartTable(model);
    // The columns take the series name. Low and high come from low/high, Q1 and Q3 from
    // box_low/box_high, and the median from y.
    EXPECT_EQ(table.header, (std::vector<std::string>{"X", "Value low", "Value Q1", "Value median",
                                                      "Value Q3", "Value high"}));
    ASSERT_EQ(table.rows.size(), 1U);
    EXPECT_EQ(table.rows[0][1].number, 10);
    EXPECT_EQ(table.rows[0][3].number, 18);
    EXPECT_EQ(table.rows[0][5].number, 34);
}

TEST(ChartTableTest, PieTableGivesShares) {
    ChartModel model;
    model.pie = true;
    ChartSeries slices;
    slices.style = SeriesStyle::kPie;
    slices.points = {{.x = 1, .y = 1, .label = "a"}, {.x = 2, .y = 3, .label = "b"}};
    model.series = {slices};
    ChartTable table = BuildChartTable(model);
    ASSERT_EQ(table.rows.size(), 2U);
    // Shares are percentages of the total, so 3 out of 1 + 3 gives 75.
    EXPECT_EQ(table.rows[1][2].number, 75);
}

TEST(ChartTableTest, HtmlAndXmlEscapeTheirTexts) {
    ChartModel model = BarsModel();
    std::string html = ChartTableToHtml(BuildChartTable(model), model.title_lines[0]);
    EXPECT_NE(html.find("<title>Bar chart of &lt;A &amp; B&gt;</title>"), std::string::npos);
    EXPECT_NE(html.find("<th>2024</th>"), std::string::npos);
    EXPECT_NE(html.find("<td align=\"right\">2.5</td>"), std::string::npos);
    std::string xml = ChartModelToXml(model);
    EXPECT_EQ(xml.rfind("<?xml", 0), 0U);
    EXPECT_NE(xml.find("title=\"Bar chart of &lt;A &amp; B&gt;\""), std::string::npos);
    // The XML gives the stacked bar its height, 10 - 4 = 6, as the table does.
    EXPECT_NE(xml.find("<point label=\"north\" x=\"1\" y=\"6\"/>"), std::string::npos);
    // The missing value is left out rather than written as a number.
    EXPECT_NE(xml.find("<point label=\"south\" x=\"2\"/>"), std::string::npos);
}

TEST(ChartTableTest, NumbersReadBackExactly) {
    // Numbers get the shortest text that reads back as the same double, and whole numbers have no
    // decimal point.
    EXPECT_EQ(TableNumberText(0.1), "0.1");
    EXPECT_EQ(TableNumberText(1.0 / 3), "0.3333333333333333");
    EXPECT_EQ(TableNumberText(-2), "-2");
}

}  // namespace
}  // namespace vorlant
