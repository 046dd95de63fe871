/*
 * Turns chart settings (text, colours, pen styles, fonts, tick labels) into Qt values, and places
 * data on pixels through a Frame. Each AxisMapping puts a value at from + (to - from) times its
 * scale's fraction. Point, DataRect and CategoryPixels build on those mappings, and Point swaps
 * the two pixel coordinates when the chart is horizontal.
 */
#include "output/painter/painter_support.h"

#include <QGuiApplication>
#include <QPalette>
#include <algorithm>
#include <cmath>

namespace vorlant::painter {
namespace {

// Settings sizes are points; charts are laid out in pixels of a 96 dpi screen.
constexpr double kPixelsPerPoint = 96.0 / 72.0;

// Indices not listed here give NoRole, which ToQColor turns into its fallback.
QPalette::ColorRole SystemColourRole(int index) {
    switch (index) {
        case 4: return QPalette::Window;
        case 5: return QPalette::Base;
        case 7: return QPalette::WindowText;
        case 8: return QPalette::Text;
        case 13: return QPalette::Highlight;
        case 14: return QPalette::HighlightedText;
        case 15: return QPalette::Button;
        case 16: return QPalette::Dark;
        case 17: return QPalette::PlaceholderText;
        case 18: return QPalette::ButtonText;
        case 20: return QPalette::Light;
        case 24: return QPalette::ToolTipBase;
        default: return QPalette::NoRole;
    }
}

}  // namespace

QString ToQString(const std::string& text) {
    QString converted = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // Nothing can show a control character, and SVG (XML 1.0) cannot even hold one.
    converted.removeIf([](QChar c) {
        // Tab and line feed are kept; every other code below 0x20, carriage return included, is
        // dropped.
        return c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\n');
    });
    return converted;
}

QColor ToQColor(Colour colour, const QColor& fallback) {
    if (colour == kColourNone || colour == kColourDefault) return fallback;
    if (colour.IsSystemColour()) {
        // The low byte of a system colour selects the palette role.
        QPalette::ColorRole role = SystemColourRole(static_cast<int>(colour.value & 0xFF));
        return role == QPalette::NoRole ? fallback : QGuiApplication::palette().color(role);
    }
    // A non-system colour with any bit set in its top byte takes the fallback.
    if ((colour.value & 0xFF000000U) != 0) return fallback;
    return QColor(colour.Red(), colour.Green(), colour.Blue());
}

Qt::PenStyle ToQtStyle(PenStyle style) {
    switch (style) {
        case PenStyle::kSolid: return Qt::SolidLine;
        case PenStyle::kDashed: return Qt::DashLine;
        case PenStyle::kDotted: return Qt::DotLine;
        case PenStyle::kDashDot: return Qt::DashDotLine;
        case PenStyle::kDashDashDot: return Qt::CustomDashLine;
    }
    return Qt::SolidLine;
}

QPen ToQPen(const ChartPen& chart_pen) {
    // The width is at least one pixel; none, default and unmatched colours draw blue.
    QPen pen(ToQColor(chart_pen.colour, Qt::blue), std::max(chart_pen.DrawnWidth(), 1));
    pen.setStyle(ToQtStyle(chart_pen.style));
    // Qt reads a dash pattern in multiples of the pen width: dash 6, gap 3, dash 6, gap 3, dot 1,
    // gap 3.
    if (chart_pen.style == PenStyle::kDashDashDot) pen.setDashPattern({6, 3, 6, 3, 1, 3});
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

QFont ChartQFont(const ChartPreferences& preferences, ChartText text) {
    const Font& font = preferences.fonts[static_cast<std::size_t>(text)];
    QFont qfont(ToQString(font.name));
    qfont.setStyleHint(QFont::SansSerif);
    // Points become pixels at 96/72: 9 pt gives 12 px, while 3 pt gives 4 px and is raised to the
    // floor of 6.
    qfont.setPixelSize(std::max(6, static_cast<int>(std::lround(font.size * kPixelsPerPoint))));
    qfont.setBold(font.bold);
    qfont.setItalic(font.italic);
    qfont.setUnderline(font.underline);
    qfont.setStrikeOut(font.strike_out);
    return qfont;
}

QString TickLabel(const AxisModel& axis, double value) {
    // With absolute_labels, a tick at -5 is labelled 5.
    return ToQString(
        AxisLabel(axis.absolute_labels ? std::abs(value) : value, axis.scale.decimals));
}

QPointF Frame::Point(double x_value, double y_value, bool right_axis) const {
    double along = XPixel(x_value);
    double value = YPixel(y_value, right_axis);
    return horizontal ? QPointF(value, along) : QPointF(along, value);
}

double Frame::CategoryPixels(double width) const {
    // A width in category units times pixels per unit: a 400-pixel axis over 0 to 10 gives 40 px
    // per unit, so a width of 0.8 spans 32 px.
    return std::abs(x.to - x.from) * width / (x.scale.maximum - x.scale.minimum);
}

QRectF Frame::DataRect(double x1, double x2, double y1, double y2, bool right_axis) const {
    // normalized() makes width and height positive whatever order the corners come in, as when a
    // mapping runs from a larger pixel to a smaller one.
    return QRectF(Point(x1, y1, right_axis), Point(x2, y2, right_axis)).normalized();
}

double Frame::BarBase(double base, bool right_axis) const {
    const AxisScale& scale = right_axis ? right.scale : y.scale;
    // A logarithmic axis holds no value at or below zero, so bars start at its minimum; otherwise
    // a base of 0 on a 10..50 axis clamps to 10.
    if (scale.logarithmic && base <= 0) return scale.minimum;
    return std::clamp(base, scale.minimum, scale.maximum);
}

}  // namespace vorlant::painter
