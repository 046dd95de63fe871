#pragma once

#include <array>

#include "stats/means/group_statistics.h"
#include "stats/summary/statistics_record.h"

namespace vorlant {

// The shared routine of the t-tests (T-TEST and the resampling that reruns it): the
// statistics of two samples and the t statistics that compare their means.

// Which two samples: two groups of X (the rows whose X is `first` or `second`), or the
// X and Y of the same rows.
struct TwoSampleDesign {
    bool paired = false;
    double first = 1;
    double second = 2;
};

struct TwoSampleResult {
    // Finished variances (0 below two cases). Independent: all rows of both groups,
    // the first group, the second group. Paired: the differences x - y, X, Y.
    std::array<StatisticsRecord, 3> records;
    // Independent: the pooled t (sign of m1 - m2); paired: the t of the differences
    // (negative when Y's mean exceeds X's, 0 when all differences are equal). SYSMIS
    // when either sample has no variance.
    double t = 0;
    // Independent only: Welch's t (signed as the pooled t) and its degrees of
    // freedom, and the larger group variance over the smaller; SYSMIS with t.
    double welch_t = 0;
    double welch_df = 0;
    double variance_ratio = 0;
    // Independent only: Levene's F of the two groups, F = (z1 - z2)^2 / (v/n1 + v/n2)
    // over the absolute deviations z with their pooled variance v, and its probability
    // on (1, n1 + n2 - 2) degrees of freedom; SYSMIS when v is 0.
    double levene_f = 0;
    double levene_probability = 0;

    const StatisticsRecord& First() const { return records[1]; }
    const StatisticsRecord& Second() const { return records[2]; }
};

// `TwoSampleStatistics`. Independent: the rows of other X values are dropped from the
// pair column, so that its rows are those the test counts.
TwoSampleResult TwoSampleStatistics(PairColumn& pairs, const TwoSampleDesign& design);

}  // namespace vorlant
