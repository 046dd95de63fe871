#pragma once

#include <cstdint>

#include "analysis/context/analysis_context.h"
#include "stats/frequencies/frequency_subject.h"
#include "stats/frequencies/frequency_table.h"

namespace vorlant {

// The listing parts of a frequency run, built from catalogue texts.

// The counts a frequency table is printed against.
struct FrequencyCounts {
    double valid = 0;       // N: rows read (responses of a multiple-response set)
    MissingCounts missing;  // M by kind, weighted
    double cases = 0;       // C: cases with a valid response (multiple responses)
    int set_size = 1;       // k: variables of the multiple-response set
};

// The frequency table of one variable: heading, one row per value with its label,
// count, percent of all cases, percent and cumulative percent of valid cases, the
// missing categories met, and the total.
void AddFrequencyTable(Listing& listing, const FrequencyTable& table,
                       const FrequencySubject& subject, const FrequencyCounts& counts);

// The table of a multiple-response set: percents of responses and of cases, of all and
// of valid ones.
void AddResponseTable(Listing& listing, const FrequencyTable& table,
                      const FrequencySubject& subject, const FrequencyCounts& counts);

// "95% Confidence Interval for the mean = [ lower  to upper]", behind an empty line.
void AddConfidenceLine(Listing& listing, int width, double lower, double upper);

// An empty line, then "VALID CASES: " n "     MISSING CASES: " m.
void AddValidCasesLine(Listing& listing, std::int64_t valid, std::int64_t missing);

}  // namespace vorlant
