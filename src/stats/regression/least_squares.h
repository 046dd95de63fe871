#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "core/matrix/case_matrix.h"

namespace vorlant {

// The cases of one regression: a response and its predictor columns, each case with its
// whole-number frequency weight. Values are kept in extended precision so that
// polynomial columns (x squared, x to the fifth) are built without rounding.
class RegressionData {
public:
    // `predictors` columns numbered 1..predictors; the response is column predictors + 1.
    explicit RegressionData(int predictors);

    // Adds a case of weight `weight` (at least 1); `values` holds the predictors then the
    // response.
    void AddCase(std::span<const long double> values, std::int64_t weight);
    // Makes room for `rows` cases, so a reading that knows its bound grows without copying.
    void Reserve(std::size_t rows);

    int predictors() const { return predictors_; }
    int response() const { return predictors_ + 1; }
    int rows() const { return static_cast<int>(weights_.size()); }
    // The number of cases, weights counted.
    std::int64_t cases() const { return cases_; }
    // Column `column` (1..response) of row `row` (0-based).
    long double Value(int row, int column) const {
        return values_[static_cast<std::size_t>(column - 1)][static_cast<std::size_t>(row)];
    }
    std::int64_t Weight(int row) const { return weights_[static_cast<std::size_t>(row)]; }
    // The weighted mean of a column, in two passes so that a large common offset loses
    // nothing; kept once computed, until a case is added.
    long double Mean(int column) const;

private:
    long double ComputeMean(int column) const;

    int predictors_;
    mutable std::vector<long double> means_;  // of every column, once known
    mutable bool means_known_ = false;
    std::int64_t cases_ = 0;
    std::vector<std::vector<long double>> values_;
    std::vector<std::int64_t> weights_;
};

// Means and the corrected sums of squares and cross products of every column of the
// data (the response last), each sum taken about its mean in extended precision. The
// matrix is what variables are entered into by Sweep and removed from by ReverseSweep.
struct CrossProducts {
    std::vector<double> means;                // index 1..response; index 0 unused
    std::vector<long double> extended_means;  // the same in extended precision
    std::int64_t cases = 0;                   // weights counted
    CaseMatrix cssp{1, 1};
    // The same sums in extended precision, row-major over columns 1..response.
    std::vector<long double> sums;

    long double Sum(int i, int j) const {
        return sums[static_cast<std::size_t>((i - 1) * cssp.rows() + (j - 1))];
    }
};
CrossProducts ComputeCrossProducts(const RegressionData& data);

// The same sums of cases read one at a time and not kept, by provisional means in
// extended precision: a case of weight w counts as w equal cases.
class CrossProductAccumulator {
public:
    // `columns` holds the predictors and the response.
    explicit CrossProductAccumulator(int columns);
    void Add(std::span<const long double> values, std::int64_t weight);
    CrossProducts Result() const;

private:
    std::size_t columns_;
    std::int64_t cases_ = 0;
    std::vector<long double> means_;
    std::vector<long double> sums_;  // the upper triangle, row-major
    std::vector<long double> deviation_;
};

// The least-squares fit of the response on a set of predictor columns, with an intercept
// (centred columns) or through the origin.
struct LeastSquaresFit {
    std::vector<int> columns;               // the predictor columns in the fit
    std::vector<long double> coefficients;  // one per column, in that order
    std::vector<long double> standard_errors;
    // The diagonal of the inverse cross products of the columns about their means.
    std::vector<long double> inverse_diagonal;
    long double intercept = 0;
    long double intercept_error = 0;  // 0 for a fit through the origin
    long double residual_ss = 0;
    long double total_ss = 0;  // about the mean, or about 0 through the origin
    std::int64_t cases = 0;
    std::int64_t residual_df = 0;

    long double RegressionSs() const { return total_ss - residual_ss; }
    long double RSquare() const { return total_ss > 0 ? 1 - residual_ss / total_ss : 0; }
    long double ResidualMeanSquare() const {
        return residual_df > 0 ? residual_ss / static_cast<long double>(residual_df) : 0;
    }
    // The fitted value of a case whose predictor values (all columns, 1..predictors) are
    // given.
    long double Predict(std::span<const long double> predictors) const;
};

// Fits by Householder reflections of the centred weighted columns in extended precision,
// so the digits lost go with the condition of the data, not with its square as in the
// normal equations. A column that depends exactly on the others throws ArithmeticFault.
LeastSquaresFit FitLeastSquares(const RegressionData& data, std::span<const int> columns,
                                bool with_intercept = true);

// The fit with an intercept from the extended-precision cross products alone, when they
// keep the digits (every column's tolerance on the earlier ones and the share of the
// spread left over both at least .01, so at most four of their 19 digits are lost);
// nothing otherwise.
std::optional<LeastSquaresFit> FitFromCrossProducts(const CrossProducts& products,
                                                    std::span<const int> columns);

// The fit with an intercept the procedures print: FitFromCrossProducts, which takes no
// pass over the cases, or else FitLeastSquares.
LeastSquaresFit FitRegression(const RegressionData& data, const CrossProducts& products,
                              std::span<const int> columns);

}  // namespace vorlant
