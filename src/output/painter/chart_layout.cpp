// Where each part of a chart goes: titles, legend, axis labels and the plot area, all
// measured with the fonts they are written in.

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "output/painter/chart_drawing.h"

namespace vorlant::painter {
namespace {

constexpr double kOuterMargin = 14;
// kTickLength plus kLabelGap is the room between a plot edge and its labels; PlaceAxes adds both
// to the left, right and bottom space.
constexpr double kTickLength = 5;
constexpr double kLabelGap = 4;
constexpr double kTitleGap = 8;
constexpr double kLegendGap = 14;
constexpr double kLabelSpacing = 8;
// Longest category label before it is elided, and the share of the width a side
// legend or a column of category labels may take.
constexpr double kLongestCategoryLabel = 160;
// Elide width for bottom labels once they are turned 45 degrees; it replaces the whole axis length
// used for straight labels.
constexpr double kLongestTurnedLabel = 120;
constexpr double kSideShare = 0.28;
constexpr double kLegendShare = 0.3;
// At a depth of 100 per cent the back plane is pushed 0.4 of the plot's shorter side away.
constexpr double kDepthShare = 0.4;
// The sine and cosine of 45 degrees, used to project turned labels and the depth of an orthogonal
// 3-D view.
constexpr double kSquareRootHalf = 0.70710678118654752;

double LineHeight(const QFont& font) {
    return QFontMetricsF(font).height();
}

double TextWidth(const QFont& font, const QString& text) {
    return QFontMetricsF(font).horizontalAdvance(text);
}

QString Elided(const QFont& font, const QString& text, double width) {
    return QFontMetricsF(font).elidedText(text, Qt::ElideRight, width);
}

// The texts written along an axis: its categories, or its tick labels.
std::vector<QString> AxisTexts(const AxisModel& axis, const QFont& font, double elide_width) {
    // Category texts are elided to `elide_width` and tick labels are kept whole; a hidden axis
    // gives no texts, so any width measured from them is then 0.
    std::vector<QString> texts;
    if (!axis.visible) return texts;
    if (!axis.categories.empty()) {
        for (const std::string& category : axis.categories) {
            texts.push_back(Elided(font, ToQString(category), elide_width));
        }
    } else {
        for (double tick : axis.scale.ticks) texts.push_back(TickLabel(axis, tick));
    }
    return texts;
}

double WidestText(const QFont& font, const std::vector<QString>& texts) {
    double widest = 0;
    for (const QString& text : texts) widest = std::max(widest, TextWidth(font, text));
    return widest;
}

// Pixels between two neighbouring labels of an axis that is `length` pixels long.
double LabelSpacing(const AxisModel& axis, double length) {
    // For categories, the length over the category range (400 px over a range of 4 gives 100 px);
    // with fewer than two ticks, the whole length; on a log axis, the length shared evenly among
    // the ticks; otherwise the pixels of one tick step, e.g. 400 px with ticks 0, 20, ... on a
    // range of 100 gives 80 px.
    const AxisScale& scale = axis.scale;
    double range = scale.maximum - scale.minimum;
    if (!axis.categories.empty()) return length / std::max(range, 1.0);
    if (scale.ticks.size() < 2) return length;
    if (scale.logarithmic) return length / static_cast<double>(scale.ticks.size());
    return length * std::abs(scale.ticks[1] - scale.ticks[0]) / range;
}

// Every step-th label is shown so labels needing `needed` pixels do not overlap: needing 90 px
// with 40 px between ticks gives ceil(2.25) = 3; no spacing falls back to every label.
int StepFor(double needed, double spacing) {
    if (spacing <= 0) return 1;
    return std::max(1, static_cast<int>(std::ceil(needed / spacing)));
}

void PlaceTitles(const ChartModel& model, const Fonts& fonts, QRectF& free, Layout& layout) {
    // The first line uses the title font and the rest the subtitle font; each is elided to the
    // free width and stacked 2 px below the one before, and free's top then moves below the last
    // line plus kTitleGap, untouched when there are no titles.
    double top = free.top();
    for (std::size_t i = 0; i < model.title_lines.size(); ++i) {
        const QFont& font = i == 0 ? fonts.title : fonts.subtitle;
        double height = LineHeight(font);
        layout.title_lines.push_back(Elided(font, ToQString(model.title_lines[i]), free.width()));
        layout.title_rects.emplace_back(free.left(), top, free.width(), height);
        top += height + 2;
    }
    if (!model.title_lines.empty()) free.setTop(top + kTitleGap);
}

// Cells of a side legend: one column after another, each as wide as the widest text.
QRectF SideLegendCells(const std::vector<LegendEntry>& entries, const Fonts& fonts,
                       double item_height, double available_height, std::vector<QRectF>& cells) {
    // Expects at least one entry; PlaceLegend returns before this when the legend has none.
    double text_width = 0;
    for (const LegendEntry& entry : entries) {
        text_width = std::max(text_width, TextWidth(fonts.legend, entry.text));
    }
    double cell_width = kSwatchWidth + kSwatchGap + text_width;
    auto count = static_cast<int>(entries.size());
    int fitting =
        std::max(1, static_cast<int>((available_height - 2 * kLegendPadding) / item_height));
    // Columns come from how many rows fit, then rows are rebalanced so columns are even: 7 entries
    // with room for 5 rows give 2 columns of 4 and 3 rather than 5 and 2.
    int columns = (count + fitting - 1) / fitting;
    int rows = (count + columns - 1) / columns;
    // Entry i goes to column i / rows and row i % rows, so entries read down each column first.
    for (int i = 0; i < count; ++i) {
        cells.emplace_back(kLegendPadding + (i / rows) * (cell_width + kLegendCellGap),
                           kLegendPadding + (i % rows) * item_height, cell_width, item_height);
    }
    // The rectangle is at the origin; PlaceLegend moves it and translates the cells by its
    // top-left corner.
    return QRectF(0, 0, 2 * kLegendPadding + columns * cell_width + (columns - 1) * kLegendCellGap,
                  2 * kLegendPadding + rows * item_height);
}

// Cells of a legend above or below the chart: rows filled in reading order, each row
// centred.
QRectF FlowLegendCells(const std::vector<LegendEntry>& entries, const Fonts& fonts,
                       double item_height, double available_width, std::vector<QRectF>& cells) {
    // Each row keeps the widths of its cells, needed again below to centre it.
    std::vector<std::vector<double>> rows(1);
    double row_width = 0;
    double widest_row = 0;
    double limit = available_width - 2 * kLegendPadding;
    for (const LegendEntry& entry : entries) {
        double width = kSwatchWidth + kSwatchGap + TextWidth(fonts.legend, entry.text);
        double needed = rows.back().empty() ? width : row_width + kLegendCellGap + width;
        // An entry moves to a new row only when the current row already holds something and the
        // entry with its gap would pass the limit, so an entry wider than the limit still gets a
        // row to itself.
        if (!rows.back().empty() && needed > limit) {
            rows.emplace_back();
            needed = width;
        }
        rows.back().push_back(width);
        row_width = needed;
        widest_row = std::max(widest_row, row_width);
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        double total = 0;
        for (double width : rows[r]) total += width;
        total += kLegendCellGap * static_cast<double>(rows[r].size() - 1);
        // Each row is centred within the widest row: a row of 200 px in a legend whose widest row
        // is 300 px starts 50 px past the padding.
        double x = kLegendPadding + (widest_row - total) / 2;
        for (double width : rows[r]) {
            cells.emplace_back(x, kLegendPadding + static_cast<double>(r) * item_height, width,
                               item_height);
            x += width + kLegendCellGap;
        }
    }
    return QRectF(0, 0, widest_row + 2 * kLegendPadding,
                  static_cast<double>(rows.size()) * item_height + 2 * kLegendPadding);
}

// How many entries a legend can show within its share of the chart: at a side, the
// columns of cells that fit in kSideShare of the width; above or below, the rows that
// fit in kLegendShare of the height.
std::size_t LegendCapacity(const std::vector<LegendEntry>& entries, const Fonts& fonts,
                           double item_height, const QRectF& free, bool side) {
    if (side) {
        double text_width = 0;
        for (const LegendEntry& entry : entries) {
            text_width = std::max(text_width, TextWidth(fonts.legend, entry.text));
        }
        double cell_width = kSwatchWidth + kSwatchGap + text_width;
        int rows =
            std::max(1, static_cast<int>((free.height() - 2 * kLegendPadding) / item_height));
        // n columns take n cells, n − 1 gaps and two paddings, so the column count solves that
        // against kSideShare of the width; it is multiplied by the rows that fit the full free
        // height, at least one of each.
        int columns = std::max(
            1, static_cast<int>((free.width() * kSideShare - 2 * kLegendPadding + kLegendCellGap) /
                                (cell_width + kLegendCellGap)));
        return static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns);
    }
    // Above or below, the wrapping of FlowLegendCells is replayed over the rows that fit
    // kLegendShare of the height, returning the index of the first entry that would start one row
    // too many.
    int rows = std::max(
        1, static_cast<int>((free.height() * kLegendShare - 2 * kLegendPadding) / item_height));
    double limit = free.width() - 2 * kLegendPadding;
    double row_width = 0;
    int row = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        double width = kSwatchWidth + kSwatchGap + TextWidth(fonts.legend, entries[i].text);
        double needed = row_width == 0 ? width : row_width + kLegendCellGap + width;
        if (row_width > 0 && needed > limit) {
            if (++row == rows) return i;
            needed = width;
        }
        row_width = needed;
    }
    return entries.size();
}

