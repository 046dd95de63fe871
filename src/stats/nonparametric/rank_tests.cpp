/*
 * Computes the rank statistics from plain vectors, with no case reading or listing. RankGroups is
 * the shared core: it mid-ranks a copy of all values together and sums ranks and counts per group.
 * Mann-Whitney, Kruskal-Wallis and the signed-rank test build on its result. Friedman instead
 * ranks within each row of a flat array. Rank sums are accumulated in long double and stored as
 * double.
 */
#include "stats/nonparametric/rank_tests.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/base/missing_values.h"
#include "stats/association/mid_ranks.h"

namespace vorlant {

// An empty group gives SYSMIS instead of dividing by zero; group must be below counts.size().
double GroupRanks::MeanRank(std::size_t group) const {
    if (counts[group] == 0) return SYSMIS;
    return rank_sums[group] / counts[group];
}

GroupRanks RankGroups(std::span<const double> values, std::span<const int> groups,
                      int group_count) {
    GroupRanks ranks;
    const auto size = static_cast<std::size_t>(group_count);
    ranks.counts.assign(size, 0);
    ranks.rank_sums.assign(size, 0);
    // MidRanks works on a copy, replacing each value by its rank in place and returning the tie
    // sum T, so ranked[i] still lines up with groups[i].
    std::vector<double> ranked(values.begin(), values.end());
    ranks.tie_sum = MidRanks(ranked);
    // Long double: a million ranks of a million add up beyond double's exact integers.
    std::vector<long double> sums(size, 0);
    for (std::size_t i = 0; i < ranked.size(); ++i) {
        // Each groups[i] must lie in 0 .. group_count - 1, because it indexes sums and counts
        // directly.
        const auto group = static_cast<std::size_t>(groups[i]);
        sums[group] += ranked[i];
        ranks.counts[group] += 1;
    }
    for (std::size_t group = 0; group < size; ++group) {
        ranks.rank_sums[group] = static_cast<double>(sums[group]);
    }
    // total is the number of values, which equals the sum of counts when every group index is in
    // range.
    ranks.total = static_cast<double>(values.size());
    return ranks;
}

std::optional<MannWhitneyResult> MannWhitney(std::span<const double> first,
                                             std::span<const double> second) {
    // The samples are concatenated, and the first first.size() values are marked 0 and the rest 1
    // before deferring to the marked overload.
    std::vector<double> values(first.begin(), first.end());
    values.insert(values.end(), second.begin(), second.end());
    std::vector<int> samples(values.size(), 1);
    std::fill_n(samples.begin(), first.size(), 0);
    return MannWhitney(values, samples);
}

std::optional<MannWhitneyResult> MannWhitney(std::span<const double> values,
                                             std::span<const int> samples) {
    MannWhitneyResult result;
    result.ranks = RankGroups(values, samples, 2);
    const GroupRanks& ranks = result.ranks;
    // If either sample is empty, U is undefined, so the function returns nullopt.
    if (ranks.counts[0] == 0 || ranks.counts[1] == 0) return std::nullopt;
    const double n_a = ranks.counts[0];
    const double n_b = ranks.counts[1];
    const double n = ranks.total;
    // For example, first {1, 2} and second {3} give R_A = 3 and R_B = 3, so U_A = 2 + 3 - 3 = 2
    // and U_B = 2 + 1 - 3 = 0, and U = 0.
    const double u_a = n_a * n_b + n_a * (n_a + 1) / 2 - ranks.rank_sums[0];
    const double u_b = n_a * n_b + n_b * (n_b + 1) / 2 - ranks.rank_sums[1];
    result.u_first = u_a;
    result.u = std::min(u_a, u_b);
    // On equal sizes n_a < n_b is false, so the second sample's rank sum is taken.
    result.w = n_a < n_b ? ranks.rank_sums[0] : ranks.rank_sums[1];
    // U is the smaller of U_A and U_B, whose sum is nA nB, so centre is at most 0.
    const double centre = result.u - n_a * n_b / 2;
    result.z = centre / std::sqrt(n_a * n_b * (n + 1) / 12);
    // The tie-corrected variance is nA nB / (N(N - 1)) x ((N^3 - N) - T) / 12; with no ties T = 0
    // and it reduces to nA nB (N + 1) / 12, the uncorrected variance.
    const double tied_variance =
        n_a * n_b / (n * (n - 1)) * ((n * n * n - n) / 12 - ranks.tie_sum / 12);
    // A zero centre, or a variance that ties have driven to zero or below, gives 0 instead of
    // dividing by zero or taking the root of a negative.
    result.z_ties = centre == 0 || tied_variance <= 0 ? 0 : centre / std::sqrt(tied_variance);
    return result;
}

KruskalWallisResult KruskalWallis(std::span<const double> values, std::span<const int> groups,
                                  int group_count) {
    KruskalWallisResult result;
    result.ranks = RankGroups(values, groups, group_count);
    const GroupRanks& ranks = result.ranks;
    const double n = ranks.total;
    long double sum = 0;
    int filled = 0;
    // Empty groups are skipped both in the sum of R_g^2 / n_g and in the count that sets df.
    for (std::size_t group = 0; group < ranks.counts.size(); ++group) {
        if (ranks.counts[group] == 0) continue;
        sum += static_cast<long double>(ranks.rank_sums[group]) * ranks.rank_sums[group] /
               ranks.counts[group];
        ++filled;
    }
    // For example, groups {1, 2} and {3, 4} have R = 3 and 7, so the sum is 4.5 + 24.5 = 29 and H
    // = 12/20 x 29 - 15 = 2.4.
    result.h = static_cast<double>(12 / (n * (n + 1)) * sum - 3 * (n + 1));
    // Rounding leaves a tiny remainder where the rank sums match their expectation.
    if (std::abs(result.h) < 1e-9 * n) result.h = 0;
    // The correction is 1 without ties and shrinks as ties grow; when every value ties it reaches
    // 0, and H, then 0, is left as it is.
    const double correction = 1 - ranks.tie_sum / (n * n * n - n);
    result.h_ties = result.h != 0 && correction > 0 ? result.h / correction : result.h;
    result.df = filled - 1;
    return result;
}

SignedRanksResult WilcoxonSignedRanks(std::span<const double> x, std::span<const double> y) {
    SignedRanksResult result;
    std::vector<double> magnitudes;
    std::vector<int> signs;  // 0: y < x, 1: y > x
    magnitudes.reserve(x.size());
    signs.reserve(x.size());
    for (std::size_t i = 0; i < x.size(); ++i) {
        // With d = x - y, a positive difference means y < x and goes to sign group 0.
        const double difference = x[i] - y[i];
        if (difference == 0) {
            result.ties += 1;
            continue;
        }
        magnitudes.push_back(std::abs(difference));
        signs.push_back(difference > 0 ? 0 : 1);
    }
    const GroupRanks ranks = RankGroups(magnitudes, signs, 2);
    result.below = ranks.counts[0];
    result.above = ranks.counts[1];
    result.below_rank_sum = ranks.rank_sums[0];
    result.above_rank_sum = ranks.rank_sums[1];
    const double n = ranks.total;
    result.n = n;
    result.t = result.below < result.above ? result.below_rank_sum : result.above_rank_sum;
    if (n > 0) {
        // The computation is skipped when every pair ties, leaving z at 0; for example, n = 4 and
        // T = 1 give a mean of 5, a variance of 4 x 5 x 9 / 24 = 7.5 and Z = -4 / sqrt(7.5), about
        // -1.4606.
        result.z = (result.t - n * (n + 1) / 4) / std::sqrt(n * (n + 1) * (2 * n + 1) / 24);
    }
    return result;
}

FriedmanResult Friedman(std::span<const double> rows, int k) {
    FriedmanResult result;
    const auto width = static_cast<std::size_t>(k);
    std::vector<long double> sums(width, 0);
    std::vector<double> row(width);
    // Only whole rows of width k are walked, so trailing values short of a full row are ignored;
    // each row is copied and mid-ranked within itself, so ties in a row share their mean rank.
    for (std::size_t start = 0; start + width <= rows.size(); start += width) {
        std::copy_n(rows.begin() + static_cast<std::ptrdiff_t>(start), width, row.begin());
        MidRanks(row);
        for (std::size_t column = 0; column < width; ++column) sums[column] += row[column];
        result.cases += 1;
    }
    result.rank_sums.assign(sums.begin(), sums.end());
    const double n = result.cases;
    long double squares = 0;
    for (long double sum : sums) squares += sum * sum;
    if (n > 0) {
        // The statistic is 12 / (n k (k + 1)) x sum of R_j^2 - 3n(k + 1); for example, 2 cases of
        // k = 2 ranked (1, 2) both times give R = 2, 4 and squares = 20, so 1 x 20 - 18 = 2.
        result.chi_square = static_cast<double>(12 / (n * k * (k + 1)) * squares - 3 * n * (k + 1));
        // The rounding remainder is cleared with a threshold scaled by n k, as Kruskal-Wallis
        // scales its own by N.
        if (std::abs(result.chi_square) < 1e-9 * n * k) result.chi_square = 0;
    }
    result.df = k - 1;
    return result;
}

}  // namespace vorlant
