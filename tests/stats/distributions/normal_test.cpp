#include "stats/distributions/normal.h"

#include <gtest/gtest.h>

#include <boost/math/distributions/normal.hpp>
#include <cmath>

#include "core/numeric/checked_arithmetic.h"

namespace vorlant {
namespace {

namespace bm = boost::math;

// Boost.Math's normal distribution (an erfc to full double precision) is the reference;
// upper tails are taken as complements, never as 1 - cdf.
double UpperTail(double z) {
    return bm::cdf(bm::complement(bm::normal(), z));
}
double LowerTail(double z) {
    return bm::cdf(bm::normal(), z);
}

// Hill's AS 66 is good to about nine significant digits; relative 1e-9 on both tails
// out to |z| = 7 and on the upper tail out to 12, beyond which it is cut to 0.
TEST(NormalIntegralTest, AgreesWithBoostWithinAs66Accuracy) {
    for (double z = -12.0; z <= 12.0; z += 0.0625) {
        const double upper = NormalIntegral(z, true);
        const double lower = NormalIntegral(z, false);
        if (z > -7.0) {
            EXPECT_NEAR(upper, UpperTail(z), 1e-9 * UpperTail(z)) << z;
        }
        if (z < 7.0) {
            EXPECT_NEAR(lower, LowerTail(z), 1e-9 * LowerTail(z)) << z;
        }
    }
}

TEST(NormalIntegralTest, CutsTheTailsAtSevenAndThirteen) {
    struct Case {
        double z;
        bool upper;
        double expected;
    };
    const Case cases[] = {
        {-8.0, true, 1.0},   {8.0, false, 1.0}, {14.0, true, 0.0},
        {-14.0, false, 0.0}, {7.5, false, 1.0}, {-7.5, true, 1.0},
    };
    for (const auto& c : cases) EXPECT_EQ(NormalIntegral(c.z, c.upper), c.expected) << c.z;
    // Between 7 and 13 the upper tail is still computed (AS 66's second bound).
    EXPECT_NEAR(NormalIntegral(10.0, true), UpperTail(10.0), 1e-9 * UpperTail(10.0));
    EXPECT_EQ(NormalIntegral(10.0, false), 1.0);
}

// Abramowitz and Stegun 26.2.17 promises an absolute error below 7.5e-8.
TEST(NormalUpperTailTest, AgreesWithBoostWithinPublishedError) {
    for (double z = -40.0; z <= 40.0; z += 0.03125) {
        EXPECT_NEAR(NormalUpperTail(z), UpperTail(std::abs(z)), 7.5e-8) << z;
    }
    EXPECT_EQ(NormalUpperTail(150.0), 0.0);
    EXPECT_EQ(NormalUpperTail(-150.0), 0.0);
}

TEST(NormalTailsTest, TabulatedFivePerCentPoint) {
    // P(Z > 1.96) = 0.0249978951482204 (tables; Boost agrees).
    EXPECT_NEAR(NormalIntegral(1.96, true), 0.0249978951482204, 1e-6);
    EXPECT_NEAR(NormalUpperTail(1.96), 0.0249978951482204, 1e-6);
    EXPECT_NEAR(NormalUpperTail(-1.96), 0.0249978951482204, 1e-6);
}

// Odeh and Evans' AS 70 is accurate to about 1.5e-8 in z.
TEST(NormalQuantileTest, AgreesWithBoostWithinAs70Accuracy) {
    for (double p = 1e-20; p < 0.01; p *= 3.0) {
        int fault = -1;
        EXPECT_NEAR(NormalQuantile(p, fault), bm::quantile(bm::normal(), p), 1.5e-8) << p;
        EXPECT_EQ(fault, 0);
        // The upper tail as far as 1 - p is distinct from 1 in a double.
        if (1.0 - p < 1.0) {
            EXPECT_NEAR(NormalQuantile(1.0 - p, fault), bm::quantile(bm::normal(), 1.0 - p), 1.5e-8)
                << 1.0 - p;
        }
    }
    for (double p = 0.01; p < 0.995; p += 0.005) {
        int fault = -1;
        EXPECT_NEAR(NormalQuantile(p, fault), bm::quantile(bm::normal(), p), 1.5e-8) << p;
        EXPECT_EQ(fault, 0);
    }
    int fault = -1;
    EXPECT_NEAR(NormalQuantile(0.975, fault), 1.959963984540054, 1.5e-8);
    EXPECT_EQ(NormalQuantile(0.5, fault), 0.0);
    EXPECT_EQ(fault, 0);
}

TEST(NormalQuantileTest, TailsBeyondRangeAreAFault) {
    for (double p : {1e-21, 0.0, 1.0, 1.0 - 1e-22, -0.5, 1.5, std::nan("")}) {
        int fault = 0;
        EXPECT_EQ(NormalQuantile(p, fault), 0.0) << p;
        EXPECT_EQ(fault, 1) << p;
    }
}

// Abramowitz and Stegun 26.2.22: absolute error below 3e-3 on the magnitude.
TEST(NormalQuantileRoughTest, AgreesWithBoostWithinPublishedError) {
    for (double p = 1e-12; p < 1.0; p = p < 0.01 ? p * 2.0 : p + 0.01) {
        EXPECT_NEAR(NormalQuantileRough(p), std::abs(bm::quantile(bm::normal(), p)), 3e-3) << p;
    }
    EXPECT_THROW(NormalQuantileRough(0.0), ArithmeticFault);
    EXPECT_THROW(NormalQuantileRough(1.0), ArithmeticFault);
}

}  // namespace
}  // namespace vorlant
