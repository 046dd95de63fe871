// What is written next to the data: pie slices with their labels, value labels of
// bars and points, and the legend.

#include <QFontMetricsF>
#include <QPolygonF>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "output/charts/chart_curves.h"
#include "output/painter/chart_drawing.h"

namespace vorlant::painter {
namespace {

// Length of the leader line from the slice edge to the label anchor; it is also reserved in the
// pie's side room.
constexpr double kLeaderLength = 14;
// Vertical squash of a 3-D pie: the ellipse's height is 0.55 of its width.
constexpr double kPieTilt = 0.55;

// The share runs from 0 to 1 and is scaled to percent. Automatic decimals (negative) mean one
// decimal here, so a share of 0.1234 is written from 12.34 with one decimal.
QString Percent(const ChartModel& model, double share) {
    int decimals = model.label_decimals >= 0 ? model.label_decimals : 1;
    return ToQString(AxisLabel(100 * share, decimals)) + QStringLiteral("%");
}

// The text of a data label for the model's label choice.
QString LabelText(const ChartModel& model, const ChartSeries& series, const SeriesPoint& point,
                  double value, double series_total, double grand_total) {
    QString label = ToQString(point.label);
    // A zero total gives a share of 0 instead of a division by zero.
    double share = series_total != 0 ? value / series_total : 0;
    double total_share = grand_total != 0 ? value / grand_total : 0;
    switch (model.labels) {
        case DataLabels::kAutomatic:
        // These choices write nothing. DrawDataLabels returns early for them, and in DrawPie every
        // text is empty, so no slice gets a label.
        case DataLabels::kNone: return {};
        case DataLabels::kValue: return ValueText(model, value);
        case DataLabels::kPercent: return Percent(model, share);
        case DataLabels::kLabel: return label;
        case DataLabels::kLabelAndPercent: return label + QLatin1Char(' ') + Percent(model, share);
        // Pie slices are named by the point's label; the other charts use the series name.
        case DataLabels::kLegend: return model.pie ? label : ToQString(series.name);
        case DataLabels::kPercentTotal: return Percent(model, total_share);
        case DataLabels::kLabelAndPercentTotal:
            return label + QLatin1Char(' ') + Percent(model, total_share);
        // The x value uses the same decimal rule as the value labels.
        case DataLabels::kXValue: return ValueText(model, point.x);
    }
    return {};
}

// Sums the size of each drawable point above its base, so negatives count by their magnitude: y
// values of 3 and -2 on base 0 give 5. Points that Drawable rejects are skipped.
double SeriesTotal(const ChartSeries& series) {
    double total = 0;
    for (const SeriesPoint& point : series.points) {
        if (Drawable(point.y)) total += std::abs(point.y - point.base);
    }
    return total;
}

struct PieLabel {
    QString text;
    QPointF edge;
    QPointF anchor;
    bool right = true;
    double value = 0;
};

// More labels on one side than lines fit in the area would be stacked over each
// other: only the largest slices keep theirs.
void KeepLargestLabels(std::vector<PieLabel*>& side, double height, const QRectF& area) {
    // Number of label lines that fit the area's height, at least one; a 300 px area with 15 px
    // lines fits 20. The surplus is sorted by value, largest first, and the smallest lose their
    // text, so DrawPie skips them. The side shrinks so that SpreadLabels moves only the labels
    // that are kept.
    auto fitting = static_cast<std::size_t>(std::max(area.height() / height, 1.0));
    if (side.size() <= fitting) return;
    std::sort(side.begin(), side.end(),
              [](const PieLabel* a, const PieLabel* b) { return a->value > b->value; });
    for (std::size_t i = fitting; i < side.size(); ++i) side[i]->text.clear();
    side.resize(fitting);
}

// Pushes the labels of one side apart so that none overlaps the one before it, keeping
// them inside the area.
void SpreadLabels(std::vector<PieLabel*>& side, double height, const QRectF& area) {
    // The forward pass walks the labels from the top, pushing each one at least a line below the
    // one before, starting half a line below the area's top. Anchors at y 100 and 105 with 15 px
    // lines end at 100 and 115. The backward pass then pulls labels that run past the bottom back
    // up, carrying the ones above along.
    std::sort(side.begin(), side.end(),
              [](const PieLabel* a, const PieLabel* b) { return a->anchor.y() < b->anchor.y(); });
    double next = area.top() + height / 2;
    for (PieLabel* label : side) {
        label->anchor.setY(std::max(label->anchor.y(), next));
        next = label->anchor.y() + height;
    }
    double last = area.bottom() - height / 2;
    for (auto it = side.rbegin(); it != side.rend(); ++it) {
        (*it)->anchor.setY(std::min((*it)->anchor.y(), last));
        last = (*it)->anchor.y() - height;
    }
}

// Line series get a 22 px stroke, plus a white-edged dot of the given radius when they have a
// marker. Every other series gets a 14×12 rounded box, inset 4 px, with a darker border.
void DrawLegendSwatch(QPainter& painter, const LegendEntry& entry, const QRectF& cell,
                      double radius) {
    double middle = cell.center().y();
    if (entry.line) {
        QLineF line(cell.left(), middle, cell.left() + kSwatchWidth, middle);
        painter.setPen(QPen(entry.colour, 2, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(line);
        if (entry.marker != Marker::kNone) {
            painter.setPen(QPen(Qt::white, 1));
            painter.setBrush(entry.colour);
            painter.drawEllipse(line.center(), radius, radius);
        }
        return;
    }
    painter.setPen(QPen(entry.colour.darker(125), 1));
    painter.setBrush(entry.colour);
    painter.drawRoundedRect(QRectF(cell.left() + 4, middle - 6, 14, 12), 2, 2);
}

}  // namespace

QString ValueText(const ChartModel& model, double value) {
    int decimals = model.label_decimals;
    // Negative decimals mean automatic: 3.0 is written with no decimals and 2.5 with two.
    if (decimals < 0) decimals = value == std::round(value) ? 0 : 2;
    return ToQString(AxisLabel(value, decimals));
}

void DrawPie(QPainter& painter, const ChartModel& model, const Fonts& fonts, const QRectF& area) {
    // Only the first series is drawn. The negated test also returns on a NaN total, not just a
    // zero or negative one.
    if (model.series.empty()) return;
    const ChartSeries& series = model.series[0];
    double total = SeriesTotal(series);
    if (!(total > 0)) return;
    painter.save();
    painter.setFont(fonts.legend);
    QFontMetricsF metrics(fonts.legend);

    std::vector<PieLabel> labels;
    double widest = 0;
    for (const SeriesPoint& point : series.points) {
        // Both percent choices use the series total here, since a pie draws a single series.
        QString text = LabelText(model, series, point, point.y, total, total);
        // The slice value is kept so that KeepLargestLabels can choose which labels survive.
        labels.push_back({text, {}, {}, true, point.y});
        widest = std::max(widest, metrics.horizontalAdvance(text));
    }
    bool any_label = widest > 0;
    // Room on each side for the widest label, the leader and a 16 px gap; without labels only 8 px
    // are kept.
    double side_room = any_label ? widest + kLeaderLength + 16 : 8;
    double tilt = model.three_d.on ? kPieTilt : 1.0;
    // The radius is the smaller of the half width left between the side rooms and the half height,
    // divided by the tilt. Example: an 800×600 area with a 60 px widest label and 15 px text gives
    // min((800−180)/2, (600−46)/2) = min(310, 277) = 277. The result never drops below 20 px.
    double radius =
        std::min((area.width() - 2 * side_room) / 2,
                 (area.height() - 2 * (any_label ? metrics.height() + 8 : 8)) / (2 * tilt));
    radius = std::max(radius, 20.0);
    // The wall thickness grows with the radius and the 3-D depth: radius 200 at depth 30 gives 36
    // px.
    double thickness = model.three_d.on ? radius * 0.18 * model.three_d.depth / 30.0 : 0;
    // The centre is raised by half the wall so that the top face and its wall together sit centred
    // in the area.
    QPointF centre(area.center().x(), area.center().y() - thickness / 2);
    QRectF ellipse(centre.x() - radius, centre.y() - radius * tilt, 2 * radius, 2 * radius * tilt);

    if (model.three_d.shadow) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 45));
        painter.drawEllipse(ellipse.translated(6, 6 + thickness));
    }
    // Start at twelve o'clock and go round clockwise.
    auto slices = [&](const QRectF& rect, bool top) {
        // Qt takes angles in sixteenths of a degree, counted anticlockwise from three o'clock, so
        // the spans are passed negated.
        double start = 90;
        for (const SeriesPoint& point : series.points) {
            double span = 360 * point.y / total;
            // The colour comes from the point's 1-based x, wrapping round the palette; any x below
            // 1 counts as 1.
            auto index = static_cast<std::size_t>(std::max(point.x, 1.0) - 1);
            QColor colour = ToQColor(model.palette[index % model.palette.size()]);
            painter.setBrush(top ? colour : colour.darker(135));
            painter.setPen(top ? QPen(Qt::white, 1.5) : QPen(colour.darker(150), 0.5));
            painter.drawPie(rect, static_cast<int>(std::lround(start * 16)),
                            -static_cast<int>(std::lround(span * 16)));
            start -= span;
        }
    };
    // The wall is drawn as darker copies of the slices, one pixel apart, from the lowest layer up,
    // and the top face covers them last. A thickness below 1 draws no wall.
    for (int layer = static_cast<int>(thickness); layer >= 1; --layer) {
        slices(ellipse.translated(0, layer), false);
    }
    slices(ellipse, true);

