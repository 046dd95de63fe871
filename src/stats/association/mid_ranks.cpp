#include "stats/association/mid_ranks.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

namespace vorlant {
namespace {

// The tie sum term of a run of t equal values.
long double TieTerm(std::size_t count) {
    const auto ties = static_cast<long double>(count);
    return ties * ties * ties - ties;
}

// The mean rank of positions first+1 .. first+count.
double MeanRank(std::size_t first, std::size_t count) {
    return static_cast<double>(first + 1) + static_cast<double>(count - 1) / 2;
}

// Whole numbers of a range no wider than the count of values (codes, scores, counts)
// are ranked from their counts, without a sort. nullopt for any other values.
std::optional<double> RankWholeNumbers(std::span<double> values) {
    if (values.empty()) return std::nullopt;
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    const double lowest = *low;
    const double width = *high - lowest;
    if (!(width < static_cast<double>(values.size()))) return std::nullopt;
    for (double value : values) {
        if (value != std::floor(value)) return std::nullopt;
    }
    std::vector<std::size_t> counts(static_cast<std::size_t>(width) + 1, 0);
    for (double value : values) ++counts[static_cast<std::size_t>(value - lowest)];
    std::vector<double> ranks(counts.size());
    long double tie_sum = 0;
    std::size_t first = 0;
    for (std::size_t slot = 0; slot < counts.size(); ++slot) {
        if (counts[slot] == 0) continue;
        ranks[slot] = MeanRank(first, counts[slot]);
        tie_sum += TieTerm(counts[slot]);
        first += counts[slot];
    }
    for (double& value : values) value = ranks[static_cast<std::size_t>(value - lowest)];
    return static_cast<double>(tie_sum);
}

}  // namespace

double MidRanks(std::span<double> values) {
    if (std::optional<double> tie_sum = RankWholeNumbers(values)) return *tie_sum;
    // Each value sorted with its place beside it: one contiguous sort instead of an
    // indirect one, which a million values make several times faster. Ties need no
    // stable order, as they all receive the same rank.
    std::vector<std::pair<double, std::size_t>> order(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) order[i] = {values[i], i};
    std::sort(order.begin(), order.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    long double tie_sum = 0;
    std::size_t start = 0;
    while (start < order.size()) {
        std::size_t end = start + 1;
        while (end < order.size() && order[end].first == order[start].first) ++end;
        const double rank = MeanRank(start, end - start);
        for (std::size_t i = start; i < end; ++i) values[order[i].second] = rank;
        tie_sum += TieTerm(end - start);
        start = end;
    }
    return static_cast<double>(tie_sum);
}

}  // namespace vorlant
