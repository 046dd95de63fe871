#pragma once

#include <array>
#include <string>

#include "output/charts/chart_model.h"
#include "output/charts/chart_page.h"
#include "output/charts/chart_preferences.h"

namespace vorlant {

// What each page dialog of the chart window shows and changes, apart from its widgets:
// read from a page (and the model it is drawn from), then applied back to the page. The
// page record keeps what chart files store; the page's view keeps the rest.

// "Title editing": the left, right, top and bottom titles with their fonts.
struct TitleSettings {
    std::array<std::string, 4> texts;  // left, right, top (the chart title), bottom
    std::array<Font, 4> fonts;
};
TitleSettings TitlesOf(const ChartPage& page, const ChartPreferences& preferences);
// The titles go to the page, the fonts to the preferences (the chart texts' fonts).
void ApplyTitles(const TitleSettings& settings, ChartPage& page, ChartPreferences& preferences);

// The three axes of "Axis setting", by the side they are drawn on.
enum class AxisSide { kBottom, kLeft, kRight };

struct AxisSettings {
    bool automatic = true;
    double minimum = 0;
    double maximum = 0;
    double increment = 0;
    int decimals = 0;  // 0 to 6
    bool logarithmic = false;
    bool grid = false;
    PenStyle grid_style = PenStyle::kSolid;
    // What the axis allows: a range of its own (not the right axis) and logarithmic
    // scaling (not a category axis).
    bool range_editable = true;
    bool logarithmic_allowed = true;
};
// The axis as it is drawn: an automatic axis shows the range it resolved to.
AxisSettings AxisSettingsOf(const ChartPage& page, const ChartModel& model, AxisSide side);
void ApplyAxisSettings(const AxisSettings& settings, const ChartModel& model, AxisSide side,
                       ChartPage& page);

// "Legend & Data Labels Options".
struct LegendSettings {
    bool visible = true;
    bool inverted = false;
    LegendLocation location = LegendLocation::kRight;
    int offset = 0;                         // distance from the top, 0 to 100
    DataLabels labels = DataLabels::kNone;  // never kAutomatic
    int decimals = 0;                       // 0 to 9
};
LegendSettings LegendSettingsOf(const ChartPage& page, const ChartModel& model);
void ApplyLegendSettings(const LegendSettings& settings, ChartPage& page);

// "3D Options".
struct ThreeDSettings {
    int rotation = 20;   // 1 to 360
    int elevation = 20;  // 1 to 360
    int depth = 30;      // 1 to 100
    bool three_d = false;
    bool orthogonal = false;
    bool shadow = false;
};
ThreeDSettings ThreeDSettingsOf(const ChartPage& page);
void ApplyThreeDSettings(const ThreeDSettings& settings, ChartPage& page);

// "Specific chart options": the type's own fields. Which controls a type shows is the
// dialog's business; it edits these and they are written back as they are.
struct SpecificSettings {
    ChartType type = ChartType::kBars;
    int option_a = 0;
    int option_b = 0;
    int point_count = 0;   // "Number of bars:"
    int byte80 = 0;        // "Show separator"
    int series_count = 0;  // read only: the series of data block 1
};
SpecificSettings SpecificSettingsOf(const ChartPage& page);
void ApplySpecificSettings(const SpecificSettings& settings, ChartPage& page);
// Whether a chart type has specific options.
bool HasSpecificOptions(ChartType type);

}  // namespace vorlant
