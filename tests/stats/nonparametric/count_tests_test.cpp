#include "stats/nonparametric/count_tests.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace vorlant {
namespace {

using Values = std::vector<double>;

TEST(SignTestTest, EightAgainstTwo) {
    // 8 cases with y < x, 2 with y > x, 1 tie: z = (8 - 0.5 - 5) / (0.5 sqrt(10)) by
    // hand = 1.58113883; 2 * pnorm(-1.58113883) = 0.113846298 in R.
    const Values x = {5, 5, 5, 5, 5, 5, 5, 5, 1, 1, 3};
    const Values y = {1, 1, 1, 1, 1, 1, 1, 1, 5, 5, 3};
    const SignTestResult result = SignTest(x, y);
    EXPECT_EQ(result.below, 8);
    EXPECT_EQ(result.above, 2);
    EXPECT_EQ(result.ties, 1);
    EXPECT_NEAR(result.z, 1.58113883, 1e-8);
}

TEST(SignTestTest, AnEvenSplitIsNotSignificant) {
    // 5 against 5: the corrected excess is below 0, so z = 0 and 2 * pnorm(0) = 1, as
    // binom.test(5, 10)$p.value = 1 in R; 1 against 1 likewise.
    const SignTestResult even =
        SignTest(Values{2, 2, 2, 2, 2, 1, 1, 1, 1, 1}, Values{1, 1, 1, 1, 1, 2, 2, 2, 2, 2});
    EXPECT_EQ(even.z, 0);
    EXPECT_EQ(SignTest(Values{2, 1}, Values{1, 2}).z, 0);
    // 6 against 4: (6 - 0.5 - 5) / (0.5 sqrt(10)) = 0.316227766 by hand.
    const SignTestResult near =
        SignTest(Values{2, 2, 2, 2, 2, 2, 1, 1, 1, 1}, Values{1, 1, 1, 1, 1, 1, 2, 2, 2, 2});
    EXPECT_NEAR(near.z, 0.316227766, 1e-9);
}

TEST(McNemarTest, ChiSquareAndExactTails) {
    struct Case {
        const char* name;
        long long b;
        long long c;
        int tails;
        bool exact;
        double chi_square;
        double probability;
    };
    const Case cases[] = {
        // mcnemar.test(matrix(c(20, 12, 4, 30), 2)): 3.0625, p = 0.08011831.
        {"chi two-tailed", 4, 12, 2, false, 3.0625, 0.08011831},
        {"chi one-tailed", 4, 12, 1, false, 3.0625, 0.08011831 / 2},
        // mcnemar.test(matrix(c(10, 5, 15, 10), 2)): 4.05, p = 0.04417134.
        {"chi other side", 15, 5, 2, false, 4.05, 0.04417134},
        // binom.test(2, 7, 0.5)$p.value = 0.453125.
        {"exact", 2, 5, 2, true, 0, 0.453125},
        {"exact one-tailed", 5, 2, 1, true, 0, 0.2265625},
        // Equal changes: the doubled tail P(X <= 3) = 0.65625 * 2 is capped at 1 (R: 1).
        {"doubled tail capped", 3, 3, 2, true, 0, 1},
        // Ten changes are no longer exact: (|5 - 5| - 1)^2 / 10 = 0.1;
        // pchisq(0.1, 1, lower.tail = FALSE) = 0.7518296.
        {"chi at equal changes", 5, 5, 2, false, 0.1, 0.7518296},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const McNemarResult result = McNemar(c.b, c.c, c.tails);
        EXPECT_EQ(result.exact, c.exact);
        EXPECT_NEAR(result.chi_square, c.chi_square, 1e-9);
        EXPECT_NEAR(result.probability, c.probability, 1e-6);
        EXPECT_LE(result.probability, 1.0);
    }
}

TEST(BinomialTestTest, ExactUpTo24AndNormalAbove) {
    struct Case {
        const char* name;
        long long n;
        long long m;
        double p;
        bool has_z;
        double z;
        bool two_tailed;
        double probability;
    };
    const Case cases[] = {
        // binom.test(7, 20, 0.5)$p.value = 0.2631759644 (symmetric, so 2 x the tail).
        {"exact below", 7, 13, 0.5, false, 0, true, 0.2631759644},
        // binom.test(17, 20, 0.5)$p.value = 0.002576828003.
        {"exact above", 17, 3, 0.5, false, 0, true, 0.002576828003},
        // binom.test(8, 24, 0.5)$p.value = 0.151589632: 24 cases are still exact.
        {"24 cases exact", 8, 16, 0.5, false, 0, true, 0.151589632},
        // 25 cases: z = (8 + 0.5 - 12.5) / 2.5 = -1.6; 2 * pnorm(-1.6) = 0.1095985834.
        {"25 cases normal", 8, 17, 0.5, true, -1.6, true, 0.1095985834},
        // binom.test(3, 6, 0.3, alternative = "greater")$p.value = 0.25569.
        {"one-tailed greater", 3, 3, 0.3, false, 0, false, 0.25569},
        // binom.test(1, 10, 0.3, alternative = "less")$p.value = 0.1493083459.
        {"one-tailed less", 1, 9, 0.3, false, 0, false, 0.1493083459},
        // z = (12 - 0.5 - 9) / sqrt(30 * 0.3 * 0.7) = 0.9960238411; pnorm(-z) = 0.1596192807.
        {"normal one-tailed", 12, 18, 0.3, true, 0.9960238411, false, 0.1596192807},
        // Half and half: the doubled tail P(X >= 6) is above 1 and is capped (R: 1).
        {"doubled tail capped", 6, 6, 0.5, false, 0, true, 1},
        // binom.test(12, 12)$p.value = 0.00048828125.
        {"all in one", 12, 0, 0.5, false, 0, true, 0.00048828125},
        {"none in the first", 0, 12, 0.5, false, 0, true, 0.00048828125},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BinomialTestResult result = BinomialTest(c.n, c.m, c.p);
        EXPECT_EQ(result.z.has_value(), c.has_z);
        if (c.has_z && result.z) {
            EXPECT_NEAR(*result.z, c.z, 1e-9);
        }
        EXPECT_EQ(result.two_tailed, c.two_tailed);
        EXPECT_NEAR(result.probability, c.probability, 1e-6 * std::max(c.probability, 1e-3));
    }
}

TEST(ChiSquareFitTest, MatchesR) {
    struct Case {
        const char* name;
        Values observed;
        Values frequencies;
        double chi_square;
        double probability;
    };
    const Case cases[] = {
        // chisq.test(c(3, 3, 2)): 0.25, p = 0.8824969.
        {"equal", {3, 3, 2}, {1, 1, 1}, 0.25, 0.8824969},
        // chisq.test(c(3, 3, 2), p = c(1, 2, 1) / 4)$p.value = 0.6872892788.
        {"weights", {3, 3, 2}, {1, 2, 1}, 0.75, 0.6872892788},
        // chisq.test(c(18, 55, 27), p = c(.25, .5, .25)): 2.62, p = 0.2698201.
        {"proportions", {18, 55, 27}, {0.25, 0.5, 0.25}, 2.62, 0.2698201},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto fit = ChiSquareFit(c.observed, c.frequencies);
        ASSERT_TRUE(fit.has_value());
        EXPECT_NEAR(fit->chi_square, c.chi_square, 1e-9);
        EXPECT_EQ(fit->df, 2);
        EXPECT_NEAR(fit->probability, c.probability, 1e-6);
    }
    // A frequency of 0 leaves a category nothing to expect: no statistic.
    EXPECT_FALSE(ChiSquareFit(Values{2, 3}, Values{0, 1}).has_value());
}

TEST(RunsTestTest, ContinuityUpTo25Cases) {
    // Hand formulas in R (r3 in the commit notes): runs about the cut 5 in data order.
    const Values v25 = {5, 8, 3, 9, 1, 7, 2, 6, 4, 8, 3, 9, 1, 7, 2, 6, 4, 8, 3, 9, 1, 7, 2, 6, 5};
    Values v26 = v25;
    v26.push_back(5);
    struct Case {
        const char* name;
        const Values& values;
        double runs;
        double below;
        double expected;
        double z;
        double probability;
    };
    const Case cases[] = {
        // R = 23, 11 below, 14 at or above, E = 13.32, h = -0.5: z = 3.808199877.
        {"25 cases corrected", v25, 23, 11, 13.32, 3.808199877, 1.399821072e-04},
        // 26 cases, no correction: E = 13.69230769, z = 3.820248453.
        {"26 cases uncorrected", v26, 23, 11, 13.69230769, 3.820248453, 1.333173111e-04},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = RunsTest(c.values, 5);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->runs, c.runs);
        EXPECT_EQ(result->below, c.below);
        EXPECT_NEAR(result->expected, c.expected, 1e-8);
        EXPECT_NEAR(result->z, c.z, 1e-8);
        EXPECT_NEAR(result->probability, c.probability, 1e-7);
    }
    EXPECT_FALSE(RunsTest(Values{5, 6, 7}, 5).has_value());  // nothing below the cut
}

