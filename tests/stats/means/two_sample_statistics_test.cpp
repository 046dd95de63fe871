#include "stats/means/two_sample_statistics.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/base/missing_values.h"

namespace vorlant {
namespace {

PairColumn Groups(std::vector<double> x, std::vector<double> y) {
    return {std::move(x), std::move(y)};
}

TEST(TwoSampleStatisticsTest, IndependentSamplesMatchR) {
    // a <- c(12.1, 14.3, 9.8, 11.0, 13.5); b <- c(15.2, 16.8, 14.1, 18.0, 13.9, 17.3, 16.0)
    // t.test(a, b, var.equal = TRUE): t = -3.82308810343522, df = 10
    // t.test(a, b): t = -3.72325026937238, df = 7.91194455268390
    // z <- abs(y - ave(y, g)); anova(lm(z ~ g)): F = 0.06482 (SS .0436152380952 / .6728251428571)
    // Rows of X = 3 lie between the groups and are not counted.
    PairColumn pairs =
        Groups({1, 2, 1, 3, 2, 1, 2, 2, 1, 2, 1, 2, 3, 2},
               {12.1, 15.2, 14.3, 99, 16.8, 9.8, 14.1, 18.0, 11.0, 13.9, 13.5, 17.3, 98, 16.0});
    const TwoSampleResult result = TwoSampleStatistics(pairs, {.first = 1, .second = 2});
    EXPECT_EQ(pairs.Rows(), 12u);
    EXPECT_EQ(result.records[0].n, 12);
    EXPECT_EQ(result.First().n, 5);
    EXPECT_EQ(result.Second().n, 7);
    EXPECT_NEAR(static_cast<double>(result.First().mean), 12.14, 1e-12);
    EXPECT_NEAR(std::sqrt(static_cast<double>(result.First().deviations)), 1.822909761891685,
                1e-12);
    EXPECT_NEAR(std::sqrt(static_cast<double>(result.Second().deviations)), 1.576916823001983,
                1e-12);
    EXPECT_NEAR(result.t, -3.82308810343522, 1e-11);
    EXPECT_NEAR(result.welch_t, -3.72325026937238, 1e-11);
    EXPECT_NEAR(result.welch_df, 7.91194455268390, 1e-11);
    EXPECT_NEAR(result.levene_f, 0.0436152380952 / (6.728251428571 / 10), 1e-9);
    EXPECT_NEAR(result.variance_ratio, std::pow(1.822909761891685 / 1.576916823001983, 2), 1e-12);
}

TEST(TwoSampleStatisticsTest, PairedSamplesMatchR) {
    // x <- c(5.1, 6.3, 4.8, 7.2, 6.0, 5.5); y <- c(4.2, 5.9, 5.0, 6.1, 5.2, 4.4)
    // t.test(x, y, paired = TRUE): t = 3.32335343519020, df = 5;
    // mean(x - y) = .683333333333333, sd(x - y) = .503653319920227
    PairColumn pairs = Groups({5.1, 6.3, 4.8, 7.2, 6.0, 5.5}, {4.2, 5.9, 5.0, 6.1, 5.2, 4.4});
    const TwoSampleResult result = TwoSampleStatistics(pairs, {.paired = true});
    EXPECT_NEAR(result.t, 3.32335343519020, 1e-12);
    EXPECT_NEAR(static_cast<double>(result.records[0].mean), 0.683333333333333, 1e-14);
    EXPECT_NEAR(std::sqrt(static_cast<double>(result.records[0].deviations)), 0.503653319920227,
                1e-14);
    // Swapped, Y's mean is the larger and t turns negative.
    PairColumn swapped = Groups(pairs.y, pairs.x);
    EXPECT_NEAR(TwoSampleStatistics(swapped, {.paired = true}).t, -3.32335343519020, 1e-12);
}

TEST(TwoSampleStatisticsTest, EdgeCases) {
    struct Case {
        const char* what;
        bool paired;
        std::vector<double> x;
        std::vector<double> y;
        double t;          // expected t (SYSMIS when missing)
        double first_sd;   // standard deviation of record 1 (the first group, or X)
        double second_sd;  // of record 2
    };
    const Case cases[] = {
        // By hand: groups 1,2,3 and 4,5,6, s = 1 each, pooled t = -3/sqrt(2/3) = -3.674.
        {"spec example",
         false,
         {1, 1, 1, 2, 2, 2},
         {1, 2, 3, 4, 5, 6},
         -3 / std::sqrt(2.0 / 3),
         1,
         1},
        // A constant group: t is missing, yet both standard deviations are finished
        // (sd(c(1,2,3,4)) = 1.290994 in R), not left as sums of squares.
        {"constant group",
         false,
         {1, 1, 1, 2, 2, 2, 2},
         {5, 5, 5, 1, 2, 3, 4},
         SYSMIS,
         0,
         1.2909944487358056},
        // A group of one case has no variance either.
        {"group of one", false, {1, 2, 2, 2}, {7, 1, 2, 3}, SYSMIS, 0, 1},
        // X = Y + 1 on every case: all differences equal, t = 0.
        {"equal differences",
         true,
         {2, 3, 5, 9},
         {1, 2, 4, 8},
         0,
         3.095695936834452,
         3.095695936834452},
        // A constant X: no t.
        {"constant X", true, {4, 4, 4}, {1, 2, 3}, SYSMIS, 0, 1},
    };
    for (const Case& c : cases) {
        PairColumn pairs = Groups(c.x, c.y);
        const TwoSampleResult result = TwoSampleStatistics(pairs, {.paired = c.paired});
        if (c.t == SYSMIS) {
            EXPECT_EQ(result.t, SYSMIS) << c.what;
        } else {
            EXPECT_NEAR(result.t, c.t, 1e-12) << c.what;
        }
        EXPECT_NEAR(StandardDeviation(result.First()), c.first_sd, 1e-12) << c.what;
        EXPECT_NEAR(StandardDeviation(result.Second()), c.second_sd, 1e-12) << c.what;
    }
}

}  // namespace
}  // namespace vorlant
