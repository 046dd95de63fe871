/*
 * Reads and writes the "CHART PREFERENCES" section of a settings document. ReadChartPreferences
 * starts from the defaults built into ChartPreferences and replaces a field only when its key is
 * present and parses; ChartSection routes every lookup to that section. WriteChartPreferences
 * writes each key in a form the reader accepts: colours through ColourToString, fonts through
 * ChartFontText, and line styles by their list names. The four pens use keys built from kPenNames
 * in the same order in both directions, for example "SmoothWidth", "SmoothColor" and "SmoothType".
 */
#include "output/charts/chart_preferences.h"

#include <fmt/format.h>

#include <charconv>
#include <optional>
#include <string>

#include "core/text/listing_text.h"
#include "platform/ini/ini_document.h"
#include "platform/text/letter_case.h"

namespace vorlant {
namespace {

// The whole trimmed text must be an int. Empty text, trailing characters or a value out of int
// range give nullopt. For example, " 12 " gives 12, while "12px" and "+5" give nullopt because
// from_chars takes no plus sign.
std::optional<int> ParseInteger(std::string_view text) {
    std::string trimmed = Trim(text);
    int value = 0;
    const char* end = trimmed.data() + trimmed.size();
    auto [stop, error] = std::from_chars(trimmed.data(), end, value);
    if (trimmed.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

// Reads the keys of the chart section from a document loaded once.
class ChartSection {
public:
    // Only a reference is kept, so the document must outlive the section object.
    explicit ChartSection(const IniDocument& document) : document_(document) {}

    std::optional<std::string> Value(std::string_view key) const {
        return document_.Value(kChartPreferencesSection, key);
    }

    // When the key is missing or its text is not a colour, `colour` is left untouched and the
    // caller's default survives.
    void ReadColour(std::string_view key, Colour& colour) const {
        if (auto text = Value(key)) {
            if (auto value = StringToColour(*text)) colour = *value;
        }
    }

    // Starts from DefaultPen (blue, width 1, solid). A width is taken only if it is a positive
    // integer, and an unreadable colour keeps the blue. Any Type text present replaces the style,
    // so an unknown name gives solid.
    ChartPen ReadPen(std::string_view name) const {
        ChartPen pen = ChartPreferences::DefaultPen();
        std::string prefix(name);
        if (auto text = Value(prefix + "Width")) {
            if (auto width = ParseInteger(*text); width && *width > 0) pen.width = *width;
        }
        ReadColour(prefix + "Color", pen.colour);
        if (auto text = Value(prefix + "Type")) pen.style = ParsePenStyle(*text);
        return pen;
    }

private:
    const IniDocument& document_;
};

}  // namespace

// Sixteen entries, one per kSeriesColourCount; entry 0 is the default for key "Serie1".
std::array<Colour, kSeriesColourCount> ChartPreferences::DefaultSeriesColours() {
    // Muted, distinguishable hues that still differ when printed in grey.
    return {Colour::FromRgb(78, 121, 167),  Colour::FromRgb(242, 142, 43),
            Colour::FromRgb(89, 161, 79),   Colour::FromRgb(225, 87, 89),
            Colour::FromRgb(118, 183, 178), Colour::FromRgb(237, 201, 72),
            Colour::FromRgb(176, 122, 161), Colour::FromRgb(255, 157, 167),
            Colour::FromRgb(156, 117, 95),  Colour::FromRgb(186, 176, 172),
            Colour::FromRgb(31, 119, 180),  Colour::FromRgb(148, 103, 189),
            Colour::FromRgb(140, 86, 75),   Colour::FromRgb(23, 190, 207),
            Colour::FromRgb(188, 189, 34),  Colour::FromRgb(127, 127, 127)};
}

// The order follows ChartText: a bold 12-point title, three 10-point axis titles, then 9-point
// axis labels and legend.
std::array<Font, kChartTextCount> ChartPreferences::DefaultFonts() {
    Font title{.name = "Arial", .size = 12, .bold = true};
    Font axis_title{.name = "Arial", .size = 10};
    Font small{.name = "Arial", .size = 9};
    return {title, axis_title, axis_title, axis_title, small, small};
}

namespace {

// The line-type list; its own spelling has a trailing blank on "Dotted line ".
constexpr std::pair<std::string_view, PenStyle> kPenStyles[] = {
    {"Solid line", PenStyle::kSolid},          {"Dashed line", PenStyle::kDashed},
    {"Dotted line ", PenStyle::kDotted},       {"Dash dot", PenStyle::kDashDot},
    {"Dash dash dot", PenStyle::kDashDashDot},
};

// The pens of the lines drawn over charts, in the order of ChartPreferences.
constexpr std::string_view kPenNames[] = {"Normal", "ControlBar", "Smooth", "Trend"};

}  // namespace

// Both sides are trimmed and upper-cased before comparing, so "dotted line" still matches the
// listed "Dotted line " with its trailing blank.
PenStyle ParsePenStyle(std::string_view text) {
    std::string wanted = AsciiUpper(Trim(text));
    for (const auto& [name, style] : kPenStyles) {
        if (AsciiUpper(Trim(name)) == wanted) return style;
    }
    return PenStyle::kSolid;
}

// Returns the listed spelling exactly, so written values match the list. A style missing from the
// list falls back to the first name, "Solid line".
std::string_view PenStyleName(PenStyle style) {
    for (const auto& [name, listed] : kPenStyles) {
        if (listed == style) return name;
    }
    return kPenStyles[0].first;
}

Font ParseChartFont(std::string_view text, const Font& fallback) {
    // A size no text can hold tells a failed reading apart from a font that equals the
    // fallback.
    Font unreadable = fallback;
    unreadable.size = -1;
    Font font = ParseFont(text, unreadable);
    if (font.size == -1) return fallback;
    // The style words are searched from the second comma onward. Without a second comma `words`
    // stays empty, and underline and strike-out come out false. The search ignores case.
    std::size_t styles = text.find(',', text.find(',') + 1);
    std::string words =
        styles == std::string_view::npos ? std::string() : AsciiUpper(text.substr(styles));
    font.underline = words.find("UNDERLINE") != std::string::npos;
    font.strike_out = words.find("STRIKEOUT") != std::string::npos;
    return font;
}

// The two extra words follow whatever FontToString writes, strike-out first.
std::string ChartFontText(const Font& font) {
    std::string text = FontToString(font);
    if (font.strike_out) text += " Strikeout";
    if (font.underline) text += " Underline";
    return text;
}

ChartPreferences ReadChartPreferences(const IniDocument& settings) {
    ChartSection section(settings);
    ChartPreferences preferences;
    section.ReadColour("BackGroundColor", preferences.background);
    section.ReadColour("FrameColor", preferences.frame);
    section.ReadColour("LegendColor", preferences.legend);
    // Key "Serie n" fills series[n - 1], so Serie1 through Serie16 cover indexes 0 through 15.
    for (int n = 1; n <= kSeriesColourCount; ++n) {
        section.ReadColour(fmt::format("Serie{}", n),
                           preferences.series[static_cast<std::size_t>(n - 1)]);
    }
    for (int n = 1; n <= kChartTextCount; ++n) {
        Font& font = preferences.fonts[static_cast<std::size_t>(n - 1)];
        // The current default font is the fallback, so an unreadable GFont key leaves that text's
        // font as it was.
        if (auto text = section.Value(fmt::format("GFont{}", n)))
            font = ParseChartFont(*text, font);
    }
    preferences.normal_pen = section.ReadPen(kPenNames[0]);
    preferences.control_bar_pen = section.ReadPen(kPenNames[1]);
    preferences.smooth_pen = section.ReadPen(kPenNames[2]);
    preferences.trend_pen = section.ReadPen(kPenNames[3]);
    // Only the first letter after trimming counts, in any case. "bottom" gives kBottom, while
    // "Center" or an empty value gives kRight.
    if (auto location = section.Value("Location")) {
        std::string upper = AsciiUpper(Trim(*location));
        char first = upper.empty() ? 'R' : upper.front();
        preferences.location = first == 'B'   ? LegendLocation::kBottom
                               : first == 'L' ? LegendLocation::kLeft
                               : first == 'T' ? LegendLocation::kTop
                                              : LegendLocation::kRight;
    }
    if (auto text = section.Value("MarkerSize")) {
        // Only sizes from 1 to 255 are taken, the range of the one-byte marker size in a page
        // record. Anything else keeps 0, meaning not set.
        if (auto size = ParseInteger(*text); size && *size > 0 && *size < 256) {
            preferences.marker_size = *size;
        }
    }
    return preferences;
}

void WriteChartPreferences(const ChartPreferences& preferences, IniDocument& settings) {
    auto write = [&settings](std::string_view key, std::string_view value) {
        settings.SetValue(kChartPreferencesSection, key, value);
    };
    write("BackGroundColor", ColourToString(preferences.background));
    write("FrameColor", ColourToString(preferences.frame));
    write("LegendColor", ColourToString(preferences.legend));
    for (int n = 1; n <= kSeriesColourCount; ++n) {
        write(fmt::format("Serie{}", n),
              ColourToString(preferences.series[static_cast<std::size_t>(n - 1)]));
    }
    for (int n = 1; n <= kChartTextCount; ++n) {
        write(fmt::format("GFont{}", n),
              ChartFontText(preferences.fonts[static_cast<std::size_t>(n - 1)]));
    }
    // This order must match kPenNames, because index i pairs a pen with its key prefix.
    const ChartPen* pens[] = {&preferences.normal_pen, &preferences.control_bar_pen,
                              &preferences.smooth_pen, &preferences.trend_pen};
    for (std::size_t i = 0; i < std::size(pens); ++i) {
        std::string name(kPenNames[i]);
        write(name + "Width", std::to_string(pens[i]->width));
        write(name + "Color", ColourToString(pens[i]->colour));
        write(name + "Type", PenStyleName(pens[i]->style));
    }
    static constexpr std::string_view kLocations[] = {"Left", "Right", "Top", "Bottom"};
    // Indexing by the enum value relies on kLeft through kBottom being 0 through 3, which is the
    // order of kLocations.
    write("Location", kLocations[static_cast<std::size_t>(preferences.location)]);
    if (preferences.marker_size > 0) {
        write("MarkerSize", std::to_string(preferences.marker_size));
    } else {
        // Erasing the key makes a later read keep the default of 0, instead of finding a value the
        // reader would reject.
        settings.EraseEntry(kChartPreferencesSection, "MarkerSize");
    }
}

}  // namespace vorlant
