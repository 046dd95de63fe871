/*
 * Draws a chart model with any QPainter and maps a point back to the axis values under it. Both
 * Paint and ValueAt measure fonts from preferences_ and call ComputeLayout on the target rescaled
 * to 96 dpi units, so ValueAt matches a drawn chart only when given the same target, model and
 * device dpi. Paint keeps the painter's state by saving and restoring it around its own transform
 * and clip.
 */
#include "output/painter/chart_painter.h"

#include <QPaintDevice>
#include <QPainter>
#include <cmath>

#include "output/painter/chart_drawing.h"

namespace vorlant {
namespace {

// The value an axis places at `pixel`: the inverse of AxisMapping::Map.
double ValueAtPixel(const painter::AxisMapping& mapping, double pixel) {
    const AxisScale& scale = mapping.scale;
    // Example: a vertical mapping from 300 to 50 puts pixel 175 at fraction 0.5, giving 50 on a
    // 0–100 axis and 10^1.5 ≈ 31.6 on a log axis from 1 to 1000.
    double fraction = (pixel - mapping.from) / (mapping.to - mapping.from);
    if (scale.logarithmic) {
        double low = std::log10(scale.minimum);
        return std::pow(10.0, low + fraction * (std::log10(scale.maximum) - low));
    }
    return scale.minimum + fraction * (scale.maximum - scale.minimum);
}

}  // namespace

void ChartPainter::Paint(QPainter& painter, const QRectF& target, const ChartPage& page) const {
    Paint(painter, target, BuildChartModel(page, preferences_));
}

void ChartPainter::Paint(QPainter& painter, const QRectF& target, const ChartModel& model) const {
    using namespace painter;
    painter.save();
    // Lay out in pixels of a 96 dpi screen whatever the device's resolution.
    double dpi = painter.device() != nullptr ? painter.device()->logicalDpiX() : 96;
    double scale = dpi > 0 ? dpi / 96.0 : 1.0;
    painter.translate(target.topLeft());
    painter.scale(scale, scale);
    QRectF area(0, 0, target.width() / scale, target.height() / scale);
    painter.setClipRect(area);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                           QPainter::SmoothPixmapTransform);
    painter.fillRect(area, Qt::white);

    Fonts fonts = MakeFonts(preferences_);
    Layout layout = ComputeLayout(model, fonts, area);
    // Later calls draw over earlier ones: bands and grid lie under the series, axes and data
    // labels over them, and the legend over everything.
    DrawTitles(painter, model, fonts, layout);
    if (!model.refusal.empty()) {
        DrawRefusal(painter, model, fonts, layout.frame.plot);
    } else if (model.pie) {
        DrawPie(painter, model, fonts, layout.frame.plot);
    } else {
        const Frame& frame = layout.frame;
        DrawPlotArea(painter, model, frame);
        DrawBands(painter, model, frame);
        DrawGrid(painter, model, frame);
        DrawSeries(painter, model, frame);
        DrawReferenceLines(painter, model, fonts, frame);
        DrawAxes(painter, model, fonts, layout);
        DrawDataLabels(painter, model, fonts, frame);
    }
    DrawLegend(painter, model, fonts, layout);
    painter.restore();
}

std::optional<QPointF> ChartPainter::ValueAt(const QRectF& target, const ChartModel& model,
                                             const QPointF& point, double dpi) const {
    using namespace painter;
    if (model.pie || !model.refusal.empty()) return std::nullopt;
    double scale = dpi > 0 ? dpi / 96.0 : 1.0;
    QRectF area(0, 0, target.width() / scale, target.height() / scale);
    QPointF local = (point - target.topLeft()) / scale;
    Layout layout = ComputeLayout(model, MakeFonts(preferences_), area);
    const Frame& frame = layout.frame;
    if (!frame.plot.contains(local)) return std::nullopt;
    return QPointF(ValueAtPixel(BottomMapping(frame), local.x()),
                   ValueAtPixel(LeftMapping(frame), local.y()));
}

}  // namespace vorlant
