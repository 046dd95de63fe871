#pragma once

#include <span>

namespace vorlant {

// `MidRanks`: replaces each value by its rank among the values (1 for the smallest),
// ties taking the mean of the ranks they occupy; every value keeps its place, so paired
// columns stay paired. Returns the tie sum, the sum of t^3 - t over the groups of t
// equal values (0 without ties).
double MidRanks(std::span<double> values);

}  // namespace vorlant
