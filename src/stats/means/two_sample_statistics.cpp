/*
 * Computes the statistics of two samples from a PairColumn, and TwoSampleStatistics picks the path
 * by design.paired. The paired path accumulates X, Y and x - y for every row. The independent path
 * first compacts the column to the rows of the two groups and accumulates Y per group. It pools
 * the two groups into records[0], then computes the pooled and Welch t, the variance ratio and
 * Levene's F. Each path tests for zero deviations before FinishAll; after FinishAll the deviations
 * field is read as a variance by Variance.
 */
#include "stats/means/two_sample_statistics.h"

#include <algorithm>
#include <cmath>

#include "platform/base/missing_values.h"
#include "stats/distributions/sampling_distributions.h"

namespace vorlant {
namespace {

// After this call, each of the three records is read through Variance, which returns its
// deviations field.
void FinishAll(TwoSampleResult& result) {
    for (StatisticsRecord& record : result.records) FinishVariance(record);
}

double Mean(const StatisticsRecord& record) {
    return static_cast<double>(record.mean);
}

// Only valid for a record that FinishAll has processed.
double Variance(const StatisticsRecord& finished) {
    return static_cast<double>(finished.deviations);
}

void PairedSamples(const PairColumn& pairs, TwoSampleResult& result) {
    auto& [differences, x, y] = result.records;
    // Every row of the column is counted; nothing is filtered here.
    for (std::size_t row = 0; row < pairs.Rows(); ++row) {
        Accumulate(x, pairs.x[row]);
        Accumulate(y, pairs.y[row]);
        Accumulate(differences, pairs.x[row] - pairs.y[row]);
    }
    // Read from the accumulated sums before FinishAll rewrites them; zero when either variable has
    // no spread.
    const bool no_variance = x.deviations * y.deviations == 0;
    FinishAll(result);
    if (no_variance) {
        result.t = SYSMIS;
        return;
    }
    // All differences equal: t is set to 0 rather than dividing by a zero standard error.
    if (differences.deviations == 0) {
        result.t = 0;
        return;
    }
    // t = |mean d| / sqrt(var d / n); a mean of 2, a variance of 4 and n = 4 give 2 / 1 = 2.
    const double t =
        std::fabs(Mean(differences)) / std::sqrt(Variance(differences) / differences.n);
    // The sign comes from comparing the means of X and Y.
    result.t = Mean(y) > Mean(x) ? -t : t;
}

// Keeps the rows of the two groups, in their order, and gives each its group: 0 or 1.
std::vector<int> KeepTwoGroups(PairColumn& pairs, const TwoSampleDesign& design) {
    // Compacts in place: kept never exceeds row, so a write never overtakes a read. X = 1, 3, 2
    // with first = 1 and second = 2 keeps rows 0 and 2, with groups {0, 1}.
    std::vector<int> groups;
    groups.reserve(pairs.Rows());
    std::size_t kept = 0;
    for (std::size_t row = 0; row < pairs.Rows(); ++row) {
        const double x = pairs.x[row];
        // X is compared exactly; rows whose X equals neither code are dropped.
        if (x != design.first && x != design.second) continue;
        groups.push_back(x == design.first ? 0 : 1);
        pairs.x[kept] = x;
        pairs.y[kept] = pairs.y[row];
        ++kept;
    }
    pairs.x.resize(kept);
    pairs.y.resize(kept);
    return groups;
}

// Levene's F of two groups: the square of the pooled t of the absolute deviations.
void TwoGroupLevene(const PairColumn& pairs, const std::vector<int>& groups,
                    TwoSampleResult& result) {
    // Absolute deviations of Y from its own group's mean, one record per group; records[group + 1]
    // skips records[0], which holds all rows.
    std::array<StatisticsRecord, 2> z;
    for (std::size_t row = 0; row < pairs.Rows(); ++row) {
        const auto group = static_cast<std::size_t>(groups[row]);
        // Reads the group means, so it needs the group records already accumulated.
        Accumulate(z[group], std::fabs(pairs.y[row] - Mean(result.records[group + 1])));
    }
    const double n1 = z[0].n;
    const double n2 = z[1].n;
    // z is never passed to FinishVariance. Its deviations, as accumulated, are summed over both
    // groups and divided by n1 + n2 - 2.
    const long double pooled = (z[0].deviations + z[1].deviations) / (n1 + n2 - 2);
    // When the absolute deviations have no spread in either group, F and its probability are both
    // SYSMIS.
    if (pooled == 0) {
        result.levene_f = SYSMIS;
        result.levene_probability = SYSMIS;
        return;
    }
    const long double difference = z[0].mean - z[1].mean;
    // F = d^2 / (v/n1 + v/n2), the square of a pooled t; d = 1, v = 2 and n1 = n2 = 4 give 1 /
    // (0.5 + 0.5) = 1.
    result.levene_f = static_cast<double>(difference * difference / (pooled / n1 + pooled / n2));
    result.levene_probability = FProbability(result.levene_f, 1, n1 + n2 - 2);
}

void IndependentSamples(PairColumn& pairs, const TwoSampleDesign& design, TwoSampleResult& result) {
    // The groups stay in step with the compacted rows, one per row.
    const std::vector<int> groups = KeepTwoGroups(pairs, design);
    auto& [all, first, second] = result.records;
    for (std::size_t row = 0; row < pairs.Rows(); ++row) {
        Accumulate(groups[row] == 0 ? first : second, pairs.y[row]);
    }
    // records[0] is made from the group records before FinishAll, so all three are finished
    // together.
    all = Pooled(std::span(result.records).subspan(1));
    const bool no_variance = first.deviations * second.deviations == 0;
    FinishAll(result);
    if (no_variance) {
        // Every test statistic is marked SYSMIS at once, so later code needs to check only t.
        result.t = result.welch_t = result.welch_df = result.variance_ratio = SYSMIS;
        result.levene_f = result.levene_probability = SYSMIS;
        return;
    }
    const double n1 = first.n;
    const double n2 = second.n;
    const double v1 = Variance(first);
    const double v2 = Variance(second);
    const double difference = Mean(first) - Mean(second);
    // Pooled variance; n1 = n2 = 5, v1 = 2 and v2 = 4 give (8 + 16) / 8 = 3.
    const double pooled = ((n1 - 1) * v1 + (n2 - 1) * v2) / (n1 + n2 - 2);
    result.t = difference / std::sqrt(pooled / n1 + pooled / n2);
    const double a = v1 / n1;
    const double b = v2 / n2;
    // Welch's magnitude with the pooled t's sign.
    result.welch_t = std::copysign(std::fabs(difference) / std::sqrt(a + b), result.t);
    // Welch-Satterthwaite degrees of freedom from a = v1/n1 and b = v2/n2.
    result.welch_df = (a + b) * (a + b) / (a * a / (n1 - 1) + b * b / (n2 - 1));
    // At least 1; both variances are non-zero on this path.
    result.variance_ratio = std::max(v1, v2) / std::min(v1, v2);
    TwoGroupLevene(pairs, groups, result);
}

}  // namespace

TwoSampleResult TwoSampleStatistics(PairColumn& pairs, const TwoSampleDesign& design) {
    TwoSampleResult result;
    if (design.paired) {
        PairedSamples(pairs, result);
    } else {
        IndependentSamples(pairs, design, result);
    }
    return result;
}

}  // namespace vorlant
