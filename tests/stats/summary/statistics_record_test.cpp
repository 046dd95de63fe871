#include "stats/summary/statistics_record.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/base/missing_values.h"

namespace vorlant {
namespace {

struct WeightedValue {
    double x;
    double weight;
};

// The cells agree within `tolerance` relative to their size: by default a few units in
// the last place of a double.
void ExpectSameRecord(const StatisticsRecord& actual, const StatisticsRecord& expected,
                      const char* name, long double tolerance = 1e-14L) {
    auto near = [tolerance](long double a, long double b) {
        return std::fabs(a - b) <= tolerance * std::max(std::fabs(a), std::fabs(b));
    };
    EXPECT_EQ(actual.n, expected.n) << name;
    EXPECT_TRUE(near(actual.mean, expected.mean)) << name;
    EXPECT_TRUE(near(actual.deviations, expected.deviations)) << name;
    EXPECT_TRUE(near(actual.sum, expected.sum)) << name;
    EXPECT_TRUE(near(actual.sum_squares, expected.sum_squares)) << name;
    EXPECT_EQ(actual.minimum, expected.minimum) << name;
    EXPECT_EQ(actual.maximum, expected.maximum) << name;
}

// A record filled by hand: the cells as exact fractions worked out beside each case.
StatisticsRecord Expected(double n, long double mean, long double deviations, long double sum,
                          long double sum_squares, double minimum, double maximum) {
    StatisticsRecord record;
    record.n = n;
    record.mean = mean;
    record.deviations = deviations;
    record.sum = sum;
    record.sum_squares = sum_squares;
    record.minimum = minimum;
    record.maximum = maximum;
    return record;
}

TEST(WeightedAccumulateTest, OneUpdateOfWeightWIsWUpdatesOfWeightOne) {
    // Whole weights against the expansion into single values; a weight of 0 or less
    // expands to no value at all, which is what a case of such a weight contributes.
    struct Case {
        const char* name;
        std::vector<WeightedValue> values;
    };
    const Case cases[] = {
        {"weights of one", {{4, 1}, {2, 1}, {9, 1}}},
        {"small whole weights", {{4, 3}, {2, 1}, {9, 2}, {-1.5, 5}}},
        {"weighted first value", {{0.1, 7}, {0.2, 1}, {0.3, 2}}},
        {"zero weight", {{5, 2}, {100, 0}, {7, 1}}},
        {"zero weight first", {{-100, 0}, {5, 2}, {7, 1}}},
        {"negative weight", {{5, 2}, {-100, -3}, {7, 1}}},
    };
    for (const Case& c : cases) {
        StatisticsRecord weighted;
        StatisticsRecord expanded;
        for (const WeightedValue& value : c.values) {
            Accumulate(weighted, value.x, value.weight);
            for (double copy = 0; copy < value.weight; ++copy) Accumulate(expanded, value.x);
        }
        ExpectSameRecord(weighted, expanded, c.name);
    }
}

TEST(WeightedAccumulateTest, HandComputedRecords) {
    struct Case {
        const char* name;
        std::vector<WeightedValue> values;
        StatisticsRecord expected;
        long double tolerance = 1e-14L;
    };
    const long double w = 2'000'000'000;
    const Case cases[] = {
        // n = 2, mean (0.5*2 + 1.5*4)/2 = 3.5, deviations 0.5*1.5^2 + 1.5*0.5^2 = 1.5,
        // sum 7, squares 0.5*4 + 1.5*16 = 26.
        {"fractional weights", {{2, 0.5}, {4, 1.5}}, Expected(2, 3.5, 1.5, 7, 26, 2, 4)},
        // n = w + 1, mean (1 + 3w)/(w + 1), deviations 1*w*2^2/(w + 1), sum 3w + 1,
        // squares 9w + 1.
        {"huge weight last",
         {{1, 1}, {3, 2e9}},
         Expected(2'000'000'001, (1 + 3 * w) / (w + 1), 4 * w / (w + 1), 3 * w + 1, 9 * w + 1, 1,
                  3)},
        {"huge weight first",
         {{3, 2e9}, {1, 1}},
         Expected(2'000'000'001, (1 + 3 * w) / (w + 1), 4 * w / (w + 1), 3 * w + 1, 9 * w + 1, 1,
                  3)},
        // 1e9 plus 1, 3, 2 weighted 40, 25, 1: n = 66, offsets sum to 117 and their squares
        // to 269; mean 1e9 + 117/66, deviations 269 - 117^2/66 = 4065/66, sum 66e9 + 117,
        // squares 66e18 + 2e9 117 + 269. A mean near 1e9 is held to about 5e-11 (the
        // extended precision's 5e-20 of it), which costs the deviations some digits.
        {"large offset",
         {{1e9 + 1, 40}, {1e9 + 3, 25}, {1e9 + 2, 1}},
         Expected(66, 1e9L + 117.0L / 66, 4065.0L / 66, 66e9L + 117, 66e18L + 234e9L + 269, 1e9 + 1,
                  1e9 + 3),
         1e-12L},
        // Weights that are not numbers or not finite are no weights.
        {"weights not finite",
         {{6, 1},
          {50, std::numeric_limits<double>::infinity()},
          {50, std::numeric_limits<double>::quiet_NaN()},
          {8, 1}},
         Expected(2, 7, 2, 14, 100, 6, 8)},
    };
    for (const Case& c : cases) {
        StatisticsRecord record;
        for (const WeightedValue& value : c.values) Accumulate(record, value.x, value.weight);
        ExpectSameRecord(record, c.expected, c.name, c.tolerance);
    }
}

TEST(WeightedAccumulateTest, OnlyZeroWeightsLeaveTheRecordEmpty) {
    StatisticsRecord record;
    Accumulate(record, 3, 0);
    Accumulate(record, 4, -2);
    EXPECT_EQ(record, StatisticsRecord{});
}

TEST(AccumulateTest, SumsBeyondTheDoubleRangeStayExact) {
    // 1e154 2e154 3e154: mean 2e154, squared deviations 2e308 (beyond the double range),
    // variance 1e308, standard deviation 1e154; squares 14e308 are not printable.
    StatisticsRecord record;
    for (double x : {1e154, 2e154, 3e154}) Accumulate(record, x);
    EXPECT_DOUBLE_EQ(Printable(record.mean), 2e154);
    EXPECT_DOUBLE_EQ(static_cast<double>(record.deviations / 1e154L / 1e154L), 2);
    EXPECT_EQ(Printable(record.deviations), SYSMIS);
    EXPECT_EQ(Printable(record.sum_squares), SYSMIS);
    EXPECT_DOUBLE_EQ(Printable(record.sum), 6e154);
    FinishVariance(record);
    EXPECT_DOUBLE_EQ(Printable(record.deviations), 1e308);
    EXPECT_DOUBLE_EQ(StandardDeviation(record), 1e154);
}

TEST(AccumulateTest, PrintableIsTheDoubleOrSysmis) {
    const long double max = std::numeric_limits<double>::max();
    struct Case {
        long double cell;
        double printed;
    };
    const Case cases[] = {
        {2.5L, 2.5},
        {-1e300L, -1e300},
        {max, std::numeric_limits<double>::max()},
        {max * 2, SYSMIS},
        {-max * 2, SYSMIS},
        {SYSMIS, SYSMIS},
        {std::numeric_limits<long double>::infinity(), SYSMIS},
        {std::numeric_limits<long double>::quiet_NaN(), SYSMIS},
    };
    for (const Case& c : cases) EXPECT_EQ(Printable(c.cell), c.printed) << c.cell;
}

TEST(AccumulateTest, StandardDeviationOfAVarianceBeyondTheDoubleRange) {
    // -1e200 0 1e200: variance 1e400 cannot be printed, its root 1e200 can.
    StatisticsRecord record;
    for (double x : {-1e200, 0.0, 1e200}) Accumulate(record, x);
    FinishVariance(record);
    EXPECT_EQ(Printable(record.deviations), SYSMIS);
    EXPECT_DOUBLE_EQ(StandardDeviation(record), 1e200);
    record.deviations = SYSMIS;
    EXPECT_EQ(StandardDeviation(record), SYSMIS);
}

}  // namespace
}  // namespace vorlant
