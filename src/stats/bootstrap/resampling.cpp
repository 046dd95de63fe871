/*
 * Draws bootstrap or randomisation samples and collects their estimates. Resample refills one
 * reused PairColumn through DrawSample, passes it to the caller's estimator, and keeps only
 * estimates that are not SYSMIS. It stops when plan.samples are kept, the user stops it, or too
 * many samples have been discarded. Every index comes from RandomGenerator::Below, so for a given
 * generator state the sequence of samples depends on the exact order of the draws in DrawSample.
 */
#include "stats/bootstrap/resampling.h"

#include <cstdint>
#include <utility>

#include "platform/base/missing_values.h"
#include "platform/base/random_generator.h"

namespace vorlant {
namespace {

// Fills `sample` with n rows drawn from `observed` as the plan says.
void DrawSample(const PairColumn& observed, const ResamplingPlan& plan, RandomGenerator& random,
                PairColumn& sample) {
    // Rows are counted in x. The count is narrowed to 32 bits for Below, and each draw is a row
    // number from 0 to rows - 1.
    const auto rows = static_cast<std::uint32_t>(observed.x.size());
    const auto n = static_cast<std::size_t>(plan.size);
    sample.x.resize(n);
    // A one-variable sample leaves y empty; every other draw fills n Y values.
    sample.y.resize(plan.draw == SampleDraw::kValues ? 0 : n);
    for (std::size_t j = 0; j < n; ++j) {
        const std::uint32_t first = random.Below(rows);
        sample.x[j] = observed.x[first];
        switch (plan.draw) {
            case SampleDraw::kValues: break;
            case SampleDraw::kPairs: sample.y[j] = observed.y[first]; break;
            case SampleDraw::kIndependent:
            case SampleDraw::kExchanged:
                sample.y[j] = observed.y[random.Below(rows)];
                // The exchange draw comes after both row draws, so each exchanged row uses three
                // generator values.
                if (plan.draw == SampleDraw::kExchanged && random.Below(2) == 1) {
                    std::swap(sample.x[j], sample.y[j]);
                }
                break;
        }
    }
}

}  // namespace

int MostDiscardedSamples(int samples) {
    // For example, B = 1000 allows 10100 discarded samples over the run.
    return 10 * samples + 100;
}

ResamplingResult Resample(const PairColumn& observed, const ResamplingPlan& plan,
                          RandomGenerator& random, const SampleEstimator& estimate,
                          const ResamplingProgress& progress) {
    ResamplingResult result;
    // Empty data or a sample size of zero or less returns no estimates, with both flags false.
    if (observed.x.empty() || plan.size <= 0) return result;
    result.estimates.reserve(static_cast<std::size_t>(plan.samples));
    const int most_discarded = MostDiscardedSamples(plan.samples);
    // Discards are counted over the whole run and are never reset when a sample is kept.
    int discarded = 0;
    // The same buffer is reused for every sample; DrawSample resizes it each time.
    PairColumn sample;
    while (static_cast<int>(result.estimates.size()) < plan.samples) {
        DrawSample(observed, plan, random, sample);
        const Estimate value = estimate(sample);
        if (value.value == SYSMIS) {
            if (++discarded >= most_discarded) {
                result.redraws_exhausted = true;
                break;
            }
            continue;
        }
        result.estimates.push_back(value);
        const int kept = static_cast<int>(result.estimates.size());
        // The progress callback is optional. It is called only after a kept sample, with the
        // number kept so far.
        if (progress && progress(kept)) {
            result.interrupted = true;
            break;
        }
    }
    return result;
}

}  // namespace vorlant
