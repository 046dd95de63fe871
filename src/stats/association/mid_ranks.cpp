#include "stats/association/mid_ranks.h"

#include <algorithm>
#include <cstddef>
#include <numeric>
#include <vector>

namespace vorlant {

double MidRanks(std::span<double> values) {
    std::vector<std::size_t> order(values.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return values[a] < values[b]; });
    long double tie_sum = 0;
    std::size_t start = 0;
    while (start < order.size()) {
        std::size_t end = start + 1;
        while (end < order.size() && values[order[end]] == values[order[start]]) ++end;
        const auto ties = static_cast<long double>(end - start);
        // Positions start+1 .. end share their mean rank.
        const double rank = static_cast<double>(start + 1) + static_cast<double>(ties - 1) / 2;
        for (std::size_t i = start; i < end; ++i) values[order[i]] = rank;
        tie_sum += ties * ties * ties - ties;
        start = end;
    }
    return static_cast<double>(tie_sum);
}

}  // namespace vorlant
