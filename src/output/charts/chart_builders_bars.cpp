// Builders of the charts whose series are bars, slices or boxes over categories or bins.

#include <algorithm>
#include <cmath>

#include "core/text/catalogue.h"
#include "output/charts/chart_builders.h"
#include "output/charts/chart_curves.h"

namespace vorlant::chart_builders {
namespace {

// Width of a single-value category bar and of a stacked crosstab bar, in category units; each
// category takes one unit on the x axis.
constexpr double kBarWidth = 0.65;
// Total width shared by the bars of one category in clustered and overlapping crosstabs; the width
// of each series is derived from it.
constexpr double kClusterWidth = 0.8;
constexpr double kBoxWidth = 0.5;
constexpr int kDefaultBins = 10;
constexpr int kCurveSamples = 160;
// Catalogue text id used as the refusal message of a pie with too many slices.
constexpr int kTooManySlicesText = 163;

// Crosstab drawing styles, picked by the page's option A capped at 4, so any larger value draws
// lines.
enum class CrosstabStyle { kClustered, kOverlap, kStacked, kPercent, kLine };

// The bins a histogram is drawn with.
struct Bins {
    // The defaults describe one bin from 0 to 1, which ChooseBins keeps, with the wanted count,
    // when no value is drawable.
    double minimum = 0;
    double maximum = 1;
    int count = 1;

