/*
 * Numeric helpers the chart builders rely on: a test for drawable values, histogram bin counts, a
 * normal curve scaled to bin counts, fitted regression curves, trend segments for single-case
 * phases and seasonal differences. The functions keep no shared state and work from their
 * arguments alone. Some undefined results come back as std::nullopt or SYSMIS: an inverse curve at
 * x = 0, a logarithm at x ≤ 0, an empty phase, or a difference with a missing end.
 */
#include "output/charts/chart_curves.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/base/missing_values.h"

namespace vorlant {
namespace {

// The mean of the two middle values for an even count.
double MedianOf(std::vector<double> values) {
    // Sorts its own copy, so the caller's values are untouched; every caller here passes at least
    // one value.
    std::sort(values.begin(), values.end());
    std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The medians of the first and second halves, each placed at its half's middle case, define the
// line, which is extended to the phase's first and last cases. Values 2, 4, 6, 8 from case 1 give
// points (1.5, 3) and (3.5, 7), a slope of 2, and a segment from (1, 2) to (4, 8).
TrendSegment MedianSplitTrend(std::span<const double> values, int first_case) {
    int k = static_cast<int>(values.size());
    // An odd count puts the extra value in the first half; a single value gives a flat line.
    int first_half = (k + 1) / 2;
    int last_case = first_case + k - 1;
    auto half_point = [&](int from, int count) {
        std::vector<double> part(values.begin() + from, values.begin() + from + count);
        double middle_case = first_case + from + (count - 1) / 2.0;
        return std::pair<double, double>{middle_case, MedianOf(std::move(part))};
    };
    auto [x1, y1] = half_point(0, first_half);
    if (k == first_half) return {static_cast<double>(first_case), y1, double(last_case), y1};
    auto [x2, y2] = half_point(first_half, k - first_half);
    double slope = (y2 - y1) / (x2 - x1);
    return {static_cast<double>(first_case), y1 + slope * (first_case - x1),
            static_cast<double>(last_case), y1 + slope * (last_case - x1)};
}

// Fits a least-squares line of the values on t = 1..k in one pass: values 2, 4, 6 give slope 2 and
// intercept 0, drawn from 2 to 6.
TrendSegment RegressionTrend(std::span<const double> values, int first_case) {
    // Provisional means of t = 1..k and the values.
    double mean_t = 0;
    double mean_y = 0;
    double s_tt = 0;
    double s_yy = 0;
    double s_ty = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        double n = static_cast<double>(i);
        double dt = static_cast<double>(i + 1) - mean_t;
        double dy = values[i] - mean_y;
        s_tt += n * dt * dt / (n + 1);
        s_yy += n * dy * dy / (n + 1);
        s_ty += n * dt * dy / (n + 1);
        mean_t += dt / (n + 1);
        mean_y += dy / (n + 1);
    }
    // A single value or a constant series has no spread and gives a flat line at the mean.
    double slope = s_tt * s_yy > 0 ? s_ty / s_tt : 0;
    double intercept = mean_y - slope * mean_t;
    double k = static_cast<double>(values.size());
    // The ends are t = 1 and t = k, placed at first_case and first_case + k - 1.
    return {static_cast<double>(first_case), intercept + slope,
            static_cast<double>(first_case) + k - 1, intercept + slope * k};
}

}  // namespace

// Rejects the system-missing value, infinities and NaN.
bool Drawable(double value) {
    return value != SYSMIS && std::isfinite(value);
}

std::vector<double> HistogramCounts(std::span<const double> values, double minimum, double maximum,
                                    int bins) {
    // Fewer than one bin, or an empty or reversed range, returns the zero counts without reading
    // any value.
    std::vector<double> counts(static_cast<std::size_t>(std::max(bins, 0)), 0.0);
    if (bins < 1 || !(maximum > minimum)) return counts;
    double width = (maximum - minimum) / bins;
    // Values that rounding puts a hair outside the range still belong to it.
    double slack = width * 1e-9;
    for (double value : values) {
        if (!Drawable(value) || value < minimum - slack || value > maximum + slack) continue;
        auto bin = static_cast<int>(std::floor((value - minimum) / width));
        // Clamping puts a value equal to the maximum in the last bin: 0..10 in 5 bins sends 10 to
        // bin 5, which is clamped to 4.
        counts[static_cast<std::size_t>(std::clamp(bin, 0, bins - 1))] += 1;
    }
    return counts;
}

double NormalCurveHeight(double x, double mean, double variance, double count, double width) {
    if (!(variance > 0)) return 0;
    double sd = std::sqrt(variance);
    double z = (x - mean) / sd;
    // The normal density times count and width is the expected count in a bin of that width; a
    // non-positive or NaN variance gives 0.
    return count * width * std::exp(-z * z / 2) / (sd * std::sqrt(2 * std::numbers::pi));
}

std::optional<double> FittedCurveValue(std::span<const double> coefficients, int curve_type,
                                       double x) {
    // Missing coefficients count as zero.
    auto coefficient = [&](std::size_t i) { return i < coefficients.size() ? coefficients[i] : 0; };
    double a = coefficient(0);
    double b = coefficient(1);
    switch (static_cast<CurveType>(curve_type)) {
        case CurveType::kLinear:
        case CurveType::kQuadratic:
        case CurveType::kCubic:
        case CurveType::kQuartic:
        case CurveType::kQuintic: {
            double value = a;
            double power = 1;
            for (std::size_t degree = 1; degree <= static_cast<std::size_t>(curve_type) + 1;
                 ++degree) {
                power *= x;
                value += coefficient(degree) * power;
            }
            return value;
        }
        case CurveType::kInverse:
            if (x == 0) return std::nullopt;
            return a + b / x;
        case CurveType::kLogarithmic:
            if (x <= 0) return std::nullopt;
            return a + b * std::log(x);
        case CurveType::kExponential: return a * std::exp(b * x);
    }
    // Any other type gives no value.
    return std::nullopt;
}

std::optional<TrendSegment> PhaseTrend(std::span<const double> values, int first_case,
                                       TrendKind kind) {
    // An empty phase has no trend.
    if (values.empty()) return std::nullopt;
    double last_case = first_case + static_cast<double>(values.size()) - 1;
    switch (kind) {
        case TrendKind::kNone: return std::nullopt;
        case TrendKind::kMean: {
            double mean = 0;
            for (double value : values) mean += value;
            mean /= static_cast<double>(values.size());
            return TrendSegment{static_cast<double>(first_case), mean, last_case, mean};
        }
        case TrendKind::kMedianSplit: return MedianSplitTrend(values, first_case);
        case TrendKind::kRegression: return RegressionTrend(values, first_case);
    }
    return std::nullopt;
}

// n values give n - lag differences, and none when the lag reaches n: 5, 7, 9, 12 with a lag of 2
// give 4 and 5. A missing end makes that difference SYSMIS.
std::vector<double> SeasonalDifferences(std::span<const double> values, int lag) {
    std::vector<double> differences;
    if (lag < 1) return differences;
    for (std::size_t i = 0; i + static_cast<std::size_t>(lag) < values.size(); ++i) {
        double earlier = values[i];
        double later = values[i + static_cast<std::size_t>(lag)];
        differences.push_back(Drawable(earlier) && Drawable(later) ? later - earlier : SYSMIS);
    }
    return differences;
}

}  // namespace vorlant
