#pragma once

#include <span>
#include <vector>

#include "stats/means/means_options.h"
#include "stats/summary/statistics_record.h"

namespace vorlant {

// The post hoc comparisons of every pair of group means after a one-way analysis.

// The error term of the analysis: the within-groups mean square and its degrees of
// freedom.
struct ErrorTerm {
    double mean_square = 0;
    double df = 0;
};

// One pair of groups i < j, numbered in ascending order of their means.
struct Comparison {
    int first = 0;
    int second = 0;
    double difference = 0;  // |mean_i - mean_j|
    double lower = 0;       // difference -/+ the test's half-range; SYSMIS for
    double upper = 0;       // Newman-Keuls, which has no interval
    double significance = 0;
};

// Scheffé's critical F: the largest F on a grid of 0.001, found by steps of 1, 0.1,
// 0.01 and 0.001, whose upper tail on (k - 1, df) degrees of freedom stays above alpha.
double ScheffeCriticalF(double alpha, double groups, double df);

// The comparisons of `test` at `confidence` per cent over groups already sorted by
// mean: least significant difference (t), Newman-Keuls and Tukey's HSD (studentized
// range, with the means spanned or all k), Scheffé (F of the contrast over k - 1).
std::vector<Comparison> MultipleComparisons(PostHocTest test,
                                            std::span<const StatisticsRecord> groups,
                                            const ErrorTerm& error, int confidence);

}  // namespace vorlant
