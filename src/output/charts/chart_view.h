#pragma once

namespace vorlant {

// The grid styles of the axis settings, in the order of the style list.
enum class GridStyle { kAutomatic, kNone, kSolid, kDashed, kDotted, kDashDot, kDashDashDot };

// What each data point says next to it, in the order of the labels list.
enum class DataLabels {
    kAutomatic,
    kNone,
    kValue,
    kPercent,
    kLabel,
    kLabelAndPercent,
    kLegend,
    kPercentTotal,
    kLabelAndPercentTotal,
    kXValue,
};

// Per-axis display settings that the page record has no place for.
struct AxisView {
    bool logarithmic = false;
    GridStyle grid = GridStyle::kAutomatic;
};

// How a page is shown beyond what its record stores: the 3-D view, legend and label
// choices and axis styles. Chart files do not carry these, so a page read from a file
// starts with the defaults.
struct ChartView {
    bool three_d = false;
    // Degrees, 1 to 360.
    int rotation = 20;
    int elevation = 20;
    // Depth of the 3-D effect in percent of the category width, 1 to 100.
    int depth = 30;
    bool shadow = false;

    bool legend_visible = true;
    bool legend_inverted = false;

    DataLabels labels = DataLabels::kAutomatic;
    // 0 to 9; negative lets the chart type decide.
    int label_decimals = -1;

    AxisView bottom;
    AxisView left;
    AxisView right;
};

}  // namespace vorlant