// Entries beyond the legend's capacity are not drawn unreadably small or off the
// chart: the last place says how many more there are.
void KeepWhatFits(std::vector<LegendEntry>& entries, std::size_t capacity) {
    if (entries.size() <= capacity) return;
    // The count marker takes the last place, so capacity − 1 real entries stay, but never fewer
    // than one: 10 entries with capacity 6 keep 5 and add "… +5"; capacity 0 or 1 keeps 1 and adds
    // "… +9".
    std::size_t kept = std::max<std::size_t>(capacity, 2) - 1;
    std::size_t more = entries.size() - kept;
    entries.resize(kept);
    entries.push_back(
        {QStringLiteral("\u2026 +%1").arg(more), QColor(), false, Marker::kNone, false});
}

void PlaceLegend(const ChartModel& model, const Fonts& fonts, QRectF& free, Layout& layout) {
    std::vector<LegendEntry> entries = LegendEntries(model);
    if (!model.legend.visible || entries.empty()) return;
    // Entries are reversed for an inverted legend and elided to kSideShare of the width before
    // capacity is measured, so capacity, cells and drawing all use the elided widths.
    if (model.legend.inverted) std::reverse(entries.begin(), entries.end());
    double text_limit = free.width() * kSideShare;
    for (LegendEntry& entry : entries) entry.text = Elided(fonts.legend, entry.text, text_limit);
    // Rows are the legend font's line height but at least 14 px, plus 4 px between.
    double item_height = std::max(LineHeight(fonts.legend), 14.0) + 4;
    LegendLocation location = model.legend.location;
    bool side = location == LegendLocation::kLeft || location == LegendLocation::kRight;
    // After trimming, the entries may end with the count marker, which also gets a cell and is
    // stored in the layout.
    KeepWhatFits(entries, LegendCapacity(entries, fonts, item_height, free, side));
    std::vector<QRectF> cells;
    QRectF rect = side ? SideLegendCells(entries, fonts, item_height, free.height(), cells)
                       : FlowLegendCells(entries, fonts, item_height, free.width(), cells);
    switch (location) {
        case LegendLocation::kRight:
        case LegendLocation::kLeft: {
            // The offset is a percentage of the spare height: free height 400, legend 100 and
            // offset 50 put the legend 150 px below free's top; a legend taller than free is kept
            // from rising above that top.
            double top = free.top() + (free.height() - rect.height()) * model.legend.offset / 100.0;
            bool right = location == LegendLocation::kRight;
            rect.moveTo(right ? free.right() - rect.width() : free.left(),
                        std::max(top, free.top()));
            // Free shrinks on the legend's side by its width plus kLegendGap, so the axes are
            // placed in what is left.
            if (right) {
                free.setRight(rect.left() - kLegendGap);
            } else {
                free.setLeft(rect.right() + kLegendGap);
            }
            break;
        }
        case LegendLocation::kTop:
            // Centred across free; free then loses the legend's height plus kLegendGap at the top,
            // and likewise at the bottom below.
            rect.moveTo(free.center().x() - rect.width() / 2, free.top());
            free.setTop(rect.bottom() + kLegendGap);
            break;
        case LegendLocation::kBottom:
            rect.moveTo(free.center().x() - rect.width() / 2, free.bottom() - rect.height());
            free.setBottom(rect.top() - kLegendGap);
            break;
    }
    // Cells were laid out relative to the legend's corner; this moves them into chart coordinates.
    for (QRectF& cell : cells) cell.translate(rect.topLeft());
    layout.legend_rect = rect;
    layout.legend_entries = std::move(entries);
    layout.legend_cells = std::move(cells);
}

