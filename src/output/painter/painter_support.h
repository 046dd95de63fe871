#pragma once

// Inside the painter module: the geometry of one drawing and the Qt forms of the
// chart preferences.

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <string>

#include "output/charts/chart_model.h"

namespace vorlant::painter {

// Texts, lines and frames of the chart's own furniture.
inline const QColor kTextColour{40, 40, 40};
inline const QColor kAxisColour{90, 90, 90};

// UTF-8 text for drawing, without control characters other than tab and line feed.
QString ToQString(const std::string& text);

// A settings colour in Qt terms; system colours take the desktop palette's colour and
// "none" or "default" give `fallback`.
QColor ToQColor(Colour colour, const QColor& fallback = Qt::black);

Qt::PenStyle ToQtStyle(PenStyle style);
// The pen of a reference line.
QPen ToQPen(const ChartPen& pen);

// The font of one chart text, its point size taken at 96 pixels per inch.
QFont ChartQFont(const ChartPreferences& preferences, ChartText text);

// A tick label of the axis at `value`.
QString TickLabel(const AxisModel& axis, double value);

// Places values of one axis along a pixel interval.
struct AxisMapping {
    AxisScale scale;
    double from = 0;
    double to = 1;

    double Map(double value) const { return from + (to - from) * scale.Fraction(value); }
};

// Where everything of one chart goes: the plot area (the front plane when drawn in
// 3-D), the offset of the back plane, and the axis mappings. In a horizontal chart the
// category axis runs down the left side and the values along the bottom.
struct Frame {
    QRectF plot;
    QPointF depth;
    AxisMapping x;
    AxisMapping y;
    AxisMapping right;
    bool horizontal = false;

    // Pixel position of a data point (x along the category axis, y the value).
    QPointF Point(double x_value, double y_value, bool right_axis = false) const;
    // Pixels per unit of the category axis, for bar widths.
    double CategoryPixels(double width) const;
    // Pixels along the category axis and along the value axis.
    double XPixel(double x_value) const { return x.Map(x_value); }
    double YPixel(double y_value, bool right_axis = false) const {
        return right_axis ? right.Map(y_value) : y.Map(y_value);
    }
    // A rectangle from two corners given in data units.
    QRectF DataRect(double x1, double x2, double y1, double y2, bool right_axis = false) const;
    // The value that bars start from: 0, or the axis end nearest to 0 when 0 is not on
    // the axis.
    double BarBase(double base, bool right_axis) const;
};

}  // namespace vorlant::painter
