/*
 * Turns a decoded chart page into a ChartModel of series, lines and resolved axes. BuildChartModel
 * first copies the settings common to every type (titles, legend, 3-D view, colours), then builds
 * axis requests from the record's stored ranges and calls the type's builder from kChartTypes,
 * which fills the model through a shared BuildContext. ResolveAxes must come after the builder,
 * because it measures the series and categories the builder produced and may replace the x request
 * for category axes. Legend visibility, data labels and label decimals are settled last, since
 * they depend on whether the builder made a pie, how many series it made and whether it set a
 * refusal.
 */
#include "output/charts/chart_model.h"

#include <algorithm>
#include <limits>

#include "output/charts/chart_builders.h"
#include "output/charts/chart_curves.h"

namespace vorlant {
namespace {

using chart_builders::BuildContext;

// Every chart type the painter knows: how its series are built and whether its
// category axis stands upright.
struct ChartTypeEntry {
    ChartType type;
    // Fills the model's series, lines and categories for this type through the context.
    void (*build)(BuildContext&);
    // When true, ResolveAxes takes the category axis settings from the left view axis and the
    // value axis settings from the bottom one.
    bool horizontal;
};

// Several types share a builder (probability plots use the line builder, both means types one
// builder); a type missing here is handled by BuildChartModel hiding both axes.
constexpr ChartTypeEntry kChartTypes[] = {
    {ChartType::kPie, chart_builders::BuildPie, false},
    {ChartType::kHistogram, chart_builders::BuildHistogram, false},
    {ChartType::kBars, chart_builders::BuildBars, false},
    {ChartType::kBarsWithLine, chart_builders::BuildBarsWithLine, false},
    {ChartType::kLine, chart_builders::BuildLine, false},
    {ChartType::kProbabilityPlot, chart_builders::BuildLine, false},
    {ChartType::kCrosstabBars, chart_builders::BuildCrosstab, false},
    {ChartType::kDualHistogram, chart_builders::BuildDualHistogram, false},
    {ChartType::kMeansBars, chart_builders::BuildMeans, false},
    {ChartType::kMeansPoints, chart_builders::BuildMeans, false},
    {ChartType::kGroupBars, chart_builders::BuildBars, false},
    {ChartType::kScatter, chart_builders::BuildScatter, false},
    {ChartType::kRoc, chart_builders::BuildRoc, false},
    {ChartType::kErrorRate, chart_builders::BuildErrorRate, false},
    {ChartType::kBoxPlot, chart_builders::BuildBoxPlot, false},
    {ChartType::kTimeSeries, chart_builders::BuildTimeSeries, false},
    {ChartType::kSingleCase, chart_builders::BuildSingleCase, false},
    {ChartType::kExchangeSeries, chart_builders::BuildExchangeSeries, false},
    {ChartType::kDualHistogramHorizontal, chart_builders::BuildDualHistogram, true},
    {ChartType::kHorizontalBars, chart_builders::BuildBars, true},
};

// Linear search returning the first match, or nullptr for a type not in the table.
const ChartTypeEntry* FindType(ChartType type) {
    for (const ChartTypeEntry& entry : kChartTypes) {
        if (entry.type == type) return &entry;
    }
    return nullptr;
}

// Splits at '\n', drops a '\r' just before it and removes trailing empty lines; "Sales\r\nby
// region\n" gives {"Sales", "by region"}, and an empty text gives no lines.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Using <= gives the text after the last break its own line, even when empty; the trailing
    // empties are removed below.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::size_t stop = end > start && text[end - 1] == '\r' ? end - 1 : end;
        lines.emplace_back(text, start, stop - start);
        start = end + 1;
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

// The smallest and largest value shown against one axis.
struct Extent {
    // Starting at +inf and -inf lets the first Add set both ends; an extent with no drawable value
    // stays inverted, minimum above maximum.
    double minimum = std::numeric_limits<double>::infinity();
    double maximum = -std::numeric_limits<double>::infinity();

