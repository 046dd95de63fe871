/*
 * Checks the numbered text catalogue: its size, exact entry texts, and empty text for numbers
 * outside 0..1030. It also checks the dagger mark that stands for a line break in stored text, and
 * replacing the program-wide catalogue used by the free `CatalogueText`.
 */
#include "core/text/catalogue.h"

#include <gtest/gtest.h>

#include <string>

namespace vorlant {
namespace {

// Builds the runs of blanks that the listing's column headings contain.
std::string Blanks(int count) {
    return std::string(static_cast<std::size_t>(count), ' ');
}

// Concatenates whole strings, so a multi-byte piece such as an em dash repeats intact.
std::string Repeat(const std::string& piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += piece;
    return text;
}

TEST(CatalogueTest, HoldsEveryNumberedEntry) {
    // Entries are numbered 0 to 1030.
    EXPECT_EQ(Catalogue().size(), 1031);
}

// Expected texts are typed from the catalogue listing by hand; blanks counted there.
TEST(CatalogueTest, EntriesReadExactlyAsListed) {
    // U+2014 is three bytes in UTF-8, so expected texts are built from a string rather than a
    // char.
    const std::string em_dash = "\u2014";
    struct Case {
        int number;
        std::string text;
    };
    const Case cases[] = {
        {0, "File not found"},
        {10, "I/O Error #"},
        {14, "\r\n*** Vorlant cannot calculate this statistic\r\n    because "},
        {18, "\r\n*** User interrupted ***"},
        {23, "       variable is missing for every case        "},
        {42, Blanks(36) + "Sum of" + Blanks(10) + "Mean" + Blanks(12) + "F" + Blanks(6) + "F"},
        {63, Blanks(37) + Repeat(em_dash, 8) + Blanks(2) + Repeat(em_dash, 7) + Blanks(2) +
                 Repeat(em_dash, 7)},
        {133, ""},
        {474, "         NAME TYPE  LEN DEC MISSING    DESCRIPTION"},
        {555, "\" not found"},
        {572, "Search string \""},
        {812, "VALID CASES: "},
        {813, "     MISSING CASES: "},
        {962, "FREQUENCIES:"},
        {969, "(not used)"},
        {1013, "\" and extract value "},
        {1030, "  * Lowest of several modal values"},
    };
    Catalogue catalogue;
    for (const auto& c : cases) {
        EXPECT_EQ(catalogue.CatalogueText(c.number), c.text) << "entry " << c.number;
    }
}

// 1031 is the first number past the end. Both it and -1 give empty text rather than failing.
TEST(CatalogueTest, NumbersOutsideTheCatalogueGiveEmptyText) {
    Catalogue catalogue;
    EXPECT_EQ(catalogue.CatalogueText(1031), "");
    EXPECT_EQ(catalogue.CatalogueText(-1), "");
}

// StoredText keeps the U+2020 dagger that CatalogueText turns into "\r\n" (compare entry 18
// above).
TEST(CatalogueTest, StoredTextKeepsTheLineBreakMark) {
    EXPECT_EQ(Catalogue().StoredText(18), "\u2020*** User interrupted ***");
}

// These entries have no wording of their own in the listing, yet each must still return text.
TEST(CatalogueTest, WordingFreeEntriesAreFilledIn) {
    Catalogue catalogue;
    for (int number : {843, 844, 845, 846, 889, 898, 899, 901, 902, 1009, 1010, 1023}) {
        EXPECT_FALSE(catalogue.CatalogueText(number).empty()) << "entry " << number;
    }
}

// A one-entry translation returns empty text for every later number. The default catalogue is set
// back afterwards so that later tests see the English texts.
TEST(CatalogueTest, ProgramCatalogueCanBeReplacedByATranslation) {
    SetProgramCatalogue(Catalogue({"Datei nicht gefunden"}));
    EXPECT_EQ(CatalogueText(0), "Datei nicht gefunden");
    EXPECT_EQ(CatalogueText(1), "");
    SetProgramCatalogue(Catalogue());
    EXPECT_EQ(CatalogueText(0), "File not found");
}

// Each dagger becomes one CRLF, and each CRLF becomes one dagger.
TEST(CatalogueTest, LineBreakMarksConvertBothWays) {
    EXPECT_EQ(LineBreakMarksToCrLf("a\u2020b\u2020"), "a\r\nb\r\n");
    EXPECT_EQ(CrLfToLineBreakMarks("a\r\nb"), "a\u2020b");
}

}  // namespace
}  // namespace vorlant
