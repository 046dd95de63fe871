#pragma once

#include <vector>

namespace vorlant {

// The ascending ranks of `values`, in their order: a run of t equal values starting at
// sorted place i (from 1) shares the rank i + (t - 1) / 2. `tie_sum`, when given,
// receives the sum of t^3 - t over the runs, for tie corrections.
std::vector<double> MeanRanks(const std::vector<double>& values, double* tie_sum = nullptr);

}  // namespace vorlant