    void Add(double value) {
        // Drawable skips SYSMIS, so the default low and high of points without error bars do not
        // stretch the axis.
        if (!Drawable(value)) return;
        minimum = std::min(minimum, value);
        maximum = std::max(maximum, value);
    }
};

struct Extents {
    Extent x;
    Extent y;
    Extent right;
};

Extents MeasureData(const ChartModel& model) {
    Extents extents;
    for (const ChartSeries& series : model.series) {
        Extent& values = series.right_axis ? extents.right : extents.y;
        bool has_width = series.style == SeriesStyle::kBars || series.style == SeriesStyle::kBoxes;
        for (const SeriesPoint& point : series.points) {
            // Bars and boxes widen the x extent by half their width on each side; category 3 with
            // width 0.8 and offset -0.2 spans 2.4 to 3.2.
            double half = has_width ? series.bar_width / 2 : 0;
            extents.x.Add(point.x + series.x_offset - half);
            extents.x.Add(point.x + series.x_offset + half);
            values.Add(point.y);
            values.Add(point.low);
            values.Add(point.high);
            // The base counts only for bars, so the default base of 0 on line points does not pull
            // zero into the range.
            if (series.style == SeriesStyle::kBars) values.Add(point.base);
            if (series.style == SeriesStyle::kBoxes) {
                values.Add(point.box_low);
                values.Add(point.box_high);
            }
        }
    }
    for (const ReferenceLine& line : model.lines) {
        if (!line.widens_range) continue;
        if (line.kind == LineKind::kHorizontal) extents.y.Add(line.value);
        // Lines marked widens_range add to the left value extent only: a horizontal line's value
        // and the y of each of its points; a vertical line's value is not measured.
        for (const auto& [x, y] : line.points) extents.y.Add(y);
    }
    return extents;
}

AxisRequest RequestFromRecord(double minimum, double maximum, double increment, int decimals) {
    AxisRequest request;
    request.minimum = minimum;
    request.maximum = maximum;
    request.increment = increment;
    // Stored decimals describe a fixed range; automatic ranges label as their step needs.
    request.decimals = minimum < maximum ? decimals : -1;
    return request;
}

GridStyle ResolveGrid(GridStyle chosen, bool wanted_by_default) {
    if (chosen != GridStyle::kAutomatic) return chosen;
    // Automatic resolves to a solid grid where the axis wants one by default, otherwise none.
    return wanted_by_default ? GridStyle::kSolid : GridStyle::kNone;
}

int CountLegendEntries(const ChartModel& model) {
    // A pie counts the slices of its first series; other charts count the series marked in_legend.
    if (model.pie)
        return model.series.empty() ? 0 : static_cast<int>(model.series[0].points.size());
    int entries = 0;
    for (const ChartSeries& series : model.series) entries += series.in_legend ? 1 : 0;
    return entries;
}

void SetUpCommon(const ChartPage& page, const ChartPreferences& preferences, ChartModel& model) {
    const ChartPageRecord& record = page.record;
    const ChartView& view = page.view;
    model.type = record.type();
    model.title_lines = SplitLines(page.Title(2));
    model.y_axis.title = page.Title(0);
    model.right_axis.title = page.Title(1);
    model.x_axis.title = page.Title(3);
    model.right_axis.visible = false;
    model.legend.location = record.legend_location();
    // The offset is a percentage of the height, so it is clamped to 0..100; the 3-D depth is
    // clamped to 1..100.
    model.legend.offset = std::clamp(record.legend_offset(), 0, 100);
    model.legend.inverted = view.legend_inverted;
    model.three_d.on = view.three_d;
    model.three_d.orthogonal = (record.option_bits() & kOptionBitOrthogonal) != 0;
    model.three_d.rotation = view.rotation;
    model.three_d.elevation = view.elevation;
    model.three_d.depth = std::clamp(view.depth, 1, 100);
    model.three_d.shadow = view.shadow;
    // A marker size of zero or less keeps the model's default radius of 4; larger sizes are capped
    // at 30 pixels.
    if (record.marker_size() > 0) model.marker_radius = std::min(record.marker_size(), 30);
    model.background = preferences.background;
    model.frame = preferences.frame;
    model.legend_colour = preferences.legend;
    model.palette = preferences.series;
}

void ResolveAxes(BuildContext& context, const ChartView& view) {
    ChartModel& model = context.model;
    // Horizontal charts swap the view axes: their category axis is on the left, their value axis
    // at the bottom.
    const AxisView& x_view = model.horizontal ? view.left : view.bottom;
    const AxisView& y_view = model.horizontal ? view.bottom : view.left;
    Extents extents = MeasureData(model);
    int categories = static_cast<int>(model.x_axis.categories.size());
    bool x_fixed = context.x_request.minimum < context.x_request.maximum;
    // A category axis without a stored range (minimum not below maximum) gets one slot per
    // category; 4 categories span 0.5 to 4.5 with step 1, centring each on its whole number.
    if (categories > 0 && !x_fixed) {
        context.x_request.minimum = 0.5;
        context.x_request.maximum = categories + 0.5;
        context.x_request.increment = 1;
    }
    // Logarithmic scaling is applied to the x axis only when it has no categories.
    context.x_request.logarithmic = x_view.logarithmic && categories == 0;
    context.y_request.logarithmic = y_view.logarithmic;
    context.right_request.logarithmic = view.right.logarithmic;
    model.x_axis.scale = MakeAxisScale(context.x_request, extents.x.minimum, extents.x.maximum);
    model.y_axis.scale = MakeAxisScale(context.y_request, extents.y.minimum, extents.y.maximum);
    model.right_axis.scale =
        MakeAxisScale(context.right_request, extents.right.minimum, extents.right.maximum);
    // The x grid defaults on only for a numeric x axis, as the builder reports; the left value
    // grid defaults on and the right one off.
    model.x_axis.grid = ResolveGrid(x_view.grid, context.numeric_x);
    model.y_axis.grid = ResolveGrid(y_view.grid, true);
    model.right_axis.grid = ResolveGrid(view.right.grid, false);
}

}  // namespace

ChartModel BuildChartModel(const ChartPage& page, const ChartPreferences& preferences) {
    ChartModel model;
    SetUpCommon(page, preferences, model);
    const ChartPageRecord& record = page.record;
    // The three requests start empty and are filled from the record before the builder runs, so
    // the builder sees them.
    BuildContext context{page, preferences, model, {}, {}, {}, false};
    context.x_request =
        RequestFromRecord(record.horizontal_minimum(), record.horizontal_maximum(),
                          record.horizontal_increment(), record.HorizontalDecimals());
    context.y_request = RequestFromRecord(record.vertical_minimum(), record.vertical_maximum(),
                                          record.vertical_increment(), record.VerticalDecimals());
    // The right axis always starts automatic: 0 to 0 is no stored range and -1 asks for automatic
    // decimals.
    context.right_request = RequestFromRecord(0, 0, 0, -1);
    if (const ChartTypeEntry* entry = FindType(record.type())) {
        model.horizontal = entry->horizontal;
        entry->build(context);
    } else {
        // For an unknown type no series are built and both axes are hidden; ResolveAxes still runs
        // on the empty extents.
        model.x_axis.visible = false;
        model.y_axis.visible = false;
    }
    ResolveAxes(context, page.view);

    const ChartView& view = page.view;
    // The legend needs the view's consent, no refusal, and either a pie or more than one legend
    // entry, so a single-series bar chart shows none.
    model.legend.visible = view.legend_visible && model.refusal.empty() &&
                           (model.pie || CountLegendEntries(model) > 1);
    DataLabels labels = view.labels;
    // Automatic labels become percentages on a pie and nothing on other charts.
    if (labels == DataLabels::kAutomatic)
        labels = model.pie ? DataLabels::kPercent : DataLabels::kNone;
    model.labels = labels;
    if (view.label_decimals >= 0) {
        // Explicit decimals are capped at 9; without them a pie takes option_a clamped to 0..3 and
        // other charts stay at -1.
        model.label_decimals = std::min(view.label_decimals, 9);
    } else {
        model.label_decimals = model.pie ? std::clamp(record.option_a(), 0, 3) : -1;
    }
    return model;
}

}  // namespace vorlant
