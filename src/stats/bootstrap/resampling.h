#pragma once

#include <functional>
#include <span>
#include <vector>

#include "stats/bootstrap/resampling_estimators.h"
#include "stats/means/group_statistics.h"

namespace vorlant {

class RandomGenerator;

// How a sample is drawn from the observed rows, each draw being a row number below N0
// from the program's generator.
enum class SampleDraw {
    kValues,       // one variable: n values drawn with replacement (into x)
    kPairs,        // n cases drawn with replacement, X and Y of the same case
    kIndependent,  // X and Y of each row from two independent draws (no relation)
    kExchanged,    // as kIndependent, then a draw below 2 that gives 1 exchanges them
};

struct ResamplingPlan {
    SampleDraw draw = SampleDraw::kValues;
    int samples = 1000;  // B, the samples to keep
    int size = 0;        // n, the rows of every sample
};

// The estimate of one sample; SYSMIS discards the sample.
using SampleEstimator = std::function<Estimate(PairColumn& sample)>;

// Told after every kept sample how many are kept; true asks the loop to stop there.
using ResamplingProgress = std::function<bool(int kept)>;

struct ResamplingResult {
    std::vector<Estimate> estimates;  // the kept samples, in drawing order
    bool interrupted = false;         // the user stopped it after the last kept sample
    bool redraws_exhausted = false;   // stopped by MostDiscardedSamples
};

// Samples whose estimate is SYSMIS are drawn again, up to this many over the run, so a
// data set where nearly every sample is degenerate cannot hold the program forever.
int MostDiscardedSamples(int samples);

// Draws samples from the observed rows until `plan.samples` have a valid estimate.
ResamplingResult Resample(const PairColumn& observed, const ResamplingPlan& plan,
                          RandomGenerator& random, const SampleEstimator& estimate,
                          const ResamplingProgress& progress);

}  // namespace vorlant
