/*
 * Turns the sorted estimates of a resampling run into percentile and bias-corrected intervals, and
 * counts the samples whose probability falls below each alpha. IntervalLevels and AlphaLevels
 * choose the rows the listing prints; FractionBelow supplies the p0 that BiasCorrectedInterval
 * needs.
 */
#include "stats/bootstrap/bootstrap_intervals.h"

#include <algorithm>
#include <cmath>

#include "platform/base/missing_values.h"
#include "stats/distributions/normal.h"

namespace vorlant {

double PercentileBound(std::span<const double> sorted, double fraction) {
    const double position = static_cast<double>(sorted.size()) * fraction;
    const double q = std::trunc(position);
    // For B = 100 and fraction 0.005, position is 0.5 and q is 0, so no estimate lies at or below
    // the bound and it is missing.
    if (q <= 0) return SYSMIS;
    const double step = position - q;
    auto at = [&sorted](double row) {
        // Rows are counted from 1; a row past B reads as 0.
        return row <= static_cast<double>(sorted.size()) ? sorted[static_cast<std::size_t>(row) - 1]
                                                         : 0.0;
    };
    const double base = at(q);
    return step == 0 ? base : base + (at(q + 1) - base) * step;
}

Interval PercentileInterval(std::span<const double> sorted, double level) {
    // Level 95 gives tails of 0.025, so the bounds sit at fractions 0.025 and 0.975.
    const double tail = (100 - level) / 200;
    return {PercentileBound(sorted, tail), PercentileBound(sorted, 1 - tail)};
}

double FractionBelow(std::span<const double> sorted, double observed) {
    if (sorted.empty()) return 0;
    // lower_bound counts only estimates strictly below the observed one; estimates equal to it
    // count as not below.
    const auto below = std::lower_bound(sorted.begin(), sorted.end(), observed) - sorted.begin();
    return static_cast<double>(below) / static_cast<double>(sorted.size());
}

double NormalDistribution(double z) {
    // Negative z is reflected through the upper tail: Φ(z) = Q(|z|) for z ≤ 0.
    return z > 0 ? 1 - NormalUpperTail(z) : NormalUpperTail(std::abs(z));
}

Interval BiasCorrectedInterval(std::span<const double> sorted, double level, double below) {
    const double magnitude = NormalQuantileRough(below);
    // Only the magnitude of the quantile is used; its sign is set from the side of 0.5 on which p0
    // lies.
    const double z0 = below < 0.5 ? -magnitude : magnitude;
    const double z = NormalQuantileRough(1 - (100 - level) / 200);
    return {PercentileBound(sorted, NormalDistribution(2 * z0 - z)),
            PercentileBound(sorted, NormalDistribution(2 * z0 + z))};
}

std::vector<int> IntervalLevels(int width, int samples) {
    std::vector<int> levels = {90, 95, 99};
    if (std::ranges::find(levels, width) == levels.end()) {
        levels.insert(std::ranges::upper_bound(levels, width), width);
    }
    std::erase_if(levels, [samples](int level) {
        // With 1000 samples level 99 keeps its row, since trunc(1000 × 0.005) = 5; with 100
        // samples trunc(0.5) = 0 drops it.
        return std::trunc(static_cast<double>(samples) * (100 - level) / 200) <= 0;
    });
    return levels;
}

std::vector<double> AlphaLevels(double chosen) {
    std::vector<double> levels = {0.01, 0.05, 0.1};
    // A chosen 0.025 goes between 0.01 and 0.05; 0, a negative level or one already listed adds
    // nothing.
    if (chosen > 0 && std::ranges::find(levels, chosen) == levels.end()) {
        levels.insert(std::ranges::upper_bound(levels, chosen), chosen);
    }
    return levels;
}

RejectionCounts CountRejections(std::span<const Estimate> estimates, double alpha) {
    RejectionCounts counts{.alpha = alpha};
    for (const Estimate& estimate : estimates) {
        if (estimate.probability == SYSMIS) continue;
        if (estimate.probability < alpha) {
            // A significant estimate counts as low when negative and high otherwise; two counts
            // those below half of alpha, whatever their sign.
            ++(estimate.value < 0 ? counts.low : counts.high);
        }
        if (estimate.probability < alpha / 2) ++counts.two;
    }
    return counts;
}

}  // namespace vorlant
