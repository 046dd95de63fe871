#pragma once

#include <functional>
#include <optional>
#include <span>

namespace vorlant {

// The tests that compare whole distributions: Kolmogorov-Smirnov for one sample against
// a normal or uniform distribution and for two samples, and Moses' test of extreme
// reactions.

struct KolmogorovSmirnovResult {
    double d = 0;         // the largest absolute difference
    double positive = 0;  // the largest difference, at least 0
    double negative = 0;  // the smallest difference, at most 0
    double z = 0;
    double probability = 1;  // KolmogorovSmirnovProbability(z)
};

// One sample against the distribution function `cdf`, one case at a time in sorted
// order: d_i = i/n - F(u_i), and d_i - 1/n where that is negative. `sorted` ascending.
KolmogorovSmirnovResult KolmogorovSmirnovOneSample(std::span<const double> sorted,
                                                   const std::function<double(double)>& cdf);

// The normal distribution function as the one-sample test reads it.
double NormalDistribution(double value, double mean, double deviation);
// The uniform distribution function of [low, high]: 0 below the range and 1 above it,
// so that a value outside a range the user gave cannot make a difference beyond 1.
double UniformDistribution(double value, double low, double high);

// Two samples: after all the cases of each distinct value, D = F_first - F_second.
// nullopt when either sample is empty.
std::optional<KolmogorovSmirnovResult> KolmogorovSmirnovTwoSamples(std::span<const double> first,
                                                                   std::span<const double> second);

// Moses' test: the span of the control group's ranks in the ranking of both groups,
// after `trimmed` (h) control cases are left out at each end, and the one-tailed
// probability of a span that small or smaller.
struct MosesResult {
    double span = 0;
    double probability = 1;
};
// `trimmed` at most (control size - 2) / 2; both groups non-empty.
MosesResult MosesTest(std::span<const double> control, std::span<const double> experimental,
                      int trimmed);

}  // namespace vorlant