// The 3-D offset of the back plane for a plot of this size.
QPointF DepthOffset(const ThreeDModel& view, const QRectF& plot) {
    // With 3-D off the offset is zero, which DrawPrism and DrawLine treat as flat. The depth is
    // the shorter plot side times depth per cent times kDepthShare: a 500 × 300 plot at depth 50
    // gives 60 px, and an orthogonal view turns that into (42.4, −42.4). The y part is negative so
    // the back plane sits up and to the right.
    if (!view.on) return {};
    double depth = std::min(plot.width(), plot.height()) * view.depth / 100.0 * kDepthShare;
    constexpr double kDegrees = 3.14159265358979323846 / 180;
    double dx = view.orthogonal ? kSquareRootHalf : std::abs(std::sin(view.rotation * kDegrees));
    double dy = view.orthogonal ? kSquareRootHalf : std::abs(std::sin(view.elevation * kDegrees));
    return {depth * dx, -depth * dy};
}

// How much room the labels along the bottom take: their height below the axis, and
// how far the first one reaches left of its tick.
struct BottomRoom {
    double height = 0;
    double left_reach = 0;
};

// Labels along the bottom: straight when they fit, else turned and thinned out.
BottomRoom PlanBottomLabels(const AxisModel& axis, const Fonts& fonts, double length,
                            LabelPlan& plan) {
    // The plan is reset first, so the second call after the plot narrows starts clean.
    plan = LabelPlan();
    if (!axis.visible) return {};
    double height = LineHeight(fonts.labels);
    std::vector<QString> texts = AxisTexts(axis, fonts.labels, length);
    // An axis without texts still reserves one line of height.
    if (texts.empty()) return {height, 0};
    double spacing = LabelSpacing(axis, length);
    double widest = WidestText(fonts.labels, texts);
    // Numeric axes always stay straight and are thinned by the step instead; categories turn only
    // when the widest label plus kLabelSpacing does not fit between neighbours.
    if (widest + kLabelSpacing <= spacing || axis.categories.empty()) {
        plan.step = StepFor(widest + kLabelSpacing, spacing);
        // Straight labels are centred on their ticks, so the first reaches half its width to the
        // left.
        return {height, TextWidth(fonts.labels, texts.front()) / 2};
    }
    // Turned labels are re-elided to kLongestTurnedLabel, set at 45 degrees and thinned so
    // neighbours stay 1.5 line heights apart along the axis.
    texts = AxisTexts(axis, fonts.labels, kLongestTurnedLabel);
    widest = WidestText(fonts.labels, texts);
    double first = TextWidth(fonts.labels, texts.front());
    plan.angle = 45;
    plan.elide_width = kLongestTurnedLabel;
    plan.step = StepFor(height * 1.5, spacing);
    // A turned label's projected height is (text width + line height) × √½: a widest label of 100
    // px in a 16 px font needs about 82 px below the axis.
    return {(widest + height) * kSquareRootHalf, (first + height / 2) * kSquareRootHalf};
}

