#include "stats/summary/moments.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/base/missing_values.h"

namespace vorlant {
namespace {

// Expected values are worked out by hand (exact fractions) beside each case.

TEST(AccumulateTest, KeepsMeanDeviationsSumsAndExtremes) {
    // 2 4 4 4 5 5 7 9: mean 5, squared deviations 9+1+1+1+0+0+4+16 = 32, sum 40,
    // sum of squares 232, variance 32/7.
    StatisticsRecord record;
    for (double x : {4.0, 2.0, 4.0, 9.0, 4.0, 5.0, 5.0, 7.0}) Accumulate(record, x);
    EXPECT_EQ(record.n, 8);
    EXPECT_DOUBLE_EQ(record.mean, 5);
    EXPECT_DOUBLE_EQ(record.deviations, 32);
    EXPECT_EQ(record.sum, 40);
    EXPECT_EQ(record.sum_squares, 232);
    EXPECT_EQ(record.minimum, 2);
    EXPECT_EQ(record.maximum, 9);
    FinishVariance(record);
    EXPECT_DOUBLE_EQ(record.deviations, 32.0 / 7.0);
}

TEST(AccumulateTest, LeavesSumsSetToSysmisAlone) {
    StatisticsRecord record;
    record.deviations = SYSMIS;
    record.sum = SYSMIS;
    record.sum_squares = SYSMIS;
    for (double x : {-3.0, 1.0}) Accumulate(record, x);
    EXPECT_EQ(record.deviations, SYSMIS);
    EXPECT_EQ(record.sum, SYSMIS);
    EXPECT_EQ(record.sum_squares, SYSMIS);
    EXPECT_DOUBLE_EQ(record.mean, -1);
    EXPECT_EQ(record.minimum, -3);
    EXPECT_EQ(record.maximum, 1);
    FinishVariance(record);
    EXPECT_EQ(record.deviations, SYSMIS);
}

TEST(AccumulateTest, OneValueHasNoVariance) {
    StatisticsRecord record;
    Accumulate(record, 7.5);
    FinishVariance(record);
    EXPECT_EQ(record.deviations, 0);
    EXPECT_EQ(record.minimum, 7.5);
    EXPECT_EQ(record.maximum, 7.5);
}

struct ModeCase {
    std::vector<double> values;
    double mode;
    bool several;
};

TEST(MomentsTest, ModeIsTheLowestLongestRun) {
    const ModeCase cases[] = {
        {{2, 1, 2}, 2, false},              // the run at the end of the range counts
        {{2, 1, 1, 2}, 1, true},            // two runs of two: the lower, marked
        {{3, 1, 2, 5}, SYSMIS, false},      // no value repeats
        {{3, 3, 1, 1, 2, 2, 2}, 2, false},  // a longer run clears the mark
        {{9, 9, 9}, 9, false},              // one run only
        {{1, 1, 2, 2, 3, 3, 3, 4, 4, 4}, 3, true},
    };
    for (const ModeCase& c : cases) {
        std::vector<double> values = c.values;
        const MomentsResult result = Moments(values);
        EXPECT_EQ(result.mode, c.mode) << ::testing::PrintToString(c.values);
        EXPECT_EQ(result.several_modes, c.several) << ::testing::PrintToString(c.values);
        EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    }
}

TEST(MomentsTest, SkewnessAndKurtosisOfAKnownSample) {
    // 2 4 4 4 5 5 7 9: third central sum 42, fourth 356, m2 = 4;
    // kurtosis (356/8)/16 - 3 = -0.21875; skewness 8*42/(s^3*7*6) = 0.8184875533568.
    std::vector<double> values = {9, 4, 2, 5, 4, 7, 4, 5};
    const MomentsResult result = Moments(values);
    EXPECT_NEAR(result.kurtosis, -0.21875, 1e-14);
    EXPECT_NEAR(result.skewness, 0.8184875533567997, 1e-14);
    EXPECT_DOUBLE_EQ(result.Variance(), 32.0 / 7.0);
    EXPECT_EQ(result.mode, 4);
}

TEST(MomentsTest, ShapeEdgeCases) {
    // Two values: skewness undefined, kurtosis (d^4)/(d^2)^2 - 3 = -2 whatever the values.
    std::vector<double> two = {3, 1000};
    MomentsResult pair = Moments(two);
    EXPECT_EQ(pair.skewness, SYSMIS);
    EXPECT_DOUBLE_EQ(pair.kurtosis, -2);
    // Equal values: no spread, so variance, skewness and kurtosis are 0.
    std::vector<double> equal = {0.1, 0.1, 0.1, 0.1};
    MomentsResult flat = Moments(equal);
    EXPECT_EQ(flat.Variance(), 0);
    EXPECT_EQ(flat.skewness, 0);
    EXPECT_EQ(flat.kurtosis, 0);
    EXPECT_EQ(flat.mode, 0.1);
}

TEST(MomentsTest, ValuesWhosePowersLeaveTheDoubleRange) {
    // Scaled by 1e154 (or 1e200) the values are 1 2 3 (or -1 0 1): mean 2 (0), squared
    // deviations 2, variance 1, third central sum 0, fourth 2; kurtosis
    // (2/3) / (2/3)^2 - 3 = -1.5, skewness 0.
    struct Case {
        std::vector<double> values;
        double scale;
        double mean;
        double variance;  // SYSMIS where the variance itself is beyond the double range
    };
    const Case cases[] = {
        {{3e154, 1e154, 2e154}, 1e154, 2e154, 1e308},
        {{1e200, -1e200, 0}, 1e200, 0, SYSMIS},
    };
    for (const Case& c : cases) {
        std::vector<double> values = c.values;
        const MomentsResult result = Moments(values);
        EXPECT_DOUBLE_EQ(result.Mean(), c.mean) << c.scale;
        EXPECT_DOUBLE_EQ(result.Variance(), c.variance) << c.scale;
        EXPECT_DOUBLE_EQ(result.StandardDeviation(), c.scale) << c.scale;
        EXPECT_NEAR(result.skewness, 0, 1e-15) << c.scale;
        EXPECT_NEAR(result.kurtosis, -1.5, 1e-14) << c.scale;
    }
}

TEST(MedianTest, MiddleValueOrMeanOfTheMiddleTwo) {
    // By hand; the selection gives the same value as the sort. The last case's middle
    // two add up beyond the double range; their mean does not.
    struct Case {
        std::vector<double> values;
        double median;
    };
    const Case cases[] = {
        {{5, 1, 3}, 3},
        {{4, 1, 3, 10}, 3.5},
        {{-2}, -2},
        {{9, 2, 7, 2, 8, 1, 5, 7}, 6},
        {{1.5e308, 1e308}, 1.25e308},
    };
    for (const Case& c : cases) {
        std::vector<double> sorted = c.values;
        EXPECT_EQ(Median(sorted), c.median);
        std::vector<double> selected = c.values;
        EXPECT_EQ(SelectMedian(selected), c.median);
    }
    EXPECT_EQ(SelectMedian({}), SYSMIS);
}

TEST(QuantileTest, InterpolatesBetweenNeighbours) {
    const std::vector<double> sorted = {1, 2, 4, 8, 16, 32, 64};
    struct Case {
        double p;
        double expected;
    };
    const Case cases[] = {
        {0.25, 2},     // c = 2: the second value
        {0.75, 32},    // c = 6
        {0.5, 8},      // c = 4
        {0.3, 2.8},    // c = 2.4: 2 + 0.4 * (4 - 2)
        {0.1, 1},      // c = 0.8: before the first position
        {0.95, 64},    // c = 7.6: beyond n - 1
        {0.85, 57.6},  // c = 6.8: 32 + 0.8 * (64 - 32)
    };
    for (const Case& c : cases) EXPECT_NEAR(Quantile(sorted, c.p), c.expected, 1e-12) << c.p;
    // The step between the neighbours lies beyond the double range; the point between
    // them does not: c = 1.5 gives -1.5e308 + 0.5 (3e308) = 0.
    const std::vector<double> wide = {-1.5e308, 1.5e308};
    EXPECT_EQ(Quantile(wide, 0.5), 0);
}

TEST(SortAscendingTest, AgreesWithAComparisonSort) {
    // One range for each way of sorting: few distinct decimals (counted by hashing),
    // whole numbers of a narrow range (counted by value), many distinct values and a
    // short range (compared).
    std::mt19937 generator(7);
    std::uniform_int_distribution<int> few(0, 20);
    std::uniform_int_distribution<int> whole(-50, 49);
    std::normal_distribution<double> many(0, 1);
    std::vector<double> repeated(5000);
    for (double& value : repeated) value = few(generator) * 0.5 - 3.25;
    std::vector<double> integers(10000);
    for (double& value : integers) value = whole(generator);
    std::vector<double> distinct(20000);
    for (double& value : distinct) value = many(generator);
    std::vector<double> short_range(100);
    for (double& value : short_range) value = few(generator);
    for (std::vector<double>* values : {&repeated, &integers, &distinct, &short_range}) {
        std::vector<double> expected = *values;
        std::sort(expected.begin(), expected.end());
        SortAscending(*values);
        EXPECT_EQ(*values, expected);
    }
}

}  // namespace
}  // namespace vorlant