TEST(MedianTestTest, MatchesR) {
    // Grand median 4.5; the 2 x 3 table (0, 2, 2 / 3, 1, 0):
    // chisq.test(matrix(c(0,3,2,1,2,0), 2), correct = FALSE): 5.333333333, p = 0.06948345.
    const Values values = {1, 2, 3, 4, 5, 6, 9, 7};
    const std::vector<int> groups = {0, 0, 0, 1, 1, 1, 2, 2};
    const auto result = MedianTest(values, groups, 3);
    ASSERT_TRUE(result.has_value());
    EXPECT_DOUBLE_EQ(result->median, 4.5);
    EXPECT_EQ(result->above, (Values{0, 2, 2}));
    EXPECT_EQ(result->at_or_below, (Values{3, 1, 0}));
    EXPECT_NEAR(result->chi_square, 5.333333333, 1e-8);
    EXPECT_EQ(result->df, 2);
    EXPECT_NEAR(result->probability, 0.06948345122, 1e-6);
}

TEST(MedianTestTest, OneGroupOrAnEmptyRowHasNoStatistic) {
    EXPECT_FALSE(MedianTest(Values{1, 2, 3}, std::vector<int>{0, 0, 0}, 2).has_value());
    // Every value equals the median: nothing above it.
    EXPECT_FALSE(MedianTest(Values{4, 4, 4, 4}, std::vector<int>{0, 0, 1, 1}, 2).has_value());
}

}  // namespace
}  // namespace vorlant
