#pragma once

#include <string>

#include "analysis/context/listing.h"
#include "stats/means/two_sample_statistics.h"

namespace vorlant {

// What the t-test listings say besides the statistics: names, group labels, decimals
// and the choices of the run.
struct TtestLabels {
    std::string x_name;
    std::string y_name;
    std::string first_label;   // independent: the value label of v1, or v1 formatted
    std::string second_label;  // the same for v2
    int x_decimals = 0;
    int y_decimals = 0;
    int tails = 2;  // every probability printed is this times a one-tailed one
    int confidence = 95;
};

// The independent samples listing: group lines, mean difference, Levene's test, the
// pooled and Welch t tests and the effect sizes (or the reason there are none).
void AddIndependentListing(Listing& listing, const TwoSampleResult& result,
                           const TtestLabels& labels);

// The paired samples listing: the two variables, the differences with the correlation
// `r` of X and Y, the paired t test and the effect sizes. A t that cannot be computed
// (a variable without variance) is said by a line instead of the test.
void AddPairedListing(Listing& listing, const TwoSampleResult& result, double r,
                      const TtestLabels& labels);

}  // namespace vorlant
