#pragma once

#include <vector>

#include "analysis/context/listing.h"
#include "stats/frequencies/frequency_listing.h"
#include "stats/frequencies/frequency_options.h"
#include "stats/frequencies/frequency_subject.h"

namespace vorlant {

class ChartBook;
class UserInterface;

// What the case reading found for one variable or one multiple-response set.
struct FrequencyData {
    std::vector<double> values;  // the data column: one row per valid value and weight copy
    FrequencyCounts counts;
    bool responses = false;  // a multiple-response set: that table layout
};

// A frequency analysis after the reading: the table (sorted as asked, left out above
// the nominal limit, replaced by a message above 2500 values), the summary statistics
// with the confidence interval, the percentile table, the charts in their order, and the
// valid-cases line. Nothing when no value was read. The data column ends sorted, a
// string variable's codes renumbered when it is sorted by value. Charts go to `charts`
// (none without a chart book).
void RunFrequencyAnalysis(FrequencyData& data, FrequencySubject& subject,
                          const FrequencyOptions& options, Listing& listing, ChartBook* charts,
                          UserInterface& ui);

}  // namespace vorlant
