#pragma once

#include "analysis/context/listing.h"
#include "stats/frequencies/frequency_subject.h"
#include "stats/means/group_statistics.h"

namespace vorlant {

// The two forms of the BREAKDOWN listing, groups in ascending order of X.

// One DESCRIPTIVES line for the entire population, then one per group, with
// `decimals` decimals.
void AddBriefBreakdown(Listing& listing, const GroupTable& table, const FrequencySubject& x,
                       int decimals);

// The summary statistics block of each group's Y values, then of all counted values,
// with Y's decimals raised to at least 3.
void AddDetailedBreakdown(Listing& listing, const GroupTable& table, const PairColumn& pairs,
                          const FrequencySubject& x, int y_decimals);

}  // namespace vorlant
