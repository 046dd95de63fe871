/*
 * Checks the case helpers: ASCII-only upper-casing, comparison and searching, and the code-point
 * mapping between upper and lower forms of the Windows-1252 letters.
 */
#include "platform/text/letter_case.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace vorlant {
namespace {

TEST(LetterCaseTest, OnlyAsciiLettersChangeCase) {
    // Only ASCII letters change case, so é is left as it is and does not equal É.
    EXPECT_EQ(AsciiUpper("Kolmogorov-Smirnov(1 sample) é"), "KOLMOGOROV-SMIRNOV(1 SAMPLE) é");
    EXPECT_TRUE(EqualsIgnoringCase("McNEMAR", "mcnemar"));
    EXPECT_FALSE(EqualsIgnoringCase("é", "É"));
    EXPECT_FALSE(EqualsIgnoringCase("TABLE", "TABLES"));
    EXPECT_TRUE(StartsWithIgnoringCase("circle", "CI"));
    // A text shorter than the prefix never starts with it.
    EXPECT_FALSE(StartsWithIgnoringCase("C", "CI"));
}

TEST(LetterCaseTest, FindsFromAnOffset) {
    EXPECT_EQ(FindIgnoringCase("acidity ci", "CI"), 1u);
    // Searching from offset 2 skips the match at 1 and finds the one at 8; a start past the end
    // gives npos.
    EXPECT_EQ(FindIgnoringCase("acidity ci", "CI", 2), 8u);
    EXPECT_EQ(FindIgnoringCase("acidity", "CIDITY!"), std::string::npos);
    EXPECT_EQ(FindIgnoringCase("ab", "b", 5), std::string::npos);
}

TEST(LetterCaseTest, UpperAndLowerAreEachOthersPartners) {
    // The letters of Windows-1252 with both cases, and some without a partner.
    const std::pair<char32_t, char32_t> pairs[] = {{U'A', U'a'},   {U'Z', U'z'},   {0xC0, 0xE0},
                                                   {0xDE, 0xFE},   {0x160, 0x161}, {0x152, 0x153},
                                                   {0x17D, 0x17E}, {0x178, 0xFF}};
    // Each pair must map both ways.
    for (auto [upper, lower] : pairs) {
        EXPECT_EQ(LowerCaseOf(upper), lower);
        EXPECT_EQ(UpperCaseOf(lower), upper);
    }
    // Characters without a partner map to themselves.
    for (char32_t alone : {U'1', char32_t{0xDF}, char32_t{0xD7}, char32_t{0xF7}, char32_t{0xB5}}) {
        EXPECT_EQ(UpperCaseOf(alone), alone);
    }
}

}  // namespace
}  // namespace vorlant
