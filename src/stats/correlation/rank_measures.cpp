/*
 * Computes each cell of the nonparametric matrix. Tau, Somers' D and gamma come from concordant,
 * discordant and tied pair counts. Rho and r come from a Pearson pass over mid-ranks or raw
 * values. CountConcordance codes each column by its distinct values, then either tallies a two-way
 * table or compares every two cases, depending on the table's size against the cases. Arithmetic
 * faults from the probability routines become SYSMIS.
 */
#include "stats/correlation/rank_measures.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/numeric/checked_arithmetic.h"
#include "platform/base/missing_values.h"
#include "stats/association/mid_ranks.h"
#include "stats/association/pair_counts.h"
#include "stats/association/pearson_pass.h"
#include "stats/distributions/sampling_distributions.h"

namespace vorlant {
namespace {

// A table no larger than this many cells per case is counted as a table.
constexpr std::size_t kCellsPerCase = 5;
// The Pearson interval's half-width is the Student t quantile for this tail and these degrees of
// freedom, divided by sqrt(N − 3) on the Fisher z scale.
constexpr int kIntervalDf = 60000;
constexpr double kIntervalTail = 0.1;

// Each value's index among the sorted distinct values.
std::vector<int> Codes(std::span<const double> values, std::int64_t& distinct) {
    // Sorting and dropping duplicates leaves the distinct values in order, so lower_bound finds
    // each value's exact index. For {3, 1, 3, 2} the distinct values are {1, 2, 3}, distinct
    // becomes 3 and the codes are {2, 0, 2, 1}.
    std::vector<double> sorted(values.begin(), values.end());
    std::sort(sorted.begin(), sorted.end());
    sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
    distinct = static_cast<std::int64_t>(sorted.size());
    std::vector<int> codes;
    codes.reserve(values.size());
    for (double value : values) {
        codes.push_back(static_cast<int>(std::lower_bound(sorted.begin(), sorted.end(), value) -
                                         sorted.begin()));
    }
    return codes;
}

// Tallies the cases into a rows × columns table indexed row-major by X code, then Y code, and lets
// CountPairs derive pairs and ties from it. Codes from Codes are always below rows and columns, so
// every index is in range.
KendallAccumulators CountByTable(const std::vector<int>& x, const std::vector<int>& y, int rows,
                                 int columns) {
    std::vector<std::int64_t> cells(static_cast<std::size_t>(rows) *
                                    static_cast<std::size_t>(columns));
    for (std::size_t i = 0; i < x.size(); ++i) {
        ++cells[static_cast<std::size_t>(x[i]) * static_cast<std::size_t>(columns) +
                static_cast<std::size_t>(y[i])];
    }
    return CountPairs({cells, rows, columns});
}

// The ties come from a table of one row per X value (and one per Y value); the pairs
// from comparing every two cases.
KendallAccumulators CountByComparing(const std::vector<int>& x, const std::vector<int>& y, int rows,
                                     int columns) {
    // A one-column table of X counts gives the X ties. The Y table's first-variable ties are then
    // copied into the second-variable fields.
    std::vector<std::int64_t> x_groups(static_cast<std::size_t>(rows), 0);
    for (int code : x) ++x_groups[static_cast<std::size_t>(code)];
    KendallAccumulators counts = CountPairs({x_groups, rows, 1});
    std::vector<std::int64_t> y_groups(static_cast<std::size_t>(columns), 0);
    for (int code : y) ++y_groups[static_cast<std::size_t>(code)];
    const KendallAccumulators y_ties = CountPairs({y_groups, columns, 1});
    counts.ties_second = y_ties.ties_first;
    counts.tie_triples_second = y_ties.tie_triples_first;
    // Zeroed so that only the comparison loop below sets the pair counts, whatever CountPairs
    // wrote for the one-column tables.
    counts.concordant = counts.discordant = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        for (std::size_t j = i + 1; j < x.size(); ++j) {
            const int dx = x[j] - x[i];
            const int dy = y[j] - y[i];
            // Pairs tied on either variable are neither concordant nor discordant.
            if (dx == 0 || dy == 0) continue;
            if ((dx > 0) == (dy > 0)) {
                ++counts.concordant;
            } else {
                ++counts.discordant;
            }
        }
    }
    return counts;
}

// An ArithmeticFault from the score probability becomes SYSMIS instead of escaping the matrix.
double KendallProbability(const KendallAccumulators& counts) {
    try {
        return KendallScoreProbability(counts);
    } catch (const ArithmeticFault&) {
        return SYSMIS;
    }
}

double Ratio(double numerator, double denominator) {
    return denominator != 0 ? numerator / denominator : SYSMIS;
}

// S is concordant minus discordant pairs; dx and dy are n(n − 1) less twice the ties on each
// variable. For n = 4, C = 5, D = 1 and no ties, S = 4, tau-a = 8 / 12 ≈ 0.667 and gamma = 4 / 6 ≈
// 0.667.
RankCell KendallCell(std::span<const double> x, std::span<const double> y, RankMeasure measure) {
    const PairCounts pairs = CountConcordance(x, y);
    const KendallAccumulators& c = pairs.counts;
    const double n = static_cast<double>(c.valid_cases);
    const double s = static_cast<double>(c.concordant - c.discordant);
    const double dx = n * (n - 1) - 2.0 * static_cast<double>(c.ties_first);
    const double dy = n * (n - 1) - 2.0 * static_cast<double>(c.ties_second);
    const double m = static_cast<double>(std::min(pairs.distinct_x, pairs.distinct_y));
    RankCell cell;
    cell.n = c.valid_cases;
    switch (measure) {
        case RankMeasure::kTauA: cell.value = Ratio(2 * s, n * (n - 1)); break;
        case RankMeasure::kTauB:
            cell.value = dx > 0 && dy > 0 ? 2 * s / (std::sqrt(dx) * std::sqrt(dy)) : SYSMIS;
            break;
        // With m = 1 distinct value on one side the denominator is zero and Ratio yields SYSMIS.
        case RankMeasure::kTauC: cell.value = Ratio(2 * m * s, n * n * (m - 1)); break;
        case RankMeasure::kSomersSymmetric: cell.value = Ratio(4 * s, dx + dy); break;
        case RankMeasure::kSomersXY: cell.value = Ratio(2 * s, dy); break;
        case RankMeasure::kSomersYX: cell.value = Ratio(2 * s, dx); break;
        // Gamma, the one measure routed here without its own case, divides S by the untied pairs.
        default: cell.value = Ratio(s, static_cast<double>(c.concordant + c.discordant)); break;
    }
    // Only defined values get a probability; no Kendall measure has an interval.
    cell.p = cell.value == SYSMIS ? SYSMIS : KendallProbability(c);
    cell.lower = cell.upper = SYSMIS;
    return cell;
}

}  // namespace

