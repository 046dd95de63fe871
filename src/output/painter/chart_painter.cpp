#include "output/painter/chart_painter.h"

#include <QPaintDevice>
#include <QPainter>

#include "output/painter/chart_drawing.h"

namespace vorlant {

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
    DrawTitles(painter, model, fonts, layout);
    if (model.pie) {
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

}  // namespace vorlant
