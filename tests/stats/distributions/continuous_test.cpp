#include <gtest/gtest.h>

#include <algorithm>
#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/fisher_f.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <cmath>
#include <numbers>

#include "stats/distributions/sampling_distributions.h"

namespace vorlant {
namespace {

namespace bm = boost::math;

// Boost.Math's distributions are the reference; upper tails are its complements, never
// 1 - cdf. The grids cover fractional, small and large degrees of freedom and tail
// probabilities from 0.5 down to 1e-12.
constexpr double kTails[] = {0.5, 0.3, 0.1, 0.05, 0.025, 0.01, 1e-3, 1e-5, 1e-8, 1e-12};

// The t tail is an incomplete beta, good to a relative 1e-6 (its continued fraction
// stops at a change of 3e-7).
TEST(StudentTTailTest, AgreesWithBoost) {
    for (double df : {0.5, 1.0, 2.0, 3.5, 7.25, 10.0, 30.0, 120.0, 1000.0, 50000.0}) {
        const bm::students_t t_distribution(df);
        for (double tail : kTails) {
            const double t = bm::quantile(bm::complement(t_distribution, tail));
            EXPECT_NEAR(StudentTTail(t, df), tail, 1e-6 * tail) << "t " << t << ", df " << df;
            EXPECT_NEAR(StudentTTail(-t, df), tail, 1e-6 * tail) << "t " << -t << ", df " << df;
        }
    }
    EXPECT_EQ(StudentTTail(0.0, 5.0), 0.5);
}

TEST(StudentTTailTest, ImpossibleComputationsGiveZero) {
    EXPECT_EQ(StudentTTail(0.0, 0.0), 0.0);  // 0 / 0
    EXPECT_EQ(StudentTTail(1.5, 0.0), 0.0);  // division by a zero shape
    EXPECT_EQ(StudentTTail(1.5, -4.0), 0.0);
}

// The search moves down from the starting value in steps of 0.0001 and stops on the
// last step whose tail is still at most p: for the tails callers ask for (confidence
// levels of 90 per cent and more) the result lies between the exact quantile and
// 0.0001 above it. At 90 per cent the starting value itself can lie up to 5e-6 below
// the quantile (30 to 60 df), where a downward search cannot move.
TEST(StudentTQuantileTest, LiesJustAboveTheExactQuantile) {
    for (int df : {1, 2, 3, 4, 6, 7, 8, 10, 15, 30, 45, 60, 120, 1000, 50000}) {
        const bm::students_t t_distribution(df);
        for (double p : {0.05, 0.025, 0.005, 0.0005, 0.00005}) {
            const double exact = bm::quantile(bm::complement(t_distribution, p));
            const double slack = 1e-5;
            for (double q : {p, 1.0 - p}) {
                const double t = StudentTQuantile(q, df);
                EXPECT_GE(t, exact - slack) << "p " << q << ", df " << df;
                EXPECT_LE(t, exact + 0.0001 + slack) << "p " << q << ", df " << df;
            }
        }
    }
}

TEST(StudentTQuantileTest, SpecialDegreesOfFreedom) {
    EXPECT_NEAR(StudentTQuantile(0.025, 10), 2.23, 0.005);  // tables: 2.228
    EXPECT_EQ(StudentTQuantile(0.975, 10), StudentTQuantile(0.025, 10));
    EXPECT_EQ(StudentTQuantile(0.025, 0), 0.0);
    EXPECT_EQ(StudentTQuantile(0.025, 100000), StudentTQuantile(0.025, 50000));
    // The callers' normal critical value: 980000 df count as 50000, near z = 1.959964.
    EXPECT_NEAR(StudentTQuantile(0.025, 980000), 1.959964, 0.0002);
}

// Regression: from far above the quantile (a tiny tail with few df) the search took
// one step of 1 per unit, billions of them, and could not move at all once a step fell
// below the spacing of doubles there.
TEST(StudentTQuantileTest, TinyTailsFinishQuickly) {
    for (int df : {1, 2, 6, 7}) {
        const bm::students_t t_distribution(df);
        for (double p : {1e-8, 1e-12}) {
            const double exact = bm::quantile(bm::complement(t_distribution, p));
            EXPECT_NEAR(StudentTQuantile(p, df), exact, 1e-3 * exact) << p << ", df " << df;
        }
    }
}

// FProbability averages two incomplete betas of the same tail: 1e-6 relative. One of
// them is 1 - I_x with x near 1, which loses digits in far tails (with one error df a
// tail of 1e-8 comes out as half of it once x rounds to 1); those errors stay below
// 1e-8, far under the 4 to 6 decimals printed.
TEST(FProbabilityTest, AgreesWithBoost) {
    for (double df1 : {1.0, 2.0, 4.5, 10.0, 100.0}) {
        for (double df2 : {1.0, 3.0, 12.0, 60.0, 1000.0}) {
            const bm::fisher_f f_distribution(df1, df2);
            for (double tail : kTails) {
                const double f = bm::quantile(bm::complement(f_distribution, tail));
                EXPECT_NEAR(FProbability(f, df1, df2), tail, std::max(1e-6 * tail, 1e-8))
                    << "F " << f << " (" << df1 << ", " << df2 << ")";
            }
        }
    }
    EXPECT_EQ(FProbability(0.0, 3.0, 12.0), 1.0);
    EXPECT_EQ(FProbability(-2.0, 3.0, 12.0), 1.0);
}

// The gamma series and fraction are evaluated to the end: 1e-8 relative for df up to
// 5000 (a crosstab or a goodness-of-fit test with thousands of categories). At 100000
// df the fraction's fixed 100 steps leave about 1e-7 just above the mean.
TEST(ChiSquareProbabilityTest, AgreesWithBoost) {
    for (double df : {0.5, 1.0, 2.0, 3.5, 10.0, 50.0, 300.0, 1000.0, 5000.0, 100000.0}) {
        const double tolerance = df > 5000.0 ? 1e-6 : 1e-8;
        const bm::chi_squared chi_distribution(df);
        for (double tail : kTails) {
            const double chi2 = bm::quantile(bm::complement(chi_distribution, tail));
            EXPECT_NEAR(ChiSquareProbability(chi2, df), tail, tolerance * tail)
                << "chi2 " << chi2 << ", df " << df;
        }
        for (double lower : {1e-3, 0.1}) {  // large upper tails, below the median
            const double chi2 = bm::quantile(chi_distribution, lower);
            EXPECT_NEAR(ChiSquareProbability(chi2, df), 1.0 - lower, tolerance)
                << "chi2 " << chi2 << ", df " << df;
        }
    }
    EXPECT_EQ(ChiSquareProbability(0.0, 4.0), 1.0);
    // The tabulated 5 per cent point of one degree of freedom.
    EXPECT_NEAR(ChiSquareProbability(3.841458820694124, 1.0), 0.05, 1e-9);
}

// Q_KS(lambda) = 2 sum (-1)^(j-1) exp(-2 j^2 lambda^2) equals, by Jacobi's theta
// transformation, 1 - sqrt(2 pi)/lambda sum exp(-(2j - 1)^2 pi^2 / (8 lambda^2)), a series
// that converges fast where the routine's converges slowly. The routine stops after a
// term below 0.001 of the one before, so it is good to about 1e-7 here.
double KolmogorovSmirnovByTheta(double lambda) {
    double sum = 0.0;
    for (int j = 1; j <= 50; ++j) {
        const double odd = 2.0 * j - 1.0;
        sum += std::exp(-odd * odd * std::numbers::pi * std::numbers::pi / (8.0 * lambda * lambda));
    }
    return 1.0 - std::sqrt(2.0 * std::numbers::pi) / lambda * sum;
}

TEST(KolmogorovSmirnovProbabilityTest, AgreesWithTheThetaSeries) {
    for (double lambda = 0.2; lambda <= 3.0; lambda += 0.05) {
        EXPECT_NEAR(KolmogorovSmirnovProbability(lambda), KolmogorovSmirnovByTheta(lambda), 1e-7)
            << lambda;
    }
    // Tabulated critical values: 1.3581 at 5 per cent, 1.6276 at 1 per cent.
    EXPECT_NEAR(KolmogorovSmirnovProbability(1.3581), 0.05, 1e-4);
    EXPECT_NEAR(KolmogorovSmirnovProbability(1.6276), 0.01, 1e-4);
    EXPECT_NEAR(KolmogorovSmirnovProbability(1.36), 0.05, 0.001);
}

TEST(KolmogorovSmirnovProbabilityTest, EndsOfTheRange) {
    EXPECT_EQ(KolmogorovSmirnovProbability(3.5), 0.0);
    EXPECT_EQ(KolmogorovSmirnovProbability(0.1), 1.0);  // 100 terms without settling
    EXPECT_EQ(KolmogorovSmirnovProbability(0.0), 1.0);
}

}  // namespace
}  // namespace vorlant
