/*
 * Checks the variable-name rule: which names are valid, the message a failed check reports, how
 * free text becomes a valid name, and case-blind comparison.
 */
#include "core/dictionary/variable_names.h"

#include <gtest/gtest.h>

#include "testing/recording_user_interface.h"

namespace vorlant {
namespace {

TEST(VariableNameTest, ValidityFollowsTheNameRule) {
    struct Case {
        const char* name;
        bool valid;
    };
    // By these cases a valid name has one to ten characters, starts with a letter of either case
    // and goes on with letters, digits or underscores.
    const Case cases[] = {
        {"AGE", true},        {"age", true},          {"A", true},    {"Q1_2", true},
        {"ABCDEFGHIJ", true}, {"ABCDEFGHIJK", false}, {"", false},    {"1ST", false},
        {"_X", false},        {"A-B", false},         {"A B", false}, {"\xc3\xa9T", false},
    };
    for (const Case& c : cases) EXPECT_EQ(IsValidVariableName(c.name), c.valid) << c.name;
}

TEST(VariableNameTest, CheckReportsTheName) {
    testing::RecordingUserInterface ui;
    EXPECT_TRUE(CheckVariableName("AGE", ui));
    // Only the failed check records a message.
    EXPECT_FALSE(CheckVariableName("2X", ui));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Invalid variable name: 2X");
}

TEST(VariableNameTest, ConversionMakesAValidName) {
    struct Case {
        const char* text;
        const char* name;
    };
    // Conversion upper-cases, turns each other character into an underscore, drops leading
    // non-letters and cuts to ten characters: "income per month" becomes INCOME_PER.
    const Case cases[] = {
        {"2ND_ITEM", "ND_ITEM"},
        {"a-b", "A_B"},
        {"  x y", "X_Y"},
        {"12", "2"},  // leading non-letters go only while two characters remain
        {"income per month", "INCOME_PER"},
        {"\xc3\xa9t\xc3\xa9", "T_"},  // e-acute is no letter A-Z; one character, one "_"
    };
    for (const Case& c : cases) EXPECT_EQ(ConvertToVariableName(c.text), c.name) << c.text;
}

TEST(VariableNameTest, ComparisonIgnoresCase) {
    EXPECT_TRUE(SameVariableName("Age", "AGE"));
    EXPECT_FALSE(SameVariableName("AGE", "AGE2"));
    EXPECT_EQ(UpperCaseName("q1_a"), "Q1_A");
}

}  // namespace
}  // namespace vorlant
