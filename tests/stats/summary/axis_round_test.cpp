#include "stats/summary/axis_round.h"

#include <gtest/gtest.h>

namespace vorlant {
namespace {

// Each case is worked through the unit search by hand: the first unit (5, 2, 1 times a
// power of ten, coarsest first) whose step gives exactly `steps` intervals wins.
TEST(AxisRoundTest, RoundLimitsForTheRequestedSteps) {
    struct Case {
        double lo;
        double hi;
        int steps;
        double expected_lo;
        double expected_hi;
    };
    const Case cases[] = {
        {3, 47, 10, 0, 50},         // unit 5: 0 + 9*5 <= 47 < 0 + 10*5
        {12, 87, 5, 0, 100},        // units 500..50 too wide; 20 fits
        {5, 5, 2, 0, 10},           // equal bounds become 4 and 6; unit 5 from 0
        {-3, 47, 10, -5, 50},       // below 0 the lower limit steps down: 5.5 = 11 * 0.5
        {-47, -3, 10, -50, 0},      // unit 5, lower limit -45 stepped down to -50
        {0.3, 0.7, 1, 0, 1},        // one interval: unit 0.5 grown to 1
        {0.012, 0.087, 5, 0, 0.1},  // unit 0.02
    };
    for (const Case& c : cases) {
        double lo = c.lo;
        double hi = c.hi;
        AxisRound(lo, hi, c.steps);
        EXPECT_DOUBLE_EQ(lo, c.expected_lo) << c.lo << ".." << c.hi << " in " << c.steps;
        EXPECT_DOUBLE_EQ(hi, c.expected_hi) << c.lo << ".." << c.hi << " in " << c.steps;
    }
}

TEST(AxisRoundTest, AnUpperBoundOnTheLastLimitIsRejected) {
    // 10, 5, 2, 1 and 0.5 all give exactly 100 and are rejected; the sums of 0.2 then
    // fall just short of 10, so the step becomes 10.2 and the upper limit about 102.
    double lo = 0;
    double hi = 100;
    AxisRound(lo, hi, 10);
    EXPECT_EQ(lo, 0);
    EXPECT_GT(hi, 100);
    EXPECT_LT(hi, 102.5);
}

TEST(AxisRoundTest, BoundsFarFromZeroEndQuicklyWithAnUpperBoundAboveTheLower) {
    // At 1e15 the doubles are 0.125 apart, so no unit fits a range of one of them;
    // the fine units are skipped instead of being added up billions of times.
    double lo = 1e15;
    double hi = 1e15 + 0.125;
    AxisRound(lo, hi, 10);
    EXPECT_GT(hi, lo);
    double reversed_lo = 5;
    double reversed_hi = 3;
    AxisRound(reversed_lo, reversed_hi, 10);
    EXPECT_GT(reversed_hi, reversed_lo);
}

}  // namespace
}  // namespace vorlant
