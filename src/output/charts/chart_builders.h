#pragma once

// Inside the charts module: the per-type builders that BuildChartModel dispatches to.

#include <string>
#include <vector>

#include "output/charts/chart_model.h"

namespace vorlant::chart_builders {

// What a builder works from and on. The builder fills the model's series, lines and
// bands and may adjust the axis requests; BuildChartModel then resolves the axes.
struct BuildContext {
    const ChartPage& page;
    const ChartPreferences& preferences;
    ChartModel& model;
    AxisRequest x_request;
    AxisRequest y_request;
    AxisRequest right_request;
    // The default grid of the category axis: numeric x axes get one.
    bool numeric_x = false;

    // Colour of series i (counted from 0), cycling through the preference colours.
    Colour SeriesColour(int index) const;
    // A new series with the colour of its index.
    ChartSeries& AddSeries(std::string name, SeriesStyle style, Marker marker = Marker::kNone);
    // Labels from title 4 on, `count` of them, starting at `first`.
    std::vector<std::string> Labels(int count, int first = 0) const;
    // The values of column `column` of data block 1, in row order.
    std::vector<double> Column(int column) const;
};

// A value of data block 1 or 2, SYSMIS outside the block.
double Cell1(const ChartPage& page, int row, int column);
double Cell2(const ChartPage& page, int row, int column);

void BuildPie(BuildContext& context);
void BuildHistogram(BuildContext& context);
void BuildBars(BuildContext& context);
void BuildBarsWithLine(BuildContext& context);
void BuildLine(BuildContext& context);
void BuildCrosstab(BuildContext& context);
void BuildDualHistogram(BuildContext& context);
void BuildMeans(BuildContext& context);
void BuildBoxPlot(BuildContext& context);

void BuildScatter(BuildContext& context);
void BuildRoc(BuildContext& context);
void BuildErrorRate(BuildContext& context);
void BuildTimeSeries(BuildContext& context);
void BuildSingleCase(BuildContext& context);
void BuildExchangeSeries(BuildContext& context);

}  // namespace vorlant::chart_builders