    // Bins are equal in width: 10 bins over 0..50 are each 5 wide, and Centre(0) is 2.5.
    double Width() const { return (maximum - minimum) / count; }
    double Centre(int i) const { return minimum + (i + 0.5) * Width(); }
};

// The page's range and bar count when it gives them; otherwise round limits around the
// data with steps of 1, 2 or 5 times a power of ten.
Bins ChooseBins(const BuildContext& context, std::span<const double> values) {
    Bins bins;
    // A positive point count on the page record is the wanted number of bins; otherwise 10.
    int wanted =
        context.page.record.point_count() > 0 ? context.page.record.point_count() : kDefaultBins;
    bins.count = wanted;
    // A valid requested x range (minimum below maximum) is used unchanged, together with the
    // wanted count.
    if (context.x_request.minimum < context.x_request.maximum) {
        bins.minimum = context.x_request.minimum;
        bins.maximum = context.x_request.maximum;
        return bins;
    }
    double low = INFINITY;
    double high = -INFINITY;
    for (double value : values) {
        if (!Drawable(value)) continue;
        low = std::min(low, value);
        high = std::max(high, value);
    }
    // With no drawable value, low stays at +infinity and high at -infinity; a range too large for
    // a double gives an infinite difference. Both cases keep the 0..1 default.
    if (!(low <= high) || !std::isfinite(high - low)) return bins;
    // When all values are equal, one bin one unit wide is centred on them: all 7 gives 6.5..7.5,
    // which WholeNumberBars then labels at 7.
    if (low == high) return {low - 0.5, high + 0.5, 1};
    double step = NiceStep(high - low, wanted);
    // The limits are rounded outward to multiples of the step: values 3.2..47.9 with a step of 5
    // give bins from 0 to 50.
    bins.minimum = std::floor(low / step) * step;
    bins.maximum = std::ceil(high / step) * step;
    // The division is rounded to absorb floating error, so 0..50 by 5 gives exactly 10 bins; at
    // least one bin is always kept.
    bins.count = std::max(1, static_cast<int>(std::lround((bins.maximum - bins.minimum) / step)));
    return bins;
}

// Mean, variance and count of the values: the moments a normal curve needs when the
// page does not carry them.
struct Moments {
    double mean = 0;
    double variance = 0;
    double count = 0;
};

// Mean and sum of squared deviations are updated in one pass over the drawable values. For 2 and
// 4, the second step adds 1*2*2/2 = 2 to the sum and moves the mean to 3, giving a variance of
// 2/(2-1) = 2.
Moments MomentsOf(std::span<const double> values) {
    Moments moments;
    double sum_of_squares = 0;
    for (double value : values) {
        if (!Drawable(value)) continue;
        double delta = value - moments.mean;
        sum_of_squares += moments.count * delta * delta / (moments.count + 1);
        moments.mean += delta / (moments.count + 1);
        moments.count += 1;
    }
    // The variance divides by n-1; fewer than two values give 0, and NormalCurveHeight then
    // returns 0.
    moments.variance = moments.count > 1 ? sum_of_squares / (moments.count - 1) : 0;
    return moments;
}

// Row `row` of data block 2 (mean, variance, count, ...) when present, else the moments
// of the values.
Moments CurveMoments(const ChartPage& page, int row, std::span<const double> values) {
    // Data block 2 holds one row per group, with mean, variance and count in columns 1 to 3; the
    // row must exist and all three columns must be present.
    if (page.data2.rows() >= row && page.data2.columns() >= 3) {
        return {Cell2(page, row, 1), Cell2(page, row, 2), Cell2(page, row, 3)};
    }
    return MomentsOf(values);
}

// Samples the curve at 161 evenly spaced x values across the bins. A sign of -1 mirrors it below
// the axis for the lower group of a dual histogram.
ReferenceLine NormalCurve(const Moments& moments, const Bins& bins, double sign,
                          const ChartPen& pen) {
    ReferenceLine curve;
    curve.pen = pen;
    curve.widens_range = true;
    for (int i = 0; i <= kCurveSamples; ++i) {
        double x = bins.minimum + (bins.maximum - bins.minimum) * i / kCurveSamples;
        // The height is scaled by the bin width, so the curve is in counts per bin, like the bars
        // it overlays.
        double height =
            NormalCurveHeight(x, moments.mean, moments.variance, moments.count, bins.Width());
        curve.points.emplace_back(x, sign * height);
    }
    return curve;
}

// Adds one bar per bin, empty bins included, at the bin centre. Each bar is as wide as its bin, so
// neighbouring bars touch; a sign of -1 draws the counts downward.
void AddHistogramBars(BuildContext& context, ChartSeries& series, const Bins& bins,
                      std::span<const double> values, double sign) {
    std::vector<double> counts = HistogramCounts(values, bins.minimum, bins.maximum, bins.count);
    series.bar_width = bins.Width();
    for (int i = 0; i < bins.count; ++i) {
        SeriesPoint point;
        point.x = bins.Centre(i);
        point.y = sign * counts[static_cast<std::size_t>(i)];
        series.points.push_back(point);
    }
    // Bars grow from zero, so the y axis must include it.
    context.y_request.include_zero = true;
}

// Bars one unit wide between half-way marks (one bar per whole number) are labelled at
// their centres: edges such as 0.5 and 1.5 say less, and would need decimals.
bool WholeNumberBars(const Bins& bins) {
    return bins.Width() == 1 && bins.minimum - std::floor(bins.minimum) == 0.5;
}

// The tick offset applies even when the page fixes the range. The range, and a tick every bin
// width, are filled in only when the page gave no valid range.
void UseBinsOnAxis(BuildContext& context, const Bins& bins) {
    if (WholeNumberBars(bins)) context.x_request.tick_offset = 0.5;
    if (context.x_request.minimum < context.x_request.maximum) return;
    context.x_request.minimum = bins.minimum;
    context.x_request.maximum = bins.maximum;
    context.x_request.increment = bins.Width();
}

// Bars of one value per category, centred on the categories.
void AddCategoryBars(ChartSeries& series, const std::vector<double>& values,
                     const std::vector<std::string>& labels) {
    series.bar_width = kBarWidth;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (!Drawable(values[i])) continue;
        SeriesPoint point;
        // Categories sit at 1, 2, 3 and so on. A skipped missing value leaves a gap instead of
        // shifting later bars, so each bar stays under its own label.
        point.x = static_cast<double>(i + 1);
        point.y = values[i];
        point.label = labels[i];
        series.points.push_back(point);
    }
}

}  // namespace

// Reads a cell of data block 1 by 1-based row and column; positions past the block's size give
// SYSMIS, which Drawable rejects.
double Cell1(const ChartPage& page, int row, int column) {
    if (row > page.data1.rows() || column > page.data1.columns()) return SYSMIS;
    return page.data1.Get(row, column);
}

// Works as Cell1 does, for data block 2, which the builders read for moments, control values,
// curve coefficients and outliers.
double Cell2(const ChartPage& page, int row, int column) {
    if (row > page.data2.rows() || column > page.data2.columns()) return SYSMIS;
    return page.data2.Get(row, column);
}

