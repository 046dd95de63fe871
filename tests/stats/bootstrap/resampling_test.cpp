#include "stats/bootstrap/resampling.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/base/missing_values.h"
#include "platform/base/random_generator.h"
#include "stats/bootstrap/resampling_estimators.h"
#include "stats/summary/moments.h"

namespace vorlant {
namespace {

// Exact integer arithmetic by hand (and Python's integers): from seed 1 the seeds are
// 134775814, 3698175007, 870078620, and floor(seed * 10 / 2^32) gives 0, 8, 2.
TEST(ProgramGeneratorTest, SeedOneGivesTheHandCalculatedDraws) {
    RandomGenerator random(1);
    EXPECT_EQ(random.Next(), 134775814U);
    EXPECT_EQ(random.Next(), 3698175007U);
    EXPECT_EQ(random.Next(), 870078620U);
    random.Seed(1);
    const std::vector<std::uint32_t> expected = {0, 8, 2, 2, 6};
    for (std::uint32_t draw : expected) EXPECT_EQ(random.Below(10), draw);
}

Estimate MedianOf(PairColumn& sample) {
    return {Median(sample.x), SYSMIS};
}

// The same seed gives the same samples: a run repeats exactly.
TEST(ResampleTest, SameSeedRepeatsTheEstimates) {
    const PairColumn observed{.x = {7, 2, 9, 4, 1, 10, 3, 8, 6, 5}, .y = {}};
    const ResamplingPlan plan{.draw = SampleDraw::kValues, .samples = 50, .size = 10};
    RandomGenerator random(99);
    const ResamplingResult first = Resample(observed, plan, random, MedianOf, {});
    random.Seed(99);
    const ResamplingResult second = Resample(observed, plan, random, MedianOf, {});
    ASSERT_EQ(first.estimates.size(), 50U);
    for (std::size_t i = 0; i < first.estimates.size(); ++i) {
        EXPECT_EQ(first.estimates[i].value, second.estimates[i].value);
    }
}

// Regression: each sample's median is the median of that sample's rows in order, not of
// rows left unsorted because an earlier sample's sort was remembered. R, with the
// generator written out (lcg <- function(s) (s * 134775813 + 1) %% 2^32 in exact
// pieces; a draw is floor(seed * 10 / 2^32) + 1):
//   x <- c(7, 2, 9, 4, 1, 10, 3, 8, 6, 5); seed 11; sapply(1:8, median(x[draws]))
//   gives 3.5 6.0 5.5 4.5 4.5 6.0 7.5 3.0.
TEST(ResampleTest, EverySampleMedianIsOfItsOwnSortedRows) {
    const PairColumn observed{.x = {7, 2, 9, 4, 1, 10, 3, 8, 6, 5}, .y = {}};
    RandomGenerator random(11);
    const ResamplingResult result = Resample(
        observed, {.draw = SampleDraw::kValues, .samples = 8, .size = 10}, random, MedianOf, {});
    const std::vector<double> expected = {3.5, 6.0, 5.5, 4.5, 4.5, 6.0, 7.5, 3.0};
    ASSERT_EQ(result.estimates.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(result.estimates[i].value, expected[i]) << "sample " << i + 1;
    }
}

// The ways a sample is drawn, each checked on what the estimator is handed.
TEST(ResampleTest, SamplesHaveThePlannedShape) {
    // A size above the observed cases still gives n drawn values per sample.
    const PairColumn three{.x = {1, 2, 3}, .y = {}};
    RandomGenerator random(5);
    std::vector<std::size_t> sizes;
    (void)Resample(three, {.draw = SampleDraw::kValues, .samples = 4, .size = 7}, random,
                   [&sizes](PairColumn& sample) {
                       sizes.push_back(sample.x.size());
                       for (double value : sample.x) EXPECT_TRUE(value >= 1 && value <= 3);
                       return Estimate{1, SYSMIS};
                   },
                   {});
    EXPECT_EQ(sizes, (std::vector<std::size_t>{7, 7, 7, 7}));

    // Pairs stay pairs; independent draws break them; exchanged draws swap about half
    // of the rows (X is always 0 and Y always 1 here).
    const PairColumn paired{.x = {1, 2, 3, 4}, .y = {10, 20, 30, 40}};
    (void)Resample(paired, {.draw = SampleDraw::kPairs, .samples = 3, .size = 20}, random,
                   [](PairColumn& sample) {
                       for (std::size_t j = 0; j < sample.x.size(); ++j) {
                           EXPECT_EQ(sample.y[j], 10 * sample.x[j]);
                       }
                       return Estimate{1, SYSMIS};
                   },
                   {});
    int broken = 0;
    (void)Resample(paired, {.draw = SampleDraw::kIndependent, .samples = 1, .size = 400}, random,
                   [&broken](PairColumn& sample) {
                       for (std::size_t j = 0; j < sample.x.size(); ++j) {
                           if (sample.y[j] != 10 * sample.x[j]) ++broken;
                       }
                       return Estimate{1, SYSMIS};
                   },
                   {});
    EXPECT_GT(broken, 200);  // three in four rows by chance
    const PairColumn zeros_and_ones{.x = std::vector<double>(10, 0.0),
                                    .y = std::vector<double>(10, 1.0)};
    int exchanged = 0;
    (void)Resample(zeros_and_ones, {.draw = SampleDraw::kExchanged, .samples = 1, .size = 2000},
                   random,
                   [&exchanged](PairColumn& sample) {
                       for (double x : sample.x) exchanged += x == 1 ? 1 : 0;
                       return Estimate{1, SYSMIS};
                   },
                   {});
    EXPECT_GT(exchanged, 900);
    EXPECT_LT(exchanged, 1100);
}

// A sample without an estimate is drawn again, but not for ever.
TEST(ResampleTest, RedrawingStopsAtTheCap) {
    const PairColumn observed{.x = {1, 2, 3}, .y = {}};
    RandomGenerator random(3);
    int calls = 0;
    const ResamplingResult result =
        Resample(observed, {.draw = SampleDraw::kValues, .samples = 20, .size = 3}, random,
                 [&calls](PairColumn&) {
                     ++calls;
                     return Estimate{calls <= 5 ? 1.0 : SYSMIS, SYSMIS};
                 },
                 {});
    EXPECT_TRUE(result.redraws_exhausted);
    EXPECT_EQ(calls - static_cast<int>(result.estimates.size()), MostDiscardedSamples(20));
    EXPECT_EQ(MostDiscardedSamples(20), 300);
    EXPECT_EQ(result.estimates.size(), 5U);
}

// A stop asked for after the third kept sample keeps exactly three.
TEST(ResampleTest, StopAfterTheCurrentSample) {
    const PairColumn observed{.x = {1, 2, 3}, .y = {}};
    RandomGenerator random(3);
    const ResamplingResult result =
        Resample(observed, {.draw = SampleDraw::kValues, .samples = 100, .size = 3}, random,
                 MedianOf, [](int kept) { return kept == 3; });
    EXPECT_TRUE(result.interrupted);
    EXPECT_EQ(result.estimates.size(), 3U);
}

// Estimates of a fixed sample against R.
//   a <- 1:6; b <- c(2, 1, 4, 3, 6, 5)
//   cor.test(a, b, method = "kendall", exact = FALSE, continuity = FALSE): tau .6,
//     p / 2 = .045437 (the sample's own n = 6 in the variance)
//   cor.test(a, b): r = .828571, p / 2 = .020781; lm(b ~ a): intercept .6, slope .828571
//   t.test(a, b, paired = TRUE): t = 0, p / 2 = .5
TEST(PairEstimatorTest, EstimatesOfAFixedSample) {
    struct Case {
        PairEstimator estimator;
        double value;
        double probability;
    };
    const Case cases[] = {
        {PairEstimator::kTauA, 0.6, 0.045437},
        {PairEstimator::kTauB, 0.6, 0.045437},
        {PairEstimator::kPearson, 0.828571, 0.020781},
        {PairEstimator::kSlope, 0.828571, SYSMIS},
        {PairEstimator::kIntercept, 0.6, SYSMIS},
        {PairEstimator::kPairedT, 0, 0.5},
        {PairEstimator::kPairedMeanDifference, 0, SYSMIS},
    };
    for (const Case& c : cases) {
        PairColumn sample{.x = {1, 2, 3, 4, 5, 6}, .y = {2, 1, 4, 3, 6, 5}};
        const Estimate estimate = EstimateOf(c.estimator, sample, {});
        const auto index = static_cast<int>(c.estimator);
        EXPECT_NEAR(estimate.value, c.value, 1e-6) << index;
        if (c.probability == SYSMIS) {
            EXPECT_EQ(estimate.probability, SYSMIS) << index;
        } else {
            EXPECT_NEAR(estimate.probability, c.probability, 1e-5) << index;
        }
    }
}

// What cannot be computed is SYSMIS, so that the sample is drawn again.
TEST(PairEstimatorTest, DegenerateSamplesHaveNoEstimate) {
    PairColumn constant{.x = {1, 1, 1}, .y = {2, 3, 4}};
    EXPECT_EQ(EstimateOf(PairEstimator::kPearson, constant, {}).value, SYSMIS);
    PairColumn one_group{.x = {1, 1, 1}, .y = {2, 3, 4}};
    EXPECT_EQ(EstimateOf(PairEstimator::kIndependentT, one_group, {.first = 1, .second = 2}).value,
              SYSMIS);
    PairColumn no_rows;
    EXPECT_EQ(EstimateOf(PairEstimator::kKappa, no_rows, {}).value, SYSMIS);
    std::vector<double> single = {4};
    EXPECT_EQ(EstimateOf(OneVariableEstimator::kVariance, single), SYSMIS);
    EXPECT_EQ(EstimateOf(OneVariableEstimator::kMean, single), 4);
}

// The groups filter keeps X = first or X = second; the range filter X in [first, second].
TEST(PairEstimatorTest, ObservedDataReducedToTheEstimatorsGroups) {
    PairColumn pairs{.x = {1, 2, 3, 1, 2, 3}, .y = {1, 2, 3, 4, 5, 6}};
    PairColumn copy = pairs;
    ReduceToGroups(PairEstimator::kMannWhitney, copy, {.first = 1, .second = 3});
    EXPECT_EQ(copy.y, (std::vector<double>{1, 3, 4, 6}));
    copy = pairs;
    ReduceToGroups(PairEstimator::kKruskalWallis, copy, {.first = 2, .second = 3});
    EXPECT_EQ(copy.y.size(), 4U);
    copy = pairs;
    ReduceToGroups(PairEstimator::kPearson, copy, {.first = 2, .second = 2});
    EXPECT_EQ(copy.y.size(), 6U);
}

}  // namespace
}  // namespace vorlant
