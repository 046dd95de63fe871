#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "stats/summary/statistics_record.h"

namespace vorlant {

struct AnalysisContext;

// The shared routines of the group comparisons (BREAKDOWN, ONEWAY, and the resampling
// that reruns them): the pair column, the statistics of Y within the groups of X and
// the one-way sums of squares.

// The valid pairs of an analysis: the group value X and the measure Y of each row, a
// case of weight w giving w rows.
struct PairColumn {
    std::vector<double> x;
    std::vector<double> y;

    std::size_t Rows() const { return y.size(); }
    // The pairs the case reading wrote into the context's case matrix.
    static PairColumn FromContext(const AnalysisContext& context);
};

// The bounds of X's range that stand for no bound.
inline constexpr double kNoLowerBound = -32760;
inline constexpr double kNoUpperBound = 32760;

// The most groups an analysis distinguishes.
inline constexpr int kMaxGroups = 4000;

// The sums of squares of a one-way layout of `groups` groups over `cases` rows.
struct OnewaySums {
    long double between = 0;
    long double within = 0;
    long double total = 0;
    int groups = 0;
    double cases = 0;
};

// F = (between/(k - 1)) / (within/(N - k)); SYSMIS when N = k, or when either sum is
// 0 (no variance between or within the groups).
double FRatio(const OnewaySums& sums);

// The statistics of Y by group of X, with the ANOVA of Y on the groups.
struct GroupTable {
    StatisticsRecord all;                  // every counted row
    std::vector<StatisticsRecord> groups;  // one per X value (in `group`), by X ascending
    std::vector<int> row_group;            // each row's index into `groups`; -1 not counted
    bool too_many_values = false;          // a value beyond the 4000th group was met
    OnewaySums sums;
    double f = 0;  // FRatio(sums), SYSMIS with fewer than two groups or too many values

    int Count() const { return static_cast<int>(groups.size()); }
};

// `GroupStatistics`: drops the rows whose X lies outside [from, to] (kNoLowerBound and
// kNoUpperBound leave that side open), then accumulates Y into its group's record, the
// groups met in the order of the rows, and pools them into `all`; the records keep their
// sums of squared deviations (not variances). A row whose X would be group 4001 is not
// counted and sets the flag. The groups are then sorted by X.
GroupTable GroupStatistics(PairColumn& pairs, double to, double from);

// The record of the values of several records together (Chan, Golub and LeVeque's
// pooling of provisional means), so that a value accumulated into its group need not
// be accumulated again into the total.
StatisticsRecord Pooled(std::span<const StatisticsRecord> groups);

// The variance of a record whose deviations are not finished: 0 below two cases.
double GroupVariance(const StatisticsRecord& record);

// The one-way sums of the group records against the record of all their rows.
OnewaySums SumsOfSquares(const StatisticsRecord& all, std::span<const StatisticsRecord> groups);

// Levene's test of equal variances: the one-way sums of the absolute deviations
// z = |y - mean of its group| over the counted rows.
OnewaySums LeveneSums(const PairColumn& pairs, const GroupTable& table);

// `LeveneF`: FRatio of the Levene sums, with its probability on (k - 1, N - k) degrees
// of freedom; both SYSMIS when F is.
struct LeveneResult {
    double f;
    double probability;
};
LeveneResult LeveneF(const PairColumn& pairs, const GroupTable& table);

}  // namespace vorlant
