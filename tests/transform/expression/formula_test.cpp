#include "transform/expression/formula.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "memory_cases.h"
#include "platform/base/missing_values.h"
#include "platform/base/random_generator.h"
#include "platform/text/date_time.h"

namespace vorlant {
namespace {

using testing::MemoryCases;

// Three cases; the first is current unless a test moves. B is empty in case 1, S is a
// string variable, VMEANX a variable whose name begins with a column function, MEAN a
// variable named like a row function, N9 declares 9 as missing.
MemoryCases Fixture() {
    MissingRule nine;
    nine.value1 = 9;
    MemoryCases cases;
    cases.Add("A", {1, 2, 3})
        .Add("B", {SYSMIS, 5, 6})
        .Add("C", {3, 4, 5})
        .Add("S", {SYSMIS, SYSMIS, SYSMIS}, FieldType::kString)
        .Add("VMEANX", {7, 7, 7})
        .Add("MEAN", {100, 100, 100})
        .Add("N9", {9, 4, 9}, FieldType::kFloat, nine)
        .Add("D", {36525, 36585, 2});
    return cases;
}

double Compute(std::string_view text, MemoryCases& cases, int case_number = 1) {
    cases.SetCase(case_number);
    Formula expression = Formula::Compile(text, cases);
    EXPECT_TRUE(expression.Ok()) << text << " stops at " << expression.error().position;
    return expression.Evaluate(cases, case_number, ProgramRandom());
}

void ExpectValue(std::string_view text, double got, double expected) {
    if (expected == SYSMIS) {
        EXPECT_EQ(got, SYSMIS) << text;
    } else {
        EXPECT_NEAR(got, expected, 1e-12 * std::max(1.0, std::fabs(expected))) << text;
    }
}

constexpr double kPi = std::numbers::pi;

// Expected values are worked by hand; day numbers count from 30 December 1899 (Python's
// date arithmetic: 31 December 1999 is day 36525, 29 February 2000 day 36585).
TEST(FormulaTest, FormulasOverTheFirstCase) {
    struct Case {
        const char* text;
        double expected;
    };
    const Case cases[] = {
        // Precedence and associativity.
        {"2 + 3 * 4", 14},
        {"2 ^ 3 ^ 2", 64},
        {"-2 * 3", -6},
        {"10 - 4 - 3", 3},
        {"12 / 3 / 2", 2},
        {"-2 ^ 2", 4},  // the sign belongs to the factor, which ^ then squares
        {"(2 + 3) * 4", 20},
        {"2 - -3", 5},
        // Numbers and normalisation.
        {"1,5 + 1", 2.5},
        {"1.5 + 1", 2.5},
        {".5 * 2", 1},
        {",25 + 1", 1.25},
        {"+3", 3},
        {"1E3 + 1", 1001},
        {"2.5E-1", 0.25},
        {"1.", 1},
        // Missing values.
        {"10 / 0", SYSMIS},
        {"SYSMIS + 1", SYSMIS},
        {"B * 2", SYSMIS},
        {"2 * B", SYSMIS},
        {"1 + B", SYSMIS},
        {"-B", SYSMIS},
        {"N9 + 1", SYSMIS},  // a declared missing value reads as missing
        // Identifiers and their order.
        {"PI", kPi},
        {"a * 2", 2},
        {"VMEANX + 1", 8},  // a variable before the column function prefix
        {"SQRT 4 + 5", 7},  // one factor as argument
        {"SQRT(4 + 5)", 3},
        {"SQRTC * 3", std::sqrt(3.0) * 3},  // prefix, then the factor C
        {"sqrt(c)", std::sqrt(3.0)},
        // Row functions: A = 1, B empty, C = 3.
        {"MEAN(A B C)", 2},
        {"WSUM(A B C)", 6},
        {"COUNT(A..C)", 2},
        {"SUM(A..C)", 4},
        {"VAR(A B C)", 2},  // sum of squared deviations, not divided
        {"STDEV(A C)", std::sqrt(2.0)},
        {"MIN(A..C)", 1},
        {"MEAN(B)", SYSMIS},
        {"COUNT(B)", 0},
        {"SUM()", SYSMIS},
        {"MEAN (A C) * 2", 4},
        // YRMODA: the year below 1000 gets 1900.
        {"YRMODA(99,12,31)", 36525},
        {"YRMODA(1999, 12, 31)", 36525},
        {"YRMODA(2000,2,29)", 36585},
        {"YRMODA(1999,2,30)", SYSMIS},
        {"YRMODA(1999,13,1)", SYSMIS},
        {"YRMODA(B,1,1)", SYSMIS},
        {"YRMODA(1999,1+1,A+27)", 36585 - 366},  // 28 February 1999
        {"YEAR(D)", 1999},
        {"WEEKDAY(D)", 6},
    };
    for (const Case& c : cases) {
        MemoryCases data = Fixture();
        ExpectValue(c.text, Compute(c.text, data), c.expected);
    }
}

// A range is one word: "A .. C" lists A, ".." and C, and ".." is no variable.
TEST(FormulaTest, TodayIsTheDayNumberOfTheCurrentDate) {
    MemoryCases data = Fixture();
    double before = std::floor(NowAsDayNumber());
    double today = Compute("TODAY", data);
    double after = std::floor(NowAsDayNumber());
    EXPECT_TRUE(today == before || today == after) << today;
}

TEST(FormulaTest, ARangeWithBlanksIsAVariableListFault) {
    MemoryCases data = Fixture();
    Formula expression = Formula::Compile("MAX(A .. C)", data);
    EXPECT_EQ(expression.error().code, FormulaErrorCode::kVariableExpected);
}

TEST(FormulaTest, FaultsWithCodeAndPosition) {
    struct Case {
        const char* text;
        FormulaErrorCode code;
        int position;
    };
    using Code = FormulaErrorCode;
    const Case cases[] = {
        {"1.5.2", Code::kIllegalValue, 4},
        {"2 * 1,5,2", Code::kIllegalValue, 8},
        {"1E", Code::kIllegalValue, 2},
        {"1E+", Code::kIllegalValue, 1},  // the exponent has no digits
        {"1E999", Code::kIllegalValue, 1},
        {"MEAN(A, B)", Code::kVariableExpected, 6},
        {"MEAN(A ZZ)", Code::kVariableExpected, 8},
        {"SUM(C..A)", Code::kVariableExpected, 5},
        {"COUNT(A..S)", Code::kStringInRow, 7},
        {"VMEAN(S)", Code::kStringInColumn, 7},
        {"LAG(S)", Code::kStringInColumn, 5},
        {"VMEAN(ZZ)", Code::kVariableExpected, 7},
        {"VMEAN A", Code::kOpeningExpected, 7},
        {"VMEANS(A)", Code::kOpeningExpected, 6},
        {"MEAN A", Code::kOpeningExpected, 6},
        {"YRMODA 1", Code::kOpeningExpected, 8},
        {"VMEAN(A", Code::kClosingMissing, 6},
        {"2 + MEAN(A B", Code::kClosingMissing, 9},
        {"(2 + 3", Code::kParenthesisUnclosed, 7},
        {"SQRT(4", Code::kParenthesisUnclosed, 7},
        {"FOO + 1", Code::kNone, 1},
        {"2 + MEAN", Code::kOpeningExpected, 9},
        {"2 3", Code::kNone, 3},
        {"(2))", Code::kNone, 4},
        {"2 +", Code::kNone, 4},
        {"2 * .5", Code::kNone, 5},
        {"--3", Code::kNone, 2},
        {"+5 * FOO", Code::kNone, 6},
        {"YRMODA(1999 2 3)", Code::kNone, 13},
        {"ZSCORE(A)+ZSCORE(A)+ZSCORE(A)+ZSCORE(A)+ZSCORE(A)+VMEAN(A)", Code::kTooManyStatistics,
         51},
    };
    for (const Case& c : cases) {
        MemoryCases data = Fixture();
        Formula expression = Formula::Compile(c.text, data);
        EXPECT_EQ(expression.error().code, c.code) << c.text;
        EXPECT_EQ(expression.error().position, c.position) << c.text;
        EXPECT_EQ(expression.Evaluate(data, 1, ProgramRandom()), SYSMIS) << c.text;
    }
}

TEST(FormulaTest, TenStatisticsFitWithLagAndNextFree) {
    MemoryCases data = Fixture();
    Formula expression = Formula::Compile(
        "ZSCORE(A)+ZSCORE(A)+ZSCORE(A)+ZSCORE(A)+VMEAN(A)+VSUM(A)+LAG(A)+NEXT(A)", data);
    EXPECT_TRUE(expression.Ok());
}

TEST(FormulaTest, AnEmptyTextIsEmptyAndFailsTheCheck) {
    MemoryCases data = Fixture();
    Formula expression = Formula::Compile("   ", data);
    EXPECT_TRUE(expression.IsEmpty());
    EXPECT_TRUE(expression.Ok());
    EXPECT_EQ(expression.Check(data, ProgramRandom()).position, 1);
}

// The dialog's check reads a missing variable value as 1 and every column statistic as
// 1, but stops where a "*", "/" or "^" has a missing left operand.
TEST(FormulaTest, CheckModeStopsAtAMissingLeftOperand) {
    struct Case {
        const char* text;
        int position;
    };
    const Case cases[] = {
        {"B * 2", 0},         {"MEAN(B) * 2", 0}, {"VMEAN(B) * 2 + LAG(A) / 2", 0},
        {"N9 ^ 2", 0},        {"SYSMIS * 2", 8},  {"10 / 0 * 3", 8},
        {"SQRT(-1) ^ 2", 10}, {"2 * SYSMIS", 0},  // a missing right operand is only a missing value
        {"SYSMIS + 2", 0},                        // the sum never stops
        {"FOO", 1},
    };
    for (const Case& c : cases) {
        MemoryCases data = Fixture();
        Formula expression = Formula::Compile(c.text, data);
        EXPECT_EQ(expression.Check(data, ProgramRandom()).position, c.position) << c.text;
    }
}

// X is empty in case 1, so the evaluator never reaches VMEAN(Y) there. The column
// statistics must still be in place for the cases after it.
TEST(FormulaTest, ColumnStatisticsAreFilledEvenWhenCaseOneStopsEarly) {
    MemoryCases data;
    data.Add("X", {SYSMIS, 1, 2, 3}).Add("Y", {2, 4, SYSMIS, 6});
    Formula expression = Formula::Compile("X * VMEAN(Y) + VMAX(Y)", data);
    ASSERT_TRUE(expression.Ok());
    const double expected[] = {SYSMIS, 1 * 4 + 6, 2 * 4 + 6, 3 * 4 + 6};
    for (int number = 1; number <= 4; ++number) {
        data.SetCase(number);
        ExpectValue("case " + std::to_string(number),
                    expression.Evaluate(data, number, ProgramRandom()), expected[number - 1]);
    }
    EXPECT_EQ(data.scans, 1);  // Y once, for both of its statistics
}

TEST(FormulaTest, ColumnFunctions) {
    // Y holds 2, 4, (empty), 6: n = 3, mean 4, variance 4 with divisor n - 1.
    struct Case {
        const char* text;
        int case_number;
        double expected;
    };
    const Case cases[] = {
        {"VMEAN(Y)", 2, 4},
        {"VCOUNT(Y)", 1, 3},
        {"VSUM(Y)", 1, 12},
        {"VVAR(Y)", 1, 4},
        {"VSTDEV(Y)", 1, 2},
        {"VMIN(Y)", 1, 2},
        {"VMAX(Y)", 1, 6},
        {"ZSCORE(Y)", 1, -1},
        {"ZSCORE(Y)", 4, 1},
        {"ZSCORE(Y)", 3, SYSMIS},
        // No valid value: the sum is 0, the rest missing.
        {"VSUM(E)", 1, 0},
        {"VCOUNT(E)", 1, 0},
        {"VMEAN(E)", 1, SYSMIS},
        {"VVAR(E)", 1, SYSMIS},
        {"VSTDEV(E)", 1, SYSMIS},
        {"VMIN(E)", 1, SYSMIS},
        // A single valid value: variance and deviation 0, so every z-score is 0.
        {"VVAR(O)", 1, 0},
        {"VSTDEV(O)", 1, 0},
        {"ZSCORE(O)", 2, 0},
        // LAG and NEXT at the ends and over an empty cell.
        {"LAG(Y)", 1, SYSMIS},
        {"LAG(Y)", 2, 2},
        {"LAG(Y)", 4, SYSMIS},
        {"NEXT(Y)", 1, 4},
        {"NEXT(Y)", 4, SYSMIS},
        // Taken as stored: the declared missing 9 comes back as 9.
        {"LAG(N9)", 2, 9},
        {"N9", 1, SYSMIS},
    };
    MissingRule nine;
    nine.value1 = 9;
    for (const Case& c : cases) {
        MemoryCases data;
        data.Add("Y", {2, 4, SYSMIS, 6})
            .Add("E", {SYSMIS, SYSMIS, SYSMIS, SYSMIS})
            .Add("O", {SYSMIS, 5, SYSMIS, SYSMIS})
            .Add("N9", {9, 1, 2, 3}, FieldType::kFloat, nine);
        ExpectValue(std::string(c.text) + " case " + std::to_string(c.case_number),
                    Compute(c.text, data, c.case_number), c.expected);
    }
}

TEST(FormulaTest, IntegerEmptyMarkIsMissingEvenForLag) {
    MemoryCases data;
    data.Add("I", {kEmptyInteger, 3}, FieldType::kInteger);
    EXPECT_EQ(Compute("I + 1", data, 1), SYSMIS);
    EXPECT_EQ(Compute("LAG(I)", data, 2), SYSMIS);
}

TEST(FormulaTest, CaseOneOfANewRunRefreshesTheStatistics) {
    MemoryCases data;
    data.Add("Y", {1, 3});
    Formula expression = Formula::Compile("VMEAN(Y)", data);
    data.SetCase(1);
    EXPECT_EQ(expression.Evaluate(data, 1, ProgramRandom()), 2);
    data.Values("Y") = {5, 7};
    data.SetCase(2);
    EXPECT_EQ(expression.Evaluate(data, 2, ProgramRandom()), 2);  // same run: cached
    data.SetCase(1);
    EXPECT_EQ(expression.Evaluate(data, 1, ProgramRandom()), 6);  // a new run
}

TEST(FormulaTest, UniformDrawsWholeNumbersUpToTheRoundedBound) {
    MemoryCases data;
    data.Add("A", std::vector<double>(600, 0));
    Formula expression = Formula::Compile("UNIFORM(4.6)", data);
    std::vector<int> seen(6, 0);
    for (int number = 1; number <= 600; ++number) {
        data.SetCase(number);
        double value = expression.Evaluate(data, number, ProgramRandom());
        ASSERT_EQ(value, std::trunc(value));
        ASSERT_GE(value, 0);
        ASSERT_LE(value, 5);
        ++seen[static_cast<std::size_t>(value)];
    }
    // 600 draws from six values: each appears (missing one has chance below 1e-40).
    for (int count : seen) EXPECT_GT(count, 0);
}

// `first`, then `piece` `times` times.
std::string Repeated(std::string_view piece, int times, std::string_view first = {}) {
    std::string text(first);
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// Regression: nesting had no limit, so a deep formula overflowed the stack. It is
// refused past 500 levels with the syntax error (code 0), as the table engine's
// expressions are; expected values by hand.
TEST(FormulaTest, NestingBeyondTheLimitIsASyntaxError) {
    struct Case {
        std::string text;
        bool accepted;
        double expected;
    };
    const Case cases[] = {
        {Repeated(")", 499, Repeated("(", 499) + "7"), true, 7},
        {Repeated(")", 501, Repeated("(", 501) + "7"), false, 0},
        {Repeated(")", 30000, Repeated("(", 30000) + "7"), false, 0},
        {Repeated("ABS ", 400) + "(-2)", true, 2},
        {Repeated("ABS ", 30000) + "(-2)", false, 0},
        {Repeated(")", 30000, Repeated("-(", 30000) + "1"), false, 0},
    };
    MemoryCases data = Fixture();
    for (const Case& each : cases) {
        Formula expression = Formula::Compile(each.text, data);
        EXPECT_EQ(expression.Ok(), each.accepted) << each.text.size();
        if (each.accepted) {
            EXPECT_EQ(expression.Evaluate(data, 1, ProgramRandom()), each.expected);
        } else {
            EXPECT_EQ(expression.error().code, FormulaErrorCode::kNone);
        }
    }
}

// Regression: a flat run of 200,000 operators was a 200,000-deep tree evaluated
// recursively. By hand: 200,000 ones sum to 200,000; alternating +1 -1 leaves the first
// 1; multiplying or raising by 1 leaves the first operand; 64 / 2^6 + 3 * 2 = 7.
TEST(FormulaTest, LongFlatFormulasEvaluateLeftToRight) {
    constexpr int kTerms = 200000;
    constexpr int kFewer = 20000;  // still far deeper than any stack would take
    struct Case {
        std::string text;
        double expected;
    };
    const Case cases[] = {
        {Repeated(" + 1", kTerms - 1, "1"), kTerms},
        {Repeated(" + 1 - 1", kFewer / 2, "1"), 1},
        {Repeated(" * 1", kFewer, "A"), 1},
        {Repeated(" ^ 1", kFewer, "2"), 2},
        {Repeated(" / 2", 6, "64") + " + C * 2", 1 + 6},
    };
    MemoryCases data = Fixture();
    for (const Case& each : cases) {
        ExpectValue(each.text.substr(0, 20), Compute(each.text, data), each.expected);
    }
}

}  // namespace
}  // namespace vorlant
