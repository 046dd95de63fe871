/*
 * Checks the axis arithmetic of the charts: NiceStep picks a round tick step, MakeAxisScale turns
 * an AxisRequest and the data's minimum and maximum into a range, ticks and a number of decimals,
 * and AxisLabel formats a tick with those decimals. A default request, or one whose minimum,
 * maximum and increment are zero, lets the scale choose from the data, while set fields fix the
 * range or the step. One test feeds infinities, NaN, denormals and extreme doubles and checks only
 * the invariants any scale must keep: finite, strictly rising ticks, at most 61 of them, a finite
 * width, and 0 to 6 decimals.
 */
#include "output/charts/chart_axis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace vorlant {
namespace {

TEST(ChartAxisTest, NiceStepsAreOneTwoOrFiveTimesAPowerOfTen) {
    // Each step is the smallest of 1, 2 or 5 times a power of ten not below range / steps: 44 / 10
    // = 4.4 gives 5, 3600 / 8 = 450 gives 500, 0.93 / 10 = 0.093 gives 0.1; a zero range still
    // gets step 1.
    const struct {
        double range;
        int steps;
        double step;
    } cases[] = {{100, 10, 10}, {44, 10, 5},    {7, 8, 1}, {0.93, 10, 0.1},
                 {1.2, 8, 0.2}, {3600, 8, 500}, {0, 8, 1}};
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(NiceStep(c.range, c.steps), c.step) << c.range;
    }
}

TEST(ChartAxisTest, AutomaticRangeEnclosesTheDataOnRoundTicks) {
    // Data from 3.2 to 47.5 widen outward to the round ticks 0 and 50, six ticks of step 10 that
    // need no decimals.
    AxisScale scale = MakeAxisScale({}, 3.2, 47.5);
    EXPECT_DOUBLE_EQ(scale.minimum, 0);
    EXPECT_DOUBLE_EQ(scale.maximum, 50);
    EXPECT_EQ(scale.ticks, (std::vector<double>{0, 10, 20, 30, 40, 50}));
    EXPECT_EQ(scale.decimals, 0);

    AxisRequest bars;
    // include_zero stretches 12..18 down to 0, and the top rounds up to 20.
    bars.include_zero = true;
    AxisScale from_zero = MakeAxisScale(bars, 12, 18);
    EXPECT_DOUBLE_EQ(from_zero.minimum, 0);
    EXPECT_DOUBLE_EQ(from_zero.maximum, 20);

    // An empty data set, passed as +inf..-inf, still gives a range with minimum below maximum.
    AxisScale empty = MakeAxisScale({}, INFINITY, -INFINITY);
    EXPECT_LT(empty.minimum, empty.maximum);
}

TEST(ChartAxisTest, FixedRangeWithIncrementTicksFromTheMinimum) {
    // Ticks start at the fixed minimum 0.5 and add the increment, not at multiples of it, so one
    // decimal is needed for the .5.
    AxisRequest request{.minimum = 0.5, .maximum = 5.5, .increment = 1};
    AxisScale scale = MakeAxisScale(request, 1, 5);
    EXPECT_EQ(scale.ticks, (std::vector<double>{0.5, 1.5, 2.5, 3.5, 4.5, 5.5}));
    EXPECT_EQ(scale.decimals, 1);

    // An explicit decimals setting above what the ticks need is kept.
    request.decimals = 3;
    EXPECT_EQ(MakeAxisScale(request, 1, 5).decimals, 3);
}

TEST(ChartAxisTest, TooFineAnIncrementIsThinnedOut) {
    // 0..1000 by 1 would be 1001 ticks; the scale keeps at most 61 and still ends on both limits.
    AxisRequest request{.minimum = 0, .maximum = 1000, .increment = 1};
    AxisScale scale = MakeAxisScale(request, 0, 1000);
    EXPECT_LE(scale.ticks.size(), 61U);
    EXPECT_DOUBLE_EQ(scale.ticks.front(), 0);
    EXPECT_DOUBLE_EQ(scale.ticks.back(), 1000);
}

