#pragma once

#include <cstdint>
#include <span>

#include "stats/distributions/correlation.h"

namespace vorlant {

// Counts n(i, j) of a two-way table whose rows are the categories of the first variable
// and whose columns those of the second, both in ascending value order; row-major.
struct CountGrid {
    std::span<const std::int64_t> counts;
    int rows = 0;
    int columns = 0;

    std::int64_t At(int row, int column) const {
        return counts[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                      static_cast<std::size_t>(column)];
    }
};

// The pair counts of the Kendall family over the cases of a table: concordant pairs
// (later on both variables), discordant pairs (later on one, earlier on the other), the
// pairs tied on each variable and their tie sums, as KendallScoreProbability reads them.
// Cumulative sums make it O(rows x columns).
KendallAccumulators CountPairs(const CountGrid& grid);

}  // namespace vorlant
