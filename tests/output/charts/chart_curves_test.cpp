/*
 * Checks the numeric helpers behind histograms, fitted curves and trend lines: bin counts, a
 * normal curve scaled to a histogram, fitted-curve values chosen by a type number, one trend
 * segment per phase and seasonal differences. SYSMIS is the missing-value marker, and where no
 * value can be formed the helpers give an empty result or no value rather than a number; each
 * expected value is worked out by hand in the cases or the comments.
 */
#include "output/charts/chart_curves.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/base/missing_values.h"

namespace vorlant {
namespace {

TEST(ChartCurvesTest, HistogramCountsPutTheMaximumInTheLastBin) {
    const double values[] = {0, 0.5, 1, 1.99, 2, 3.999, 4, 4.0000000001, -0.1, 5, SYSMIS};
    // Four bins of width 1 over 0..4: 0 and 0.5, then 1 and 1.99, then 2, then 3.999, 4 and
    // 4.0000000001, so the maximum and a tiny overshoot join the last bin; -0.1, 5 and SYSMIS are
    // not counted.
    EXPECT_EQ(HistogramCounts(values, 0, 4, 4), (std::vector<double>{2, 2, 1, 3}));
    // An empty range 4..4 still gives a vector of zero counts, while zero bins give none at all.
    EXPECT_EQ(HistogramCounts(values, 4, 4, 2), (std::vector<double>{0, 0}));
    EXPECT_TRUE(HistogramCounts(values, 0, 4, 0).empty());
}

// Expected heights by hand: count x width x exp(-z^2 / 2) / (sd sqrt(2 pi)), with
// 1 / sqrt(2 pi) = 0.3989422804014327 and exp(-1/2) / sqrt(2 pi) = 0.2419707245191434.
TEST(ChartCurvesTest, NormalCurveIsScaledToTheHistogram) {
    EXPECT_NEAR(NormalCurveHeight(0, 0, 4, 100, 2), 39.89422804014327, 1e-10);
    // The second point is one standard deviation out: 39.894 × exp(-1/2) = 39.894 × 0.60653 =
    // 24.197.
    EXPECT_NEAR(NormalCurveHeight(2, 0, 4, 100, 2), 24.19707245191434, 1e-10);
    // A zero third argument gives height 0.
    EXPECT_EQ(NormalCurveHeight(0, 0, 0, 100, 2), 0);
}

TEST(ChartCurvesTest, FittedCurvesOfEveryType) {
    struct Case {
        std::vector<double> coefficients;
        int type;
        double x;
        std::optional<double> expected;
    };
    // Coefficients run from the constant up: types 0 to 4 are polynomials of rising degree (1 +
    // 2·3 = 7, 1 + 2·3 + 3·9 = 34), 5 is b0 + b1/x (1 + 4/2 = 3, nothing at x = 0), 6 is b0 +
    // b1·ln x (1 + 2·ln e = 3, nothing at -1), 7 is b0·exp(b1·x) (2·e) and type 9 gives nothing.
    const Case cases[] = {
        {{1, 2}, 0, 3, 7},
        {{1, 2, 3}, 1, 3, 34},
        {{0, 0, 0, 1}, 2, 2, 8},
        {{1, 1, 1, 1, 1}, 3, 2, 31},
        {{0, 0, 0, 0, 0, 1}, 4, 2, 32},
        {{1, 4}, 5, 2, 3},
        {{1, 4}, 5, 0, std::nullopt},
        {{1, 2}, 6, std::exp(1.0), 3},
        {{1, 2}, 6, -1, std::nullopt},
        {{2, 0.5}, 7, 2, 2 * std::exp(1.0)},
        {{1, 2}, 9, 1, std::nullopt},
    };
    for (const Case& c : cases) {
        std::optional<double> value = FittedCurveValue(c.coefficients, c.type, c.x);
        // ASSERT stops the case before a missing value would be dereferenced below.
        ASSERT_EQ(value.has_value(), c.expected.has_value()) << "type " << c.type;
        if (value) {
            EXPECT_NEAR(*value, *c.expected, 1e-12) << "type " << c.type;
        }
    }
}

// Values 3 1 4 1 5 9 on cases 1..6. Median split: first half 3 1 4 (median 3 at case 2),
// second half 1 5 9 (median 5 at case 5), slope 2/3. Regression on t = 1..6: S(tt) =
// 17.5, S(ty) = 19.5, slope 39/35, intercept 23/6 - 3.5 x 39/35 = -1/15.
TEST(ChartCurvesTest, PhaseTrendsByHand) {
    const double values[] = {3, 1, 4, 1, 5, 9};
    // The second argument is the number of the first case; the mean trend runs flat at 23/6 from
    // case 1 to case 6.
    std::optional<TrendSegment> mean = PhaseTrend(values, 1, TrendKind::kMean);
    ASSERT_TRUE(mean);
    EXPECT_NEAR(mean->y1, 23.0 / 6, 1e-12);
    EXPECT_NEAR(mean->y2, 23.0 / 6, 1e-12);
    EXPECT_EQ(mean->x1, 1);
    EXPECT_EQ(mean->x2, 6);

    std::optional<TrendSegment> split = PhaseTrend(values, 1, TrendKind::kMedianSplit);
    ASSERT_TRUE(split);
    // The split line passes through (2, 3) with slope 2/3: at case 1 it is 3 - 2/3 and at case 6
    // it is 3 + 4 × 2/3.
    EXPECT_NEAR(split->y1, 3 - 2.0 / 3, 1e-12);
    EXPECT_NEAR(split->y2, 3 + 4 * 2.0 / 3, 1e-12);

    // Starting at case 11 moves x to 11..16, but the fitted values are those of t = 1..6.
    std::optional<TrendSegment> regression = PhaseTrend(values, 11, TrendKind::kRegression);
    ASSERT_TRUE(regression);
    EXPECT_EQ(regression->x1, 11);
    EXPECT_EQ(regression->x2, 16);
    EXPECT_NEAR(regression->y1, -1.0 / 15 + 39.0 / 35, 1e-12);
    EXPECT_NEAR(regression->y2, -1.0 / 15 + 6 * 39.0 / 35, 1e-12);

    EXPECT_FALSE(PhaseTrend(values, 1, TrendKind::kNone));
}

TEST(ChartCurvesTest, DegeneratePhasesGiveFlatTrends) {
    const double single[] = {4};
    // One value can be neither split nor fitted, so the line is flat at it.
    std::optional<TrendSegment> split = PhaseTrend(single, 7, TrendKind::kMedianSplit);
    ASSERT_TRUE(split);
    EXPECT_EQ(split->y1, 4);
    EXPECT_EQ(split->y2, 4);
    const double constant[] = {2, 2, 2};
    // A constant series has zero slope and stays at 2.
    std::optional<TrendSegment> regression = PhaseTrend(constant, 1, TrendKind::kRegression);
    ASSERT_TRUE(regression);
    EXPECT_NEAR(regression->y1, 2, 1e-12);
    EXPECT_NEAR(regression->y2, 2, 1e-12);
    // No values give no segment.
    EXPECT_FALSE(PhaseTrend({}, 1, TrendKind::kMean));
}

TEST(ChartCurvesTest, SeasonalDifferencesSkipMissingValues) {
    const double values[] = {1, 2, 4, 8, SYSMIS, 32};
    // Lag 2: 4 - 1 = 3, 8 - 2 = 6, SYSMIS - 4 stays SYSMIS, 32 - 8 = 24: six values give four
    // differences.
    std::vector<double> differences = SeasonalDifferences(values, 2);
    EXPECT_EQ(differences, (std::vector<double>{3, 6, SYSMIS, 24}));
    // A lag of 0, or one as long as the series, gives nothing.
    EXPECT_TRUE(SeasonalDifferences(values, 0).empty());
    EXPECT_TRUE(SeasonalDifferences(values, 6).empty());
}

}  // namespace
}  // namespace vorlant
