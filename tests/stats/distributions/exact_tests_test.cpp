#include "stats/distributions/exact_tests.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <boost/math/distributions/binomial.hpp>
#include <cmath>
#include <vector>

#include "core/numeric/checked_arithmetic.h"

namespace vorlant {
namespace {

namespace bm = boost::math;

// Boost's binomial distribution is the reference. Tails and points are incomplete betas
// (1e-6 relative) or their differences and complements: P(X = n) is taken as
// 1 - I_(1-p)(1, n), which cancels to 0 once p^n falls below about 1e-16. So 1e-6
// relative plus 1e-12 absolute, far below the printed decimals.
TEST(BinomialTest, AgreesWithBoost) {
    for (int n : {1, 2, 5, 12, 40, 200}) {
        for (double p : {0.01, 0.25, 0.5, 0.9}) {
            const bm::binomial distribution(n, p);
            for (int k = 0; k <= n; k += std::max(1, n / 10)) {
                const double upper = k == 0 ? 1.0 : bm::cdf(bm::complement(distribution, k - 1));
                EXPECT_NEAR(BinomialUpperTail(k, n, p), upper, 1e-6 * upper + 1e-12)
                    << "P(X >= " << k << "), n " << n << ", p " << p;
                const double point = bm::pdf(distribution, k);
                EXPECT_NEAR(BinomialPoint(k, n, p), point, 1e-6 * point + 1e-12)
                    << "P(X = " << k << "), n " << n << ", p " << p;
            }
        }
    }
}

TEST(BinomialTest, AMillionTrials) {
    const bm::binomial distribution(1000000, 0.5);
    for (int k : {499000, 500000, 500500, 501500}) {
        const double upper = bm::cdf(bm::complement(distribution, k - 1));
        EXPECT_NEAR(BinomialUpperTail(k, 1000000, 0.5), upper, 1e-6 * upper) << k;
    }
}

TEST(BinomialTest, EdgesOfTheCountRange) {
    EXPECT_EQ(BinomialUpperTail(0, 7, 0.3), 1.0);
    EXPECT_NEAR(BinomialPoint(7, 7, 0.3), std::pow(0.3, 7), 1e-6 * std::pow(0.3, 7));
    EXPECT_NEAR(BinomialUpperTail(7, 7, 0.3), std::pow(0.3, 7), 1e-6 * std::pow(0.3, 7));
    EXPECT_THROW(BinomialUpperTail(8, 7, 0.3), ArithmeticFault);
    EXPECT_THROW(BinomialPoint(-1, 7, 0.3), ArithmeticFault);
    EXPECT_THROW(BinomialPoint(3, 7, 1.5), ArithmeticFault);
}

// The reference: every table with the margins of (a, b; c, d), its hypergeometric
// probability C(a + c, x) C(b + d, r1 - x) / C(n, r1) for top-left cell x, summed the
// way the test defines its tails. The one-tailed p runs from the observed table away
// from independence (fewer top-left cases when a d <= b c, more otherwise); the
// two-tailed p adds the tables on the other side no more probable than the observed one
// (up to a factor 1.0001 for rounding).
struct Enumerated {
    double point = 0;
    double one_tailed = 0;
    double two_tailed = 0;
};

Enumerated Enumerate(int a, int b, int c, int d) {
    const int row1 = a + b;
    const int column1 = a + c;
    const int n = a + b + c + d;
    auto probability = [&](int x) {
        return std::exp(std::lgamma(column1 + 1.0) - std::lgamma(x + 1.0) -
                        std::lgamma(column1 - x + 1.0) + std::lgamma(n - column1 + 1.0) -
                        std::lgamma(row1 - x + 1.0) - std::lgamma(n - column1 - row1 + x + 1.0) -
                        std::lgamma(n + 1.0) + std::lgamma(row1 + 1.0) +
                        std::lgamma(n - row1 + 1.0));
    };
    const bool towards_fewer = static_cast<long long>(a) * d <= static_cast<long long>(b) * c;
    Enumerated result;
    result.point = probability(a);
    const int low = std::max(0, row1 - (n - column1));
    const int high = std::min(row1, column1);
    for (int x = low; x <= high; ++x) {
        const double px = probability(x);
        const bool same_side = towards_fewer ? x <= a : x >= a;
        if (same_side) {
            result.one_tailed += px;
            result.two_tailed += px;
        } else if (px <= 1.0001 * result.point) {
            result.two_tailed += px;
        }
    }
    return result;
}

TEST(FisherExactTest, AgreesWithEnumeration) {
    const int tables[][4] = {
        {3, 1, 1, 3},   {1, 3, 3, 1},     {5, 0, 0, 5},  {0, 5, 5, 0}, {2, 7, 8, 2},
        {10, 2, 3, 15}, {0, 4, 6, 3},     {1, 1, 1, 1},  {4, 4, 4, 4}, {12, 5, 9, 7},
        {1, 0, 0, 1},   {20, 30, 25, 25}, {0, 1, 9, 40}, {7, 0, 2, 1},
    };
    for (const auto& t : tables) {
        const Enumerated expected = Enumerate(t[0], t[1], t[2], t[3]);
        const FisherExactResult result = FisherExact2x2(t[0], t[1], t[2], t[3]);
        const auto where = ::testing::Message()
                           << "(" << t[0] << ", " << t[1] << "; " << t[2] << ", " << t[3] << ")";
        // The walk drops tables below 1e-8 of the observed one; the point probability
        // carries LogFactorial's error of about 1e-8.
        EXPECT_NEAR(result.point, expected.point, 1e-7 * expected.point) << where;
        EXPECT_NEAR(result.one_tailed, expected.one_tailed, 1e-7 * expected.one_tailed) << where;
        EXPECT_NEAR(result.two_tailed, expected.two_tailed, 1e-7 * expected.two_tailed) << where;
        EXPECT_NEAR(result.mid_p, expected.one_tailed - expected.point / 2, 1e-7) << where;
        EXPECT_EQ(FisherExactOneTailed(t[0], t[1], t[2], t[3]), result.one_tailed) << where;
    }
}

TEST(FisherExactTest, WorkedExamples) {
    // (3, 1; 1, 3): tables with top-left 0..4 have weights 1, 16, 36, 16, 1 of 70.
    const FisherExactResult small = FisherExact2x2(3, 1, 1, 3);
    EXPECT_NEAR(small.point, 16.0 / 70, 1e-9);
    EXPECT_NEAR(small.one_tailed, 17.0 / 70, 1e-9);
    EXPECT_NEAR(small.two_tailed, 34.0 / 70, 1e-9);
    EXPECT_NEAR(small.mid_p, 17.0 / 70 - 8.0 / 70, 1e-9);
    const FisherExactResult extreme = FisherExact2x2(5, 0, 0, 5);
    EXPECT_NEAR(extreme.one_tailed, 1.0 / 252, 1e-12);
    EXPECT_NEAR(extreme.two_tailed, 2.0 / 252, 1e-12);
    EXPECT_NEAR(FisherExactTwoTailed(5, 0, 0, 5), 2.0 / 252, 1e-12);
}

TEST(FisherExactTest, TwoTailedDoublesWhenNoTableOfTheOtherSideCounts) {
    // (0, 2; 3, 0): weights 1, 6, 3 for top-left 0, 1, 2; both tables of the other side
    // are more probable than the observed one.
    EXPECT_NEAR(FisherExact2x2(0, 2, 3, 0).two_tailed, 0.1, 1e-12);
    EXPECT_NEAR(FisherExactTwoTailed(0, 2, 3, 0), 0.2, 1e-12);
    // Regression: doubling gave 2 for a table with an empty row (its only table has
    // probability 1); a probability stops at 1.
    EXPECT_EQ(FisherExactOneTailed(2, 5, 0, 0), 1.0);
    EXPECT_EQ(FisherExactTwoTailed(2, 5, 0, 0), 1.0);
}

TEST(FisherExactTest, LargeTablesStayInRangeOrFault) {
    // 600 and 3000 cases on each diagonal: relative weights up to about 1e359 and 1e1804
    // stay within the walk's extended range; the p-values themselves are below the
    // smallest double and come out as 0.
    for (int n : {600, 3000}) {
        const FisherExactResult large = FisherExact2x2(0, n, n, 0);
        EXPECT_EQ(large.one_tailed, 0.0) << n;
        EXPECT_EQ(large.two_tailed, 0.0) << n;
        EXPECT_EQ(large.point, 0.0) << n;
    }
    // Beyond it the walk overflows: a fault, not a NaN or an endless loop.
    EXPECT_THROW(FisherExact2x2(0, 20000, 20000, 0), ArithmeticFault);
    EXPECT_THROW(FisherExact2x2(-1, 2, 3, 4), ArithmeticFault);
}

}  // namespace
}  // namespace vorlant
