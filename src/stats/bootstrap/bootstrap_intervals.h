#pragma once

#include <span>
#include <vector>

#include "stats/bootstrap/resampling_estimators.h"

namespace vorlant {

// Confidence intervals and rejection counts from the sorted estimates of a resampling
// run.

// The bound at fraction f of the sorted estimates e(1..B): with q = trunc(B f) and
// s = B f - q, e(q) + (e(q + 1) - e(q)) s, a row beyond B reading as 0; SYSMIS when
// q <= 0. The same as R's quantile(type = 4).
double PercentileBound(std::span<const double> sorted, double fraction);

struct Interval {
    double lower;
    double upper;
};

// The percentile interval of a level c (per cent): both tails (100 - c) / 200.
Interval PercentileInterval(std::span<const double> sorted, double level);

// The fraction of the estimates below the observed one (p0).
double FractionBelow(std::span<const double> sorted, double observed);

// The standard normal distribution function from the upper tail routine.
double NormalDistribution(double z);

// The bias-corrected percentile interval: z0 = Φ⁻¹(p0), z = Φ⁻¹(1 - (100 - c)/200),
// the bounds at the fractions Φ(2 z0 - z) and Φ(2 z0 + z). For 0 < p0 < 1.
Interval BiasCorrectedInterval(std::span<const double> sorted, double level, double below);

// The levels printed: 90, 95, 99 and the chosen width among them when it is none of
// those; a level prints only when trunc(B (100 - c) / 200) > 0.
std::vector<int> IntervalLevels(int width, int samples);

// How many samples rejected the null hypothesis at one level.
struct RejectionCounts {
    double alpha = 0;
    int low = 0;   // probability < alpha and estimate < 0
    int high = 0;  // probability < alpha and estimate >= 0
    int two = 0;   // probability < alpha / 2
};

// The levels 0.01, 0.05, 0.1 and the chosen one (when above 0 and none of them), in
// increasing order.
std::vector<double> AlphaLevels(double chosen);

RejectionCounts CountRejections(std::span<const Estimate> estimates, double alpha);

}  // namespace vorlant
