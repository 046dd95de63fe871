#pragma once

namespace vorlant {

// The eight running statistics of one variable or group, updated by provisional means.
// The mean and the three sums are held in extended precision, whose wider exponent range
// keeps them where the double range would not: the squares of values near 1e154 do not
// fit a double although their mean and standard deviation do. `Printable` turns any
// cell into the double a listing shows. Cells 4, 5 and 6 may be set to SYSMIS before
// accumulating to leave that sum out.
struct StatisticsRecord {
    double n = 0;                 // cell 1: values accumulated, each counted by its weight
    double group = 0;             // cell 2: the group value of a breakdown; unused otherwise
    long double mean = 0;         // cell 3: provisional mean
    long double deviations = 0;   // cell 4: sum of squared deviations, then the variance
    long double sum = 0;          // cell 5
    long double sum_squares = 0;  // cell 6
    double minimum = 0;           // cell 7
    double maximum = 0;           // cell 8

    friend bool operator==(const StatisticsRecord&, const StatisticsRecord&) = default;
};

// Adds one value: the squared deviations and the mean by provisional means, the sums
// while they are kept, the extremes.
void Accumulate(StatisticsRecord& record, double x);

// Adds a value of weight w in one step, as w copies of it would (West's weighted
// provisional means, 1979): with W the count so far and d = x - mean, the count becomes
// W + w, the squared deviations grow by W w d^2 / (W + w), the mean becomes
// (w x + W mean) / (W + w), the sums grow by w x and w x^2. A whole weight gives what w
// single updates give; a fractional one counts as that fraction of a value. A weight of
// 0 or less, or one that is not finite, adds nothing: such a case is not part of the
// data (a missing weight reads as 0).
void Accumulate(StatisticsRecord& record, double x, double weight);

// Turns the sum of squared deviations into the variance (denominator n - 1), unless it
// is 0.
void FinishVariance(StatisticsRecord& record);

// The square root of a finished variance as a listing prints it: SYSMIS when the
// deviations are left out or the root lies beyond the double range.
double StandardDeviation(const StatisticsRecord& finished);

// A cell as a listing prints it: the value as a double, or SYSMIS (printed as blanks)
// when it is SYSMIS, not a number or beyond the double range.
double Printable(long double cell);

}  // namespace vorlant
