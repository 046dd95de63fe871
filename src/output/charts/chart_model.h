#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "output/charts/chart_axis.h"
#include "output/charts/chart_page.h"
#include "output/charts/chart_preferences.h"
#include "platform/base/missing_values.h"

namespace vorlant {

// What a page looks like once its type has been interpreted: series of points, lines
// and bands over resolved axes. The painter draws it, the data exports list it; both
// therefore show the same numbers.

enum class SeriesStyle { kBars, kLine, kPoints, kPie, kBoxes };
enum class Marker { kNone, kCircle, kTriangle, kFilledTriangle };

struct SeriesPoint {
    // Position along the category (or bin) axis; categories sit at 1, 2, ...
    double x = 0;
    // The value: top of a bar, a line or point value, a box's median, a slice.
    double y = 0;
    // Bottom of a bar (stacked bars start on the one below).
    double base = 0;
    // Quartiles of a box.
    double box_low = 0;
    double box_high = 0;
    // Ends of an error bar or of a box's whiskers; SYSMIS when there are none.
    double low = SYSMIS;
    double high = SYSMIS;
    // Category or slice label.
    std::string label{};
};

struct ChartSeries {
    std::string name;
    SeriesStyle style = SeriesStyle::kLine;
    Colour colour;
    Marker marker = Marker::kNone;
    // Against the right value axis instead of the left.
    bool right_axis = false;
    // Width of each bar or box in axis units.
    double bar_width = 0;
    // Where the bars sit beside their category, in axis units (clustered bars).
    double x_offset = 0;
    // The line of a line series.
    int line_width = 2;
    PenStyle line_style = PenStyle::kSolid;
    bool in_legend = true;
    std::vector<SeriesPoint> points;
};

enum class LineKind { kPolyline, kHorizontal, kVertical };

// A line drawn over the series: a reference value, a fitted curve, a separator.
struct ReferenceLine {
    LineKind kind = LineKind::kPolyline;
    // (x, y) in axis units; a SYSMIS y breaks the line.
    std::vector<std::pair<double, double>> points;
    // The position of a horizontal or vertical line.
    double value = 0;
    ChartPen pen;
    // Written at the right end of a horizontal line.
    std::string label{};
    // The value axis range is widened to show the line.
    bool widens_range = false;
};

// A horizontal band of the plot area, painted before the series.
struct Band {
    double low = 0;
    double high = 0;
    Colour colour;
};

struct AxisModel {
    std::string title;
    AxisScale scale;
    // Labels of the positions 1, 2, ... of a category axis; empty for a numeric axis.
    std::vector<std::string> categories;
    // Tick labels without sign (the mirrored side of a dual histogram).
    bool absolute_labels = false;
    GridStyle grid = GridStyle::kNone;
    bool visible = true;
};

struct LegendModel {
    bool visible = false;
    LegendLocation location = LegendLocation::kRight;
    // Distance of a side legend from the top, percent of the height.
    int offset = 0;
    bool inverted = false;
};

struct ThreeDModel {
    bool on = false;
    bool orthogonal = false;
    int rotation = 20;
    int elevation = 20;
    int depth = 30;
    bool shadow = false;
};

struct ChartModel {
    ChartType type = ChartType::kBars;
    // The chart title split at its line breaks.
    std::vector<std::string> title_lines;
    // Category or bin axis: bottom, or left for horizontal charts.
    AxisModel x_axis;
    // Value axis: left, or bottom for horizontal charts.
    AxisModel y_axis;
    // Right value axis (bars with a line).
    AxisModel right_axis;
    bool horizontal = false;
    bool pie = false;
    std::vector<Band> bands;
    std::vector<ChartSeries> series;
    std::vector<ReferenceLine> lines;
    LegendModel legend;
    DataLabels labels = DataLabels::kNone;
    // Negative: as many as the value needs, at most two.
    int label_decimals = -1;
    ThreeDModel three_d;
    // Marker radius in pixels.
    double marker_radius = 4;
    Colour background;
    Colour frame;
    Colour legend_colour;
    // Colours of pie slices and of further series.
    std::array<Colour, kSeriesColourCount> palette{};
    // Written in place of the plot when the page cannot be drawn readably (a pie of more
    // than kMaximumPieSlices slices); the series stay for the data exports.
    std::string refusal;
};

// The most slices a pie is drawn with; beyond them slices and labels become too thin to
// read and the chart says so instead.
inline constexpr int kMaximumPieSlices = 30;

// Interprets a page for drawing and export.
ChartModel BuildChartModel(const ChartPage& page, const ChartPreferences& preferences);

}  // namespace vorlant
