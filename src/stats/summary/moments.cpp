/*
 * Sorts spans of values in place and derives moments, mode, medians and quantiles from them, so
 * the caller's values end reordered. SortAscending returns at once for ordered values; for at
 * least 4096 values it tries counting whole numbers by their offset from the minimum, then
 * counting distinct values through a DistinctValues table, and falls back to std::sort. Both
 * counting paths write nothing until they have succeeded. Moments accumulates the values in their
 * given order before it sorts them for the mode. The median and quantile functions read positions
 * in sorted or partly sorted values.
 */
#include "stats/summary/moments.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <vector>

#include "platform/base/missing_values.h"
#include "stats/summary/distinct_values.h"

namespace vorlant {
namespace {

// Counting pays off on long ranges with far fewer distinct values than values; short
// ranges (a breakdown's groups) are compared through.
constexpr std::size_t kLeastCountedValues = 4096;
// The counting path keeps at most one distinct value per 8 values and never more than 65536: 10000
// values allow 1250 distinct values, a million values allow 65536.
constexpr std::size_t kValuesPerDistinctValue = 8;
constexpr std::size_t kCountingSortLimit = 1 << 16;
// Whole numbers spread over fewer places than this are counted by their value.
constexpr double kWholeNumberRange = 65536;
// Whole numbers beyond this size may not differ by exactly their difference.
constexpr double kLargestExactWhole = 4503599627370496.0;  // 2^52

// Sorts whole numbers of a narrow range by counting each value in its own place; false,
// leaving the values as they were, for other values.
bool SortWholeNumbers(std::span<double> values) {
    // front() needs a non-empty span; SortAscending calls this only for at least 4096 values.
    double minimum = values.front();
    double maximum = values.front();
    for (double value : values) {
        minimum = value < minimum ? value : minimum;
        maximum = value > maximum ? value : maximum;
    }
    // The tests are negated so that a NaN bound, for which every comparison is false, also refuses
    // this path; bounds below 2^52 keep each offset an exact whole number.
    if (!(maximum - minimum < kWholeNumberRange) || !(std::fabs(minimum) < kLargestExactWhole) ||
        !(std::fabs(maximum) < kLargestExactWhole)) {
        return false;
    }
    // One counter per whole number from minimum to maximum: values 3..7 need 5 counters, and the
    // range test keeps the vector under 65536 entries.
    std::vector<std::uint32_t> counts(static_cast<std::size_t>(maximum - minimum) + 1, 0);
    for (double value : values) {
        const double offset = value - minimum;
        const auto place = static_cast<std::int64_t>(offset);
        // A value such as 2.5 gives an offset whose truncation differs from it, so the sort gives
        // up before anything has been written back.
        if (static_cast<double>(place) != offset) return false;
        ++counts[static_cast<std::size_t>(place)];
    }
    auto out = values.begin();
    for (std::size_t place = 0; place < counts.size(); ++place) {
        // Writes each whole number as often as it was counted: counts {2, 0, 1} from minimum 3
        // give 3, 3, 5.
        out = std::fill_n(out, counts[place], minimum + static_cast<double>(place));
    }
    return true;
}

// Sorts by counting the distinct values; false, leaving the values as they were, when
// there are too many of them.
bool SortByCounting(std::span<double> values) {
    const std::size_t limit = std::min(kCountingSortLimit, values.size() / kValuesPerDistinctValue);
    DistinctValues distinct(static_cast<int>(limit));
    std::vector<std::size_t> counts;
    counts.reserve(limit);
    for (double value : values) {
        const int index = distinct.IndexOf(value);
        if (index < 0) return false;
        // IndexOf numbers new values in order of first appearance, so a new value's place is
        // exactly the next counter.
        if (static_cast<std::size_t>(index) == counts.size()) counts.push_back(0);
        ++counts[static_cast<std::size_t>(index)];
    }
    std::vector<int> order(static_cast<std::size_t>(distinct.size()));
    std::iota(order.begin(), order.end(), 0);
    // Only the distinct places are compared, then each value is written back as many times as it
    // was counted.
    std::sort(order.begin(), order.end(),
              [&distinct](int a, int b) { return distinct.Value(a) < distinct.Value(b); });
    auto out = values.begin();
    for (int index : order) {
        out = std::fill_n(out, counts[static_cast<std::size_t>(index)], distinct.Value(index));
    }
    return true;
}

}  // namespace

void SortAscending(std::span<double> values) {
    if (std::is_sorted(values.begin(), values.end())) return;
    // The second counting sort runs only when the first declines, and std::sort only when both
    // decline; a declining sort leaves the values untouched.
    const bool counted = values.size() >= kLeastCountedValues &&
                         (SortWholeNumbers(values) || SortByCounting(values));
    if (!counted) std::sort(values.begin(), values.end());
}

MomentsResult Moments(std::span<double> values) {
    MomentsResult result;
    StatisticsRecord& record = result.record;
    // Each value counts once.
    for (double x : values) Accumulate(record, x);
    FinishVariance(record);
    const auto c = static_cast<long double>(values.size());
    const long double mean = record.mean;
    const long double variance = record.deviations;
    long double sum3 = 0;
    long double sum4 = 0;
    for (double x : values) {
        const long double deviation = x - mean;
        const long double square = deviation * deviation;
        sum3 += square * deviation;
        sum4 += square * square;
    }
    // The finished variance times (c - 1) / c is the second central moment. For 1, 2, 3: variance
    // 1, m2 = 2/3, sum3 = 0 and sum4 = 2, so skewness is 0 and kurtosis (2/3) / (4/9) - 3 = -1.5.
    // When all values are equal, m2 is 0, and skewness and kurtosis keep their defaults of 0.
    const long double m2 = variance * (c - 1) / c;
    if (m2 != 0) {
        const long double s = std::sqrt(variance);
        const long double skewness =
            c > 2 ? c * sum3 / (s * s * s * (c - 1) * (c - 2)) : static_cast<long double>(SYSMIS);
        const long double kurtosis = (sum4 / c) / (m2 * m2) - 3;
        // A fault in either leaves both blank, as an overflow stops the computation.
        if (std::isfinite(skewness) && std::isfinite(kurtosis)) {
            result.skewness = static_cast<double>(skewness);
            result.kurtosis = static_cast<double>(kurtosis);
        } else {
            result.skewness = SYSMIS;
            result.kurtosis = SYSMIS;
        }
    }

    // The sort comes after the moments, which use the caller's order; the values stay sorted
    // afterwards.
    SortAscending(values);
    std::size_t best = 0;
    // After sorting, equal values are adjacent. Only a strictly longer run replaces the mode, so
    // the first and lowest of the longest runs wins. An equal run sets several_modes, and a longer
    // run clears it: 1, 1, 2, 2, 3 gives mode 1 with several modes.
    for (std::size_t start = 0; start < values.size();) {
        std::size_t end = start + 1;
        while (end < values.size() && values[end] == values[start]) ++end;
        const std::size_t run = end - start;
        if (run > best) {
            best = run;
            result.mode = values[start];
            result.several_modes = false;
        } else if (run == best) {
            result.several_modes = true;
        }
        start = end;
    }
    // With no run longer than 1, which includes an empty span, there is no mode, and the flag that
    // equal single runs raised is cleared.
    if (best <= 1) {
        result.mode = SYSMIS;
        result.several_modes = false;
    }
    return result;
}

double Median(std::span<double> values) {
    SortAscending(values);
    return MedianOfSorted(values);
}

double MedianOfSorted(std::span<const double> sorted) {
    if (sorted.empty()) return SYSMIS;
    const std::size_t n = sorted.size();
    if (n % 2 == 1) return sorted[n / 2];
    // std::midpoint averages without forming a sum that could overflow: 2, 4, 6, 8 gives 5.
    return std::midpoint(sorted[n / 2 - 1], sorted[n / 2]);
}

double SelectMedian(std::span<double> values) {
    if (values.empty()) return SYSMIS;
    const std::size_t n = values.size();
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(n / 2);
    // nth_element leaves the (n/2)-th smallest value at middle with no larger value before it, so
    // for even n the lower middle is the largest of the front part: 8, 2, 6, 4 gives midpoint(4,
    // 6) = 5.
    std::nth_element(values.begin(), middle, values.end());
    if (n % 2 == 1) return *middle;
    return std::midpoint(*std::max_element(values.begin(), middle), *middle);
}

double Quantile(std::span<const double> sorted, double p) {
    if (sorted.empty()) return SYSMIS;
    const auto n = static_cast<double>(sorted.size());
    // With n = 4 and p = 0.25, c = 1.25 and j = 1, giving a quarter of the way from the first
    // value to the second; p = 0.9 gives c = 4.5, beyond n - 1, so the last value.
    const double c = (n + 1) * p;
    const double j = std::trunc(c);
    if (j < 1) return sorted.front();
    if (j > n - 1) return sorted.back();
    const auto at = static_cast<std::size_t>(j);
    return std::lerp(sorted[at - 1], sorted[at], c - j);
}

}  // namespace vorlant
