/*
 * Checks the scalar helpers behind formulas: ApplyMathFunction for each MathFunction, operator
 * helpers such as PowerValue and DivideValues, and YearMonthDay, which builds day numbers. Results
 * outside a function's domain, results that overflow and missing arguments are all expected as
 * SYSMIS. Valid results are compared with a small relative tolerance.
 */
#include "transform/expression/math_functions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/base/missing_values.h"
#include "platform/base/random_generator.h"

namespace vorlant {
namespace {

constexpr double kPi = std::numbers::pi;

// Reference values: closed forms (pi/6, pi/3), Python's math module (tan 0.5 =
// 0.5463024898437905, 170! = 7.257415615307999e306) and day numbers from Python's date
// arithmetic (31 December 1999 = 36525, a Friday; 29 February 2000 = 36585, a Tuesday).
TEST(MathFunctionsTest, FunctionTable) {
    using F = MathFunction;
    struct Case {
        F function;
        double x;
        double expected;
    };
    // FACT truncates its argument, so 3.9 gives 3! = 6, and a negative argument gives 1. RND
    // rounds halves to the even neighbour (2.5 to 2, -2.5 to -2). MOD10 keeps the dividend's sign
    // and drops the fraction, so 27.9 gives 7. WEEKDAY counts Sunday as 1, which makes Friday
    // 36525 a 6.
    const Case cases[] = {
        {F::kAbs, -2.5, 2.5},
        {F::kSqrt, 16, 4},
        {F::kSqrt, -4, SYSMIS},
        {F::kSqr, 3, 9},
        {F::kSqr, 1e200, SYSMIS},  // overflow
        {F::kSin, kPi / 2, 1},
        {F::kCos, 0, 1},
        {F::kTan, 0.5, 0.5463024898437905},
        {F::kAsin, 1, kPi / 2},
        {F::kAsin, -1, -kPi / 2},
        {F::kAsin, 0.5, kPi / 6},
        {F::kAsin, 2, SYSMIS},
        {F::kAsin, -1.5, SYSMIS},
        {F::kAcos, 0, kPi / 2},
        {F::kAcos, 1, 0},
        {F::kAcos, -1, kPi},
        {F::kAcos, 0.5, kPi / 3},
        {F::kAcos, -0.5, 2 * kPi / 3},
        {F::kAcos, 1.5, SYSMIS},
        {F::kSec, 0, 1},
        {F::kCsc, kPi / 2, 1},
        {F::kCsc, 0, SYSMIS},
        {F::kAtan, 1, kPi / 4},
        {F::kLn, std::exp(2.0), 2},
        {F::kLn, 0, SYSMIS},
        {F::kLog, 1000, 3},
        {F::kLog, -1, SYSMIS},
        {F::kExp, 1, std::numbers::e},
        {F::kExp, 1000, SYSMIS},
        {F::kFact, 3.9, 6},
        {F::kFact, 0, 1},
        {F::kFact, -3, 1},
        {F::kFact, 170, 7.257415615307999e306},
        {F::kFact, 171, SYSMIS},
        {F::kTrunc, -2.7, -2},
        {F::kTrunc, 2.7, 2},
        {F::kRnd, 2.5, 2},
        {F::kRnd, 3.5, 4},
        {F::kRnd, -2.5, -2},
        {F::kRnd, 2.6, 3},
        {F::kMod10, -13, -3},
        {F::kMod10, 27.9, 7},
        {F::kYear, 36525, 1999},
        {F::kMonth, 36585.75, 2},
        {F::kDay, 36585, 29},
        {F::kWeekday, 36525, 6},
        {F::kWeekday, 36585, 3},
        {F::kWeekday, 0, 7},  // 30 December 1899 was a Saturday
        {F::kWeekday, 1, 1},
        {F::kYear, 1e12, SYSMIS},  // no calendar date
        {F::kNormal, 0, 0},
    };
    for (const Case& c : cases) {
        double got = ApplyMathFunction(c.function, c.x, ProgramRandom());
        // The name table is indexed by the enum's underlying value and only labels failure
        // messages.
        const char* name = kMathFunctionNames[static_cast<std::size_t>(c.function)].data();
        if (c.expected == SYSMIS) {
            EXPECT_EQ(got, SYSMIS) << name << "(" << c.x << ")";
        } else {
            // The tolerance scales with the expected value but never drops below 1e-13 absolute,
            // so an expected 0 such as ACOS(1) still has some slack.
            EXPECT_NEAR(got, c.expected, 1e-13 * std::max(1.0, std::fabs(c.expected)))
                << name << "(" << c.x << ")";
        }
    }
}

TEST(MathFunctionsTest, MissingArgumentsGiveMissing) {
    // Each index of the name table is cast back to a MathFunction, which relies on the enum
    // running contiguously from 0. The random functions are covered as well.
    for (std::size_t i = 0; i < kMathFunctionNames.size(); ++i) {
        EXPECT_EQ(ApplyMathFunction(static_cast<MathFunction>(i), SYSMIS, ProgramRandom()), SYSMIS)
            << kMathFunctionNames[i];
    }
}

TEST(MathFunctionsTest, WholeNumberResultsHaveNoNegativeZero) {
    // Truncating -0.5 and taking -10 modulo 10 both land on zero, and signbit catches a -0.0 that
    // an equality test would accept.
    EXPECT_FALSE(std::signbit(ApplyMathFunction(MathFunction::kTrunc, -0.5, ProgramRandom())));
    EXPECT_FALSE(std::signbit(ApplyMathFunction(MathFunction::kMod10, -10, ProgramRandom())));
    EXPECT_FALSE(std::signbit(NegateValue(0)));
}

TEST(MathFunctionsTest, Operators) {
    struct Case {
        const char* what;
        double got;
        double expected;
    };
    // Zero raised to a non-positive power is missing, a negative base allows only whole exponents,
    // and 10 ^ 400 overflows.
    const Case cases[] = {
        {"2 ^ 10", PowerValue(2, 10), 1024},
        {"9 ^ 0.5", PowerValue(9, 0.5), 3},
        {"0 ^ 2", PowerValue(0, 2), 0},
        {"0 ^ 0.5", PowerValue(0, 0.5), 0},
        {"0 ^ 0", PowerValue(0, 0), SYSMIS},
        {"0 ^ -1", PowerValue(0, -1), SYSMIS},
        {"-2 ^ 3", PowerValue(-2, 3), -8},
        {"-2 ^ -2", PowerValue(-2, -2), 0.25},
        {"-8 ^ (1/3)", PowerValue(-8, 1.0 / 3), SYSMIS},
        {"10 ^ 400", PowerValue(10, 400), SYSMIS},
        {"missing ^ 2", PowerValue(SYSMIS, 2), SYSMIS},
        {"2 ^ missing", PowerValue(2, SYSMIS), SYSMIS},
        {"1 / 0", DivideValues(1, 0), SYSMIS},
        {"0 / 5", DivideValues(0, 5), 0},
        {"1e308 + 1e308", AddValues(1e308, 1e308), SYSMIS},
        {"1e308 * 10", MultiplyValues(1e308, 10), SYSMIS},
        {"3 - missing", SubtractValues(3, SYSMIS), SYSMIS},
    };
    for (const Case& c : cases) {
        if (c.expected == SYSMIS) {
            EXPECT_EQ(c.got, SYSMIS) << c.what;
        } else {
            // This tolerance has no floor, so for the expected 0 of "0 ^ 2" and "0 / 5" it is 0
            // and those results must be exact.
            EXPECT_NEAR(c.got, c.expected, 1e-13 * std::fabs(c.expected)) << c.what;
        }
    }
}

TEST(MathFunctionsTest, YearMonthDay) {
    // A two-digit year gets 1900 added, so 99 means 1999. Year 0 means 1900, whose 1 January is
    // day 2 because day 0 is 30 December 1899.
    EXPECT_EQ(YearMonthDay(99, 12, 31), 36525);
    EXPECT_EQ(YearMonthDay(1999, 12, 31.9), 36525);  // truncated
    EXPECT_EQ(YearMonthDay(0, 1, 1), 2);             // 1 January 1900
    EXPECT_EQ(YearMonthDay(1999, 2, 30), SYSMIS);
    // Year 10000, a huge year and a missing month all give SYSMIS.
    EXPECT_EQ(YearMonthDay(10000, 1, 1), SYSMIS);
    EXPECT_EQ(YearMonthDay(1e300, 1, 1), SYSMIS);
    EXPECT_EQ(YearMonthDay(1999, SYSMIS, 1), SYSMIS);
}

}  // namespace
}  // namespace vorlant