std::string RankMeasureName(RankMeasure measure) {
    static const char* const kNames[] = {
        "Kendall's tau-a",         "Kendall's tau-b",        "Kendall-Stuart's tau-c",
        "Somers'D (symetric)",     "Somers'Dxy (asymetric)", "Somers'Dyx (asymetric)",
        "Goodman-Kruskal's gamma", "Spearman's rho",         "Pearson's r"};
    // Indexes by the enumerator's position, so this list must follow RankMeasure's order.
    return kNames[static_cast<int>(measure)];
}

bool PrintsProbability(RankMeasure measure) {
    switch (measure) {
        case RankMeasure::kTauA:
        case RankMeasure::kTauB:
        case RankMeasure::kTauC:
        case RankMeasure::kSpearman:
        case RankMeasure::kPearson: return true;
        default: return false;
    }
}

PairCounts CountConcordance(std::span<const double> x, std::span<const double> y) {
    PairCounts pairs;
    const std::vector<int> x_codes = Codes(x, pairs.distinct_x);
    const std::vector<int> y_codes = Codes(y, pairs.distinct_y);
    const auto rows = static_cast<int>(pairs.distinct_x);
    const auto columns = static_cast<int>(pairs.distinct_y);
    const std::size_t cells = static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns);
    // A table is counted when it has at most five cells per case. 100 cases over 4 × 6 distinct
    // values (24 cells) use the table; 100 all-distinct pairs (10 000 cells) compare every two
    // cases.
    pairs.counts = cells <= kCellsPerCase * x.size()
                       ? CountByTable(x_codes, y_codes, rows, columns)
                       : CountByComparing(x_codes, y_codes, rows, columns);
    return pairs;
}

RankCell MeasureRankCell(std::span<const double> x, std::span<const double> y,
                         RankMeasure measure) {
    // Every measure but rho and r is built from pair counts.
    if (measure != RankMeasure::kSpearman && measure != RankMeasure::kPearson) {
        return KendallCell(x, y, measure);
    }
    RankCell cell;
    cell.n = static_cast<std::int64_t>(x.size());
    cell.p = cell.lower = cell.upper = SYSMIS;
    // Copies are taken because the spans are const and rho replaces each column by its mid-ranks
    // before the same Pearson pass that r uses.
    std::vector<double> first(x.begin(), x.end());
    std::vector<double> second(y.begin(), y.end());
    if (measure == RankMeasure::kSpearman) {
        MidRanks(first);
        MidRanks(second);
    }
    cell.value = PearsonPass(first, second).r;
    // Fewer than three cases or an undefined r leave the probability and interval SYSMIS.
    if (cell.value == SYSMIS || cell.n < 3) return cell;
    const int n = static_cast<int>(cell.n);
    try {
        cell.p = measure == RankMeasure::kSpearman ? CorrelationProbabilityFull(cell.value, n)
                                                   : CorrelationProbability(cell.value, n);
    } catch (const ArithmeticFault&) {
        cell.p = SYSMIS;
    }
    // The interval needs N > 3 because its half-width divides by sqrt(N − 3); N = 12 divides by 3.
    // The bounds are found on the Fisher z scale and mapped back.
    if (measure == RankMeasure::kPearson && cell.n > 3) {
        if (std::abs(cell.value) == 1.0) {
            // Fisher's z of a perfect correlation is infinite: the interval is the point.
            cell.lower = cell.upper = cell.value;
        } else {
            const double half = StudentTQuantile(kIntervalTail, kIntervalDf) / std::sqrt(n - 3.0);
            cell.lower = FisherZInverse(FisherZ(cell.value) - half);
            cell.upper = FisherZInverse(FisherZ(cell.value) + half);
        }
    }
    return cell;
}

}  // namespace vorlant
