#pragma once

namespace vorlant {

// The eight running statistics of one variable or group, updated by provisional means.
// Cells 4, 5 and 6 may be set to SYSMIS before accumulating to leave that sum out.
struct StatisticsRecord {
    double n = 0;            // cell 1: values accumulated
    double group = 0;        // cell 2: the group value of a breakdown; unused otherwise
    double mean = 0;         // cell 3: provisional mean
    double deviations = 0;   // cell 4: sum of squared deviations, then the variance
    double sum = 0;          // cell 5
    double sum_squares = 0;  // cell 6
    double minimum = 0;      // cell 7
    double maximum = 0;      // cell 8

    friend bool operator==(const StatisticsRecord&, const StatisticsRecord&) = default;
};

// Adds one value: the squared deviations and the mean by provisional means (in
// extended precision, stored as doubles), the sums while they are kept, the extremes.
// A sum beyond the double range raises ArithmeticFault.
void Accumulate(StatisticsRecord& record, double x);

// Turns the sum of squared deviations into the variance (denominator n - 1), unless it
// is 0.
void FinishVariance(StatisticsRecord& record);

}  // namespace vorlant