// Colours cycle through the preference palette: with six colours, series 7 gets colour 1.
Colour BuildContext::SeriesColour(int index) const {
    return preferences.series[static_cast<std::size_t>(index) % preferences.series.size()];
}

// The new series takes the palette colour of its position in model.series. Every builder here
// finishes with a returned series before it adds the next one.
ChartSeries& BuildContext::AddSeries(std::string name, SeriesStyle style, Marker marker) {
    ChartSeries series;
    series.name = std::move(name);
    series.style = style;
    series.marker = marker;
    series.colour = SeriesColour(static_cast<int>(model.series.size()));
    model.series.push_back(std::move(series));
    return model.series.back();
}

// Category and series titles start at title 4. `first` skips earlier entries, as the crosstab does
// to pass over its column names and reach the row labels.
std::vector<std::string> BuildContext::Labels(int count, int first) const {
    std::vector<std::string> labels;
    for (int i = 0; i < count; ++i) labels.push_back(page.Title(4 + first + i));
    return labels;
}

// Returns every row of a 1-based column, with missing values kept in place so positions match
// rows; a column past the block gives an empty vector.
std::vector<double> BuildContext::Column(int column) const {
    std::vector<double> values;
    if (column > page.data1.columns()) return values;
    for (int row = 1; row <= page.data1.rows(); ++row)
        values.push_back(page.data1.Get(row, column));
    return values;
}

// Makes one slice per positive drawable value in column 1, labelled from the titles.
void BuildPie(BuildContext& context) {
    context.model.pie = true;
    std::vector<double> values = context.Column(1);
    std::vector<std::string> labels = context.Labels(static_cast<int>(values.size()));
    ChartSeries& series = context.AddSeries(context.page.Name(), SeriesStyle::kPie);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // A slice needs a positive size.
        if (!Drawable(values[i]) || values[i] <= 0) continue;
        SeriesPoint point;
        // x keeps the category index, so skipped values do not shift the labels of later slices.
        point.x = static_cast<double>(i + 1);
        point.y = values[i];
        point.label = labels[i];
        series.points.push_back(point);
    }
    // The series is still built when there are too many slices; the refusal text is set on the
    // model alongside it.
    if (series.points.size() > static_cast<std::size_t>(kMaximumPieSlices)) {
        context.model.refusal = CatalogueText(kTooManySlicesText);
    }
}

// The axis is set from the bins before the bars are added, so the axis and the bars share edges.
void BuildHistogram(BuildContext& context) {
    std::vector<double> values = context.Column(1);
    Bins bins = ChooseBins(context, values);
    UseBinsOnAxis(context, bins);
    ChartSeries& series = context.AddSeries(context.page.Title(0), SeriesStyle::kBars);
    AddHistogramBars(context, series, bins, values, 1);
    // Option B of 1 overlays a normal curve. It uses row 1 of data block 2 or, when that row is
    // absent, the moments of the plotted values.
    if (context.page.record.option_b() == 1) {
        Moments moments = CurveMoments(context.page, 1, values);
        context.model.lines.push_back(
            NormalCurve(moments, bins, 1, context.preferences.normal_pen));
    }
}

// Column 1 gives one bar per category, and the same labels name both the x axis categories and the
// points.
void BuildBars(BuildContext& context) {
    std::vector<double> values = context.Column(1);
    std::vector<std::string> labels = context.Labels(static_cast<int>(values.size()));
    context.model.x_axis.categories = labels;
    ChartSeries& series = context.AddSeries(context.page.Title(0), SeriesStyle::kBars);
    AddCategoryBars(series, values, labels);
    context.y_request.include_zero = true;
}

// Column 2, when present, is drawn as a line on the right axis at the same x positions 1, 2, 3 as
// the bars, so each point sits over its bar.
void BuildBarsWithLine(BuildContext& context) {
    BuildBars(context);
    std::vector<double> line_values = context.Column(2);
    if (line_values.empty()) return;
    ChartSeries& line =
        context.AddSeries(context.page.Title(1), SeriesStyle::kLine, Marker::kCircle);
    line.right_axis = true;
    for (std::size_t i = 0; i < line_values.size(); ++i) {
        if (Drawable(line_values[i])) {
            line.points.push_back({.x = static_cast<double>(i + 1), .y = line_values[i]});
        }
    }
    context.model.right_axis.visible = true;
    context.right_request.include_zero = true;
}

