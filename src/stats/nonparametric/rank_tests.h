#pragma once

#include <optional>
#include <span>
#include <vector>

namespace vorlant {

// The rank tests: every value ranked by MidRanks (ties share their mean rank), the rank
// sums compared with what chance would give. Counts are doubles: a weighted case is read
// as several identical rows, so they are whole numbers, but products such as N^3 - N
// would overflow an int.

// Rank sums of values that fall into groups, ranked over all groups together.
struct GroupRanks {
    std::vector<double> counts;     // cases per group
    std::vector<double> rank_sums;  // sum of the ranks per group
    double total = 0;               // N, the cases of all groups
    double tie_sum = 0;             // T: the sum of t^3 - t over the runs of t equal values

    double MeanRank(std::size_t group) const;  // SYSMIS for an empty group
};

// `groups[i]` is the group (0 .. group_count - 1) of `values[i]`.
GroupRanks RankGroups(std::span<const double> values, std::span<const int> groups, int group_count);

// Mann-Whitney U and Wilcoxon W of two independent samples. Kept apart from any listing
// so that the ROC analysis, whose area under the curve is U / (nA nB), reuses it.
struct MannWhitneyResult {
    GroupRanks ranks;    // group 0 is the first sample, group 1 the second
    double u = 0;        // min(U_A, U_B), U_g = nA nB + n_g (n_g + 1) / 2 - R_g
    double u_first = 0;  // U_A (the count of pairs in which the first sample is lower)
    double w = 0;        // rank sum of the smaller sample; of the second when sizes are equal
    double z = 0;        // normal approximation without tie correction
    double z_ties = 0;   // with the tie correction; 0 when U is at its mean
};

// nullopt when either sample is empty (U is then undefined).
std::optional<MannWhitneyResult> MannWhitney(std::span<const double> first,
                                             std::span<const double> second);
// The same of values marked with their sample, 0 for the first and 1 for the second.
std::optional<MannWhitneyResult> MannWhitney(std::span<const double> values,
                                             std::span<const int> samples);

// Kruskal-Wallis H of k groups (k >= 2 non-empty groups expected by the caller).
struct KruskalWallisResult {
    GroupRanks ranks;
    double h = 0;
    double h_ties = 0;  // H / (1 - T / (N^3 - N)); H itself when H is 0
    int df = 0;         // k - 1
};
KruskalWallisResult KruskalWallis(std::span<const double> values, std::span<const int> groups,
                                  int group_count);

// Wilcoxon's matched-pairs signed ranks on d = x - y: zero differences are dropped and
// the absolute values of the others ranked.
struct SignedRanksResult {
    double below = 0;  // cases with y < x (d > 0)
    double above = 0;  // cases with y > x (d < 0)
    double ties = 0;   // d = 0
    double below_rank_sum = 0;
    double above_rank_sum = 0;
    double n = 0;  // non-zero differences
    double t = 0;  // rank sum of the sign that occurs less often (y > x on equal counts)
    double z = 0;  // (T - n(n + 1)/4) / sqrt(n(n + 1)(2n + 1)/24), no tie correction
};
SignedRanksResult WilcoxonSignedRanks(std::span<const double> x, std::span<const double> y);

// Friedman's chi-square of k related variables: each row's k values ranked within the
// row, the rank sums compared across the columns (no tie correction).
struct FriedmanResult {
    std::vector<double> rank_sums;  // per column
    double cases = 0;
    double chi_square = 0;
    int df = 0;
};
// `rows` holds cases x k values, row after row.
FriedmanResult Friedman(std::span<const double> rows, int k);

}  // namespace vorlant
