#pragma once

#include <vector>

namespace vorlant {

// The preparations of a time series before its autocorrelations: aggregation into
// samples and the transformations, each working on the series in place.

enum class SampleUnit { kObserved, kFixed, kMoving };
enum class SampleStatistic { kMean, kMedian };

// Fixed samples: one value per full block of `size` cases (a partial last block is
// dropped). Moving samples: one value per window of `size` consecutive cases, n - size + 1
// of them. Fewer cases than `size` leave the series empty.
void AggregateSamples(std::vector<double>& series, SampleUnit unit, int size,
                      SampleStatistic statistic);

// Natural logarithms; false at the first value <= 0, where the taking stops (the earlier
// values stay logged).
bool TakeLogarithms(std::vector<double>& series);

// Every value minus the series' mean.
void RemoveMean(std::vector<double>& series);

// `passes` first differences x(i + 1) - x(i), the series a value shorter after each;
// false, leaving the series alone, when it has fewer than `passes` values.
bool Difference(std::vector<double>& series, int passes);

// x(i + lag) - x(i), `lag` values fewer; false, leaving the series alone, when it has
// fewer than `lag` values.
bool SeasonalDifference(std::vector<double>& series, int lag);

}  // namespace vorlant
