#pragma once

#include <span>
#include <vector>

namespace vorlant {

// A phase of a single-case design: a maximal run of consecutive cases with the same
// condition code (compared exactly). A code that comes back later starts a new phase.
struct Phase {
    double code = 0;
    std::size_t first = 0;  // 0-based index of its first case
    std::size_t count = 0;  // cases in the phase
};

std::vector<Phase> SplitPhases(std::span<const double> codes);

// Running totals: y(i) = y(i - 1) + y(i).
void Cumulate(std::vector<double>& values);

}  // namespace vorlant
