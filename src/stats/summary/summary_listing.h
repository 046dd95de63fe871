#pragma once

#include <span>
#include <string>
#include <string_view>

#include "analysis/context/listing.h"
#include "stats/summary/moments.h"

namespace vorlant {

// The listing blocks that frequencies, breakdown, resampling and other procedures
// share, appended to the listing of the analysis.

// Moments of the values (which end sorted) and the five-line summary statistics block:
// mean, median, mode, extremes, their spread and shape, each with the variable's
// decimals raised to at least 3. A mode shared by several values is marked "*" and
// explained under the block.
MomentsResult SummaryBlock(std::span<double> values, int decimals, Listing& listing);

// The table of the k-1 cut points that divide sorted values into k equal parts, three
// to a line, with `decimals` decimals; a position outside the data prints ".".
void PercentileTable(std::span<const double> sorted, int k, int decimals, Listing& listing);

// The statistics part of a DESCRIPTIVES line: mean, standard deviation, minimum,
// maximum, sum with `decimals` decimals and n, from a record whose variance is not yet
// finished (the record itself is left as it is); the "missing for every case" text when
// n is 0.
std::string DescriptiveLine(const StatisticsRecord& record, int decimals);

}  // namespace vorlant
