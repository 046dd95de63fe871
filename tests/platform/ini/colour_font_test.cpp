/*
 * Checks round trips between Colour values and their text and between Font values and their
 * comma-separated text, along with spellings accepted only when reading and inputs that are
 * refused.
 */
#include <gtest/gtest.h>

#include "platform/ini/colour.h"
#include "platform/ini/font.h"

namespace vorlant {
namespace {

TEST(ColourTest, NamedColoursAndNumbersRoundTrip) {
    struct Case {
        Colour colour;
        const char* text;
    };
    // 0x00BBGGRR: red is the low byte.
    const Case cases[] = {
        {kColourBlack, "clBlack"},
        {Colour::FromRgb(255, 0, 0), "clRed"},
        {Colour::FromRgb(0, 0, 255), "clBlue"},
        {Colour::FromRgb(192, 192, 192), "clSilver"},
        {Colour{0xFF00000F}, "clBtnFace"},
        {kColourNone, "clNone"},
        {Colour::FromRgb(0, 255, 128), "$0080FF00"},
    };
    // A colour with a name is written by that name; one without is written as "$" and eight hex
    // digits in the BBGGRR layout, so FromRgb(0, 255, 128) gives $0080FF00.
    for (const Case& c : cases) {
        EXPECT_EQ(ColourToString(c.colour), c.text);
        EXPECT_EQ(StringToColour(c.text), c.colour) << c.text;
    }
}

TEST(ColourTest, ReadsOtherSpellingsAndRefusesGarbage) {
    EXPECT_EQ(StringToColour("CLWHITE"), kColourWhite);
    EXPECT_EQ(StringToColour("clLtGray"), Colour::FromRgb(192, 192, 192));
    // A plain decimal is the BBGGRR number itself, so 255 is pure red.
    EXPECT_EQ(StringToColour("255"), Colour::FromRgb(255, 0, 0));
    // System colour 15 as a signed 32-bit number.
    EXPECT_EQ(StringToColour("-16777201"), Colour{0xFF00000F});
    EXPECT_TRUE(StringToColour("clBtnFace")->IsSystemColour());
    // "99999999999" does not fit in 32 bits, and "$" and "$12G" hold an empty and a non-hex
    // number.
    for (const char* bad : {"", "$", "$12G", "clPink", "12abc", "99999999999"}) {
        EXPECT_EQ(StringToColour(bad), std::nullopt) << bad;
    }
}

TEST(FontTest, WritesNameSizeAndStyles) {
    EXPECT_EQ(FontToString({.name = "Courier New", .size = 10, .bold = true}),
              "Courier New,10, Bold");
    EXPECT_EQ(FontToString({.name = "Arial", .size = 9, .bold = true, .italic = true}),
              "Arial,9, Bold Italic");
    // With no style the text still ends in a comma.
    EXPECT_EQ(FontToString({.name = "Arial", .size = 9}), "Arial,9,");
}

TEST(FontTest, ReadingKeepsWhatTheTextDoesNotSayAndTheFallbackOnErrors) {
    const Font fallback{.name = "Arial", .size = 9, .underline = true, .colour = kColourWhite};
    // Fields the text does not mention, here underline and colour, are taken from the fallback.
    Font read = ParseFont("Courier New,12, Italic", fallback);
    EXPECT_EQ(read, (Font{.name = "Courier New",
                          .size = 12,
                          .italic = true,
                          .underline = true,
                          .colour = kColourWhite}));
    // The style part may be left out entirely.
    EXPECT_EQ(ParseFont("Times,11", fallback).size, 11);
    // A missing name or a missing, non-numeric, zero or negative size gives back the whole
    // fallback, not a partly read font.
    for (const char* bad :
         {"", "Courier New", ",10,", "Courier,ten, Bold", "Courier,0,", "Courier,-3,"}) {
        EXPECT_EQ(ParseFont(bad, fallback), fallback) << bad;
    }
}

}  // namespace
}  // namespace vorlant