// Where along the axis the first label sits, as a fraction of its length.
double FirstLabelFraction(const AxisModel& axis) {
    const AxisScale& scale = axis.scale;
    // Categories sit at axis values 1, 2, ..., so the first label is at 1; a numeric axis uses its
    // first tick, or 0 when it has none.
    if (!axis.categories.empty()) return scale.Fraction(1);
    return scale.ticks.empty() ? 0 : scale.Fraction(scale.ticks.front());
}

void PlanSideLabels(const AxisModel& axis, const Fonts& fonts, double length, LabelPlan& plan) {
    // Side labels are one line tall, so they are thinned until neighbours are 1.15 line heights
    // apart. Only the step is set, which keeps the elide width PlaceAxes stored beforehand.
    plan.step = StepFor(LineHeight(fonts.labels) * 1.15, LabelSpacing(axis, length));
}

void PlaceAxes(const ChartModel& model, const Fonts& fonts, const QRectF& free, Layout& layout) {
    const AxisModel& left = LeftAxis(model);
    const AxisModel& bottom = BottomAxis(model);
    const AxisModel& right = model.right_axis;
    // Side category labels are elided to 160 px or kSideShare of the free width, whichever is
    // smaller; the left plan keeps this width for drawing.
    double category_limit = std::min(kLongestCategoryLabel, free.width() * kSideShare);
    layout.left_labels.elide_width = category_limit;

    // Room at the left: tick, gap, widest label and, with a title, one title line and kTitleGap.
    double left_space = kTickLength + kLabelGap +
                        WidestText(fonts.labels, AxisTexts(left, fonts.labels, category_limit));
    if (!left.title.empty()) left_space += LineHeight(fonts.left_title) + kTitleGap;
    double right_space = 0;
    if (right.visible) {
        right_space = kTickLength + kLabelGap +
                      WidestText(fonts.labels, AxisTexts(right, fonts.labels, category_limit));
        if (!right.title.empty()) right_space += LineHeight(fonts.right_title) + kTitleGap;
    } else if (bottom.visible && bottom.categories.empty()) {
        std::vector<QString> texts = AxisTexts(bottom, fonts.labels, category_limit);
        if (!texts.empty()) right_space = TextWidth(fonts.labels, texts.back()) / 2;
    }
    // At least 10 px always stays at the right.
    right_space = std::max(right_space, 10.0);
    // Half a label height plus 2 px on top keeps the topmost side label, centred on its tick, from
    // being clipped.
    double top_space = LineHeight(fonts.labels) / 2 + 2;

    QRectF plot = free.adjusted(left_space, top_space, -right_space, 0);
    // The depth is measured on the plot before carving, then taken from its right and its top;
    // depth.y() is negative, so the top moves down.
    QPointF depth = DepthOffset(model.three_d, plot);
    plot.setRight(plot.right() - depth.x());
    plot.setTop(plot.top() - depth.y());

    BottomRoom room = PlanBottomLabels(bottom, fonts, plot.width(), layout.bottom_labels);
    // The first label may reach under the left axis, but not out of the chart.
    double first_offset = plot.width() * std::clamp(FirstLabelFraction(bottom), 0.0, 1.0);
    // Example: a first label reaching 40 px left at fraction 0, with 30 px between plot and free
    // left, overflows by 10; the plot narrows by 10 and the bottom labels are planned again for
    // the new width.
    double overflow = room.left_reach - first_offset - (plot.left() - free.left());
    if (overflow > 0) {
        plot.setLeft(plot.left() + overflow);
        room = PlanBottomLabels(bottom, fonts, plot.width(), layout.bottom_labels);
    }
    // Bottom space: tick, gap, label height from the plan and, with a title, its line and
    // kTitleGap.
    double bottom_space = kTickLength + kLabelGap + room.height;
    if (!bottom.title.empty()) bottom_space += LineHeight(fonts.bottom_title) + kTitleGap;
    plot.setBottom(free.bottom() - bottom_space);
    // The plot keeps at least 20 × 20 px even if that runs past free, so no mapping has zero
    // length.
    if (plot.height() < 20) plot.setBottom(plot.top() + 20);
    if (plot.width() < 20) plot.setRight(plot.left() + 20);
    // Side labels are planned only now, with the final plot height.
    PlanSideLabels(left, fonts, plot.height(), layout.left_labels);
    PlanSideLabels(right, fonts, plot.height(), layout.right_labels);

    // Axis titles are strips along free's edges, as tall or wide as the plot, so they line up with
    // it.
    if (!left.title.empty()) {
        layout.left_title =
            QRectF(free.left(), plot.top(), LineHeight(fonts.left_title), plot.height());
    }
    if (right.visible && !right.title.empty()) {
        double height = LineHeight(fonts.right_title);
        layout.right_title = QRectF(free.right() - height, plot.top(), height, plot.height());
    }
    if (!bottom.title.empty()) {
        double height = LineHeight(fonts.bottom_title);
        layout.bottom_title = QRectF(plot.left(), free.bottom() - height, plot.width(), height);
    }

    Frame& frame = layout.frame;
    frame.plot = plot;
    frame.depth = depth;
    frame.horizontal = model.horizontal;
    frame.x.scale = model.x_axis.scale;
    frame.y.scale = model.y_axis.scale;
    frame.right.scale = model.right_axis.scale;
    // In a horizontal chart the x axis runs down the left side and the y axis along the bottom;
    // otherwise y runs from bottom to top because screen y grows downwards. The right axis runs
    // bottom to top in both cases.
    if (model.horizontal) {
        frame.x.from = plot.top();
        frame.x.to = plot.bottom();
        frame.y.from = plot.left();
        frame.y.to = plot.right();
    } else {
        frame.x.from = plot.left();
        frame.x.to = plot.right();
        frame.y.from = plot.bottom();
        frame.y.to = plot.top();
    }
    frame.right.from = plot.bottom();
    frame.right.to = plot.top();
}

}  // namespace

