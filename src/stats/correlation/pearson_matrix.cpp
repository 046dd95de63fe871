/*
 * Accumulates Pearson sums for every cell of a row-by-column variable matrix in one pass, then
 * turns one cell's sums into the values it shows. The constructor maps each cell to a shared
 * accumulator for its unordered variable pair. AddCase updates each pair once per case, and Cell
 * reads a cell through that map. DescribeCell derives n, r, covariance, probability and interval
 * from a cell's sums.
 */
#include "stats/correlation/pearson_matrix.h"

#include <algorithm>
#include <map>
#include <utility>

#include "platform/base/missing_values.h"
#include "stats/distributions/correlation.h"

namespace vorlant {
namespace {

// Appends an unseen field position, so variables_ lists each distinct variable once, in first-seen
// order.
std::size_t IndexOf(std::vector<int>& variables, int position) {
    auto found = std::find(variables.begin(), variables.end(), position);
    if (found != variables.end()) return static_cast<std::size_t>(found - variables.begin());
    variables.push_back(position);
    return variables.size() - 1;
}

// The smallest case counts for which a probability and an interval are defined.
constexpr double kCasesForProbability = 3;
constexpr double kCasesForInterval = 4;

}  // namespace

PearsonMatrix::PearsonMatrix(std::vector<int> rows, std::vector<int> columns)
    : rows_(std::move(rows)), columns_(std::move(columns)) {
    std::map<std::pair<std::size_t, std::size_t>, std::size_t> known;
    cell_pair_.reserve(rows_.size() * columns_.size());
    for (int row : rows_) {
        const std::size_t first = IndexOf(variables_, row);
        for (int column : columns_) {
            const std::size_t second = IndexOf(variables_, column);
            const auto key = std::minmax(first, second);
            // The key is the pair in sorted order, so (a, b) and (b, a) share one accumulator. For
            // rows and columns {5, 7}, the four cells use three pairs: 5–5, 5–7 and 7–7.
            auto [entry, added] = known.try_emplace(key, pairs_.size());
            if (added) pairs_.push_back({first, second});
            cell_pair_.push_back(entry->second);
        }
    }
    sums_.resize(pairs_.size());
}

void PearsonMatrix::AddCase(std::span<const double> values, std::span<const char> valid,
                            double weight) {
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        const Pair& pair = pairs_[i];
        if (valid[pair.first] && valid[pair.second]) {
            sums_[i].Add(values[pair.first], values[pair.second], weight);
        }
    }
}

const DoublePearsonSums& PearsonMatrix::Cell(std::size_t row, std::size_t column) const {
    return sums_[cell_pair_[row * columns_.size() + column]];
}

PearsonCell DescribeCell(const DoublePearsonSums& sums, int tails, double level) {
    PearsonCell cell;
    cell.n = sums.count;
    cell.cross_products = static_cast<double>(sums.sxy);
    cell.covariance = sums.count >= 2 ? static_cast<double>(sums.sxy / (sums.count - 1)) : SYSMIS;
    // r is SYSMIS, shown as ".", whenever Sxy, Sxx or Syy is zero. In that case the probability
    // and interval stay SYSMIS too.
    const bool shown = sums.sxy * sums.sxx * sums.syy != 0;
    cell.r = shown ? sums.R() : SYSMIS;
    cell.p = cell.lower = cell.upper = SYSMIS;
    if (cell.r == SYSMIS) return cell;
    // A weighted count is truncated to an int for the probability and interval. The count must be
    // at least 3 for a probability and at least 4 for an interval.
    const int n = static_cast<int>(sums.count);
    if (sums.count >= kCasesForProbability) cell.p = tails * CorrelationProbability(cell.r, n);
    if (sums.count >= kCasesForInterval) {
        const ConfidenceLimits limits = CorrelationConfidenceInterval(cell.r, n, level);
        cell.lower = limits.lower;
        cell.upper = limits.upper;
    }
    return cell;
}

}  // namespace vorlant
