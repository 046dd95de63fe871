#include "stats/distributions/studentized_range.h"

#include <gtest/gtest.h>

#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>
#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <cmath>
#include <limits>

namespace vorlant {
namespace {

namespace bm = boost::math;
using boost::math::quadrature::gauss_kronrod;

// References for P(Q < q) of the range of k normal means studentized by an s with df
// degrees of freedom:
// - k = 2: Q = sqrt(2) |T|, so P = 1 - 2 P(T > q / sqrt(2)) with Boost's Student t
//   (the normal for infinite df).
// - any k: the defining integrals, by Boost's Gauss-Kronrod quadrature:
//   W(w) = k * integral phi(z) (Phi(z) - Phi(z - w))^(k-1) dz for known sigma, and
//   P = integral over s > 0 of the density of s = sqrt(chi2(df)/df) times W(q s).
double RangeOfTwo(double q, double df) {
    const double t = q / std::sqrt(2.0);
    if (std::isinf(df)) return 1.0 - 2.0 * bm::cdf(bm::complement(bm::normal(), t));
    return 1.0 - 2.0 * bm::cdf(bm::complement(bm::students_t(df), t));
}

double RangeKnownSigma(double w, double k) {
    const bm::normal normal;
    auto integrand = [&](double z) {
        const double inside = bm::cdf(normal, z) - bm::cdf(normal, z - w);
        return inside <= 0.0 ? 0.0 : bm::pdf(normal, z) * std::pow(inside, k - 1.0);
    };
    return k * gauss_kronrod<double, 31>::integrate(integrand, -9.0, 9.0 + w, 10, 1e-11);
}

double StudentizedRange(double q, double df, double k) {
    if (std::isinf(df)) return RangeKnownSigma(q, k);
    const double log_constant =
        0.5 * df * std::log(df) - bm::lgamma(df / 2.0) - (df / 2.0 - 1.0) * std::log(2.0);
    auto integrand = [&](double s) {
        if (s <= 0.0) return 0.0;
        return std::exp(log_constant + (df - 1.0) * std::log(s) - df * s * s / 2.0) *
               RangeKnownSigma(q * s, k);
    };
    return gauss_kronrod<double, 31>::integrate(integrand, 0.0,
                                                std::numeric_limits<double>::infinity(), 10, 1e-10);
}

double Probability(double q, double df, double groups) {
    int fault = -1;
    const double p = StudentizedRangeProbability(q, df, groups, fault);
    EXPECT_EQ(fault, 0);
    return p;
}

// AS 190 drops quadrature rows below 1e-4 and nodes below 3e-5, which costs up to about
// 4e-4 in probability for 1 to 120 df and up to 10 groups; above 120 df it uses the
// limit of infinite df, to which its rows alone are good to 5e-5.
constexpr double kAs190Error = 4e-4;

TEST(StudentizedRangeProbabilityTest, TwoGroupsAgreeWithStudentT) {
    for (double df : {1.0, 2.0, 3.0, 5.0, 10.0, 20.0, 60.0, 120.0}) {
        for (double q : {0.5, 1.0, 2.0, 3.0, 4.0, 6.0, 10.0, 20.0}) {
            EXPECT_NEAR(Probability(q, df, 2.0), RangeOfTwo(q, df), kAs190Error)
                << "q " << q << ", df " << df;
        }
    }
    for (double df : {121.0, 1000.0, 1e6}) {
        for (double q : {0.5, 1.0, 2.0, 3.0, 4.0, 6.0}) {
            EXPECT_NEAR(Probability(q, df, 2.0), RangeOfTwo(q, INFINITY), 5e-5)
                << "q " << q << ", df " << df;
        }
    }
}

TEST(StudentizedRangeProbabilityTest, MoreGroupsAgreeWithTheDefiningIntegral) {
    struct Case {
        double q;
        double df;
        double groups;
    };
    const Case cases[] = {
        {27.0, 1.0, 3.0},  {8.3, 2.0, 3.0},    {4.6, 5.0, 3.0},   {3.88, 10.0, 3.0},
        {2.0, 10.0, 5.0},  {5.67, 5.0, 5.0},   {4.23, 20.0, 5.0}, {3.92, 120.0, 5.0},
        {5.6, 10.0, 10.0}, {4.65, 60.0, 10.0}, {1.0, 20.0, 3.0},  {3.0, 3.0, 10.0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Probability(c.q, c.df, c.groups), StudentizedRange(c.q, c.df, c.groups),
                    kAs190Error)
            << "q " << c.q << ", df " << c.df << ", groups " << c.groups;
    }
    for (double groups : {3.0, 5.0, 10.0}) {
        for (double q : {2.0, 3.3, 4.5}) {
            EXPECT_NEAR(Probability(q, 500.0, groups), StudentizedRange(q, INFINITY, groups), 5e-5)
                << "q " << q << ", infinite df, groups " << groups;
        }
    }
}

TEST(StudentizedRangeProbabilityTest, FaultsAndEmptyRange) {
    int fault = -1;
    EXPECT_EQ(StudentizedRangeProbability(0.0, 10.0, 3.0, fault), 0.0);
    EXPECT_EQ(fault, 0);
    EXPECT_EQ(StudentizedRangeProbability(-1.0, 10.0, 3.0, fault), 0.0);
    EXPECT_EQ(fault, 0);
    for (auto [df, groups] : {std::pair{0.5, 3.0}, {10.0, 1.0}, {10.0, 1.99}, {NAN, 3.0}}) {
        fault = 0;
        EXPECT_EQ(StudentizedRangeProbability(3.0, df, groups, fault), 0.0);
        EXPECT_EQ(fault, 1) << df << ", " << groups;
    }
}

// The quantile is searched to 1e-4 in probability, on top of AS 190's own error.
TEST(StudentizedRangeQuantileTest, MeetsTheProbabilityItWasAskedFor) {
    for (double df : {1.0, 2.0, 5.0, 10.0, 30.0, 120.0}) {
        for (double p : {0.5, 0.9, 0.95, 0.99}) {
            int fault = -1;
            const double q = StudentizedRangeQuantile(p, df, 2.0, fault);
            EXPECT_EQ(fault, 0);
            EXPECT_NEAR(RangeOfTwo(q, df), p, kAs190Error + 1e-4) << "p " << p << ", df " << df;
        }
    }
    for (double groups : {3.0, 6.0}) {
        int fault = -1;
        const double q = StudentizedRangeQuantile(0.95, 20.0, groups, fault);
        EXPECT_EQ(fault, 0);
        EXPECT_NEAR(StudentizedRange(q, 20.0, groups), 0.95, kAs190Error + 1e-4) << groups;
    }
}

TEST(StudentizedRangeQuantileTest, TabulatedValue) {
    // Tables of the studentized range: q(0.95; 3 groups, 10 df) = 3.877.
    int fault = -1;
    const double q = StudentizedRangeQuantile(0.95, 10.0, 3.0, fault);
    EXPECT_EQ(fault, 0);
    EXPECT_NEAR(q, 3.877, 0.01);
    EXPECT_NEAR(Probability(q, 10.0, 3.0), 0.95, 1e-4);
}

TEST(StudentizedRangeQuantileTest, FaultsGiveNineAndZero) {
    struct Case {
        double p;
        double df;
        double groups;
    };
    const Case cases[] = {
        {0.995, 10.0, 3.0}, {-0.1, 10.0, 3.0}, {NAN, 10.0, 3.0},
        {0.95, 10.0, 1.0},  {0.95, 0.5, 3.0},
    };
    for (const auto& c : cases) {
        int fault = 0;
        EXPECT_EQ(StudentizedRangeQuantile(c.p, c.df, c.groups, fault), 0.0) << c.p;
        EXPECT_EQ(fault, kStudentizedRangeFault) << c.p;
    }
}

// Regression: the quadrature's cut-offs make P(Q < q) jump by about 3e-4 at some q; when
// such a jump straddles p the bisection can never come within 1e-4 of it and looped for
// ever. It now stops when the interval cannot be halved, with fault 9 and the point.
TEST(StudentizedRangeQuantileTest, BisectionThatCannotNarrowStops) {
    int fault = 0;
    const double q = StudentizedRangeQuantile(0.41, 4.0, 15.0, fault);
    EXPECT_EQ(fault, kStudentizedRangeFault);
    EXPECT_NEAR(Probability(q, 4.0, 15.0), 0.41, 5e-4);
}

}  // namespace
}  // namespace vorlant
