// The chart's furniture: titles, plot area and its 3-D walls, bands, grid and axes.

#include <QFontMetricsF>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "output/painter/chart_drawing.h"

namespace vorlant::painter {
namespace {

// Tick length in pixels; it is used both to draw ticks and to keep labels clear of them.
constexpr double kTickLength = 5;
// Space in pixels between the end of a tick and its label.
constexpr double kLabelGap = 4;

QColor GridColour() {
    // Black at alpha 34 of 255, so grid lines stay faint over any background.
    return QColor(0, 0, 0, 34);
}

QPen GridPen(GridStyle style) {
    QPen pen(GridColour(), 1);
    switch (style) {
        case GridStyle::kDashed: pen.setStyle(Qt::DashLine); break;
        case GridStyle::kDotted: pen.setStyle(Qt::DotLine); break;
        case GridStyle::kDashDot: pen.setStyle(Qt::DashDotLine); break;
        // Dash, gap, dash, gap, dot, gap, in units of the pen width.
        case GridStyle::kDashDashDot: pen.setDashPattern({6, 3, 6, 3, 1, 3}); break;
        default: break;
    }
    // A non-cosmetic pen scales its width with the painter's transformation.
    pen.setCosmetic(false);
    return pen;
}

// Positions along an axis where labels, ticks and grid lines go.
std::vector<double> AxisPositions(const AxisModel& axis) {
    // Value axes use the scale's ticks. Category axes use 1 to n, one position per category, so
    // three categories sit at 1, 2 and 3.
    if (axis.categories.empty()) return axis.scale.ticks;
    std::vector<double> positions;
    for (std::size_t i = 1; i <= axis.categories.size(); ++i) {
        positions.push_back(static_cast<double>(i));
    }
    return positions;
}

bool OnAxis(const AxisMapping& mapping, double pixel) {
    // Half a pixel of slack at each end keeps ticks that land on an axis end despite rounding.
    double low = std::min(mapping.from, mapping.to) - 0.5;
    double high = std::max(mapping.from, mapping.to) + 0.5;
    return pixel >= low && pixel <= high;
}

QString LabelAt(const AxisModel& axis, std::size_t index, double position) {
    // For category axes `index` selects the category name; otherwise the tick value is formatted.
    if (!axis.categories.empty()) return ToQString(axis.categories[index]);
    return TickLabel(axis, position);
}

void DrawTurnedText(QPainter& painter, const QRectF& rect, const QString& text, double angle) {
    painter.save();
    painter.translate(rect.center());
    painter.rotate(angle);
    // The painter is moved to the rect's centre and turned, and the text is drawn in a rect with
    // width and height swapped and centred on that origin. A tall, narrow rect therefore holds a
    // line of text turned by `angle`.
    QRectF turned(-rect.height() / 2, -rect.width() / 2, rect.height(), rect.width());
    painter.drawText(turned, Qt::AlignCenter, text);
    painter.restore();
}

void DrawBottomLabels(QPainter& painter, const AxisModel& axis, const AxisMapping& mapping,
                      const LabelPlan& plan, double top) {
    QFontMetricsF metrics(painter.font());
    std::vector<double> positions = AxisPositions(axis);
    // Only every plan.step-th position gets a label: with step 2, labels go to positions 0, 2, 4
    // and so on.
    for (std::size_t i = 0; i < positions.size(); i += static_cast<std::size_t>(plan.step)) {
        double x = mapping.Map(positions[i]);
        if (!OnAxis(mapping, x)) continue;
        QString text = LabelAt(axis, i, positions[i]);
        if (plan.angle == 0) {
            // Two extra pixels keep rounding of the advance from clipping the text.
            double width = metrics.horizontalAdvance(text) + 2;
            painter.drawText(QRectF(x - width / 2, top, width, metrics.height()),
                             Qt::AlignHCenter | Qt::AlignTop, text);
            continue;
        }
        // Turned labels are elided to plan.elide_width and drawn with their right end at the tick.
        // The rotation is counter-clockwise by plan.angle, so the text runs down and to the left
        // from the axis.
        text = metrics.elidedText(text, Qt::ElideRight, plan.elide_width);
        double width = metrics.horizontalAdvance(text) + 2;
        painter.save();
        painter.translate(x, top);
        painter.rotate(-plan.angle);
        painter.drawText(QRectF(-width, -metrics.height() / 2, width, metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, text);
        painter.restore();
    }
}

void DrawSideLabels(QPainter& painter, const AxisModel& axis, const AxisMapping& mapping,
                    const LabelPlan& plan, double edge, bool left_side) {
    QFontMetricsF metrics(painter.font());
    std::vector<double> positions = AxisPositions(axis);
    for (std::size_t i = 0; i < positions.size(); i += static_cast<std::size_t>(plan.step)) {
        double y = mapping.Map(positions[i]);
        if (!OnAxis(mapping, y)) continue;
        QString text = LabelAt(axis, i, positions[i]);
        // Side labels are elided only when the plan gives a positive width.
        if (plan.elide_width > 0) text = metrics.elidedText(text, Qt::ElideRight, plan.elide_width);
        double width = metrics.horizontalAdvance(text) + 2;
        // Left labels end at `edge` and right labels start there; both are centred on the tick
        // vertically.
        QRectF rect(left_side ? edge - width : edge, y - metrics.height() / 2, width,
                    metrics.height());
        painter.drawText(rect, (left_side ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter,
                         text);
    }
}

void DrawTicks(QPainter& painter, const AxisModel& axis, const AxisMapping& mapping,
               const QLineF& axis_line, bool vertical, double outward) {
    // `outward` is -1 or 1 and sets which side of the axis line each tick points to.
    for (double position : AxisPositions(axis)) {
        double pixel = mapping.Map(position);
        if (!OnAxis(mapping, pixel)) continue;
        if (vertical) {
            painter.drawLine(QPointF(axis_line.x1(), pixel),
                             QPointF(axis_line.x1() + outward * kTickLength, pixel));
        } else {
            painter.drawLine(QPointF(pixel, axis_line.y1()),
                             QPointF(pixel, axis_line.y1() + outward * kTickLength));
        }
    }
}

// Grid lines across the back wall at the positions of one axis; in 3-D also across the
// left wall or the floor, so they meet the front axis.
void DrawAxisGrid(QPainter& painter, const AxisModel& axis, const AxisMapping& mapping,
                  const Frame& frame, bool lines_are_horizontal) {
    if (axis.grid == GridStyle::kNone || !axis.visible) return;
    painter.setPen(GridPen(axis.grid));
    QRectF back = frame.plot.translated(frame.depth);
    std::vector<double> positions = AxisPositions(axis);
    if (!axis.categories.empty()) {
        // Category grids separate the categories.
        for (double& position : positions) position += 0.5;
        // Positions move by a half into the gaps between categories, and one line is added before
        // the first. Three categories give lines at 0.5, 1.5, 2.5 and 3.5.
        positions.insert(positions.begin(), 0.5);
    }
    for (double position : positions) {
        double pixel = mapping.Map(position);
        if (!OnAxis(mapping, pixel)) continue;
        if (lines_are_horizontal) {
            // The back wall is the plot moved by frame.depth, so each line moves by the same
            // offset. In 3-D a second line joins the front edge at the same value to the back
            // wall, across the left wall or the floor.
            double y = pixel + frame.depth.y();
            painter.drawLine(QPointF(back.left(), y), QPointF(back.right(), y));
            if (!frame.depth.isNull()) {
                painter.drawLine(QPointF(frame.plot.left(), pixel), QPointF(back.left(), y));
            }
        } else {
            double x = pixel + frame.depth.x();
            painter.drawLine(QPointF(x, back.top()), QPointF(x, back.bottom()));
            if (!frame.depth.isNull()) {
                painter.drawLine(QPointF(pixel, frame.plot.bottom()), QPointF(x, back.bottom()));
            }
        }
    }
}

}  // namespace

void DrawTitles(QPainter& painter, const ChartModel& model, const Fonts& fonts,
                const Layout& layout) {
    painter.setPen(kTextColour);
    for (std::size_t i = 0; i < layout.title_lines.size(); ++i) {
        // The first title line uses the title font and every further line the subtitle font.
        painter.setFont(i == 0 ? fonts.title : fonts.subtitle);
        painter.drawText(layout.title_rects[i], Qt::AlignHCenter | Qt::AlignTop,
                         layout.title_lines[i]);
    }
    // Pies have no axes, so the axis titles are not drawn.
    if (model.pie) return;
    if (!layout.left_title.isEmpty()) {
        painter.setFont(fonts.left_title);
        // The left title reads bottom to top (-90) and the right title top to bottom (90).
        DrawTurnedText(painter, layout.left_title, ToQString(LeftAxis(model).title), -90);
    }
    if (!layout.right_title.isEmpty()) {
        painter.setFont(fonts.right_title);
        DrawTurnedText(painter, layout.right_title, ToQString(model.right_axis.title), 90);
    }
    if (!layout.bottom_title.isEmpty()) {
        painter.setFont(fonts.bottom_title);
        painter.drawText(layout.bottom_title, Qt::AlignHCenter | Qt::AlignBottom,
                         ToQString(BottomAxis(model).title));
    }
}

void DrawPlotArea(QPainter& painter, const ChartModel& model, const Frame& frame) {
    QColor background = ToQColor(model.background, Qt::white);
    QColor frame_colour = ToQColor(model.frame, Qt::white);
    // Without depth the plot is a flat filled rectangle with a frame.
    if (frame.depth.isNull()) {
        painter.fillRect(frame.plot, background);
        painter.setPen(QPen(frame_colour, 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(frame.plot);
        return;
    }
    QRectF back = frame.plot.translated(frame.depth);
    QPolygonF left_wall(
        {frame.plot.bottomLeft(), frame.plot.topLeft(), back.topLeft(), back.bottomLeft()});
    QPolygonF floor(
        {frame.plot.bottomLeft(), frame.plot.bottomRight(), back.bottomRight(), back.bottomLeft()});
    painter.setPen(QPen(frame_colour, 1));
    // The left wall and the floor are shaded darker than the back wall, the floor darkest, to give
    // the box its 3-D look. The back wall is drawn last, over the walls' rear edges.
    painter.setBrush(background.darker(108));
    painter.drawPolygon(left_wall);
    painter.setBrush(background.darker(115));
    painter.drawPolygon(floor);
    painter.setBrush(background);
    painter.drawRect(back);
}

void DrawBands(QPainter& painter, const ChartModel& model, const Frame& frame) {
    if (model.bands.empty()) return;
    painter.save();
    // Bands span the whole x scale and are clipped to the plot. Their y range is cut to the scale,
    // and a band left empty or wholly outside is skipped.
    painter.setClipRect(frame.plot);
    painter.setPen(Qt::NoPen);
    double first = frame.x.scale.minimum;
    double last = frame.x.scale.maximum;
    for (const Band& band : model.bands) {
        double low = std::max(band.low, frame.y.scale.minimum);
        double high = std::min(band.high, frame.y.scale.maximum);
        if (!(low < high)) continue;
        painter.fillRect(frame.DataRect(first, last, low, high), ToQColor(band.colour));
    }
    painter.restore();
}

void DrawGrid(QPainter& painter, const ChartModel& model, const Frame& frame) {
    // save and restore keep the grid pens out of later drawing.
    painter.save();
    DrawAxisGrid(painter, LeftAxis(model), LeftMapping(frame), frame, true);
    DrawAxisGrid(painter, BottomAxis(model), BottomMapping(frame), frame, false);
    painter.restore();
}

void DrawAxes(QPainter& painter, const ChartModel& model, const Fonts& fonts,
              const Layout& layout) {
    const Frame& frame = layout.frame;
    const QRectF& plot = frame.plot;
    const AxisModel& left = LeftAxis(model);
    const AxisModel& bottom = BottomAxis(model);
    painter.save();
    // Axis lines and ticks are drawn first with the axis pen, then labels with the label font and
    // text colour. Left ticks point left (-1), bottom ticks down and right ticks right (+1).
    painter.setPen(QPen(kAxisColour, 1));
    QLineF left_line(plot.bottomLeft(), plot.topLeft());
    QLineF bottom_line(plot.bottomLeft(), plot.bottomRight());
    QLineF right_line(plot.bottomRight(), plot.topRight());
    if (left.visible) {
        painter.drawLine(left_line);
        DrawTicks(painter, left, LeftMapping(frame), left_line, true, -1);
    }
    if (bottom.visible) {
        painter.drawLine(bottom_line);
        DrawTicks(painter, bottom, BottomMapping(frame), bottom_line, false, 1);
    }
    if (model.right_axis.visible) {
        painter.drawLine(right_line);
        DrawTicks(painter, model.right_axis, frame.right, right_line, true, 1);
    }
    painter.setFont(fonts.labels);
    painter.setPen(kTextColour);
    if (left.visible) {
        DrawSideLabels(painter, left, LeftMapping(frame), layout.left_labels,
                       plot.left() - kTickLength - kLabelGap, true);
    }
    if (bottom.visible) {
        DrawBottomLabels(painter, bottom, BottomMapping(frame), layout.bottom_labels,
                         plot.bottom() + kTickLength + kLabelGap);
    }
    if (model.right_axis.visible) {
        DrawSideLabels(painter, model.right_axis, frame.right, layout.right_labels,
                       plot.right() + kTickLength + kLabelGap, false);
    }
    painter.restore();
}

}  // namespace vorlant::painter
