#include "core/settings/print_header.h"

#include <gtest/gtest.h>

#include "core/settings/preferences.h"

namespace vorlant {
namespace {

// 5 March 2024 is day 45356 counted from 30 December 1899 (1900-01-01 is day 2, and
// 45354 days separate it from 2024-03-05); 14:30 is 29/48 of a day.
constexpr double kCreated = 45356.0 + 29.0 / 48.0;

const PrintHeaderPage kPage{7, kCreated, "SURVEY.DBF"};

TEST(PrintHeaderTest, CodesAreExpandedForThePage) {
    struct Case {
        const char* text;
        const char* expanded;
    };
    const Case cases[] = {
        {"Page $P of $F", "Page 7 of SURVEY.DBF"},
        {"$d $t", "2024-03-05 14:30:00"},
        {"$L", "5 March 2024"},
        {"$S", "Vorlant for Windows v1.0"},
        {"$X costs $5 $", "$X costs $5 $"},
        {"a$/b", "a\r\n   b"},
    };
    for (const Case& c : cases) EXPECT_EQ(ExpandPrintHeader(c.text, kPage, 3), c.expanded);
}

TEST(PrintHeaderTest, CentreThenLeftThenRightInTheLineWidth) {
    // Width 20: the centre text of 3 starts at (20 - 3) / 2 = 8, the right text of 1
    // ends one column before the width, at column 18.
    EXPECT_EQ(PrintHeader("L", "MID", "R", kPage, 20, 0), "L       MID       R");
    // The left text is written over the centre one.
    EXPECT_EQ(PrintHeader("LEFTLEFT", "CENTRE", "", kPage, 20, 0), "LEFTLEFTENTRE");
    EXPECT_EQ(PrintHeader("", "", "$P", kPage, 10, 0), "        7");
    // Widths count characters: the em dash is one.
    EXPECT_EQ(PrintHeader("", "—", "", kPage, 5, 0), "  —");
}

TEST(PrintHeaderTest, EachLineOfALineBreakIsLaidOutAndIndented) {
    EXPECT_EQ(PrintHeader("$F$/left", "", "R$/$P", kPage, 14, 2),
              "SURVEY.DBF  R\r\n  left        7");
    Preferences preferences;
    preferences.Form().SetText("HeaderCenter", "$P");
    EXPECT_EQ(PrintHeader(preferences, kPage), std::string(44, ' ') + "7");
}

}  // namespace
}  // namespace vorlant