// With two or more columns, column 1 is the x of every series and each further column is a series.
// With one column, the values are drawn against row numbers, with row titles as categories.
void BuildLine(BuildContext& context) {
    const ChartPage& page = context.page;
    int rows = page.data1.rows();
    bool paired = page.data1.columns() >= 2;
    context.numeric_x = paired;
    if (!paired) context.model.x_axis.categories = context.Labels(rows);
    int series_count = paired ? page.data1.columns() - 1 : 1;
    // Markers are drawn only for up to 40 rows.
    Marker marker = rows <= 40 ? Marker::kCircle : Marker::kNone;
    double low = INFINITY;
    double high = -INFINITY;
    for (int s = 0; s < series_count; ++s) {
        // Paired series take their names from title 4 onward; a single unpaired series takes the
        // title after the row labels, 4 + rows.
        ChartSeries& series =
            context.AddSeries(page.Title(4 + (paired ? s : rows + s)), SeriesStyle::kLine, marker);
        for (int row = 1; row <= rows; ++row) {
            double x = paired ? Cell1(page, row, 1) : row;
            double y = Cell1(page, row, paired ? s + 2 : 1);
            if (!Drawable(x) || !Drawable(y)) continue;
            series.points.push_back({.x = x, .y = y});
            // The extremes cover x and y together, so the diagonal spans the data on both axes: x
            // 1..5 and y 0.8..6 give a diagonal from (0.8, 0.8) to (6, 6).
            low = std::min({low, x, y});
            high = std::max({high, x, y});
        }
    }
    // A probability plot is read against the line of perfect agreement.
    if (page.type() == ChartType::kProbabilityPlot && low < high) {
        ReferenceLine diagonal;
        diagonal.pen = ChartPen{Colour::FromRgb(150, 150, 150), 1, PenStyle::kDashed};
        diagonal.points = {{low, low}, {high, high}};
        context.model.lines.push_back(std::move(diagonal));
    }
}

// Rows are categories and columns are series; among the titles, the row labels follow the column
// names.
void BuildCrosstab(BuildContext& context) {
    const ChartPage& page = context.page;
    int rows = page.data1.rows();
    int columns = page.data1.columns();
    auto style = static_cast<CrosstabStyle>(std::min(page.record.option_a(), 4));
    // Option B of 1 turns on the three-dimensional look.
    if (page.record.option_b() == 1) context.model.three_d.on = true;
    context.model.x_axis.categories = context.Labels(rows, columns);
    std::vector<std::string> names = context.Labels(columns);
    // Positive and negative values stack separately for each row, so negatives grow downward from
    // zero.
    std::vector<double> positive_stack(static_cast<std::size_t>(rows), 0.0);
    std::vector<double> negative_stack(static_cast<std::size_t>(rows), 0.0);
    // Totals sum the absolute values over the columns of each row and are the base of the percent
    // style.
    std::vector<double> totals(static_cast<std::size_t>(rows), 0.0);
    for (int row = 1; row <= rows; ++row) {
        for (int column = 1; column <= columns; ++column) {
            double value = Cell1(page, row, column);
            if (Drawable(value)) totals[static_cast<std::size_t>(row - 1)] += std::abs(value);
        }
    }
    double largest_stack = 0;
    for (int column = 1; column <= columns; ++column) {
        bool line = style == CrosstabStyle::kLine;
        ChartSeries& series = context.AddSeries(names[static_cast<std::size_t>(column - 1)],
                                                line ? SeriesStyle::kLine : SeriesStyle::kBars,
                                                line ? Marker::kCircle : Marker::kNone);
        double offset = 0;
        switch (style) {
            case CrosstabStyle::kClustered:
                // Clustered bars split the cluster width evenly: with 3 columns each bar is 0.8/3
                // wide, at offsets of about -0.267, 0 and 0.267.
                series.bar_width = kClusterWidth / columns;
                offset = -kClusterWidth / 2 + (column - 0.5) * series.bar_width;
                break;
            case CrosstabStyle::kOverlap:
                // Each bar covers half of the next one.
                series.bar_width = 2 * kClusterWidth / (columns + 1);
                // With 2 columns, the bars are 0.533 wide at offsets -0.133 and 0.133, so they
                // span -0.4..0.133 and -0.133..0.4 and overlap by half a bar.
                offset = -kClusterWidth / 2 + column * kClusterWidth / (columns + 1);
                break;
            case CrosstabStyle::kStacked:
            case CrosstabStyle::kPercent: series.bar_width = kBarWidth; break;
            case CrosstabStyle::kLine: break;
        }
        series.x_offset = offset;
        for (int row = 1; row <= rows; ++row) {
            double value = Cell1(page, row, column);
            if (!Drawable(value)) continue;
            auto r = static_cast<std::size_t>(row - 1);
            SeriesPoint point{.x = static_cast<double>(row), .y = value};
            if (style == CrosstabStyle::kPercent) {
                // A row of 30 and 10 gives 75 and 25 percent; a row whose absolute total is zero
                // gives 0.
                point.y = totals[r] > 0 ? 100 * value / totals[r] : 0;
            }
            if (style == CrosstabStyle::kStacked || style == CrosstabStyle::kPercent) {
                // The stack is picked by the sign after the percent step. The base is the top of
                // the stack before the point is added, so with 75 then 25 the second bar runs from
                // 75 to 100.
                std::vector<double>& stack = point.y >= 0 ? positive_stack : negative_stack;
                point.base = stack[r];
                point.y += stack[r];
                stack[r] = point.y;
                largest_stack = std::max(largest_stack, std::abs(point.y));
            }
            series.points.push_back(point);
        }
    }
    context.y_request.include_zero = true;
    if (style == CrosstabStyle::kPercent) {
        // Percent stacks always run from 0 to 100 in steps of 10, whatever the page asked.
        context.y_request = {.minimum = 0, .maximum = 100, .increment = 10, .decimals = 0};
    } else if (style == CrosstabStyle::kStacked &&
               context.y_request.minimum < context.y_request.maximum &&
               context.y_request.maximum < largest_stack) {
        // A range chosen for single counts would cut the stacks off.
        context.y_request = {.include_zero = true};
    }
}

