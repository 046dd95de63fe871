#pragma once

#include <array>
#include <string>
#include <string_view>

#include "output/charts/chart_page.h"
#include "platform/ini/colour.h"
#include "platform/ini/font.h"

namespace vorlant {

class IniDocument;

// The settings section the chart preferences live in.
inline constexpr std::string_view kChartPreferencesSection = "CHART PREFERENCES";

// Line styles in the order of the line-type list.
enum class PenStyle { kSolid, kDashed, kDotted, kDashDot, kDashDashDot };

// A pen for the lines drawn over a chart. Any style other than solid is drawn one
// pixel wide.
struct ChartPen {
    Colour colour;
    int width = 1;
    PenStyle style = PenStyle::kSolid;

    int DrawnWidth() const { return style == PenStyle::kSolid ? width : 1; }
};

// The chart texts with a font of their own, numbered from 1 in the keys "GFont1" to
// "GFont6" in this order.
enum class ChartText { kTitle, kLeftTitle, kRightTitle, kBottomTitle, kAxisLabels, kLegend };
inline constexpr int kChartTextCount = 6;
inline constexpr int kSeriesColourCount = 16;

// Everything of "CHART PREFERENCES" that drawing and adding pages use.
struct ChartPreferences {
    // Until the preferences are first saved the plot and the legend are white, which
    // prints and reads better than the pale yellow ("$0080FFFF") older settings files
    // carry; a stored colour is always used as it stands.
    Colour background = kColourWhite;
    Colour frame = kColourWhite;
    Colour legend = kColourWhite;
    // Series colours, keys "Serie1" to "Serie16".
    std::array<Colour, kSeriesColourCount> series = DefaultSeriesColours();
    // Fonts of the chart texts, keys "GFont1" to "GFont6".
    std::array<Font, kChartTextCount> fonts = DefaultFonts();
    // Pens of the lines drawn over charts, keys name + "Width", "Color", "Type".
    ChartPen normal_pen = DefaultPen();
    ChartPen control_bar_pen = DefaultPen();
    ChartPen smooth_pen = DefaultPen();
    ChartPen trend_pen = DefaultPen();
    // Legend location of new pie, bar-with-line and crosstab charts.
    LegendLocation location = LegendLocation::kRight;
    // Marker size of new pages; 0 when not set.
    int marker_size = 0;

    static std::array<Colour, kSeriesColourCount> DefaultSeriesColours();
    static std::array<Font, kChartTextCount> DefaultFonts();
    // A pen whose colour key is missing is blue, whatever the dialog shows.
    static ChartPen DefaultPen() { return ChartPen{Colour::FromRgb(0, 0, 255)}; }
};

// A line style by its name in the line-type list ("Dashed line"); solid when unknown.
PenStyle ParsePenStyle(std::string_view text);

// The name of a line style as the line-type list spells it ("Dotted line " keeps its
// trailing blank).
std::string_view PenStyleName(PenStyle style);

// A chart font as written: "name,size", then any of " Bold", " Italic", " Strikeout",
// " Underline"; `fallback` when the name or size cannot be read.
Font ParseChartFont(std::string_view text, const Font& fallback);

// A chart font as written: the form ParseChartFont reads.
std::string ChartFontText(const Font& font);

// The chart preferences as the settings hold them (read the settings store once with
// TIniMem::Load); missing or unreadable values keep their defaults.
ChartPreferences ReadChartPreferences(const IniDocument& settings);

// Writes every key of the chart preferences (the Chart Preferences dialog's OK) in the
// forms ReadChartPreferences reads back; a marker size of 0 removes its key.
void WriteChartPreferences(const ChartPreferences& preferences, IniDocument& settings);

}  // namespace vorlant
