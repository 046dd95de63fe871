// Builders of the charts whose series are lines or points over a numeric axis: scatter
// plots, ROC and error-rate curves, time series, single-case designs and the series of
// external modules.

#include <algorithm>
#include <cmath>

#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "core/text/listing_text.h"
#include "output/charts/chart_builders.h"
#include "output/charts/chart_curves.h"

namespace vorlant::chart_builders {
namespace {

// Catalogue text ids for the control line labels and for the words of the error-rate series names.
constexpr int kUpperControlText = 713;
constexpr int kLowerControlText = 714;
constexpr int kFalseText = 709;
constexpr int kPositiveText = 710;
constexpr int kNegativeText = 711;

constexpr int kCurveSamples = 200;
// Series with more points than this are drawn without markers.
constexpr int kMarkedPointsLimit = 40;

constexpr ChartPen kReferencePen{Colour::FromRgb(150, 150, 150), 1, PenStyle::kSolid};
constexpr ChartPen kSeparatorPen{Colour::FromRgb(90, 90, 90), 1, PenStyle::kDashed};
// Trend lines of single-case phases are blue and two pixels wide.
constexpr ChartPen kPhaseTrendPen{Colour::FromRgb(0, 0, 255), 2, PenStyle::kSolid};
// Colour of the centre line drawn with the sigma zones.
constexpr Colour kSilver = Colour::FromRgb(192, 192, 192);

Marker MarkerFor(int points) {
    return points <= kMarkedPointsLimit ? Marker::kCircle : Marker::kNone;
}

// Column `y_column` against column `x_column` of data block 1, rows with both present.
void AddColumnPoints(const ChartPage& page, int x_column, int y_column, ChartSeries& series) {
    for (int row = 1; row <= page.data1.rows(); ++row) {
        double x = Cell1(page, row, x_column);
        double y = Cell1(page, row, y_column);
        // Rows missing either coordinate are dropped, so the series may have fewer points than
        // there are rows.
        if (Drawable(x) && Drawable(y)) series.points.push_back({.x = x, .y = y});
    }
}

// The case number axis of series over cases 1..n.
void UseCaseAxis(BuildContext& context, int cases) {
    // A valid requested range wins. Otherwise cases sit between 0 and cases + 1, with a tick every
    // case up to 10 cases and every cases/10 beyond that (integer division, so 57 cases gives 5).
    if (context.x_request.minimum < context.x_request.maximum) return;
    context.x_request.minimum = 0;
    context.x_request.maximum = cases + 1;
    context.x_request.increment = cases <= 10 ? 1 : cases / 10;
}

ReferenceLine HorizontalLine(double value, const ChartPen& pen, std::string label) {
    ReferenceLine line;
    line.kind = LineKind::kHorizontal;
    line.value = value;
    line.pen = pen;
    line.label = std::move(label);
    line.widens_range = true;
    return line;
}

// Control bars and sigma zones from data block 2 (mean, half-width, confidence, sd), as
// option A asks: the bit 1 for the bars, 2 or more for the zones.
void AddControlLines(BuildContext& context) {
    // Only rows 1, 2 and 4 of column 1 are read; without a mean, nothing is drawn.
    const ChartPage& page = context.page;
    int option = page.record.option_a();
    double mean = Cell2(page, 1, 1);
    double half_width = Cell2(page, 2, 1);
    double sd = Cell2(page, 4, 1);
    if (!Drawable(mean)) return;
    // Bands are pushed widest first (3, 2, then 1 sd), growing lighter toward the centre: mean 50
    // and sd 4 give 38..62, 42..58 and 46..54.
    if (option >= kSigmaZonesValue && Drawable(sd) && sd > 0) {
        const std::pair<int, std::uint8_t> zones[] = {{3, 225}, {2, 239}, {1, 254}};
        for (const auto& [width, grey] : zones) {
            context.model.bands.push_back(
                {mean - width * sd, mean + width * sd, Colour::FromRgb(grey, grey, grey)});
        }
        ReferenceLine centre = HorizontalLine(mean, {kSilver, 1, PenStyle::kSolid}, "");
        // The centre line does not widen the axis range, unlike the control bars.
        centre.widens_range = false;
        context.model.lines.push_back(centre);
    }
    // This test is separate from the zone test above, so one option value can ask for both.
    if ((option & kControlBarsBit) != 0) {
        const ChartPen& pen = context.preferences.control_bar_pen;
        context.model.lines.push_back(
            HorizontalLine(mean, pen, Trim(CatalogueText(catalogue::kChartMean))));
        // Without a half-width, only the mean line is drawn.
        if (Drawable(half_width)) {
            context.model.lines.push_back(
                HorizontalLine(mean + half_width, pen, Trim(CatalogueText(kUpperControlText))));
            context.model.lines.push_back(
                HorizontalLine(mean - half_width, pen, Trim(CatalogueText(kLowerControlText))));
        }
    }
}

// Runs of equal codes in column 1: the phases of a single-case design.
struct Phase {
    int first_row = 0;
    int last_row = 0;
    double code = 0;
};

// A code that comes back later starts a new phase: codes 1, 1, 2, 2, 1 give phases of rows 1..2,
// 3..4 and 5..5.
std::vector<Phase> FindPhases(const ChartPage& page) {
    std::vector<Phase> phases;
    for (int row = 1; row <= page.data1.rows(); ++row) {
        double code = Cell1(page, row, 1);
        if (phases.empty() || phases.back().code != code) {
            phases.push_back({row, row, code});
        } else {
            phases.back().last_row = row;
        }
    }
    return phases;
}

std::string CodeText(double code) {
    // Whole numbers print without decimals, so 2.0 reads "2"; other values go through
    // FormatNumber.
    if (code == std::floor(code) && std::abs(code) < 1e15) {
        return std::to_string(static_cast<long long>(code));
    }
    return Trim(FormatNumber(code, 14, 4));
}

}  // namespace

void BuildScatter(BuildContext& context) {
    const ChartPage& page = context.page;
    context.numeric_x = true;
    // Option A of 1 joins the points in data order.
    bool linked = page.record.option_a() == 1;
    ChartSeries& series = context.AddSeries(
        page.Title(0), linked ? SeriesStyle::kLine : SeriesStyle::kPoints, Marker::kCircle);
    AddColumnPoints(page, 1, 2, series);
    // A fitted curve is drawn only when option B is 1, data block 2 has at least
    // catalogue::kDiskWriteProtected columns and some point was plotted, since the curve spans the
    // plotted x range.
    if (page.record.option_b() != 1 || page.data2.columns() < catalogue::kDiskWriteProtected ||
        series.points.empty()) {
        return;
    }
    std::vector<double> coefficients;
    // Row 1 of data block 2 holds the coefficients in the columns before
    // catalogue::kDiskWriteProtected, and the curve type in that column.
    for (int column = 1; column < catalogue::kDiskWriteProtected; ++column) {
        coefficients.push_back(Cell2(page, 1, column));
    }
    int curve_type = static_cast<int>(Cell2(page, 1, catalogue::kDiskWriteProtected));
    auto [low, high] =
        std::minmax_element(series.points.begin(), series.points.end(),
                            [](const SeriesPoint& a, const SeriesPoint& b) { return a.x < b.x; });
    double from = low->x;
    double to = high->x;
    ReferenceLine curve;
    curve.pen = context.preferences.trend_pen;
    for (int i = 0; i <= kCurveSamples; ++i) {
        double x = from + (to - from) * i / kCurveSamples;
        std::optional<double> y = FittedCurveValue(coefficients, curve_type, x);
        // Undefined or non-finite values, such as a logarithmic curve at x ≤ 0, become SYSMIS
        // points.
        curve.points.emplace_back(x, y && std::isfinite(*y) ? *y : SYSMIS);
    }
    context.model.lines.push_back(std::move(curve));
}

// Column 1 is plotted against column 2, with a diagonal from (0, 0) to (1, 1) as the reference
// line.
void BuildRoc(BuildContext& context) {
    context.numeric_x = true;
    ChartSeries& series = context.AddSeries(context.page.Title(0), SeriesStyle::kLine,
                                            MarkerFor(context.page.data1.rows()));
    AddColumnPoints(context.page, 1, 2, series);
    ReferenceLine diagonal;
    diagonal.pen = kReferencePen;
    diagonal.points = {{0, 0}, {1, 1}};
    context.model.lines.push_back(std::move(diagonal));
}

// Column 1 is the x of both series: column 2 gives the first line and column 3 the second. Their
// names join the kFalseText word with kNegativeText and kPositiveText.
void BuildErrorRate(BuildContext& context) {
    context.numeric_x = true;
    std::string false_word = CatalogueText(kFalseText) + " ";
    Marker marker = MarkerFor(context.page.data1.rows());
    ChartSeries& negatives =
        context.AddSeries(false_word + CatalogueText(kNegativeText), SeriesStyle::kLine, marker);
    AddColumnPoints(context.page, 1, 2, negatives);
    ChartSeries& positives =
        context.AddSeries(false_word + CatalogueText(kPositiveText), SeriesStyle::kLine, marker);
    AddColumnPoints(context.page, 1, 3, positives);
}

void BuildTimeSeries(BuildContext& context) {
    const ChartPage& page = context.page;
    int cases = page.data1.rows();
    UseCaseAxis(context, cases);
    AddControlLines(context);
    ChartSeries& series = context.AddSeries(page.Title(0), SeriesStyle::kLine, MarkerFor(cases));
    // Every row becomes a point, missing values included, so x always equals the case number.
    for (int row = 1; row <= cases; ++row) {
        series.points.push_back({.x = static_cast<double>(row), .y = Cell1(page, row, 1)});
    }
    // Column 2 holds a smoothed copy, drawn in the smoothing pen when option B is nonzero; its
    // width is at least 1.
    if (page.data1.columns() >= 2 && page.record.option_b() != 0) {
        const ChartPen& pen = context.preferences.smooth_pen;
        ChartSeries& smooth =
            context.AddSeries(Trim(CatalogueText(catalogue::kSmoothedLine)), SeriesStyle::kLine);
        smooth.colour = pen.colour;
        smooth.line_width = std::max(pen.DrawnWidth(), 1);
        smooth.line_style = pen.style;
        for (int row = 1; row <= cases; ++row) {
            smooth.points.push_back({.x = static_cast<double>(row), .y = Cell1(page, row, 2)});
        }
    }
}

void BuildSingleCase(BuildContext& context) {
    const ChartPage& page = context.page;
    int cases = page.data1.rows();
    UseCaseAxis(context, cases);
    AddControlLines(context);
    // Each phase becomes a series over its own rows; phases with the same code share one colour
    // and one legend entry.
    std::vector<Phase> phases = FindPhases(page);
    std::vector<double> codes;
    // Option B picks the phase trend, capped at 3.
    auto trend = static_cast<TrendKind>(std::min(page.record.option_b(), 3));
    // A smoothed line needs byte 81 set to 1 and column 3 present.
    bool smoothed = page.record.byte81() == 1 && page.data1.columns() >= 3;
    for (const Phase& phase : phases) {
        auto known = std::find(codes.begin(), codes.end(), phase.code);
        bool first_of_code = known == codes.end();
        // For a new code, `known` is the end, so the index equals the current count, which is the
        // slot the code takes when pushed: codes 1, 2, 1 give colour indices 0, 1, 0.
        int colour_index = static_cast<int>(known - codes.begin());
        if (first_of_code) codes.push_back(phase.code);
        ChartSeries& series = context.AddSeries(page.Title(3) + " = " + CodeText(phase.code),
                                                SeriesStyle::kLine, MarkerFor(cases));
        series.colour = context.SeriesColour(colour_index);
        series.in_legend = first_of_code;
        std::vector<double> values;
        ReferenceLine smooth_line;
        smooth_line.pen = context.preferences.smooth_pen;
        for (int row = phase.first_row; row <= phase.last_row; ++row) {
            double y = Cell1(page, row, 2);
            series.points.push_back({.x = static_cast<double>(row), .y = y});
            if (Drawable(y)) values.push_back(y);
            // The smoothed line keeps every row of the phase, missing or not.
            smooth_line.points.emplace_back(row, Cell1(page, row, 3));
        }
        if (smoothed) context.model.lines.push_back(std::move(smooth_line));
        // The trend is fitted to the phase's drawable values only, starting at its first row.
        if (std::optional<TrendSegment> segment = PhaseTrend(values, phase.first_row, trend)) {
            ReferenceLine line;
            line.pen = kPhaseTrendPen;
            line.points = {{segment->x1, segment->y1}, {segment->x2, segment->y2}};
            context.model.lines.push_back(std::move(line));
        }
        // With byte 80 set to 1, a dashed line at first_row - 0.5 separates each phase from the
        // one before it.
        if (page.record.byte80() == 1 && phase.first_row > 1) {
            ReferenceLine separator;
            separator.kind = LineKind::kVertical;
            separator.value = phase.first_row - 0.5;
            separator.pen = kSeparatorPen;
            context.model.lines.push_back(std::move(separator));
        }
    }
}

void BuildExchangeSeries(BuildContext& context) {
    const ChartPage& page = context.page;
    const ChartPageRecord& record = page.record;
    // A lag longer than the series has nothing to difference.
    double setting = record.float_setting();
    // A positive float setting, rounded and capped at the row count, is the lag: 12.4 with 100
    // rows gives 12. Otherwise byte 81 gives the lag.
    int lag = setting > 0
                  ? static_cast<int>(std::lround(std::min<double>(setting, page.data1.rows())))
                  : record.byte81();
    // Series are differenced only when option B is 1 and the lag is at least one.
    bool adjusted = record.option_b() == 1 && lag >= 1;
    // At most catalogue::kFileNotOpen columns are drawn.
    int count = std::min(page.data1.columns(), catalogue::kFileNotOpen);
    std::vector<std::string> names = context.Labels(count);
    for (int column = 1; column <= count; ++column) {
        std::vector<double> values = context.Column(column);
        // A seasonal difference belongs to the later of its two periods.
        int first_period = 1;
        if (adjusted) {
            values = SeasonalDifferences(values, lag);
            // With 48 values and a lag of 12, the 36 differences are drawn at cases 13..48.
            first_period += lag;
        }
        ChartSeries& series =
            context.AddSeries(names[static_cast<std::size_t>(column - 1)], SeriesStyle::kLine,
                              MarkerFor(static_cast<int>(values.size())));
        for (std::size_t i = 0; i < values.size(); ++i) {
            series.points.push_back(
                {.x = static_cast<double>(first_period) + static_cast<double>(i), .y = values[i]});
        }
    }
    // The axis covers all rows, even when differencing shortens the series.
    UseCaseAxis(context, page.data1.rows());
}

}  // namespace vorlant::chart_builders
