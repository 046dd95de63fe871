#include "stats/summary/statistics_record.h"

#include <cmath>

#include "core/numeric/checked_arithmetic.h"
#include "platform/base/missing_values.h"

namespace vorlant {

void Accumulate(StatisticsRecord& record, double x) {
    const long double n = record.n;
    const long double mean = record.mean;
    if (record.deviations != SYSMIS) {
        const long double deviation = x - mean;
        record.deviations =
            static_cast<double>(record.deviations + n * deviation * deviation / (n + 1));
    }
    record.mean = static_cast<double>((x + n * mean) / (n + 1));
    if (record.sum != SYSMIS) record.sum += x;
    if (record.sum_squares != SYSMIS) {
        record.sum_squares =
            static_cast<double>(record.sum_squares + static_cast<long double>(x) * x);
    }
    // A sum beyond the double range stops the computation.
    if (!std::isfinite(record.deviations) || !std::isfinite(record.mean) ||
        !std::isfinite(record.sum) || !std::isfinite(record.sum_squares)) [[unlikely]] {
        RaiseArithmeticFault(ArithmeticFaultKind::kOverflow);
    }
    if (n == 0 || x < record.minimum) record.minimum = x;
    if (n == 0 || x > record.maximum) record.maximum = x;
    record.n = static_cast<double>(n + 1);
}

void FinishVariance(StatisticsRecord& record) {
    // A record that leaves the deviations out keeps SYSMIS there.
    if (record.deviations != 0 && record.deviations != SYSMIS) {
        record.deviations /= record.n - 1;
    }
}

}  // namespace vorlant
