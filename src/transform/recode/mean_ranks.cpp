/*
 * Assigns 1-based ascending ranks, where tied values share the mean of their places. In the same
 * pass over the sorted order, it sums the tie term used by rank-test corrections.
 */
#include "transform/recode/mean_ranks.h"

#include <algorithm>
#include <numeric>

namespace vorlant {

std::vector<double> MeanRanks(const std::vector<double>& values, double* tie_sum) {
    std::vector<std::size_t> order(values.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&values](std::size_t a, std::size_t b) { return values[a] < values[b]; });
    std::vector<double> ranks(values.size());
    double ties = 0;
    for (std::size_t start = 0; start < order.size();) {
        std::size_t end = start + 1;
        while (end < order.size() && values[order[end]] == values[order[start]]) ++end;
        auto run = static_cast<double>(end - start);
        double rank = static_cast<double>(start + 1) + (run - 1) / 2;
        for (std::size_t i = start; i < end; ++i) ranks[order[i]] = rank;
        ties += run * run * run - run;
        start = end;
    }
    if (tie_sum != nullptr) *tie_sum = ties;
    return ranks;
}

}  // namespace vorlant