// Both groups share bins computed from all their values; the first is drawn upward and the second
// mirrored below zero.
void BuildDualHistogram(BuildContext& context) {
    std::vector<double> first = context.Column(1);
    std::vector<double> second = context.Column(2);
    std::vector<double> both = first;
    both.insert(both.end(), second.begin(), second.end());
    Bins bins = ChooseBins(context, both);
    UseBinsOnAxis(context, bins);
    std::vector<std::string> names = context.Labels(2);
    ChartSeries& upper = context.AddSeries(names[0], SeriesStyle::kBars);
    AddHistogramBars(context, upper, bins, first, 1);
    ChartSeries& lower = context.AddSeries(names[1], SeriesStyle::kBars);
    AddHistogramBars(context, lower, bins, second, -1);
    context.model.y_axis.absolute_labels = true;
    // The largest magnitude over the bars, and over the curves below, sets the symmetric range.
    double largest = 0;
    for (const ChartSeries& series : context.model.series) {
        for (const SeriesPoint& point : series.points)
            largest = std::max(largest, std::abs(point.y));
    }
    if (context.page.record.option_b() == 1) {
        const ChartPen& pen = context.preferences.normal_pen;
        // Rows 1 and 2 of data block 2 give the moments of the first and second group.
        std::span<const double> groups[] = {first, second};
        for (int group = 0; group < 2; ++group) {
            ReferenceLine curve = NormalCurve(CurveMoments(context.page, group + 1, groups[group]),
                                              bins, group == 0 ? 1 : -1, pen);
            for (const auto& [x, y] : curve.points) largest = std::max(largest, std::abs(y));
            context.model.lines.push_back(std::move(curve));
        }
    }
    // Both sides on the same scale, so the two groups compare at a glance.
    if (!(context.y_request.minimum < context.y_request.maximum)) {
        // A largest count of 23 with a step of 10 gives a limit of 30 and a range of -30..30. The
        // step is based on at least 1, so a chart with no counts still gets a step.
        double step = NiceStep(2 * std::max(largest, 1.0), 8);
        double limit = std::ceil(largest / step) * step;
        // The limit is raised by one step when rounding left it below the largest value, or when
        // it is zero, so an all-zero chart still gets a nonzero range.
        if (limit < largest || limit == 0) limit += step;
        context.y_request = {.minimum = -limit, .maximum = limit, .increment = step};
    }
}