// In horizontal charts the x axis is drawn on the left and the y axis at the bottom; LeftMapping
// and BottomMapping pick the matching mappings of a Frame.
const AxisModel& LeftAxis(const ChartModel& model) {
    return model.horizontal ? model.x_axis : model.y_axis;
}

const AxisModel& BottomAxis(const ChartModel& model) {
    return model.horizontal ? model.y_axis : model.x_axis;
}

const AxisMapping& LeftMapping(const Frame& frame) {
    return frame.horizontal ? frame.x : frame.y;
}

const AxisMapping& BottomMapping(const Frame& frame) {
    return frame.horizontal ? frame.y : frame.x;
}

Fonts MakeFonts(const ChartPreferences& preferences) {
    Fonts fonts;
    fonts.title = ChartQFont(preferences, ChartText::kTitle);
    // The subtitle is the title font, not bold and 3 px smaller but never under 6 px.
    fonts.subtitle = fonts.title;
    fonts.subtitle.setBold(false);
    fonts.subtitle.setPixelSize(std::max(6, fonts.title.pixelSize() - 3));
    fonts.left_title = ChartQFont(preferences, ChartText::kLeftTitle);
    fonts.right_title = ChartQFont(preferences, ChartText::kRightTitle);
    fonts.bottom_title = ChartQFont(preferences, ChartText::kBottomTitle);
    fonts.labels = ChartQFont(preferences, ChartText::kAxisLabels);
    fonts.legend = ChartQFont(preferences, ChartText::kLegend);
    return fonts;
}

