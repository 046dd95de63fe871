#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stats/timeseries/autocorrelation.h"
#include "stats/timeseries/phases.h"
#include "stats/timeseries/series_transforms.h"

namespace vorlant {
namespace {

void ExpectNear(const std::vector<double>& actual, const std::vector<double>& expected,
                double tolerance) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "at " << i;
    }
}

TEST(SeriesTransformsTest, AggregationIntoSamples) {
    // By hand: blocks of 2 over 7 cases drop the seventh; moving medians of 3 over 5
    // cases are those of cases 1-3, 2-4 and 3-5; size 1 keeps the series.
    struct Case {
        const char* name;
        std::vector<double> series;
        SampleUnit unit;
        int size;
        SampleStatistic statistic;
        std::vector<double> expected;
    };
    const Case cases[] = {
        {"fixed means",
         {1, 3, 5, 7, 9, 11, 13},
         SampleUnit::kFixed,
         2,
         SampleStatistic::kMean,
         {2, 6, 10}},
        {"fixed size 1", {4, 2, 8}, SampleUnit::kFixed, 1, SampleStatistic::kMean, {4, 2, 8}},
        {"fixed medians, even size",
         {4, 1, 3, 2, 9, 5, 6, 0},
         SampleUnit::kFixed,
         4,
         SampleStatistic::kMedian,
         {2.5, 5.5}},
        {"moving medians",
         {5, 1, 3, 9, 4},
         SampleUnit::kMoving,
         3,
         SampleStatistic::kMedian,
         {3, 3, 4}},
        {"moving means", {1, 2, 6, 4}, SampleUnit::kMoving, 2, SampleStatistic::kMean, {1.5, 4, 5}},
        {"fewer cases than the size", {1, 2}, SampleUnit::kMoving, 3, SampleStatistic::kMean, {}},
        {"observed data", {1, 2}, SampleUnit::kObserved, 3, SampleStatistic::kMean, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> series = c.series;
        AggregateSamples(series, c.unit, c.size, c.statistic);
        EXPECT_EQ(series, c.expected);
    }
}

TEST(SeriesTransformsTest, DifferencesAndSeasons) {
    // diff(1:5, differences = 2) in R: 0 0 0. Seasonal lag 2 of 1, 4, 9, 16, 25 by hand:
    // 9 - 1, 16 - 4, 25 - 9.
    std::vector<double> series = {1, 2, 3, 4, 5};
    EXPECT_TRUE(Difference(series, 2));
    EXPECT_EQ(series, (std::vector<double>{0, 0, 0}));

    std::vector<double> short_series = {1, 2};
    EXPECT_FALSE(Difference(short_series, 3));
    EXPECT_EQ(short_series, (std::vector<double>{1, 2}));

    std::vector<double> squares = {1, 4, 9, 16, 25};
    EXPECT_TRUE(SeasonalDifference(squares, 2));
    EXPECT_EQ(squares, (std::vector<double>{8, 12, 16}));
    EXPECT_FALSE(SeasonalDifference(squares, 4));
    EXPECT_EQ(squares.size(), 3u);
}

TEST(SeriesTransformsTest, LogarithmsStopAtTheFirstValueNotAboveZero) {
    std::vector<double> series = {1, 0, 4};
    EXPECT_FALSE(TakeLogarithms(series));
    EXPECT_EQ(series, (std::vector<double>{0, 0, 4}));
    std::vector<double> positive = {1, 1};
    EXPECT_TRUE(TakeLogarithms(positive));
    std::vector<double> demeaned = {1, 2, 6};
    RemoveMean(demeaned);
    EXPECT_EQ(demeaned, (std::vector<double>{-2, -1, 3}));
}

TEST(AutocorrelationTest, AgainstR) {
    // v <- c(3, 5, 4, 6, 5, 7, 6, 8, 7, 9); acf(v, lag.max = 5, plot = FALSE) and
    // pacf(v, lag.max = 5, plot = FALSE) in R; Bartlett's S.E. as
    // sqrt((1 + 2 * c(0, cumsum(a^2)[-5])) / 10).
    const std::vector<double> v = {3, 5, 4, 6, 5, 7, 6, 8, 7, 9};
    const std::vector<double> r = Autocorrelations(v, 5);
    ExpectNear(r, {0.3, 0.533333, -0.066667, 0.133333, -0.333333}, 1e-6);
    ExpectNear(PartialAutocorrelations(r), {0.3, 0.487179, -0.424877, -0.017299, -0.201438}, 1e-6);
    ExpectNear(AutocorrelationErrors(r, 10), {0.316228, 0.343511, 0.418197, 0.419259, 0.423478},
               1e-6);
}

TEST(AutocorrelationTest, EdgeSeries) {
    // An alternating series of 10 values: lag 1 gives -9 / 10 (acf in R: -0.9). A
    // constant series has no variance: every coefficient 0. Lags at or beyond the
    // length have no pairs: 0.
    ExpectNear(Autocorrelations(std::vector<double>{1, -1, 1, -1, 1, -1, 1, -1, 1, -1}, 1), {-0.9},
               1e-12);
    ExpectNear(Autocorrelations(std::vector<double>{2, 2, 2}, 2), {0, 0}, 0);
    const std::vector<double> r = Autocorrelations(std::vector<double>{1, 3}, 3);
    ExpectNear(r, {-0.5, 0, 0}, 1e-12);
}

TEST(AutocorrelationTest, Bars) {
    // By hand: 0.3 puts the star at 26 with the stars from 20; S.E. .316228 puts the dots
    // at 20 -/+ 12. A coefficient of -1 keeps its star at position 1 (dots at 16 and 24
    // for S.E. .1); an S.E. of .6 puts
    // its dots outside the bar, where they are left out.
    struct Case {
        double coefficient;
        double error;
        std::string bar;
    };
    const Case cases[] = {
        {0.3, 0.316228, "       .           *******     .        "},
        {-1, 0.1, "***************.****   .                "},
        {0, 0.6, "                   *                    "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coefficient);
        EXPECT_EQ(CorrelationBar(c.coefficient, c.error), c.bar);
    }
}

TEST(PhasesTest, ACodeThatComesBackStartsANewPhase) {
    // Codes 1, 1, 2, 2, 2, 1: three phases (by hand); no case, no phase.
    const std::vector<Phase> phases = SplitPhases(std::vector<double>{1, 1, 2, 2, 2, 1});
    ASSERT_EQ(phases.size(), 3u);
    const double codes[] = {1, 2, 1};
    const std::size_t firsts[] = {0, 2, 5};
    const std::size_t counts[] = {2, 3, 1};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(phases[i].code, codes[i]);
        EXPECT_EQ(phases[i].first, firsts[i]);
        EXPECT_EQ(phases[i].count, counts[i]);
    }
    EXPECT_TRUE(SplitPhases(std::vector<double>{}).empty());

    std::vector<double> values = {2, 4, -1};
    Cumulate(values);
    EXPECT_EQ(values, (std::vector<double>{2, 6, 5}));
}

}  // namespace
}  // namespace vorlant
