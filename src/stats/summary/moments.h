#pragma once

#include <span>

#include "stats/summary/statistics_record.h"

namespace vorlant {

// What Moments finds for a range of values; the summary statistics block prints it.
struct MomentsResult {
    StatisticsRecord record;  // the variance finished
    double skewness = 0;      // SYSMIS with fewer than three values or after a fault
    double kurtosis = 0;      // SYSMIS after a fault
    double mode = 0;          // the lowest of the longest runs; SYSMIS when no value repeats
    bool several_modes = false;

    // The record's statistics as listings print them: SYSMIS where a value lies beyond
    // the double range (the standard deviation may be printable when the variance is not).
    double Mean() const { return Printable(record.mean); }
    double Variance() const { return Printable(record.deviations); }
    double StandardDeviation() const { return vorlant::StandardDeviation(record); }
};

// Sorts the values ascending. Values already in order are left alone; whole numbers of a
// narrow range, and any range with few distinct values, are rebuilt from their counts
// instead of being compared through.
void SortAscending(std::span<double> values);

// Accumulates the values in their order, finishes the variance, computes skewness and
// kurtosis from the third and fourth central moments, then sorts the values and takes
// the mode from the runs of equal values.
MomentsResult Moments(std::span<double> values);

// Sorts the values and returns the middle one, or the mean of the middle two.
double Median(std::span<double> values);
// The same for values already sorted.
double MedianOfSorted(std::span<const double> sorted);
// The same value by selection, for values in any order that need not end sorted (the
// estimate of a resample): the values are only partly reordered.
double SelectMedian(std::span<double> values);

// The interpolated quantile of sorted values used by the box-and-whisker plot:
// c = (n + 1) p; the first value below position 1, the last beyond n - 1, otherwise the
// value at Trunc(c) plus the fraction of the step to the next one.
double Quantile(std::span<const double> sorted, double p);

}  // namespace vorlant
