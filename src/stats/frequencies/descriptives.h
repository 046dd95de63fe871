#pragma once

#include <span>

#include "analysis/context/listing.h"
#include "core/dictionary/dictionary.h"
#include "stats/summary/statistics_record.h"

namespace vorlant {

// The DESCRIPTIVES listing: the heading, then one line per variable of `variables` (field
// positions, each with its record): the name in 10, the mean, standard deviation,
// extremes, sum and n with 2 decimals (or why there are none), two blanks and the
// description, the whole cut to `width` characters.
void AddDescriptivesListing(Listing& listing, const Dictionary& dictionary,
                            std::span<const int> variables,
                            std::span<const StatisticsRecord> records, int width);

}  // namespace vorlant