// Requests and data no procedure writes but a damaged file or a typed number may hold.
// Whatever they are, the axis gets a finite range and a bounded, rising row of ticks.
TEST(ChartAxisTest, TickCountIsBoundedWhateverTheRequest) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
    constexpr double kMax = std::numeric_limits<double>::max();
    constexpr double kTiny = std::numeric_limits<double>::denorm_min();
    const struct {
        const char* name;
        double minimum, maximum, increment, data_minimum, data_maximum;
    } cases[] = {
        {"plus-minus 1e308", -1e308, 1e308, 1, 0, 1},
        {"1e308 step 1e-308", -1e308, 1e308, 1e-308, 0, 1},
        {"infinite range", -kInf, kInf, 1, 0, 1},
        {"infinite increment", 0, 10, kInf, 0, 10},
        {"NaN everywhere", kNan, kNan, kNan, kNan, kNan},
        {"NaN increment", 0, 10, kNan, 0, 10},
        {"zero increment", 0, 10, 0, 0, 10},
        {"negative increment", 0, 10, -1, 0, 10},
        {"tiny increment", 0, 1, 1e-300, 0, 1},
        {"denormal increment", 0, 1, kTiny, 0, 1},
        // Neighbouring doubles are 2 apart here: a step of 0.5 never moves.
        {"step below resolution", 1e16, 1e16 + 4, 0.5, 1e16, 1e16 + 4},
        {"automatic over DBL_MAX data", 0, 0, 0, -kMax, kMax},
        {"automatic over infinite data", 0, 0, 0, -kInf, kInf},
        {"automatic with infinite increment", 0, 0, kInf, 0, 10},
    };
    for (const auto& c : cases) {
        // Each case runs on both a linear and a logarithmic axis.
        for (bool logarithmic : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (logarithmic ? " (logarithmic)" : ""));
            AxisRequest request{.minimum = c.minimum,
                                .maximum = c.maximum,
                                .increment = c.increment,
                                .logarithmic = logarithmic};
            AxisScale scale = MakeAxisScale(request, c.data_minimum, c.data_maximum);
            EXPECT_TRUE(std::isfinite(scale.minimum));
            EXPECT_TRUE(std::isfinite(scale.maximum));
            // The width must be finite as well as the ends: -DBL_MAX..DBL_MAX has finite ends but
            // overflows when subtracted.
            EXPECT_TRUE(std::isfinite(scale.maximum - scale.minimum));
            EXPECT_LT(scale.minimum, scale.maximum);
            EXPECT_LE(scale.ticks.size(), 61U);
            for (std::size_t i = 0; i < scale.ticks.size(); ++i) {
                EXPECT_TRUE(std::isfinite(scale.ticks[i]));
                if (i > 0) {
                    EXPECT_LT(scale.ticks[i - 1], scale.ticks[i]);
                }
            }
            EXPECT_GE(scale.decimals, 0);
            EXPECT_LE(scale.decimals, 6);
        }
    }
}

TEST(ChartAxisTest, LogarithmicTicksAcrossAllDecadesAreThinnedOut) {
    // 1e-300 to 1e300 spans 600 decades, far more than 61 ticks at one per decade, so they are
    // thinned, but at least two ticks remain.
    AxisRequest request{.minimum = 1e-300, .maximum = 1e300, .logarithmic = true};
    AxisScale scale = MakeAxisScale(request, 1, 2);
    EXPECT_LE(scale.ticks.size(), 61U);
    EXPECT_GE(scale.ticks.size(), 2U);
}

