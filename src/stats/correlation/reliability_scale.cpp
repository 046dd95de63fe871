/*
 * Fills and reads the reliability accumulators. AddCase sums each case's items and part A. It then
 * feeds every upper-triangle item pair, each item against the sum of the others, the total against
 * itself and part A against part B. The free functions derive alpha, alpha without an item, the
 * mean inter-item correlation and standardized alpha from those sums.
 */
#include "stats/correlation/reliability_scale.h"

#include <algorithm>
#include <numeric>

#include "platform/base/missing_values.h"

namespace vorlant {

// pairs_ holds the upper triangle with its diagonal: k = 4 gives 10 accumulators.
ReliabilityScale::ReliabilityScale(std::size_t items, std::size_t first_part)
    : items_(items), first_part_(first_part), pairs_(items * (items + 1) / 2), rest_(items) {}

// For k = 3 the cells run (0,0), (0,1), (0,2), (1,1), (1,2), (2,2). Pair(2, 1) swaps to (1, 2) and
// reads index 3 − 0 + 1 = 4.
const PearsonSums& ReliabilityScale::Pair(std::size_t i, std::size_t j) const {
    if (j < i) std::swap(i, j);
    // Rows 0 .. i - 1 of the upper triangle hold i k - i (i - 1) / 2 cells.
    return pairs_[i * items_ - i * (i - 1) / 2 + (j - i)];
}

// values must hold at least one value per item. The total and part A sum come first because the
// rest and halves accumulators need them.
void ReliabilityScale::AddCase(std::span<const double> values, double weight) {
    double total = 0;
    double part_a = 0;
    for (std::size_t i = 0; i < items_; ++i) {
        total += values[i];
        if (i < first_part_) part_a += values[i];
    }
    std::size_t cell = 0;
    for (std::size_t i = 0; i < items_; ++i) {
        // cell advances in the same row-major order that Pair computes, so the two must stay in
        // step.
        for (std::size_t j = i; j < items_; ++j) pairs_[cell++].Add(values[i], values[j], weight);
        rest_[i].Add(values[i], total - values[i], weight);
    }
    total_.Add(total, total, weight);
    halves_.Add(part_a, total - part_a, weight);
}

double ReliabilityScale::Covariance(std::size_t i, std::size_t j) const {
    const PearsonSums& sums = Pair(i, j);
    // count is the weighted case total.
    if (sums.count < 2) return SYSMIS;
    return static_cast<double>(sums.sxy / (sums.count - 1));
}

ItemSummary Summarise(std::span<const double> values, double denominator) {
    ItemSummary summary;
    // An empty list returns all zeros; a non-positive denominator makes the variance SYSMIS.
    if (values.empty()) return summary;
    const double n = static_cast<double>(values.size());
    summary.mean = std::accumulate(values.begin(), values.end(), 0.0) / n;
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    summary.minimum = *low;
    summary.maximum = *high;
    double squares = 0;
    for (double value : values) squares += (value - summary.mean) * (value - summary.mean);
    summary.variance = denominator > 0 ? squares / denominator : SYSMIS;
    return summary;
}

// For k = 3, item sums of squares 2, 3 and 5 and a total of 20 give 1.5 × (1 − 10 / 20) = 0.75.
double CronbachAlpha(const ReliabilityScale& scale) {
    const double k = static_cast<double>(scale.Items());
    double items = 0;
    for (std::size_t i = 0; i < scale.Items(); ++i) items += scale.SumOfSquares(i);
    const auto total = static_cast<double>(scale.Total().sxx);
    if (k < 2 || total <= 0) return SYSMIS;
    // The N of both variances cancels.
    return k / (k - 1) * (1 - items / total);
}

// The rest accumulator's y sums are those of the other items' total, and the item's own sum of
// squares is left out of the numerator.
double AlphaIfDeleted(const ReliabilityScale& scale, std::size_t item) {
    const double k = static_cast<double>(scale.Items());
    const auto rest = static_cast<double>(scale.WithRest(item).syy);
    if (k <= 2 || rest <= 0) return SYSMIS;
    double others = 0;
    for (std::size_t i = 0; i < scale.Items(); ++i) {
        if (i != item) others += scale.SumOfSquares(i);
    }
    return (k - 1) / (k - 2) * (1 - others / rest);
}

double MeanInterItemCorrelation(const ReliabilityScale& scale) {
    double sum = 0;
    double pairs = 0;
    for (std::size_t i = 0; i < scale.Items(); ++i) {
        for (std::size_t j = i + 1; j < scale.Items(); ++j) {
            const double r = scale.Correlation(i, j);
            // One undefined pair makes the mean undefined; fewer than two items leave no pairs and
            // also give SYSMIS.
            if (r == SYSMIS) return SYSMIS;
            sum += r;
            ++pairs;
        }
    }
    return pairs > 0 ? sum / pairs : SYSMIS;
}

// k = 4 and r = 0.5 give 2 / 2.5 = 0.8; a zero denominator gives SYSMIS.
double StandardizedAlpha(double mean_correlation, std::size_t items) {
    if (mean_correlation == SYSMIS) return SYSMIS;
    const double k = static_cast<double>(items);
    const double denominator = (k - 1) * mean_correlation + 1;
    return denominator != 0 ? k * mean_correlation / denominator : SYSMIS;
}

}  // namespace vorlant