    if (any_label) {
        double start = 90;
        std::vector<PieLabel*> left_side;
        std::vector<PieLabel*> right_side;
        for (std::size_t i = 0; i < series.points.size(); ++i) {
            // Repeats the slice walk to find each slice's middle angle. Screen y points down, so
            // the sine is negated and then squashed by the tilt.
            double span = 360 * series.points[i].y / total;
            double angle = (start - span / 2) * std::numbers::pi / 180;
            start -= span;
            PieLabel& label = labels[i];
            // Slices without text get no position and join neither side.
            if (label.text.isEmpty()) continue;
            QPointF direction(std::cos(angle), -std::sin(angle) * tilt);
            // Labels of the front half start below the pie's side wall.
            QPointF wall(0, direction.y() > 0 ? thickness : 0);
            label.edge = centre + wall + QPointF(direction.x() * radius, direction.y() * radius);
            label.anchor = centre + wall +
                           QPointF(direction.x() * (radius + kLeaderLength),
                                   direction.y() * (radius + kLeaderLength));
            // A slice pointing straight up or down counts as right-hand.
            label.right = direction.x() >= 0;
            (label.right ? right_side : left_side).push_back(&label);
        }
        // Each side is thinned first and then spread, on its own.
        for (std::vector<PieLabel*>* side : {&left_side, &right_side}) {
            KeepLargestLabels(*side, metrics.height(), area);
            SpreadLabels(*side, metrics.height(), area);
        }
        for (const PieLabel& label : labels) {
            if (label.text.isEmpty()) continue;
            // A 6 px horizontal elbow points away from the pie; the text box starts 3 px beyond it
            // and is aligned away from the pie.
            QPointF elbow(label.anchor.x() + (label.right ? 6 : -6), label.anchor.y());
            painter.setPen(QPen(kAxisColour, 0.8));
            painter.drawPolyline(QPolygonF({label.edge, label.anchor, elbow}));
            double width = metrics.horizontalAdvance(label.text) + 2;
            QRectF box(label.right ? elbow.x() + 3 : elbow.x() - 3 - width,
                       label.anchor.y() - metrics.height() / 2, width, metrics.height());
            painter.setPen(kTextColour);
            painter.drawText(box, (label.right ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
                             label.text);
        }
    }
    painter.restore();
}

void DrawDataLabels(QPainter& painter, const ChartModel& model, const Fonts& fonts,
                    const Frame& frame) {
    if (model.labels == DataLabels::kNone || model.labels == DataLabels::kAutomatic) return;
    double grand_total = 0;
    // The grand total over all series is needed for the percent-of-total choices.
    for (const ChartSeries& series : model.series) grand_total += SeriesTotal(series);
    painter.save();
    painter.setFont(fonts.labels);
    painter.setPen(kTextColour);
    QFontMetricsF metrics(fonts.labels);
    for (const ChartSeries& series : model.series) {
        // Box series get no value labels.
        if (series.style == SeriesStyle::kBoxes) continue;
        double total = SeriesTotal(series);
        for (const SeriesPoint& point : series.points) {
            if (!Drawable(point.y)) continue;
            // The label shows the height above the point's base but is placed at the point's top,
            // so stacked segments show their own size.
            double value = point.y - point.base;
            QString text = LabelText(model, series, point, value, total, grand_total);
            if (text.isEmpty()) continue;
            QPointF at = frame.Point(point.x + series.x_offset, point.y, series.right_axis);
            // Labels whose point lies outside the plot, with a 1 px allowance, are skipped.
            if (!frame.plot.adjusted(-1, -1, 1, 1).contains(at)) continue;
            double width = metrics.horizontalAdvance(text) + 4;
            double height = metrics.height();
            // A negative value puts the label below a vertical bar or left of a horizontal one, 3
            // px away; otherwise it goes above or to the right.
            bool below = value < 0;
            QRectF box = frame.horizontal
                             ? QRectF(below ? at.x() - width - 3 : at.x() + 3, at.y() - height / 2,
                                      width, height)
                             : QRectF(at.x() - width / 2, below ? at.y() + 3 : at.y() - height - 3,
                                      width, height);
            // In 3-D the label stands above the bar's top face.
            QPointF lift = frame.horizontal ? QPointF(frame.depth.x(), frame.depth.y() / 2)
                                            : QPointF(frame.depth.x() / 2, frame.depth.y());
            // Only labels on the positive side are shifted by the 3-D depth.
            painter.drawText(box.translated(below ? QPointF() : lift), Qt::AlignCenter, text);
        }
    }
    painter.restore();
}

void DrawLegend(QPainter& painter, const ChartModel& model, const Fonts& fonts,
                const Layout& layout) {
    // legend_cells is indexed in step with legend_entries, so the layout must hold at least as
    // many cells as entries.
    if (layout.legend_entries.empty()) return;
    painter.save();
    painter.setFont(fonts.legend);
    painter.setPen(QPen(QColor(200, 200, 200), 1));
    // Without a legend colour in the model, the box is filled white.
    painter.setBrush(ToQColor(model.legend_colour, Qt::white));
    painter.drawRoundedRect(layout.legend_rect, 3, 3);
    for (std::size_t i = 0; i < layout.legend_entries.size(); ++i) {
        const LegendEntry& entry = layout.legend_entries[i];
        const QRectF& cell = layout.legend_cells[i];
        if (entry.swatch)
            DrawLegendSwatch(painter, entry, cell, std::min(model.marker_radius, 4.0));
        painter.setPen(kTextColour);
        // Text starts after the swatch and its gap even when an entry has no swatch, so every
        // legend line is aligned.
        QRectF text(cell.left() + kSwatchWidth + kSwatchGap, cell.top(),
                    cell.width() - kSwatchWidth - kSwatchGap + 2, cell.height());
        painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, entry.text);
    }
    painter.restore();
}

void DrawRefusal(QPainter& painter, const ChartModel& model, const Fonts& fonts,
                 const QRectF& area) {
    painter.save();
    painter.setFont(fonts.bottom_title);
    painter.setPen(kTextColour);
    // Word wrap lets a long refusal break over several centred lines.
    painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap, ToQString(model.refusal));
    painter.restore();
}

}  // namespace vorlant::painter
