/*
 * Checks how MissingRule, built from a variable's three missing-value declarations, classifies a
 * double, and how MissingBoundText prints the second and third declarations. Each case goes
 * through MissingRule::From and then Classify. The expected kinds fix the order of the checks:
 * system-missing first, then value 1, then bound 2, then bound 3. The last test ties the printed
 * default bounds to the value2 and value3 fields of the rule built from empty declarations.
 */
#include "core/dictionary/missing_rules.h"

#include <gtest/gtest.h>

#include "platform/base/missing_values.h"

namespace vorlant {
namespace {

// Builds a float variable from declaration texts. The cases show that mode2 and mode3 decide
// whether a bound catches only an equal value (false) or also values beyond it (true).
VariableInfo Declared(std::string m1, bool mode2, std::string m2, bool mode3, std::string m3) {
    VariableInfo info;
    info.type = FieldType::kFloat;
    info.missing1 = std::move(m1);
    info.missing2_mode = mode2;
    info.missing2 = std::move(m2);
    info.missing3_mode = mode3;
    info.missing3 = std::move(m3);
    return info;
}

TEST(MissingRuleTest, KindsAreTestedInOrder) {
    struct Case {
        const char* what;
        VariableInfo variable;
        double value;
        MissingKind kind;
    };
    // With empty declarations and both modes on, default bounds still apply: -1.6E307 and 1.7E308
    // count as missing, while -1.5E307 stays valid.
    const VariableInfo none = Declared("", true, "", true, "");
    const Case cases[] = {
        {"system-missing double", none, SYSMIS, MissingKind::kSystem},
        {"integer mark", none, kEmptyInteger, MissingKind::kSystem},
        {"no declaration keeps 0", none, 0.0, MissingKind::kValid},
        {"default bound -1.6E307 is itself missing", none, -1.6e307, MissingKind::kValue2},
        {"just above the default bound", none, -1.5e307, MissingKind::kValid},
        {"default upper bound", none, 1.7e308, MissingKind::kValue3},
        {"equal to missing value 1", Declared("9", true, "", true, ""), 9.0, MissingKind::kValue1},
        {"bound mode 0: only equal", Declared("", false, "0", true, ""), 0.0, MissingKind::kValue2},
        {"bound mode 0: below is valid", Declared("", false, "0", true, ""), -5.0,
         MissingKind::kValid},
        {"bound mode 1: below is missing", Declared("", true, "0", true, ""), -5.0,
         MissingKind::kValue2},
        {"upper bound mode 1", Declared("", true, "", true, "97"), 98.0, MissingKind::kValue3},
        {"upper bound mode 0", Declared("", true, "", false, "97"), 98.0, MissingKind::kValid},
        // A value caught by two declarations counts for the first one only.
        {"equal to 1 and below 2", Declared("-1", true, "0", true, ""), -1.0, MissingKind::kValue1},
        {"text that is no number counts as empty", Declared("abc", true, "", true, ""), -1.0,
         MissingKind::kValid},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MissingRule::From(c.variable).Classify(c.value), c.kind) << c.what;
    }
}

TEST(MissingRuleTest, ReadsTheLocaleDecimalSeparator) {
    Locale comma;
    comma.decimal_separator = ',';
    // Under a comma locale the declaration "9,5" reads as 9.5, so only 9.5 matches value 1 and 9.0
    // is valid.
    MissingRule rule = MissingRule::From(Declared("9,5", true, "", true, ""), comma);
    EXPECT_EQ(rule.Classify(9.5), MissingKind::kValue1);
    EXPECT_FALSE(rule.IsMissing(9.0));
}

// Regression: a range without a declared bound printed as "<= " alone; it prints the
// default bound it stands for (the constants of MissingRule).
TEST(MissingRuleTest, BoundsPrintWithTheirValue) {
    struct Case {
        VariableInfo variable;
        const char* second;
        const char* third;
    };
    const Case cases[] = {
        {Declared("", true, "", true, ""), "<= -1.6E307", ">= 1.7E308"},
        {Declared("", true, " 0 ", true, "120"), "<= 0", ">= 120"},
        {Declared("", false, "5", false, "7"), "5", "7"},
        {Declared("", false, "", false, ""), "-1.6E307", "1.7E308"},
    };
    for (const Case& each : cases) {
        // Index 2 prints the second declaration and 3 the third. Mode true adds "<= " or ">= ",
        // mode false prints the bare value, and blanks are trimmed (" 0 " gives "<= 0").
        EXPECT_EQ(MissingBoundText(each.variable, 2), each.second);
        EXPECT_EQ(MissingBoundText(each.variable, 3), each.third);
    }
    // The printed defaults are the bounds the rule applies.
    MissingRule rule = MissingRule::From(cases[0].variable);
    // Compared exactly, so the rule's fields must be the very doubles the text prints.
    EXPECT_EQ(rule.value2, -1.6E307);
    EXPECT_EQ(rule.value3, 1.7E308);
}

}  // namespace
}  // namespace vorlant
