#pragma once

#include <span>
#include <vector>

#include "analysis/context/listing.h"
#include "stats/frequencies/frequency_subject.h"
#include "stats/means/group_statistics.h"
#include "stats/means/multiple_comparisons.h"

namespace vorlant {

// The blocks of the ONEWAY listing, from catalogue texts. `decimals` is the number of
// decimals the block prints its Y statistics with.

// The analysis of variance table, R-square and Levene's test.
void AddAnovaTable(Listing& listing, const GroupTable& table, const LeveneResult& levene,
                   int decimals);

// Two groups: the effect size r (X codes against Y) and d with their intervals at
// `confidence` per cent from n cases; d is blank where |r| is 1.
void AddOnewayEffectSize(Listing& listing, double r, int n, int confidence);

// Count, mean, standard deviation, standard error and the t-based interval of the mean
// for each group (by X) and for all cases; a group without variance has no interval.
void AddGroupDescriptives(Listing& listing, const GroupTable& table, const FrequencySubject& x,
                          int decimals, int confidence);

// The post hoc test's table: every pair of groups in ascending order of their means,
// with the difference, its interval (not for Newman-Keuls) and its significance.
void AddMultipleComparisons(Listing& listing, PostHocTest test,
                            std::span<const StatisticsRecord> groups_by_mean,
                            const std::vector<Comparison>& comparisons, const FrequencySubject& x,
                            int decimals, int confidence);

}  // namespace vorlant
