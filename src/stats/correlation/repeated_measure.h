#pragma once

#include <span>

#include "analysis/context/listing.h"

namespace vorlant {

// The two-way analysis of variance of two raters' ratings of the same ratees.
struct RepeatedMeasureTable {
    double ratees = 0;  // n
    double rater_means[2] = {0, 0};
    double ss_ratees = 0, ss_raters = 0, ss_interaction = 0, ss_total = 0;
    double ms_ratees = 0, ms_raters = 0, ms_interaction = 0;
    double f_ratees = 0, f_raters = 0;  // SYSMIS when the interaction mean square is 0
    double intraclass = 0;              // SYSMIS when undefined
};

// `first` and `second` are the two raters' ratings, one pair per ratee (n >= 2).
RepeatedMeasureTable RepeatedMeasureAnova(std::span<const double> first,
                                          std::span<const double> second);

// The rater means, the summary table and the intraclass correlation, or for fewer than
// two ratees a message.
void AddRepeatedMeasureListing(Listing& listing, const RepeatedMeasureTable& table);

}  // namespace vorlant
