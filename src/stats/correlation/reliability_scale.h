#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "stats/association/pearson_pass.h"

namespace vorlant {

// The pair accumulators of a scale of k items, the first `first_part` of which form
// part A of the split half and the rest part B. Every item is paired with every other,
// with its corrected total (the total without the item), and the total and the two
// parts with each other; all are filled in one pass over the (listwise valid) cases.
class ReliabilityScale {
public:
    ReliabilityScale(std::size_t items, std::size_t first_part);

    std::size_t Items() const { return items_; }
    std::size_t FirstPart() const { return first_part_; }
    // One case: a value per item, counted `weight` times.
    void AddCase(std::span<const double> values, double weight);

    double Cases() const { return static_cast<double>(total_.count); }
    double Mean(std::size_t item) const { return static_cast<double>(Pair(item, item).mean_x); }
    double SumOfSquares(std::size_t item) const {
        return static_cast<double>(Pair(item, item).sxx);
    }
    // r(i, j); SYSMIS when either has no variance.
    double Correlation(std::size_t i, std::size_t j) const { return Pair(i, j).R(); }
    // Sxy / (n - 1); SYSMIS for fewer than two cases.
    double Covariance(std::size_t i, std::size_t j) const;
    // The item with the total of the other items: x is the item, y the rest.
    const PearsonSums& WithRest(std::size_t item) const { return rest_[item]; }
    // x: the total T (y unused); and x: part A, y: part B.
    const PearsonSums& Total() const { return total_; }
    const PearsonSums& Halves() const { return halves_; }

private:
    const PearsonSums& Pair(std::size_t i, std::size_t j) const;

    std::size_t items_;
    std::size_t first_part_;
    std::vector<PearsonSums> pairs_;  // i <= j, row-major over the upper triangle
    std::vector<PearsonSums> rest_;
    PearsonSums total_;
    PearsonSums halves_;
};

// The derived statistics of a scale, variances with the denominators each listing
// line uses.
struct ItemSummary {
    double mean = 0;
    double minimum = 0;
    double maximum = 0;
    double variance = 0;
};

// Mean, extremes and the variance of `values` about their mean with `denominator`.
ItemSummary Summarise(std::span<const double> values, double denominator);

// Cronbach's alpha from item variances and the total's, both with denominator N.
double CronbachAlpha(const ReliabilityScale& scale);
// Alpha of the scale without `item`; SYSMIS for fewer than three items.
double AlphaIfDeleted(const ReliabilityScale& scale, std::size_t item);
// The mean of r(i, j) over i < j; SYSMIS when some pair has no variance.
double MeanInterItemCorrelation(const ReliabilityScale& scale);
// k r / ((k - 1) r + 1).
double StandardizedAlpha(double mean_correlation, std::size_t items);

}  // namespace vorlant
