/*
 * Keeps the running statistics of one variable or group by weighted provisional means and turns
 * finished cells into printable doubles. Every value passes through Accumulate before
 * FinishVariance runs once; StandardDeviation then reads the variance that FinishVariance left.
 */
#include "stats/summary/statistics_record.h"

#include <cmath>
#include <limits>

#include "platform/base/missing_values.h"

namespace vorlant {

// The square of any double, times any weight, must stay finite in the sums.
static_assert(std::numeric_limits<long double>::max_exponent >
                  2 * std::numeric_limits<double>::max_exponent + 64,
              "the statistics record needs an extended exponent range");

void Accumulate(StatisticsRecord& record, double x) {
    Accumulate(record, x, 1);
}

void Accumulate(StatisticsRecord& record, double x, double weight) {
    // The negated test also refuses a NaN weight.
    if (!(weight > 0) || !std::isfinite(weight)) return;
    const long double n = record.n;
    const long double w = weight;
    const long double total = n + w;
    const long double value = x;
    // The deviation uses the mean before this value moves it: with n 1 and mean 2, adding 4 adds 1
    // * 1 * 4 / 2 = 2 to the deviations, and then the mean becomes 3.
    if (record.deviations != SYSMIS) {
        const long double deviation = value - record.mean;
        record.deviations += n * w * deviation * deviation / total;
    }
    record.mean = (w * value + n * record.mean) / total;
    if (record.sum != SYSMIS) record.sum += w * value;
    if (record.sum_squares != SYSMIS) record.sum_squares += w * value * value;
    // The first value sets both extremes, whatever the default 0 was.
    if (n == 0 || x < record.minimum) record.minimum = x;
    if (n == 0 || x > record.maximum) record.maximum = x;
    record.n = static_cast<double>(total);
}

void FinishVariance(StatisticsRecord& record) {
    // A record that leaves the deviations out keeps SYSMIS there.
    if (record.deviations != 0 && record.deviations != SYSMIS) {
        // A second call would divide again. With n = 1 the deviations are 0, so the 1 - 1
        // denominator is never reached.
        record.deviations /= record.n - 1;
    }
}

double StandardDeviation(const StatisticsRecord& finished) {
    const long double variance = finished.deviations;
    // A negative variance has no real root and prints as blank.
    return variance == SYSMIS || variance < 0 ? SYSMIS : Printable(std::sqrt(variance));
}

double Printable(long double cell) {
    if (cell == SYSMIS || !std::isfinite(cell) ||
        std::fabs(cell) > std::numeric_limits<double>::max()) {
        return SYSMIS;
    }
    return static_cast<double>(cell);
}

}  // namespace vorlant