std::vector<LegendEntry> LegendEntries(const ChartModel& model) {
    std::vector<LegendEntry> entries;
    // A pie has one entry per point of its first series; the point's x is a 1-based palette index,
    // cycled: x 1 gives the first colour, x 7 with 5 colours gives the second, and x below 1
    // counts as 1.
    if (model.pie) {
        if (model.series.empty()) return entries;
        for (const SeriesPoint& point : model.series[0].points) {
            auto index = static_cast<std::size_t>(std::max(point.x, 1.0) - 1);
            entries.push_back({ToQString(point.label),
                               ToQColor(model.palette[index % model.palette.size()]), false,
                               Marker::kNone});
        }
        return entries;
    }
    // Other charts have one entry per series shown in the legend; the third field is true for line
    // and point series, and each entry carries the series marker.
    for (const ChartSeries& series : model.series) {
        if (!series.in_legend) continue;
        bool line = series.style == SeriesStyle::kLine || series.style == SeriesStyle::kPoints;
        entries.push_back({ToQString(series.name), ToQColor(series.colour), line, series.marker});
    }
    return entries;
}

Layout ComputeLayout(const ChartModel& model, const Fonts& fonts, const QRectF& area) {
    Layout layout;
    // The margin is 14 px on three sides and 10 px on top. Titles, legend and axes each take their
    // room from `free` in that order; a pie or a refusal gets all that remains as its plot, with
    // no axes.
    QRectF free = area.adjusted(kOuterMargin, kOuterMargin - 4, -kOuterMargin, -kOuterMargin);
    PlaceTitles(model, fonts, free, layout);
    PlaceLegend(model, fonts, free, layout);
    if (model.pie || !model.refusal.empty()) {
        layout.frame.plot = free;
        return layout;
    }
    PlaceAxes(model, fonts, free, layout);
    return layout;
}

}  // namespace vorlant::painter
