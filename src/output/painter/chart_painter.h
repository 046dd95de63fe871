#pragma once

#include <QPointF>
#include <QRectF>
#include <optional>

#include "output/charts/chart_model.h"
#include "output/charts/chart_page.h"
#include "output/charts/chart_preferences.h"

class QPainter;

namespace vorlant {

// Draws chart pages on any QPainter: a window, a printer, an image, an SVG or PDF file.
// Layout is computed in pixels of a 96 dpi screen and scaled to the device, so a page
// looks the same on every target; texts are measured so nothing is clipped.
class ChartPainter {
public:
    explicit ChartPainter(ChartPreferences preferences) : preferences_(std::move(preferences)) {}

    // Draws the page into `target`, given in the painter's coordinates.
    void Paint(QPainter& painter, const QRectF& target, const ChartPage& page) const;

    // Draws an interpreted page.
    void Paint(QPainter& painter, const QRectF& target, const ChartModel& model) const;

    // The axis values under `point` of a chart drawn into `target` on a device of `dpi`
    // dots per inch: x is the bottom axis's value and y the left axis's (a category axis
    // gives the position, categories sitting at 1, 2, ...). nullopt outside the plot
    // area and for pies.
    std::optional<QPointF> ValueAt(const QRectF& target, const ChartModel& model,
                                   const QPointF& point, double dpi = 96) const;

private:
    ChartPreferences preferences_;
};

}  // namespace vorlant
