/*
 * Checks the listing text helpers. Padding and cutting count characters, not bytes. Replacement
 * ignores case and does not rescan the inserted text. Trim removes only blanks, and IntText pads
 * without cutting.
 */
#include "core/text/listing_text.h"

#include <gtest/gtest.h>

#include <string>

namespace vorlant {
namespace {

// `left` is the PadLeft result (text pushed right), `right` the PadRight result, and `centre` the
// PadCentre result.
struct PadCase {
    const char* text;
    int width;
    const char* left;
    const char* right;
    const char* centre;
};

// Text longer than the width is cut from the right by all three. With an odd spare in centring,
// the extra blank goes in front: "AB" in 5 leaves 3 spare, 2 in front and 1 behind.
TEST(PaddingTest, TableOfCases) {
    const PadCase cases[] = {
        {"ABCDEF", 4, "ABCD", "ABCD", "ABCD"},
        {"AB", 5, "   AB", "AB   ", "  AB "},  // the blank in front comes first
        {"AB", 4, "  AB", "AB  ", " AB "},
        {"", 3, "   ", "   ", "   "},
        {"ABC", 3, "ABC", "ABC", "ABC"},
        {"ABC", 0, "", "", ""},
        // Widths count characters: an em dash and a dagger are one column each.
        {"\u2014\u2020", 4, "  \u2014\u2020", "\u2014\u2020  ", " \u2014\u2020 "},
        {"\u00e9t\u00e9s", 2, "\u00e9t", "\u00e9t", "\u00e9t"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PadLeft(c.text, c.width), c.left) << c.text << " " << c.width;
        EXPECT_EQ(PadRight(c.text, c.width), c.right) << c.text << " " << c.width;
        EXPECT_EQ(PadCentre(c.text, c.width), c.centre) << c.text << " " << c.width;
    }
}

// "aaa" giving six a's shows the inserted text is not searched again. An empty pattern leaves the
// text as it is. "$N" also matches the start of "$NAME".
TEST(ReplaceAllTest, IgnoresCaseAndDoesNotLoop) {
    EXPECT_EQ(ReplaceAll("Mean mean MEAN", "mean", "x"), "x x x");
    EXPECT_EQ(ReplaceAll("aaa", "a", "aa"), "aaaaaa");
    EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
    EXPECT_EQ(ReplaceAll("$N and $NAME", "$N", "7"), "7 and 7AME");
}

// Tabs are not blanks here, so they stay.
TEST(TrimTest, RemovesOnlyBlanks) {
    EXPECT_EQ(Trim("  a b  "), "a b");
    EXPECT_EQ(Trim("\ta\t"), "\ta\t");
    EXPECT_EQ(Trim("   "), "");
}

TEST(RepeatCharTest, RepeatsMultiByteCharacters) {
    EXPECT_EQ(RepeatChar("-", 3), "---");
    EXPECT_EQ(RepeatChar("\u2014", 2), "\u2014\u2014");
    EXPECT_EQ(RepeatChar(" ", 0), "");
}

// A number wider than its width is written in full rather than cut.
TEST(IntTextTest, RightJustifiesWithoutCutting) {
    EXPECT_EQ(IntText(25, 5), "   25");
    EXPECT_EQ(IntText(-3, 3), " -3");
    EXPECT_EQ(IntText(123456, 3), "123456");
}

}  // namespace
}  // namespace vorlant