// Column 1 is each group's mean and column 2 its error; rows without a mean are skipped.
void BuildMeans(BuildContext& context) {
    const ChartPage& page = context.page;
    int groups = page.data1.rows();
    std::vector<std::string> labels = context.Labels(groups);
    context.model.x_axis.categories = labels;
    bool bars = page.type() == ChartType::kMeansBars;
    bool upper_only = page.record.option_a() == 1;
    bool linked = page.record.option_b() == 1;
    // The means-bars type gets bars; other types get points, joined by a line when option B is 1.
    SeriesStyle style = bars     ? SeriesStyle::kBars
                        : linked ? SeriesStyle::kLine
                                 : SeriesStyle::kPoints;
    ChartSeries& series =
        context.AddSeries(page.Title(0), style, bars ? Marker::kNone : Marker::kCircle);
    series.bar_width = kBarWidth;
    for (int row = 1; row <= groups; ++row) {
        double mean = Cell1(page, row, 1);
        double error = Cell1(page, row, 2);
        if (!Drawable(mean)) continue;
        SeriesPoint point{.x = static_cast<double>(row), .y = mean};
        point.label = labels[static_cast<std::size_t>(row - 1)];
        // Error bars appear only for a positive error: mean 5 and error 2 give 3..7, or 5..7 when
        // option A of 1 asks for the upper half only.
        if (Drawable(error) && error > 0) {
            point.low = upper_only ? mean : mean - error;
            point.high = mean + error;
        }
        series.points.push_back(point);
    }
    if (bars) context.y_request.include_zero = true;
}

// Each row of data block 1 is one box; data block 2 adds individual outlying values as unjoined
// points.
void BuildBoxPlot(BuildContext& context) {
    const ChartPage& page = context.page;
    int groups = page.data1.rows();
    std::vector<std::string> labels = context.Labels(groups);
    context.model.x_axis.categories = labels;
    ChartSeries& boxes = context.AddSeries(page.Title(0), SeriesStyle::kBoxes);
    boxes.bar_width = kBoxWidth;
    boxes.in_legend = false;
    // The box colour is saved so the outlier markers match the boxes.
    Colour colour = boxes.colour;
    for (int row = 1; row <= groups; ++row) {
        double box_middle = Cell1(page, row, 1);
        double box_half = Cell1(page, row, 2);
        double median = Cell1(page, row, 3);
        double whisker_middle = Cell1(page, row, 4);
        double whisker_half = Cell1(page, row, 5);
        if (!Drawable(box_middle) || !Drawable(box_half) || !Drawable(median)) continue;
        SeriesPoint point{.x = static_cast<double>(row), .y = median};
        // Box edges come from a centre and a half-height: middle 10 and half 3 give a box from 7
        // to 13, and the median from column 3 is the point's y.
        point.box_low = box_middle - box_half;
        point.box_high = box_middle + box_half;
        // Whiskers are optional; without drawable columns 4 and 5, the box has none.
        if (Drawable(whisker_middle) && Drawable(whisker_half)) {
            point.low = whisker_middle - whisker_half;
            point.high = whisker_middle + whisker_half;
        }
        point.label = labels[static_cast<std::size_t>(row - 1)];
        boxes.points.push_back(point);
    }
    // The outlier series are pushed straight onto the model rather than through AddSeries, so they
    // keep the box colour instead of taking a palette colour. Both are added even when empty.
    ChartSeries outliers;
    outliers.style = SeriesStyle::kPoints;
    outliers.marker = Marker::kCircle;
    outliers.colour = colour;
    outliers.in_legend = false;
    ChartSeries extremes = outliers;
    extremes.marker = Marker::kFilledTriangle;
    for (int row = 1; row <= page.data2.rows(); ++row) {
        double group = Cell2(page, row, 1);
        double value = Cell2(page, row, 2);
        if (!Drawable(group) || !Drawable(value)) continue;
        // Column 1 is the group position on the x axis. A column 3 of 2 or more marks an extreme,
        // drawn as a filled triangle; other rows are drawn as circles.
        ChartSeries& target = Cell2(page, row, 3) >= 2 ? extremes : outliers;
        target.points.push_back({.x = group, .y = value});
    }
    context.model.series.push_back(std::move(outliers));
    context.model.series.push_back(std::move(extremes));
}

}  // namespace vorlant::chart_builders
