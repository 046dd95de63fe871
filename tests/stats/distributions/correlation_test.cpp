#include "stats/distributions/correlation.h"

#include <gtest/gtest.h>

#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "core/numeric/checked_arithmetic.h"

namespace vorlant {
namespace {

namespace bm = boost::math;

// One-tailed p of r from n cases by the t test, through Boost's Student t.
double TTestOfR(double r, int n) {
    const double t = std::abs(r) * std::sqrt((n - 2.0) / (1.0 - r * r));
    return bm::cdf(bm::complement(bm::students_t(n - 2.0), t));
}

// The accuracy of StudentTTail: 1e-6 relative.
TEST(CorrelationProbabilityTest, IsTheTTestOfR) {
    for (int n : {3, 5, 10, 30, 100, 1000}) {
        for (double r : {0.0, 0.05, -0.3, 0.5, -0.9, 0.999}) {
            const double expected = TTestOfR(r, n);
            EXPECT_NEAR(CorrelationProbability(r, n), expected, 1e-6 * expected) << r << ", " << n;
            EXPECT_NEAR(CorrelationProbabilityFull(r, n), expected, 1e-6 * expected)
                << r << ", " << n;
        }
    }
}

TEST(CorrelationProbabilityTest, NearPerfectCorrelations) {
    // |r| of at least .9999 gives 0 at once; the full form still tests it.
    EXPECT_EQ(CorrelationProbability(0.99995, 10), 0.0);
    const double expected = TTestOfR(0.99995, 10);
    EXPECT_GT(expected, 0.0);
    EXPECT_NEAR(CorrelationProbabilityFull(0.99995, 10), expected, 1e-6 * expected);
    for (double r : {1.0, -1.0}) {
        EXPECT_EQ(CorrelationProbability(r, 10), 0.0);
        EXPECT_EQ(CorrelationProbabilityFull(r, 10), 0.0);
    }
}

TEST(CorrelationProbabilityTest, TooFewCasesFault) {
    EXPECT_THROW(CorrelationProbabilityFull(0.5, 2), ArithmeticFault);  // (1 - r^2)/0
    EXPECT_THROW(CorrelationProbability(0.5, 1), ArithmeticFault);      // root of -1/(1-r^2)
}

TEST(FisherZTest, IsTheHyperbolicTangentPair) {
    for (double r : {-0.999, -0.5, 0.0, 0.1, 0.75, 0.9999}) {
        EXPECT_NEAR(FisherZ(r), std::atanh(r), 1e-14 * std::max(1.0, std::abs(std::atanh(r))));
        EXPECT_NEAR(FisherZInverse(std::atanh(r)), r, 1e-15);
    }
    EXPECT_THROW(FisherZ(1.0), ArithmeticFault);
    EXPECT_THROW(FisherZ(-1.0), ArithmeticFault);
    EXPECT_THROW(FisherZ(1.5), ArithmeticFault);
    // The quotient (e^2z - 1)/(e^2z + 1) would be inf/inf here.
    EXPECT_EQ(FisherZInverse(400.0), 1.0);
    EXPECT_EQ(FisherZInverse(-400.0), -1.0);
}

// The exact distribution of the sample correlation of n bivariate normal cases with
// population correlation rho (Fisher 1915):
//   f(r) = (n - 2)/pi (1 - rho^2)^((n-1)/2) (1 - r^2)^((n-4)/2)
//          * integral over w > 0 of (cosh w - rho r)^-(n-1),
// integrated numerically with Boost's Gauss-Kronrod rules.
double CorrelationDensity(double r, double rho, int n) {
    using boost::math::quadrature::gauss_kronrod;
    auto inner = [&](double w) { return std::pow(std::cosh(w) - rho * r, 1.0 - n); };
    const double integral = gauss_kronrod<double, 31>::integrate(
        inner, 0.0, std::numeric_limits<double>::infinity(), 10, 1e-12);
    return (n - 2) / std::numbers::pi * std::pow(1 - rho * rho, (n - 1) / 2.0) *
           std::pow(1 - r * r, (n - 4) / 2.0) * integral;
}

double CorrelationCdf(double r, double rho, int n) {
    using boost::math::quadrature::gauss_kronrod;
    auto density = [&](double x) { return CorrelationDensity(x, rho, n); };
    return gauss_kronrod<double, 31>::integrate(density, -1.0, r, 10, 1e-11);
}

// An interval at level L inverts the exact distribution: at the upper limit the
// observed r is the (100 - L)/2 per cent point, at the lower limit the upper one.
// Hotelling's expansion meets that to within 4e-4 at 10 cases and 1e-4 from 20 on.
TEST(CorrelationConfidenceIntervalTest, InvertsTheExactDistributionOfR) {
    for (int n : {10, 20, 50}) {
        const double tolerance = n < 20 ? 5e-4 : 1e-4;
        for (double r : {-0.8, -0.3, 0.0, 0.5, 0.9}) {
            for (double level : {90.0, 95.0, 99.0}) {
                const double tail = (1.0 - level / 100.0) / 2.0;
                const ConfidenceLimits limits = CorrelationConfidenceInterval(r, n, level);
                ASSERT_LT(limits.lower, r);
                ASSERT_GT(limits.upper, r);
                EXPECT_NEAR(CorrelationCdf(r, limits.upper, n), tail, tolerance)
                    << "upper limit, r " << r << ", n " << n << ", level " << level;
                EXPECT_NEAR(1.0 - CorrelationCdf(r, limits.lower, n), tail, tolerance)
                    << "lower limit, r " << r << ", n " << n << ", level " << level;
            }
        }
    }
}

TEST(CorrelationConfidenceIntervalTest, PerfectCorrelationsArePoints) {
    const ConfidenceLimits plus = CorrelationConfidenceInterval(1.0, 20, 95.0);
    EXPECT_EQ(plus.lower, 1.0);
    EXPECT_EQ(plus.upper, 1.0);
    // Regression: r = -1 took the logarithm of 0.
    const ConfidenceLimits minus = CorrelationConfidenceInterval(-1.0, 20, 95.0);
    EXPECT_EQ(minus.lower, -1.0);
    EXPECT_EQ(minus.upper, -1.0);
}

TEST(CorrelationConfidenceIntervalTest, OneCaseFaults) {
    EXPECT_THROW(CorrelationConfidenceInterval(0.5, 1, 95.0), ArithmeticFault);
    EXPECT_THROW(CorrelationConfidenceInterval(1.5, 20, 95.0), ArithmeticFault);
}

// Kendall's variance of S with ties, as textbooks print it (Kendall, Rank Correlation
// Methods, 1970), from the sizes of the tie groups of each variable.
double KendallVariance(double n, const std::vector<double>& x_ties,
                       const std::vector<double>& y_ties) {
    double v = n * (n - 1) * (2 * n + 5);
    double x2 = 0, x3 = 0, y2 = 0, y3 = 0;
    for (double t : x_ties) {
        v -= t * (t - 1) * (2 * t + 5);
        x2 += t * (t - 1);
        x3 += t * (t - 1) * (t - 2);
    }
    for (double u : y_ties) {
        v -= u * (u - 1) * (2 * u + 5);
        y2 += u * (u - 1);
        y3 += u * (u - 1) * (u - 2);
    }
    return v / 18 + x3 * y3 / (9 * n * (n - 1) * (n - 2)) + x2 * y2 / (2 * n * (n - 1));
}

KendallAccumulators Accumulators(std::int64_t n, std::int64_t concordant, std::int64_t discordant,
                                 const std::vector<double>& x_ties,
                                 const std::vector<double>& y_ties) {
    KendallAccumulators counts;
    counts.valid_cases = n;
    counts.concordant = concordant;
    counts.discordant = discordant;
    for (double t : x_ties) {
        counts.ties_first += static_cast<std::int64_t>(t * (t - 1) / 2);
        counts.tie_triples_first += t * (t - 1) * (t - 2) / 3;
    }
    for (double u : y_ties) {
        counts.ties_second += static_cast<std::int64_t>(u * (u - 1) / 2);
        counts.tie_triples_second += u * (u - 1) * (u - 2) / 3;
    }
    return counts;
}

double NormalUpper(double z) {
    return bm::cdf(bm::complement(bm::normal(), z));
}

// NormalUpperTail is good to 7.5e-8.
TEST(KendallScoreProbabilityTest, NormalApproximationWithTieCorrection) {
    // No ties, N = 10, S = 30 - 15: var = 10 * 9 * 25 / 18 = 125.
    EXPECT_NEAR(KendallScoreProbability(Accumulators(10, 30, 15, {}, {})),
                NormalUpper(15 / std::sqrt(125.0)), 7.5e-8);
    // x = 1 1 2 3 3 3 and y = 1 2 2 1 3 3, counted by hand: 7 concordant and 2
    // discordant pairs; ties of x in groups of 2 and 3, of y in three groups of 2.
    const std::vector<double> x_ties = {2, 3};
    const std::vector<double> y_ties = {2, 2, 2};
    EXPECT_NEAR(KendallScoreProbability(Accumulators(6, 7, 2, x_ties, y_ties)),
                NormalUpper(5 / std::sqrt(KendallVariance(6, x_ties, y_ties))), 7.5e-8);
    // The sign of S does not matter.
    EXPECT_EQ(KendallScoreProbability(Accumulators(6, 2, 7, x_ties, y_ties)),
              KendallScoreProbability(Accumulators(6, 7, 2, x_ties, y_ties)));
}

// Regression: pair counts reach N^2/2 and passed 32 bits from about 65 000 cases.
TEST(KendallScoreProbabilityTest, PairCountsBeyondThirtyTwoBits) {
    const std::int64_t n = 100000;  // 4 999 950 000 pairs
    const KendallAccumulators counts = Accumulators(n, 2500000000, 2499900000, {}, {});
    const double variance = KendallVariance(n, {}, {});
    EXPECT_NEAR(KendallScoreProbability(counts), NormalUpper(100000 / std::sqrt(variance)), 7.5e-8);
}

TEST(KendallScoreProbabilityTest, NoVarianceFaults) {
    for (std::int64_t n : {0, 1, 2}) {
        EXPECT_THROW(KendallScoreProbability(Accumulators(n, 0, 0, {}, {})), ArithmeticFault) << n;
    }
    // Every x tied: no pair is ordered on x, S = 0 and its variance is 0.
    EXPECT_THROW(KendallScoreProbability(Accumulators(5, 0, 0, {5}, {})), ArithmeticFault);
}

}  // namespace
}  // namespace vorlant
