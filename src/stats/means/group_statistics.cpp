/*
 * Groups the (X, Y) pairs of an analysis by X and gives Y's statistics per group, their pooled
 * total and the one-way sums of squares. GroupStatistics trims the caller's pairs to the X range
 * and maps each row to a group. It then sorts the groups by X and renumbers row_group to match.
 * LeveneSums reads that row_group against the same trimmed pairs, so it needs the column
 * GroupStatistics returned with. FRatio turns either set of sums into F.
 */
#include "stats/means/group_statistics.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_map>

#include "analysis/context/analysis_context.h"
#include "platform/base/missing_values.h"
#include "stats/distributions/sampling_distributions.h"

namespace vorlant {

PairColumn PairColumn::FromContext(const AnalysisContext& context) {
    PairColumn pairs;
    // Case matrix rows run from 1 to valid_cases, while the pair vectors are 0-based.
    const auto rows = static_cast<int>(context.valid_cases);
    pairs.x.reserve(static_cast<std::size_t>(rows));
    pairs.y.reserve(static_cast<std::size_t>(rows));
    for (int row = 1; row <= rows; ++row) {
        const auto [x, y] = context.cases->GetPair(row);
        pairs.x.push_back(x);
        pairs.y.push_back(y);
    }
    return pairs;
}

double FRatio(const OnewaySums& sums) {
    const double error_df = sums.cases - sums.groups;
    // between * within == 0 catches either sum being 0. For example, with 3 groups over 10 cases F
    // = (between / 2) / (within / 7).
    if (error_df == 0 || sums.groups < 2 || sums.between * sums.within == 0) return SYSMIS;
    return static_cast<double>((sums.between / (sums.groups - 1)) / (sums.within / error_df));
}

double GroupVariance(const StatisticsRecord& record) {
    // deviations is the sum of squared deviations, so 8 over n = 5 gives a variance of 2.
    return record.n < 2 ? 0 : static_cast<double>(record.deviations / (record.n - 1));
}

OnewaySums SumsOfSquares(const StatisticsRecord& all, std::span<const StatisticsRecord> groups) {
    // Deviations from the means rather than raw sums of squares, so that a large common
    // offset of the values costs no precision.
    OnewaySums sums{
        .total = all.deviations, .groups = static_cast<int>(groups.size()), .cases = all.n};
    for (const StatisticsRecord& group : groups) {
        // Each group adds n_g (mean_g - mean)^2. For example, 4 cases with a mean of 12 against a
        // grand mean of 10 add 4 * 2 * 2 = 16.
        const long double distance = group.mean - all.mean;
        sums.between += group.n * distance * distance;
        sums.within += group.deviations;
    }
    return sums;
}

StatisticsRecord Pooled(std::span<const StatisticsRecord> groups) {
    StatisticsRecord all;
    for (const StatisticsRecord& group : groups) {
        // Empty groups are skipped so that they move neither the mean nor the minimum and maximum.
        if (group.n <= 0) continue;
        const long double n = all.n;
        const long double m = group.n;
        const long double total = n + m;
        const long double delta = group.mean - all.mean;
        // Pooling adds n m delta^2 / (n + m). For example, pooling {1, 1} with {3, 3} gives delta
        // = 2, deviations 0 + 2*2*2*2/4 = 4 and mean 1 + 2*2/4 = 2, which match {1, 1, 3, 3}.
        all.deviations += group.deviations + delta * delta * n * m / total;
        all.mean += delta * m / total;
        all.sum += group.sum;
        all.sum_squares += group.sum_squares;
        // all.n is updated last, so these tests still see the old count, and the first group sets
        // the extremes.
        if (all.n == 0 || group.minimum < all.minimum) all.minimum = group.minimum;
        if (all.n == 0 || group.maximum > all.maximum) all.maximum = group.maximum;
        all.n = static_cast<double>(total);
    }
    return all;
}

namespace {

// Keeps the rows whose X lies within the range, in their order.
void DropOutsideRange(PairColumn& pairs, double to, double from) {
    const bool low = from != kNoLowerBound;
    const bool high = to != kNoUpperBound;
    if (!low && !high) return;
    std::size_t kept = 0;
    for (std::size_t row = 0; row < pairs.Rows(); ++row) {
        const double x = pairs.x[row];
        // Both bounds are inclusive. The rows kept are moved forward in place, in their order.
        if ((low && x < from) || (high && x > to)) continue;
        pairs.x[kept] = x;
        pairs.y[kept] = pairs.y[row];
        ++kept;
    }
    pairs.x.resize(kept);
    pairs.y.resize(kept);
}

// Puts the groups in ascending X order and renumbers the rows' groups to match.
void SortGroups(GroupTable& table) {
    std::vector<int> order(table.groups.size());
    std::iota(order.begin(), order.end(), 0);
    // This sorts group indices rather than records, so that rank can map each old index to its new
    // place.
    std::ranges::sort(order, [&](int a, int b) {
        return table.groups[static_cast<std::size_t>(a)].group <
               table.groups[static_cast<std::size_t>(b)].group;
    });
    std::vector<int> rank(order.size());
    std::vector<StatisticsRecord> sorted;
    sorted.reserve(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        rank[static_cast<std::size_t>(order[i])] = static_cast<int>(i);
        sorted.push_back(table.groups[static_cast<std::size_t>(order[i])]);
    }
    table.groups = std::move(sorted);
    for (int& group : table.row_group) {
        // Rows left at -1 stay uncounted.
        if (group >= 0) group = rank[static_cast<std::size_t>(group)];
    }
}

}  // namespace

GroupTable GroupStatistics(PairColumn& pairs, double to, double from) {
    DropOutsideRange(pairs, to, from);
    GroupTable table;
    table.row_group.resize(pairs.Rows(), -1);
    std::unordered_map<double, int> index;
    // Cache of the previous row's group: a run of equal X skips the hash lookup, and last_group <
    // 0 forces a lookup on the first row.
    double last_x = 0;
    int last_group = -1;
    for (std::size_t row = 0; row < pairs.Rows(); ++row) {
        const double x = pairs.x[row];
        int group = last_group;
        if (group < 0 || x != last_x) {
            auto found = index.find(x);
            if (found != index.end()) {
                group = found->second;
            } else if (table.Count() < kMaxGroups) {
                group = table.Count();
                index.emplace(x, group);
                table.groups.push_back(StatisticsRecord{.group = x});
            } else {
                // At kMaxGroups, only new X values are refused. Their rows keep -1, while values
                // already met are still counted.
                table.too_many_values = true;
                continue;
            }
            last_x = x;
            last_group = group;
        }
        table.row_group[row] = group;
        Accumulate(table.groups[static_cast<std::size_t>(group)], pairs.y[row]);
    }
    SortGroups(table);
    table.all = Pooled(table.groups);
    table.sums = SumsOfSquares(table.all, table.groups);
    // F is withheld whenever any row was refused.
    table.f = table.too_many_values ? SYSMIS : FRatio(table.sums);
    return table;
}

OnewaySums LeveneSums(const PairColumn& pairs, const GroupTable& table) {
    std::vector<StatisticsRecord> deviations(table.groups.size());
    for (std::size_t row = 0; row < pairs.Rows(); ++row) {
        const int group = table.row_group[row];
        if (group < 0) continue;
        const auto slot = static_cast<std::size_t>(group);
        // The group means are read after SortGroups, and row_group was renumbered with them, so
        // slot still names the row's group.
        const double z = std::fabs(pairs.y[row] - static_cast<double>(table.groups[slot].mean));
        Accumulate(deviations[slot], z);
    }
    // Pooling the deviation records gives their total record, so this is the one-way analysis of z
    // over the same groups.
    return SumsOfSquares(Pooled(deviations), deviations);
}

LeveneResult LeveneF(const PairColumn& pairs, const GroupTable& table) {
    const OnewaySums sums = LeveneSums(pairs, table);
    const double f = FRatio(sums);
    if (f == SYSMIS) return {SYSMIS, SYSMIS};
    // There are k - 1 and N - k degrees of freedom. For example, 3 groups over 30 rows give (2,
    // 27).
    return {f, FProbability(f, sums.groups - 1, sums.cases - sums.groups)};
}

}  // namespace vorlant
