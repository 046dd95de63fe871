// The series of a chart: bars (with their 3-D faces and shadows), boxes, lines, points,
// error bars, and the lines drawn over them.

#include <QFontMetricsF>
#include <QPainterPath>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "output/charts/chart_curves.h"
#include "output/painter/chart_drawing.h"

namespace vorlant::painter {
namespace {

const QColor kErrorBarColour{55, 55, 55};
const QColor kShadowColour{0, 0, 0, 45};
// Shadows fall 4 px right and 4 px down from each bar's front.
constexpr QPointF kShadowOffset{4, 4};
// Largest error bar cap, in pixels.
constexpr double kMaximumCap = 14;

// Where a value lies on the value axis, kept on the axis so bars and boxes that leave
// the range end at its edge.
double Clamped(const Frame& frame, double value, bool right_axis) {
    // right_axis picks the right scale, else the y scale. A non-positive value on a log axis goes
    // to the minimum; otherwise 130 on a 0–100 axis becomes 100.
    const AxisScale& scale = right_axis ? frame.right.scale : frame.y.scale;
    if (scale.logarithmic && value <= 0) return scale.minimum;
    return std::clamp(value, scale.minimum, scale.maximum);
}

// Bars of a histogram touch; white edges then keep them apart.
bool BarsTouch(const ChartSeries& series) {
    // Only the first two points are compared: x at 1 and 2 with a bar width of 1 count as
    // touching, within a relative tolerance of 1e-9 for rounding.
    if (series.points.size() < 2) return false;
    double gap = std::abs(series.points[1].x - series.points[0].x);
    return std::abs(gap - series.bar_width) <= 1e-9 * std::max(1.0, gap);
}

void DrawPrism(QPainter& painter, const QRectF& front, const QPointF& depth, const QColor& fill,
               const QPen& edge, bool shadow) {
    // The shadow is drawn first so the bar covers it.
    if (shadow) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(kShadowColour);
        painter.drawRect(front.translated(kShadowOffset));
    }
    painter.setPen(edge);
    // In 3-D the top face is lightened and the right face darkened; the front is drawn last so its
    // edge lies over theirs.
    if (!depth.isNull()) {
        QPolygonF top(
            {front.topLeft(), front.topRight(), front.topRight() + depth, front.topLeft() + depth});
        QPolygonF side({front.topRight(), front.bottomRight(), front.bottomRight() + depth,
                        front.topRight() + depth});
        painter.setBrush(fill.lighter(125));
        painter.drawPolygon(top);
        painter.setBrush(fill.darker(130));
        painter.drawPolygon(side);
    }
    painter.setBrush(fill);
    painter.drawRect(front);
}

// The error bar of a point drawn at position x of the category axis.
void DrawErrorBar(QPainter& painter, const Frame& frame, const SeriesPoint& point, double x,
                  bool right_axis, double cap) {
    // Points missing either end get no bar, and both ends are clamped to the axis.
    if (!Drawable(point.low) || !Drawable(point.high)) return;
    double low = Clamped(frame, point.low, right_axis);
    double high = Clamped(frame, point.high, right_axis);
    painter.setPen(QPen(kErrorBarColour, 1.5, Qt::SolidLine, Qt::FlatCap));
    QPointF a = frame.Point(x, low, right_axis);
    QPointF b = frame.Point(x, high, right_axis);
    painter.drawLine(a, b);
    // Caps run across the bar: vertical in a horizontal chart, horizontal otherwise.
    QPointF across = frame.horizontal ? QPointF(0, cap / 2) : QPointF(cap / 2, 0);
    // An end equal to the point's value gets no cap, so a one-sided error bar has a cap only at
    // its far end.
    if (point.high != point.y) painter.drawLine(b - across, b + across);
    if (point.low != point.y) painter.drawLine(a - across, a + across);
}

double CapWidth(const Frame& frame, const ChartSeries& series) {
    // Caps are 35 per cent of the bar's pixel width, kept between 6 and 14 px: a 60 px bar gives
    // 14, and a series without bar width is taken as 20 px, giving 7.
    double bar = series.bar_width > 0 ? frame.CategoryPixels(series.bar_width) : 20;
    return std::clamp(bar * 0.35, 6.0, kMaximumCap);
}

void DrawBars(QPainter& painter, const ChartModel& model, const Frame& frame,
              const ChartSeries& series) {
    QColor fill = ToQColor(series.colour);
    // Touching 2-D bars get white edges; otherwise the edge is a darker shade of the fill.
    QPen edge =
        BarsTouch(series) && !model.three_d.on ? QPen(Qt::white, 1) : QPen(fill.darker(125), 1);
    edge.setJoinStyle(Qt::MiterJoin);
    std::vector<const SeriesPoint*> order;
    for (const SeriesPoint& point : series.points) order.push_back(&point);
    // In 3-D the faces of the nearer bars must come last.
    if (frame.horizontal) std::reverse(order.begin(), order.end());
    for (const SeriesPoint* point : order) {
        double base = frame.BarBase(point->base, series.right_axis);
        double top = Clamped(frame, point->y, series.right_axis);
        double half = series.bar_width / 2;
        QRectF rect =
            frame.DataRect(point->x + series.x_offset - half, point->x + series.x_offset + half,
                           base, top, series.right_axis);
        // A bar is skipped only when its rectangle has no width; zero height alone does not skip
        // it.
        if (rect.isEmpty() && rect.width() <= 0) continue;
        DrawPrism(painter, rect, frame.depth, fill, edge, model.three_d.shadow);
    }
    // Error bars follow all bars of the series so none is hidden behind a later bar.
    double cap = CapWidth(frame, series);
    for (const SeriesPoint& point : series.points) {
        DrawErrorBar(painter, frame, point, point.x + series.x_offset, series.right_axis, cap);
    }
}

void DrawBoxes(QPainter& painter, const Frame& frame, const ChartSeries& series) {
    QColor colour = ToQColor(series.colour);
    QColor fill = colour.lighter(150);
    QPen edge(colour.darker(140), 1.2);
    double half = series.bar_width / 2;
    for (const SeriesPoint& point : series.points) {
        // Whiskers first, so the box covers their inner ends.
        painter.setPen(edge);
        // Whisker caps are half the box width. Boxes clamp against the y scale only.
        double cap = frame.CategoryPixels(series.bar_width) * 0.5;
        QPointF across = frame.horizontal ? QPointF(0, cap / 2) : QPointF(cap / 2, 0);
        // Each whisker runs from the box edge (box_low, box_high) to its end (low, high); an
        // undrawable end leaves out that whisker.
        for (auto [end, box_edge] :
             {std::pair{point.low, point.box_low}, std::pair{point.high, point.box_high}}) {
            if (!Drawable(end)) continue;
            QPointF tip = frame.Point(point.x, Clamped(frame, end, false));
            painter.drawLine(frame.Point(point.x, Clamped(frame, box_edge, false)), tip);
            painter.drawLine(tip - across, tip + across);
        }
        QRectF box =
            frame.DataRect(point.x - half, point.x + half, Clamped(frame, point.box_low, false),
                           Clamped(frame, point.box_high, false));
        DrawPrism(painter, box, frame.depth, fill, edge, false);
        // The median is a thick line across the full box width, drawn over the box.
        painter.setPen(QPen(colour.darker(180), 2.5, Qt::SolidLine, Qt::FlatCap));
        double median = Clamped(frame, point.y, false);
        painter.drawLine(frame.Point(point.x - half, median), frame.Point(point.x + half, median));
    }
}

QPen SeriesPen(const ChartSeries& series) {
    QPen pen(ToQColor(series.colour), series.line_width);
    pen.setStyle(ToQtStyle(series.line_style));
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

// The pieces of a line between its gaps, in pixels.
std::vector<QPolygonF> LinePieces(const Frame& frame, const ChartSeries& series) {
    const AxisScale& scale = series.right_axis ? frame.right.scale : frame.y.scale;
    // A point that is undrawable or outside either scale closes the current piece, so the line
    // breaks there; consecutive gaps open only one new piece. Example: y 1, gap, 3, 4 gives pieces
    // {1} and {3, 4}.
    std::vector<QPolygonF> pieces(1);
    for (const SeriesPoint& point : series.points) {
        if (!Drawable(point.y) || !scale.Accepts(point.y) || !frame.x.scale.Accepts(point.x)) {
            if (!pieces.back().isEmpty()) pieces.emplace_back();
            continue;
        }
        pieces.back() << frame.Point(point.x, point.y, series.right_axis);
    }
    return pieces;
}

void DrawLine(QPainter& painter, const Frame& frame, const ChartSeries& series) {
    std::vector<QPolygonF> pieces = LinePieces(frame, series);
    // Each segment gets a quadrilateral to its depth-shifted copy, drawn before the line so the
    // line lies on top.
    if (!frame.depth.isNull()) {
        // A ribbon running back from the line.
        QColor ribbon = ToQColor(series.colour).lighter(140);
        painter.setPen(QPen(ribbon.darker(115), 0.8));
        painter.setBrush(ribbon);
        for (const QPolygonF& piece : pieces) {
            for (qsizetype i = 1; i < piece.size(); ++i) {
                painter.drawPolygon(QPolygonF(
                    {piece[i - 1], piece[i], piece[i] + frame.depth, piece[i - 1] + frame.depth}));
            }
        }
    }
    painter.setPen(SeriesPen(series));
    painter.setBrush(Qt::NoBrush);
    for (const QPolygonF& piece : pieces) painter.drawPolyline(piece);
}

void DrawMarker(QPainter& painter, Marker marker, const QPointF& centre, double radius,
                const QColor& colour) {
    switch (marker) {
        case Marker::kNone: return;
        case Marker::kCircle:
            painter.setPen(QPen(Qt::white, 1));
            painter.setBrush(colour);
            painter.drawEllipse(centre, radius, radius);
            return;
        case Marker::kTriangle:
        case Marker::kFilledTriangle: {
            // The triangle reaches 1.5 times the radius, with corners 0.866 (sin 60°) of that to
            // each side, so it is equilateral around the centre.
            double r = radius * 1.5;
            QPolygonF triangle({centre + QPointF(0, -r), centre + QPointF(r * 0.866, r * 0.5),
                                centre + QPointF(-r * 0.866, r * 0.5)});
            // Filled triangles are in the series colour with a white edge; open ones are white
            // with a coloured edge.
            bool filled = marker == Marker::kFilledTriangle;
            painter.setPen(QPen(filled ? Qt::white : colour, filled ? 1 : 1.5));
            painter.setBrush(filled ? QBrush(colour) : QBrush(Qt::white));
            painter.drawPolygon(triangle);
            return;
        }
    }
}

void DrawMarkers(QPainter& painter, const ChartModel& model, const Frame& frame,
                 const ChartSeries& series) {
    Marker marker = series.marker;
    // Point series without a marker still get circles; line series without one get none.
    if (marker == Marker::kNone && series.style == SeriesStyle::kPoints) marker = Marker::kCircle;
    QColor colour = ToQColor(series.colour);
    // Clipping is off here, so markers near the edge are drawn whole; only centres outside the
    // plot widened by half a pixel are dropped. Error bars are drawn for every accepted point,
    // before its marker.
    QRectF inside = frame.plot.adjusted(-0.5, -0.5, 0.5, 0.5);
    const AxisScale& scale = series.right_axis ? frame.right.scale : frame.y.scale;
    double cap = CapWidth(frame, series);
    for (const SeriesPoint& point : series.points) {
        if (!Drawable(point.y) || !scale.Accepts(point.y)) continue;
        DrawErrorBar(painter, frame, point, point.x, series.right_axis, cap);
        QPointF centre = frame.Point(point.x, point.y, series.right_axis);
        if (inside.contains(centre)) {
            DrawMarker(painter, marker, centre, model.marker_radius, colour);
        }
    }
}

QRectF SeriesClip(const Frame& frame) {
    // Series may draw in the plot and in its depth-shifted copy, plus one pixel around for edges.
    return frame.plot.united(frame.plot.translated(frame.depth)).adjusted(-1, -1, 1, 1);
}

// The zero line of bar charts whose values go both ways.
void DrawZeroLine(QPainter& painter, const ChartModel& model, const Frame& frame) {
    bool bars = std::any_of(model.series.begin(), model.series.end(),
                            [](const ChartSeries& s) { return s.style == SeriesStyle::kBars; });
    const AxisScale& scale = frame.y.scale;
    // Drawn only when some series is bars and the y scale is linear and crosses zero.
    if (!bars || scale.logarithmic || !(scale.minimum < 0 && scale.maximum > 0)) return;
    painter.setPen(QPen(kAxisColour, 1));
    painter.drawLine(frame.Point(frame.x.scale.minimum, 0), frame.Point(frame.x.scale.maximum, 0));
}

}  // namespace

void DrawSeries(QPainter& painter, const ChartModel& model, const Frame& frame) {
    painter.save();
    // Order: bars and boxes, the zero line over them, then lines, then markers and error bars
    // without clipping so they sit over all lines.
    painter.setClipRect(SeriesClip(frame));
    for (const ChartSeries& series : model.series) {
        if (series.style == SeriesStyle::kBars) DrawBars(painter, model, frame, series);
        if (series.style == SeriesStyle::kBoxes) DrawBoxes(painter, frame, series);
    }
    DrawZeroLine(painter, model, frame);
    for (const ChartSeries& series : model.series) {
        if (series.style == SeriesStyle::kLine) DrawLine(painter, frame, series);
    }
    painter.setClipping(false);
    for (const ChartSeries& series : model.series) {
        if (series.style == SeriesStyle::kLine || series.style == SeriesStyle::kPoints) {
            DrawMarkers(painter, model, frame, series);
        }
    }
    painter.restore();
}

void DrawReferenceLines(QPainter& painter, const ChartModel& model, const Fonts& fonts,
                        const Frame& frame) {
    painter.save();
    // Reference lines use only the x and y scales and are clipped to the plot.
    painter.setClipRect(frame.plot);
    QFont font = fonts.labels;
    QFontMetricsF metrics(font);
    const AxisScale& along = frame.x.scale;
    const AxisScale& values = frame.y.scale;
    for (const ReferenceLine& line : model.lines) {
        QPen pen = ToQPen(line.pen);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        switch (line.kind) {
            case LineKind::kPolyline: {
                QPainterPath path;
                // An undrawable or out-of-range point breaks the path, and the next good point
                // starts a new subpath.
                bool open = false;
                for (const auto& [x, y] : line.points) {
                    if (!Drawable(y) || !values.Accepts(y) || !along.Accepts(x)) {
                        open = false;
                        continue;
                    }
                    QPointF point = frame.Point(x, y);
                    if (open) {
                        path.lineTo(point);
                    } else {
                        path.moveTo(point);
                    }
                    open = true;
                }
                painter.drawPath(path);
                break;
            }
            case LineKind::kHorizontal: {
                // A horizontal line outside the value range is skipped, label included; the label
                // is right-aligned in a box just above the line's right end, 2 px in from it.
                if (!values.Accepts(line.value)) break;
                QPointF start = frame.Point(along.minimum, line.value);
                QPointF end = frame.Point(along.maximum, line.value);
                painter.drawLine(start, end);
                if (line.label.empty()) break;
                painter.setFont(font);
                QString text = ToQString(line.label);
                double width = metrics.horizontalAdvance(text) + 4;
                QRectF box(end.x() - width - 2, end.y() - metrics.height() - 1, width,
                           metrics.height());
                painter.drawText(box, Qt::AlignRight | Qt::AlignBottom, text);
                break;
            }
            case LineKind::kVertical:
                // Vertical lines are not range-checked; the clip keeps them inside the plot.
                painter.drawLine(frame.Point(line.value, values.minimum),
                                 frame.Point(line.value, values.maximum));
                break;
        }
    }
    painter.restore();
}

}  // namespace vorlant::painter