// Labels of 0.5, 1.5, 2.5 with no decimals round half to even and read "0 2 2": the
// scale never labels with fewer decimals than its ticks need.
TEST(ChartAxisTest, DecimalsAreAtLeastWhatTheTicksNeed) {
    // The first two rows ask for fewer decimals than the ticks need (0 for .5, 1 for .25) and get
    // the ticks' own; the last two ask for enough or more and keep the request.
    const struct {
        double minimum, maximum, increment;
        int decimals;
        std::vector<std::string> labels;
    } cases[] = {
        {0.5, 3.5, 1, 0, {"0.5", "1.5", "2.5", "3.5"}},
        {0.25, 1.25, 0.5, 1, {"0.25", "0.75", "1.25"}},
        {0, 3, 1, 2, {"0.00", "1.00", "2.00", "3.00"}},
        {10, 30, 10, 0, {"10", "20", "30"}},
    };
    for (const auto& c : cases) {
        AxisRequest request{.minimum = c.minimum,
                            .maximum = c.maximum,
                            .increment = c.increment,
                            .decimals = c.decimals};
        AxisScale scale = MakeAxisScale(request, c.minimum, c.maximum);
        std::vector<std::string> labels;
        for (double tick : scale.ticks) labels.push_back(AxisLabel(tick, scale.decimals));
        EXPECT_EQ(labels, c.labels) << c.minimum << " step " << c.increment;
    }
}

TEST(ChartAxisTest, LogarithmicAxisTicksAtDecades) {
    AxisRequest request;
    request.logarithmic = true;
    // 3..4200 widens to whole decades, 1..10000, one tick per decade; 100 sits half way because
    // log10(100) = 2 is half of log10(10000) = 4.
    AxisScale scale = MakeAxisScale(request, 3, 4200);
    EXPECT_DOUBLE_EQ(scale.minimum, 1);
    EXPECT_DOUBLE_EQ(scale.maximum, 10000);
    EXPECT_EQ(scale.ticks, (std::vector<double>{1, 10, 100, 1000, 10000}));
    EXPECT_NEAR(scale.Fraction(100), 0.5, 1e-12);
    // Zero has no logarithm, so a logarithmic axis refuses it.
    EXPECT_FALSE(scale.Accepts(0));

    // 12..48 lies inside one decade, so ticks fall at 1, 2 and 5 times powers of ten instead.
    AxisScale narrow = MakeAxisScale(request, 12, 48);
    EXPECT_EQ(narrow.ticks, (std::vector<double>{10, 20, 50, 100}));
}

TEST(ChartAxisTest, AxisDecimalsFollowTheStep) {
    // Arguments are minimum, maximum and step: 0.0125 needs four decimals, 1/3 never ends and
    // stops at 6, and a zero step makes the count follow the range, one decimal for 0..2 and none
    // for an empty range.
    EXPECT_EQ(AxisDecimals(0, 1, 0.1), 1);
    EXPECT_EQ(AxisDecimals(0, 100, 10), 0);
    EXPECT_EQ(AxisDecimals(0, 1, 0.0125), 4);
    EXPECT_EQ(AxisDecimals(0, 1, 1.0 / 3), 6);
    EXPECT_EQ(AxisDecimals(0, 2, 0), 1);
    EXPECT_EQ(AxisDecimals(0, 0, 0), 0);
}

// Standardized residuals between -1.2 and 2.4 are shown from -3 to 3; beyond 3 the
// range grows to the next whole number on both sides.
TEST(ChartAxisTest, StandardizedResidualRangeIsSymmetric) {
    // The larger absolute end sets both sides: within 3 gives ±3, while 3.2 and 4.0 both round up
    // to ±4.
    EXPECT_EQ(StandardizedResidualRange(-1.2, 2.4), std::make_pair(-3.0, 3.0));
    EXPECT_EQ(StandardizedResidualRange(-3.2, 1.0), std::make_pair(-4.0, 4.0));
    EXPECT_EQ(StandardizedResidualRange(-0.5, 4.0), std::make_pair(-4.0, 4.0));
}

TEST(ChartAxisTest, LabelsUseTheDecimalsAndNeverShowMinusZero) {
    EXPECT_EQ(AxisLabel(2.5, 2), "2.50");
    // -0.0001 rounds to zero at two decimals and is printed without a minus sign.
    EXPECT_EQ(AxisLabel(-0.0001, 2), "0.00");
    // No decimals rounds 1234.4 down to 1234.
    EXPECT_EQ(AxisLabel(1234.4, 0), "1234");
}

}  // namespace
}  // namespace vorlant
