/*
 * Checks ConstantCalculate, which evaluates a formula text that names no variables and returns a
 * Calculation holding a value and an error, and FormulaErrorText, which turns such an error into
 * dialog text. The fault table expects SYSMIS as the value, alongside the error code, the 1-based
 * position and the identifier that stopped the calculation. A Locale passed in changes which
 * character is read as the decimal point.
 */
#include "transform/expression/constant_calculator.h"

#include <gtest/gtest.h>

#include <cmath>

#include "transform/expression/formula_error.h"

namespace vorlant {
namespace {

TEST(ConstantCalculatorTest, Values) {
    struct Case {
        const char* text;
        double expected;
    };
    // SQRT(-1) yields SYSMIS with no error. "-2 ^ 2" is 4 because the sign binds to the 2 before
    // it is squared, and YEAR(36525) reads day 36525 as a date in 1999.
    const Case cases[] = {
        {"2 + 3 * 4", 14},     {"2/3", 2.0 / 3}, {"-2 ^ 2", 4},   {"sqrt 16", 4},
        {"SQRT(16) + 1", 5},   {"ABS(-3)", 3},   {"RND(2.5)", 2}, {"FACT(4)", 24},
        {"YEAR(36525)", 1999}, {"1.5 + 1", 2.5}, {"LN (1)", 0},   {"SQRT(-1)", SYSMIS},
    };
    for (const Case& c : cases) {
        Calculation result = ConstantCalculate(c.text);
        EXPECT_TRUE(result.error.Ok()) << c.text;
        // Missing results are compared exactly, since SYSMIS is a marker rather than a number to
        // approximate.
        if (c.expected == SYSMIS) {
            EXPECT_EQ(result.value, SYSMIS) << c.text;
        } else {
            EXPECT_NEAR(result.value, c.expected, 1e-12) << c.text;
        }
    }
}

TEST(ConstantCalculatorTest, Faults) {
    struct Case {
        const char* text;
        FormulaErrorCode code;
        int position;
        const char* identifier;
    };
    using Code = FormulaErrorCode;
    // Positions are 1-based: "(2 + 3" reports 7, one past the end, and "SQRT(-1) * 2" reports 10,
    // the "*" whose left operand is missing. A code of kNone with a position is the plain syntax
    // error.
    const Case cases[] = {
        // Names must be whole words: no prefixes, no constants, no WEEKDAY.
        {"Foo + 1", Code::kUnknownIdentifier, 1, "Foo"},
        {"2 * sqrtx", Code::kUnknownIdentifier, 5, "sqrtx"},
        {"PI", Code::kUnknownIdentifier, 1, "PI"},
        {"WEEKDAY(1)", Code::kUnknownIdentifier, 1, "WEEKDAY"},
        {"MEAN(1)", Code::kUnknownIdentifier, 1, "MEAN"},
        {"(2 + 3", Code::kParenthesisUnclosed, 7, ""},
        {"1.5.2", Code::kIllegalValue, 4, ""},
        {"1,5", Code::kNone, 2, ""},  // "," is no decimal point under a "." locale
        {"SQRT(-1) * 2", Code::kNone, 10, ""},
    };
    for (const Case& c : cases) {
        Calculation result = ConstantCalculate(c.text);
        EXPECT_EQ(result.error.code, c.code) << c.text;
        EXPECT_EQ(result.error.position, c.position) << c.text;
        EXPECT_EQ(result.error.identifier, c.identifier) << c.text;
        EXPECT_EQ(result.value, SYSMIS) << c.text;
    }
}

TEST(ConstantCalculatorTest, ReadsTheLocaleDecimalSeparator) {
    Locale comma;
    comma.decimal_separator = ',';
    // With a comma locale both "," and "." read as the decimal point, so each text gives 1.5 * 2 =
    // 3.
    EXPECT_EQ(ConstantCalculate("1,5 * 2", ProgramRandom(), comma).value, 3);
    EXPECT_EQ(ConstantCalculate("1.5 * 2", ProgramRandom(), comma).value, 3);
}

TEST(FormulaErrorTest, DialogTexts) {
    EXPECT_EQ(FormulaErrorText({FormulaErrorCode::kUnknownIdentifier, 1, {}}),
              "Unrecognized type error");
    EXPECT_EQ(FormulaErrorText({FormulaErrorCode::kVariableExpected, 1, {}}),
              "Variable name expected");
    EXPECT_EQ(FormulaErrorText({FormulaErrorCode::kStringInRow, 1, {}}),
              "Variable list includes a string variable");
    EXPECT_EQ(FormulaErrorText({FormulaErrorCode::kTooManyStatistics, 1, {}}),
              "Too many variables statistics");
    EXPECT_EQ(FormulaErrorText({FormulaErrorCode::kNone, 3, {}}), "Syntax error");
}

}  // namespace
}  // namespace vorlant
