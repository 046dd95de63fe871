#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "stats/association/pearson_pass.h"

namespace vorlant {

// The Pearson cell accumulators of a whole matrix, filled in one pass over the cases.
// Rows and columns are field positions; a square matrix has the same list on both
// sides. Cells over the same two variables (either way round) share one accumulator,
// since n, Sxy and r do not depend on the order, so each case updates every distinct
// pair once.
class PearsonMatrix {
public:
    PearsonMatrix(std::vector<int> rows, std::vector<int> columns);

    const std::vector<int>& Rows() const { return rows_; }
    const std::vector<int>& Columns() const { return columns_; }
    // The distinct variables of the rows and columns; AddCase takes one value each.
    const std::vector<int>& Variables() const { return variables_; }

    // One case of weight `weight`: every pair whose two values are valid takes it.
    void AddCase(std::span<const double> values, std::span<const char> valid, double weight);

    const DoublePearsonSums& Cell(std::size_t row, std::size_t column) const;
    bool SameVariable(std::size_t row, std::size_t column) const {
        return rows_[row] == columns_[column];
    }

private:
    struct Pair {
        std::size_t first;
        std::size_t second;
    };

    std::vector<int> rows_;
    std::vector<int> columns_;
    std::vector<int> variables_;
    std::vector<Pair> pairs_;
    std::vector<DoublePearsonSums> sums_;
    std::vector<std::size_t> cell_pair_;  // row-major: the pair each cell reads
};

// What a cell of the matrix shows.
struct PearsonCell {
    double n = 0;
    double r = 0;  // SYSMIS for a cell shown as "."
    double cross_products = 0;
    double covariance = 0;  // SYSMIS when n < 2
    double p = 0;           // with the tails applied; SYSMIS when n < 3
    double lower = 0;       // the interval; SYSMIS when n <= 3
    double upper = 0;
};

// `tails` is 1 or 2; `level` the confidence level in per cent.
PearsonCell DescribeCell(const DoublePearsonSums& sums, int tails, double level);

}  // namespace vorlant
