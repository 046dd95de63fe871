#pragma once

#include <QRectF>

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

private:
    ChartPreferences preferences_;
};

}  // namespace vorlant
