/*
 * Tests how chart preferences are read from and written to the CHART PREFERENCES section of an INI
 * document. Read places the given key lines under that section header and parses them. A missing
 * section, a missing key or an unreadable value falls back to the defaults. Colours accept a name
 * such as clWhite, a $-prefixed hex value in 00BBGGRR order, or a decimal number. Writing and then
 * reading must give back what was written.
 */
#include "output/charts/chart_preferences.h"

#include <gtest/gtest.h>

#include "platform/ini/ini_document.h"

namespace vorlant {
namespace {

ChartPreferences Read(std::string_view section_lines) {
    // The section header is prepended, so callers pass only key=value lines, each ending in a
    // newline.
    std::string text = "[CHART PREFERENCES]\n" + std::string(section_lines);
    return ReadChartPreferences(IniDocument::Parse(text));
}

TEST(ChartPreferencesTest, MissingSectionGivesTheDefaults) {
    // Only an unrelated section is present, so every field must come from the defaults.
    ChartPreferences preferences = ReadChartPreferences(IniDocument::Parse("[OTHER]\nx=1\n"));
    // A first start draws on white, not on the pale yellow of older settings files.
    EXPECT_EQ(preferences.background, kColourWhite);
    EXPECT_EQ(preferences.legend, kColourWhite);
    EXPECT_EQ(preferences.frame, kColourWhite);
    EXPECT_EQ(preferences.location, LegendLocation::kRight);
    EXPECT_EQ(preferences.marker_size, 0);
    EXPECT_EQ(preferences.fonts[0].name, "Arial");
    // All four pens share the same default: blue, width one, solid.
    for (const ChartPen& pen : {preferences.normal_pen, preferences.control_bar_pen,
                                preferences.smooth_pen, preferences.trend_pen}) {
        EXPECT_EQ(pen.colour, Colour::FromRgb(0, 0, 255));
        EXPECT_EQ(pen.width, 1);
        EXPECT_EQ(pen.style, PenStyle::kSolid);
    }
}

// The pale yellow that settings files written by the preferences dialog hold keeps its
// meaning: "$0080FFFF" is 00BBGGRR, red and green full, blue half.
TEST(ChartPreferencesTest, StoredPaleYellowIsKept) {
    ChartPreferences preferences = Read("BackGroundColor=$0080FFFF\nLegendColor=$0080FFFF\n");
    EXPECT_EQ(preferences.background, Colour::FromRgb(255, 255, 128));
    EXPECT_EQ(preferences.legend, Colour::FromRgb(255, 255, 128));
    // Writing into an empty document reproduces the stored text exactly, so the value survives a
    // read followed by a write.
    IniDocument written = IniDocument::Parse("");
    WriteChartPreferences(preferences, written);
    EXPECT_EQ(written.Value(kChartPreferencesSection, "BackGroundColor"), "$0080FFFF");
}

TEST(ChartPreferencesTest, ColoursByNameOrNumber) {
    // Serie keys count from 1, so Serie1 is series[0] and Serie16 is series[15]. Serie2 holds no
    // colour and keeps its default.
    ChartPreferences preferences = Read(
        "BackGroundColor=clWhite\nFrameColor=$00FF0000\nLegendColor=255\nSerie1=clRed\n"
        "Serie16=$0000FF00\nSerie2=not a colour\n");
    EXPECT_EQ(preferences.background, kColourWhite);
    // Under 00BBGGRR, $00FF0000 sets only the blue byte, and the decimal 255 fills only the red
    // byte.
    EXPECT_EQ(preferences.frame, Colour::FromRgb(0, 0, 255));
    EXPECT_EQ(preferences.legend, Colour::FromRgb(255, 0, 0));
    EXPECT_EQ(preferences.series[0], Colour::FromRgb(255, 0, 0));
    EXPECT_EQ(preferences.series[15], Colour::FromRgb(0, 255, 0));
    EXPECT_EQ(preferences.series[1], ChartPreferences::DefaultSeriesColours()[1]);
}

TEST(ChartPreferencesTest, PensReadWidthColourAndStyle) {
    // Only the values given are taken; the rest keep their defaults. SmoothType reads as dotted
    // despite its trailing space. The smooth pen keeps its default blue, and "zero" is no number,
    // so the control bar pen keeps width 1.
    ChartPreferences preferences = Read(
        "NormalWidth=3\nNormalColor=clRed\nSmoothWidth=4\nSmoothType=Dotted line \n"
        "TrendType=Dash dash dot\nControlBarWidth=zero\n");
    EXPECT_EQ(preferences.normal_pen.width, 3);
    EXPECT_EQ(preferences.normal_pen.DrawnWidth(), 3);
    EXPECT_EQ(preferences.normal_pen.colour, Colour::FromRgb(255, 0, 0));
    // A style other than solid is drawn one pixel wide.
    EXPECT_EQ(preferences.smooth_pen.style, PenStyle::kDotted);
    EXPECT_EQ(preferences.smooth_pen.DrawnWidth(), 1);
    EXPECT_EQ(preferences.smooth_pen.colour, Colour::FromRgb(0, 0, 255));
    EXPECT_EQ(preferences.trend_pen.style, PenStyle::kDashDashDot);
    EXPECT_EQ(preferences.control_bar_pen.width, 1);
}

TEST(ChartPreferencesTest, LegendLocationGoesByItsFirstLetter) {
    // The first letter decides, in either case, and an empty or unknown word falls back to kRight.
    const std::pair<const char*, LegendLocation> cases[] = {
        {"Bottom", LegendLocation::kBottom}, {"left", LegendLocation::kLeft},
        {"Top", LegendLocation::kTop},       {"Right", LegendLocation::kRight},
        {"", LegendLocation::kRight},        {"Middle", LegendLocation::kRight},
    };
    for (const auto& [text, location] : cases) {
        EXPECT_EQ(Read(std::string("Location=") + text + "\n").location, location) << text;
    }
}

TEST(ChartPreferencesTest, FontsWithTheirStyleWords) {
    // A font is written as name, size, then comma-separated style words. GFont3 has no size, so
    // fonts[2] keeps the default of its slot.
    ChartPreferences preferences = Read(
        "GFont1=Times New Roman,14, Bold, Underline\nGFont2=Courier New,8, Italic, Strikeout\n"
        "GFont3=broken\nMarkerSize=6\n");
    const Font& title = preferences.fonts[0];
    EXPECT_EQ(title.name, "Times New Roman");
    EXPECT_EQ(title.size, 14);
    EXPECT_TRUE(title.bold);
    EXPECT_TRUE(title.underline);
    EXPECT_FALSE(title.italic);
    EXPECT_TRUE(preferences.fonts[1].italic);
    EXPECT_TRUE(preferences.fonts[1].strike_out);
    EXPECT_EQ(preferences.fonts[2].name, ChartPreferences::DefaultFonts()[2].name);
    EXPECT_EQ(preferences.fonts[2].size, ChartPreferences::DefaultFonts()[2].size);
    EXPECT_EQ(preferences.marker_size, 6);
}

TEST(ChartPreferencesTest, UnderlineIsReadEvenWhenTheRestEqualsTheDefault) {
    Font fallback = ChartPreferences::DefaultFonts()[0];
    // The fallback is the default title font, so this checks that underline is taken from the text
    // and not from the fallback.
    Font font = ParseChartFont("Arial,12, Bold, Underline", fallback);
    EXPECT_TRUE(font.underline);
}

// What the preferences dialog writes reads back as it was, key by key, over a section
// that held other values before.
TEST(ChartPreferencesTest, WrittenPreferencesReadBack) {
    ChartPreferences written;
    written.background = Colour::FromRgb(10, 20, 30);
    written.frame = kColourBlack;
    written.legend = kColourWhite;
    written.series[3] = Colour::FromRgb(1, 2, 3);
    written.fonts[0] = Font{.name = "DejaVu Serif", .size = 15, .bold = true, .underline = true};
    written.fonts[5] = Font{.name = "Arial", .size = 7, .italic = true, .strike_out = true};
    written.normal_pen = ChartPen{Colour::FromRgb(255, 0, 0), 3, PenStyle::kSolid};
    written.trend_pen = ChartPen{Colour::FromRgb(0, 128, 0), 2, PenStyle::kDotted};
    written.smooth_pen.style = PenStyle::kDashDashDot;
    written.location = LegendLocation::kBottom;
    written.marker_size = 6;
    IniDocument settings =
        IniDocument::Parse("[CHART PREFERENCES]\nBackGroundColor=clRed\nMarkerSize=9\n");
    WriteChartPreferences(written, settings);
    ChartPreferences read = ReadChartPreferences(settings);
    EXPECT_EQ(read.background, written.background);
    EXPECT_EQ(read.frame, written.frame);
    EXPECT_EQ(read.legend, written.legend);
    EXPECT_EQ(read.series, written.series);
    EXPECT_EQ(read.fonts, written.fonts);
    // Pointers to members let one loop compare all four pens field by field.
    for (auto pen : {&ChartPreferences::normal_pen, &ChartPreferences::control_bar_pen,
                     &ChartPreferences::smooth_pen, &ChartPreferences::trend_pen}) {
        EXPECT_EQ((read.*pen).colour, (written.*pen).colour);
        EXPECT_EQ((read.*pen).width, (written.*pen).width);
        EXPECT_EQ((read.*pen).style, (written.*pen).style);
    }
    EXPECT_EQ(read.location, LegendLocation::kBottom);
    EXPECT_EQ(read.marker_size, 6);

    // A marker size of 0 removes the key instead of writing 0. Reading an absent key then gives 0
    // again, as the defaults test shows.
    written.marker_size = 0;
    WriteChartPreferences(written, settings);
    EXPECT_FALSE(settings.Value("CHART PREFERENCES", "MarkerSize").has_value());
}

}  // namespace
}  // namespace vorlant
