/*
 * Times Resample drawing 2,000 bootstrap samples of a column of `state.range(0)` cases and taking
 * the median of each sample; only the x column of the PairColumn is filled.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/base/missing_values.h"
#include "platform/base/random_generator.h"
#include "stats/bootstrap/resampling.h"
#include "stats/bootstrap/resampling_estimators.h"

namespace {

// 2,000 bootstrap samples of the median of 10,000 cases, as BOOTSTRAP1 draws and
// estimates them (the listing's blocks cost nothing beside this).
void BM_BootstrapMedian(benchmark::State& state) {
    const auto cases = static_cast<int>(state.range(0));
    vorlant::RandomGenerator data(12345);
    vorlant::PairColumn observed;
    for (int i = 0; i < cases; ++i) observed.x.push_back(data.Real() * 1000);
    const vorlant::ResamplingPlan plan{
        .draw = vorlant::SampleDraw::kValues, .samples = 2000, .size = cases};
    for (auto _ : state) {
        // A fresh generator seeded 1 in each pass makes every pass draw the same samples, so
        // passes cost alike.
        vorlant::RandomGenerator random(1);
        const vorlant::ResamplingResult result = vorlant::Resample(
            observed, plan, random,
            [](vorlant::PairColumn& sample) {
                // Only the first part of the Estimate is used; the second stays SYSMIS, the
                // missing value.
                return vorlant::Estimate{
                    vorlant::EstimateOf(vorlant::OneVariableEstimator::kMedian, sample.x),
                    vorlant::SYSMIS};
            },
            {});
        benchmark::DoNotOptimize(result.estimates.data());
    }
}
BENCHMARK(BM_BootstrapMedian)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
