#include "platform/text/letter_case.h"

#include <gtest/gtest.h>

#include <string>

namespace vorlant {
namespace {

TEST(LetterCaseTest, OnlyAsciiLettersChangeCase) {
    EXPECT_EQ(AsciiUpper("Kolmogorov-Smirnov(1 sample) é"), "KOLMOGOROV-SMIRNOV(1 SAMPLE) é");
    EXPECT_TRUE(EqualsIgnoringCase("McNEMAR", "mcnemar"));
    EXPECT_FALSE(EqualsIgnoringCase("é", "É"));
    EXPECT_FALSE(EqualsIgnoringCase("TABLE", "TABLES"));
    EXPECT_TRUE(StartsWithIgnoringCase("circle", "CI"));
    EXPECT_FALSE(StartsWithIgnoringCase("C", "CI"));
}

TEST(LetterCaseTest, FindsFromAnOffset) {
    EXPECT_EQ(FindIgnoringCase("acidity ci", "CI"), 1u);
    EXPECT_EQ(FindIgnoringCase("acidity ci", "CI", 2), 8u);
    EXPECT_EQ(FindIgnoringCase("acidity", "CIDITY!"), std::string::npos);
    EXPECT_EQ(FindIgnoringCase("ab", "b", 5), std::string::npos);
}

}  // namespace
}  // namespace vorlant
