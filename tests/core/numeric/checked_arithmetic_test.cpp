/*
 * Tests the checked arithmetic helpers. Each operation without a finite result throws an
 * ArithmeticFault that carries a kind, finite results come back unchanged, and the three kinds
 * describe themselves with distinct texts. FaultOf turns a throwing call into its kind so that the
 * cases can be compared in a table.
 */
#include "core/numeric/checked_arithmetic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <string>

namespace vorlant {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// The kind a faulting operation reports, or nothing when it returns.
std::optional<ArithmeticFaultKind> FaultOf(const std::function<double()>& operation) {
    // Only ArithmeticFault is caught, so any other exception passes through and fails the test
    // rather than reading as a fault kind.
    try {
        operation();
    } catch (const ArithmeticFault& fault) {
        return fault.kind();
    }
    return std::nullopt;
}

TEST(CheckedArithmeticTest, OperationsWithoutAResultRaiseTheirKind) {
    using enum ArithmeticFaultKind;
    struct Case {
        const char* name;
        std::function<double()> operation;
        ArithmeticFaultKind kind;
    };
    // 0 / 0 counts as a division by zero, not an invalid operation; 1e300 / 1e-300 would be 1e600,
    // beyond the double range, and e^710 exceeds the largest double, whose natural log is about
    // 709.78.
    const Case cases[] = {
        {"1 / 0", [] { return CheckedDivide(1.0, 0.0); }, kDivisionByZero},
        {"0 / 0", [] { return CheckedDivide(0.0, 0.0); }, kDivisionByZero},
        {"1e300 / 1e-300", [] { return CheckedDivide(1e300, 1e-300); }, kOverflow},
        {"ln 0", [] { return CheckedLog(0.0); }, kDivisionByZero},
        {"ln -1", [] { return CheckedLog(-1.0); }, kInvalidOperation},
        {"ln NaN", [] { return CheckedLog(kNaN); }, kInvalidOperation},
        {"sqrt -1e-300", [] { return CheckedSqrt(-1e-300); }, kInvalidOperation},
        {"exp 710", [] { return CheckedExp(710.0); }, kOverflow},
        {"inf", [] { return CheckedResult(kInfinity); }, kOverflow},
        {"-inf", [] { return CheckedResult(-kInfinity); }, kOverflow},
        {"NaN", [] { return CheckedResult(kNaN); }, kInvalidOperation},
        {"long double 1 / 0", [] { return static_cast<double>(CheckedDivide(1.0L, 0.0L)); },
         kDivisionByZero},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FaultOf(c.operation), c.kind) << c.name;
    }
}

TEST(CheckedArithmeticTest, OperationsWithAResultReturnIt) {
    EXPECT_EQ(CheckedDivide(1.0, 4.0), 0.25);
    EXPECT_DOUBLE_EQ(CheckedLog(std::exp(2.0)), 2.0);
    EXPECT_EQ(CheckedSqrt(0.0), 0.0);
    EXPECT_EQ(CheckedSqrt(2.25), 1.5);
    // Underflow is not a fault: a vanishing term simply counts as 0.
    EXPECT_EQ(CheckedExp(-1000.0), 0.0);
    // The magnitude 1.66e308 is still below that of the largest double, about 1.797e308, so the
    // value passes unchanged.
    EXPECT_EQ(CheckedResult(-1.66e308), -1.66e308);
}

TEST(CheckedArithmeticTest, EveryKindDescribesItselfDifferently) {
    std::set<std::string> texts;
    for (auto kind : {ArithmeticFaultKind::kDivisionByZero, ArithmeticFaultKind::kInvalidOperation,
                      ArithmeticFaultKind::kOverflow}) {
        // The texts are gathered in a set, so three entries mean no two kinds share a text.
        const std::string text = ArithmeticFault(kind).what();
        EXPECT_FALSE(text.empty());
        texts.insert(text);
    }
    EXPECT_EQ(texts.size(), 3u);
}

}  // namespace
}  // namespace vorlant
