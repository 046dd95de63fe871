#pragma once

#include <string>
#include <vector>

#include "output/charts/chart_model.h"

namespace vorlant {

// One cell of a chart's data table: a number, or a text when `numeric` is false. An
// empty text is an empty cell.
struct ChartTableCell {
    bool numeric = false;
    double number = 0;
    std::string text;
};

// The numbers a chart shows, as a table for the data exports and the clipboard. When all
// series share their positions, one row per position and one column per series (with
// the positions' labels); otherwise one row per point, naming its series.
struct ChartTable {
    std::vector<std::string> header;
    std::vector<std::vector<ChartTableCell>> rows;
};

ChartTable BuildChartTable(const ChartModel& model);

// A number as the data exports write it: the shortest text that reads back exactly.
std::string TableNumberText(double value);

// Tab-separated lines ending in CR LF, the header first.
std::string ChartTableToText(const ChartTable& table);

// An HTML document holding the table under the chart title.
std::string ChartTableToHtml(const ChartTable& table, const std::string& title);

// An XML document of the chart: its type, titles and every series with its points.
std::string ChartModelToXml(const ChartModel& model);

}  // namespace vorlant
