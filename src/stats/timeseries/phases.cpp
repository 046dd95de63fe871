/*
 * Splits condition codes into phases of equal consecutive codes and turns a series into running
 * totals in place.
 */
#include "stats/timeseries/phases.h"

namespace vorlant {

std::vector<Phase> SplitPhases(std::span<const double> codes) {
    std::vector<Phase> phases;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (phases.empty() || codes[i] != phases.back().code) {
            phases.push_back(Phase{codes[i], i, 0});
        }
        // Counts every case, including the one that has just opened a new phase with a count of 0.
        ++phases.back().count;
    }
    return phases;
}

void Cumulate(std::vector<double>& values) {
    for (std::size_t i = 1; i < values.size(); ++i) values[i] += values[i - 1];
}

}  // namespace vorlant
