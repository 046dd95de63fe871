#include "stats/distributions/special_functions.h"

#include <gtest/gtest.h>

#include <boost/math/special_functions/beta.hpp>
#include <boost/math/special_functions/binomial.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <cmath>

#include "core/numeric/checked_arithmetic.h"

namespace vorlant {
namespace {

namespace bm = boost::math;

// The references are Boost.Math's lgamma, ibeta, gamma_p and gamma_q, good to a few
// units in the last place of a double.

TEST(PowerOfTest, IsExpOfYLnX) {
    for (double x : {0.001, 0.5, 2.0, 7.25, 1e6}) {
        for (double y : {-3.0, -0.2, 0.0, 0.5, 4.0}) {
            EXPECT_NEAR(PowerOf(x, y), std::pow(x, y), 1e-13 * std::pow(x, y)) << x << "^" << y;
        }
    }
    EXPECT_THROW(PowerOf(0.0, 2.0), ArithmeticFault);
    EXPECT_THROW(PowerOf(-2.0, 2.0), ArithmeticFault);
    EXPECT_THROW(PowerOf(10.0, 400.0), ArithmeticFault);  // overflow
}

// The six-term Lanczos series with ten-digit coefficients: about 2e-10 absolute (its
// published bound) where ln Gamma is moderate, and 1e-12 relative where it is large.
TEST(LogGammaTest, AgreesWithBoost) {
    for (double x = 0.01; x < 1e6; x *= 1.1) {
        const double expected = bm::lgamma(x);
        EXPECT_NEAR(LogGamma(x), expected, std::max(3e-10, 1e-12 * std::abs(expected))) << x;
    }
}

TEST(LogGammaTest, ZeroGivesZeroAndPolesFault) {
    EXPECT_EQ(LogGamma(0.0), 0.0);
    EXPECT_THROW(LogGamma(-1.0), ArithmeticFault);
    EXPECT_THROW(LogGamma(-2.0), ArithmeticFault);
}

// The continued fraction stops at a relative change of 3e-7; 1e-6 relative covers its
// error on small and large shapes, fractional ones and both tails.
TEST(IncompleteBetaTest, AgreesWithBoost) {
    for (double a : {0.5, 1.0, 2.5, 10.0, 50.0, 500.0, 5000.0, 25000.0}) {
        for (double b : {0.5, 1.0, 3.0, 40.0, 1000.0}) {
            for (double x : {1e-6, 0.001, 0.1, 0.35, 0.5, 0.9, 0.999, 0.999999}) {
                const double expected = bm::ibeta(a, b, x);
                EXPECT_NEAR(IncompleteBeta(x, a, b), expected, 1e-6 * expected + 1e-300)
                    << "I_" << x << "(" << a << ", " << b << ")";
            }
        }
    }
}

// Regression: the fraction stopped after 100 steps whether or not it had converged, so
// large equal shapes (a binomial test on a million cases) gave nonsense such as
// I_0.5(1e7, 1e7) = -0.17.
TEST(IncompleteBetaTest, ConvergesForLargeShapes) {
    for (double a : {1e5, 1e6, 1e7}) {
        for (double x : {0.4999, 0.49999, 0.5, 0.50001}) {
            EXPECT_NEAR(IncompleteBeta(x, a, a), bm::ibeta(a, a, x), 1e-6) << a << " at " << x;
        }
    }
}

TEST(IncompleteBetaTest, EndsOfTheIntervalAndBeyond) {
    EXPECT_EQ(IncompleteBeta(0.0, 2.0, 3.0), 0.0);
    EXPECT_EQ(IncompleteBeta(1.0, 2.0, 3.0), 1.0);
    EXPECT_THROW(IncompleteBeta(-0.1, 2.0, 3.0), ArithmeticFault);
    EXPECT_THROW(IncompleteBeta(1.1, 2.0, 3.0), ArithmeticFault);
}

// Both gamma routines are evaluated in full (no tolerance), so their error is that of
// the front factor's LogGamma: well below 1e-9 relative.
TEST(IncompleteGammaTest, SeriesAgreesWithBoostBelowAPlusOne) {
    for (double a : {0.5, 1.0, 2.5, 10.0, 100.0, 300.0}) {
        for (double share : {0.001, 0.1, 0.5, 0.9, 0.999}) {
            const double x = share * (a + 1.0);
            const double expected = bm::gamma_p(a, x);
            EXPECT_NEAR(IncompleteGammaSeries(a, x), expected, 1e-9 * expected)
                << "P(" << a << ", " << x << ")";
        }
    }
    EXPECT_EQ(IncompleteGammaSeries(3.0, 0.0), 0.0);
    EXPECT_EQ(IncompleteGammaSeries(3.0, -1.0), 0.0);
}

// Regression: with exactly 100 terms the series stopped far from its sum once a passed
// a few hundred (a chi-square of 5000 df at its median was off by 0.02).
TEST(IncompleteGammaTest, SeriesConvergesForLargeShapes) {
    for (double a : {500.0, 1000.0, 2500.0, 50000.0}) {
        for (double share : {0.95, 0.999}) {
            const double x = share * (a + 1.0);
            const double expected = bm::gamma_p(a, x);
            EXPECT_NEAR(IncompleteGammaSeries(a, x), expected, 1e-9 * expected)
                << "P(" << a << ", " << x << ")";
        }
    }
}

TEST(IncompleteGammaTest, FractionAgreesWithBoostFromAPlusOne) {
    for (double a : {0.5, 1.0, 2.5, 10.0, 100.0, 300.0, 2500.0}) {
        for (double factor : {1.0, 1.1, 2.0, 5.0, 20.0}) {
            const double x = factor * (a + 1.0);
            const double expected = bm::gamma_q(a, x);
            if (expected < 1e-300) continue;  // the routine returns 0 there, see below
            EXPECT_NEAR(IncompleteGammaFraction(a, x), expected, 1e-9 * expected)
                << "Q(" << a << ", " << x << ")";
        }
    }
}

TEST(IncompleteGammaTest, VanishingFrontFactorGivesZero) {
    // a ln x - x - ln Gamma(a) below -2800: 0 without underflow or fault.
    EXPECT_EQ(IncompleteGammaFraction(1.0, 3000.0), 0.0);
    EXPECT_EQ(IncompleteGammaFraction(2.0, 1e6), 0.0);
}

// ln x! = ln Gamma(x + 1). The Stirling forms are off by about 6e-9 at x = 0 and far
// less above; both branches (up to 250 and beyond) are on the grid.
TEST(LogFactorialTest, AgreesWithBoost) {
    for (double x = 0.0; x <= 400.0; x += 1.0) {
        EXPECT_NEAR(LogFactorial(x), bm::lgamma(x + 1.0), 1e-8) << x;
    }
    for (double x : {1e3, 1e4, 1e6, 1e9}) {
        EXPECT_NEAR(LogFactorial(x), bm::lgamma(x + 1.0), 1e-14 * bm::lgamma(x + 1.0)) << x;
    }
    EXPECT_NEAR(LogFactorial(10.0), std::log(3628800.0), 1e-9);
}

TEST(LogBinomialCoefficientTest, AgreesWithBoost) {
    for (int n : {1, 5, 20, 70, 252, 1000}) {
        for (int k = 0; k <= n; k += std::max(1, n / 7)) {
            EXPECT_NEAR(LogBinomialCoefficient(n, k),
                        std::log(bm::binomial_coefficient<double>(n, k)), 3e-8)
                << n << " over " << k;
        }
    }
}

}  // namespace
}  // namespace vorlant
