#include "stats/bootstrap/bootstrap_intervals.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "platform/base/missing_values.h"

namespace vorlant {
namespace {

// R: e <- c(1.5, 2, 2.25, 3, 4, 4.5, 5, 6.5, 7, 9)
//    quantile(e, c(.1, .15, .5, .85, .9, .95, 1), type = 4):
//    1.50 1.75 4.00 6.75 7.00 8.00 9.00; at .05 (q = 0) there is no bound.
TEST(PercentileBoundTest, MatchesQuantileTypeFour) {
    const std::vector<double> e = {1.5, 2, 2.25, 3, 4, 4.5, 5, 6.5, 7, 9};
    struct Case {
        double fraction;
        double bound;
    };
    const Case cases[] = {{0.05, SYSMIS}, {0.1, 1.5}, {0.15, 1.75}, {0.5, 4},
                          {0.85, 6.75},   {0.9, 7},   {0.95, 8},    {1, 9}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(PercentileBound(e, c.fraction), c.bound);
    // The 80 % interval: .1 -> 1.5, .9 -> 7.
    const Interval interval = PercentileInterval(e, 80);
    EXPECT_DOUBLE_EQ(interval.lower, 1.5);
    EXPECT_DOUBLE_EQ(interval.upper, 7);
}

// By hand on e = 1..100 (a bound at fraction f is then 100 f) with p0 = .6 at 90 %:
// the rough quantiles (A&S 26.2.22) are z0 = .25129 and z = 1.64450; Φ(2 z0 - z) =
// Φ(-1.14192) = .126746 and Φ(2 z0 + z) = Φ(2.14708) = .984106 (R's pnorm).
TEST(BiasCorrectedIntervalTest, SmallCaseByHand) {
    std::vector<double> e(100);
    std::iota(e.begin(), e.end(), 1.0);
    EXPECT_DOUBLE_EQ(FractionBelow(e, 60.5), 0.6);
    const Interval interval = BiasCorrectedInterval(e, 90, 0.6);
    EXPECT_NEAR(interval.lower, 12.6746, 1e-3);
    EXPECT_NEAR(interval.upper, 98.4106, 1e-3);
    // Below the median the correction moves the interval down by the same amount.
    const Interval mirrored = BiasCorrectedInterval(e, 90, 0.4);
    EXPECT_NEAR(mirrored.lower, 100 * (1 - 0.984106), 1e-3);
    EXPECT_NEAR(mirrored.upper, 100 * (1 - 0.126746), 1e-3);
}

// A level prints only when trunc(B (100 - c) / 200) > 0; the chosen width joins the
// fixed levels in order.
TEST(IntervalLevelsTest, LevelsThatPrint) {
    struct Case {
        int width;
        int samples;
        std::vector<int> levels;
    };
    const Case cases[] = {
        {90, 19, {}},
        {90, 20, {90}},
        {90, 40, {90, 95}},
        {90, 200, {90, 95, 99}},
        {80, 1000, {80, 90, 95, 99}},
        {97, 1000, {90, 95, 97, 99}},
        {95, 1000, {90, 95, 99}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IntervalLevels(c.width, c.samples), c.levels) << c.width << " " << c.samples;
    }
}

TEST(AlphaLevelsTest, ChosenLevelInItsPlace) {
    struct Case {
        double chosen;
        std::vector<double> levels;
    };
    const Case cases[] = {
        {0, {0.01, 0.05, 0.1}},          {0.05, {0.01, 0.05, 0.1}},
        {0.02, {0.01, 0.02, 0.05, 0.1}}, {0.005, {0.005, 0.01, 0.05, 0.1}},
        {0.07, {0.01, 0.05, 0.07, 0.1}}, {0.2, {0.01, 0.05, 0.1, 0.2}},
    };
    for (const Case& c : cases) EXPECT_EQ(AlphaLevels(c.chosen), c.levels) << c.chosen;
}

// Counted by hand: at .05 the samples with p < .05 are (-1, .01) low, (2, .04) and
// (.5, .001) high; p < .025 are .01 and .001.
TEST(CountRejectionsTest, LowHighAndTwoTailed) {
    const std::vector<Estimate> estimates = {{-1, 0.01}, {2, 0.04},   {0.5, 0.001},
                                             {-3, 0.2},  {0, SYSMIS}, {1, 0.05}};
    const RejectionCounts counts = CountRejections(estimates, 0.05);
    EXPECT_EQ(counts.low, 1);
    EXPECT_EQ(counts.high, 2);
    EXPECT_EQ(counts.two, 2);
}

}  // namespace
}  // namespace vorlant
