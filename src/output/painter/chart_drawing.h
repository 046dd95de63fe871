#pragma once

// Inside the painter module: the layout of a chart and the functions that draw its
// parts, in the order ChartPainter calls them.

#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <vector>

#include "output/charts/chart_model.h"
#include "output/painter/painter_support.h"

namespace vorlant::painter {

// Legend geometry shared by its layout and its drawing.
inline constexpr double kLegendPadding = 8;
inline constexpr double kSwatchWidth = 22;
inline constexpr double kSwatchGap = 6;
inline constexpr double kLegendCellGap = 16;

struct Fonts {
    QFont title;
    QFont subtitle;
    QFont left_title;
    QFont right_title;
    QFont bottom_title;
    QFont labels;
    QFont legend;
};

Fonts MakeFonts(const ChartPreferences& preferences);

// One line of the legend: a swatch in the series' colour and style, and its text.
struct LegendEntry {
    QString text;
    QColor colour;
    bool line = false;
    Marker marker = Marker::kNone;
    // False for the entry that counts the ones left out.
    bool swatch = true;
};

std::vector<LegendEntry> LegendEntries(const ChartModel& model);

// How the tick or category labels of one side are written: every step-th one, turned
// by `angle` degrees, elided to `elide_width` pixels.
struct LabelPlan {
    int step = 1;
    double angle = 0;
    double elide_width = 0;
};

struct Layout {
    std::vector<QString> title_lines;
    std::vector<QRectF> title_rects;
    QRectF legend_rect;
    std::vector<LegendEntry> legend_entries;
    // Where each entry goes.
    std::vector<QRectF> legend_cells;
    // Where the axis titles go, empty when there is none.
    QRectF left_title;
    QRectF right_title;
    QRectF bottom_title;
    Frame frame;
    LabelPlan left_labels;
    LabelPlan bottom_labels;
    LabelPlan right_labels;
};

Layout ComputeLayout(const ChartModel& model, const Fonts& fonts, const QRectF& area);

// The axis at each side of the plot: in a horizontal chart the categories are on the
// left and the values at the bottom.
const AxisModel& LeftAxis(const ChartModel& model);
const AxisModel& BottomAxis(const ChartModel& model);
const AxisMapping& LeftMapping(const Frame& frame);
const AxisMapping& BottomMapping(const Frame& frame);

void DrawTitles(QPainter& painter, const ChartModel& model, const Fonts& fonts,
                const Layout& layout);
void DrawPlotArea(QPainter& painter, const ChartModel& model, const Frame& frame);
void DrawBands(QPainter& painter, const ChartModel& model, const Frame& frame);
void DrawGrid(QPainter& painter, const ChartModel& model, const Frame& frame);
void DrawAxes(QPainter& painter, const ChartModel& model, const Fonts& fonts, const Layout& layout);
void DrawSeries(QPainter& painter, const ChartModel& model, const Frame& frame);
void DrawReferenceLines(QPainter& painter, const ChartModel& model, const Fonts& fonts,
                        const Frame& frame);
void DrawDataLabels(QPainter& painter, const ChartModel& model, const Fonts& fonts,
                    const Frame& frame);
void DrawPie(QPainter& painter, const ChartModel& model, const Fonts& fonts, const QRectF& area);
void DrawLegend(QPainter& painter, const ChartModel& model, const Fonts& fonts,
                const Layout& layout);
// The model's refusal, centred in the area the plot would take.
void DrawRefusal(QPainter& painter, const ChartModel& model, const Fonts& fonts,
                 const QRectF& area);

// Text of a value label with the model's decimals (automatic: as the value needs, at
// most two).
QString ValueText(const ChartModel& model, double value);

}  // namespace vorlant::painter
