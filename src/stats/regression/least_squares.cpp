/*
 * Fits a weighted linear least-squares regression in two ways and supplies the sums both read.
 * RegressionData keeps the cases. ComputeCrossProducts takes their corrected sums of squares and
 * cross products in two passes, while CrossProductAccumulator builds the same sums one case at a
 * time. FitFromCrossProducts sweeps those sums and gives up when a pivot or the residual keeps too
 * few digits; FitRegression then falls back to FitLeastSquares, which triangularises the centred,
 * weight-scaled columns by Householder reflections. Both fill LeastSquaresFit with the same
 * meaning for coefficients, errors and the inverse diagonal.
 */
#include "stats/regression/least_squares.h"

#include <cmath>
#include <cstddef>
#include <optional>

#include "core/numeric/checked_arithmetic.h"

namespace vorlant {

namespace {

using Column = std::vector<long double>;

// Sums products from index `from` to the end. Householder steps use this to measure and project
// only the rows at or below the current diagonal.
long double Dot(const Column& a, const Column& b, std::size_t from) {
    long double sum = 0;
    for (std::size_t i = from; i < a.size(); ++i) sum += a[i] * b[i];
    return sum;
}

// The weighted, centred columns (response last), each row scaled by the square root of
// its weight so that a weight w counts as w equal rows.
std::vector<Column> WorkingColumns(const RegressionData& data, std::span<const int> columns,
                                   bool with_intercept) {
    // The response is appended after the predictors, so with k predictors it is working column k
    // and is reflected along with them.
    std::vector<int> all(columns.begin(), columns.end());
    all.push_back(data.response());
    std::vector<Column> working;
    working.reserve(all.size());
    const auto rows = static_cast<std::size_t>(data.rows());
    for (int column : all) {
        // A fit through the origin uses raw values (mean 0), so total_ss and the sums are taken
        // about zero.
        const long double mean = with_intercept ? data.Mean(column) : 0;
        Column values;
        values.reserve(rows);
        for (std::size_t row = 0; row < rows; ++row) {
            const int r = static_cast<int>(row);
            const std::int64_t weight = data.Weight(r);
            const long double deviation = data.Value(r, column) - mean;
            // Scaling by sqrt(w) makes every squared or cross term carry w. Example: a deviation
            // of 2 with weight 4 becomes 4, and squares to 16 = 4 × 2².
            values.push_back(weight == 1 ? deviation
                                         : std::sqrt(static_cast<long double>(weight)) * deviation);
        }
        working.push_back(std::move(values));
    }
    return working;
}

// Householder triangularisation in place: afterwards column j holds R's column j in its
// first j + 1 rows. A column with nothing left beside the earlier ones is a dependency.
void Triangularise(std::vector<Column>& a, std::size_t predictors) {
    constexpr long double kDependent = 1e-17L;
    for (std::size_t j = 0; j < a.size(); ++j) {
        // `whole` is the column's full length and `rest` its length from the diagonal down, the
        // part not yet explained by earlier columns.
        const long double whole = std::sqrt(Dot(a[j], a[j], 0));
        const long double rest = std::sqrt(Dot(a[j], a[j], j));
        // Only predictors are tested. A response left with nothing is an exact fit, not a
        // dependency. A predictor whose remaining part is at most 1e-17 of its length counts as
        // dependent.
        if (j < predictors && (rest == 0 || rest <= kDependent * whole)) {
            RaiseArithmeticFault(ArithmeticFaultKind::kDivisionByZero);
        }
        // A zero remainder needs no reflection, and the last row has nothing below the diagonal to
        // zero.
        if (rest == 0 || j + 1 == a[j].size()) continue;
        // Alpha takes the sign opposite to the diagonal entry, so that x - alpha e_j adds
        // magnitudes instead of cancelling them.
        const long double alpha = a[j][j] > 0 ? -rest : rest;
        // The reflector v = x - alpha e_j, kept in column j below the diagonal.
        Column& v = a[j];
        v[j] -= alpha;
        const long double vv = Dot(v, v, j);
        for (std::size_t k = j + 1; k < a.size(); ++k) {
            // Each later column k is reflected: a_k -= 2 (v·a_k)/(v·v) v, over rows j and below
            // only, because the rows above are already final.
            const long double scale = 2 * Dot(v, a[k], j) / vv;
            for (std::size_t i = j; i < v.size(); ++i) a[k][i] -= scale * v[i];
        }
        // The diagonal is overwritten with alpha, R's diagonal entry. The rows below keep v, which
        // later reads of R never touch.
        v[j] = alpha;
    }
}

}  // namespace

std::optional<LeastSquaresFit> FitFromCrossProducts(const CrossProducts& products,
                                                    std::span<const int> columns) {
    // A pivot must keep more than 1% of its original sum of squares, and the residual more than 1%
    // of the total. This bounds the cancellation in the sweep.
    constexpr long double kLeastTolerance = 1e-2L;
    constexpr long double kLeastResidualShare = 1e-2L;
    const std::size_t k = columns.size();
    const std::size_t size = k + 1;
    // The response is the last column of the cssp matrix, so its index equals the matrix's row
    // count.
    const int response = products.cssp.rows();
    const auto mean = [&](int column) {
        return products.extended_means[static_cast<std::size_t>(column)];
    };
    std::vector<int> all(columns.begin(), columns.end());
    all.push_back(response);
    // The bordered matrix [X'X X'y; y'X y'y] of centred sums, kept row-major in extended precision
    // for sweeping.
    std::vector<long double> a(size * size);
    for (std::size_t i = 0; i < size; ++i) {
        for (std::size_t j = 0; j < size; ++j) a[i * size + j] = products.Sum(all[i], all[j]);
    }
    for (std::size_t p = 0; p < k; ++p) {
        const long double d = a[p * size + p];
        // After the earlier sweeps, d is column p's residual sum on the earlier columns. Comparing
        // it with the raw diagonal is the tolerance test. Written with `!` so that a NaN pivot
        // also rejects the fit.
        if (!(d > kLeastTolerance * products.Sum(all[p], all[p]))) return std::nullopt;
        // All entries off row and column p are updated first, while row and column p still hold
        // their unswept values that the update reads.
        for (std::size_t i = 0; i < size; ++i) {
            if (i == p) continue;
            for (std::size_t j = 0; j < size; ++j) {
                if (j != p) a[i * size + j] -= a[i * size + p] * a[p * size + j] / d;
            }
        }
        for (std::size_t i = 0; i < size; ++i) {
            if (i == p) continue;
            a[i * size + p] = -a[i * size + p] / d;
            a[p * size + i] /= d;
        }
        // After all k sweeps, the top-left k×k block is (X'X)^-1, column k above the diagonal
        // holds the coefficients, and a[k][k] is the residual sum of squares.
        a[p * size + p] = 1 / d;
    }
    LeastSquaresFit fit;
    fit.columns = all;
    fit.columns.pop_back();
    fit.cases = products.cases;
    fit.residual_df = products.cases - static_cast<std::int64_t>(k) - 1;
    fit.total_ss = products.Sum(response, response);
    fit.residual_ss = a[k * size + k];
    // This rejects fits with R² of at least .99. Example: with total_ss 200, residual_ss must
    // exceed 2. Past that point the residual would rest on too few digits, so FitRegression refits
    // from the cases.
    if (!(fit.residual_ss > kLeastResidualShare * fit.total_ss)) return std::nullopt;
    const long double mean_square = fit.ResidualMeanSquare();
    // The intercept starts at the mean of the response, and the loop subtracts each coefficient
    // times its predictor's mean.
    fit.intercept = mean(response);
    long double spread = 0;  // mean' (X'X)^-1 mean
    for (std::size_t i = 0; i < k; ++i) {
        fit.coefficients.push_back(a[i * size + k]);
        fit.inverse_diagonal.push_back(a[i * size + i]);
        fit.standard_errors.push_back(std::sqrt(a[i * size + i] * mean_square));
        fit.intercept -= a[i * size + k] * mean(all[i]);
        for (std::size_t j = 0; j < k; ++j) spread += mean(all[i]) * a[i * size + j] * mean(all[j]);
    }
    // The intercept's variance is s²(1/n + m'(X'X)^-1 m), with m the predictor means and n the
    // weighted case count.
    fit.intercept_error =
        std::sqrt(mean_square * (1 / static_cast<long double>(fit.cases) + spread));
    return fit;
}

LeastSquaresFit FitRegression(const RegressionData& data, const CrossProducts& products,
                              std::span<const int> columns) {
    if (auto fit = FitFromCrossProducts(products, columns)) return *fit;
    return FitLeastSquares(data, columns);
}

// Column c's mean lives at means_[c - 1]. The NaN fill marks slots not yet computed.
RegressionData::RegressionData(int predictors)
    : predictors_(predictors),
      means_(static_cast<std::size_t>(predictors + 1),
             std::numeric_limits<long double>::quiet_NaN()),
      values_(static_cast<std::size_t>(predictors + 1)) {}

void RegressionData::AddCase(std::span<const long double> values, std::int64_t weight) {
    for (std::size_t i = 0; i < values_.size(); ++i) values_[i].push_back(values[i]);
    weights_.push_back(weight);
    cases_ += weight;
    // Adding a case voids every cached mean, so the next Mean call recomputes them all.
    means_known_ = false;
}

void RegressionData::Reserve(std::size_t rows) {
    for (auto& column : values_) column.reserve(rows);
    weights_.reserve(rows);
}

long double RegressionData::Mean(int column) const {
    // One uncached call computes every column's mean at once, so later calls only read the cache.
    if (!means_known_) {
        for (int c = 1; c <= response(); ++c)
            means_[static_cast<std::size_t>(c - 1)] = ComputeMean(c);
        means_known_ = true;
    }
    return means_[static_cast<std::size_t>(column - 1)];
}

long double RegressionData::ComputeMean(int column) const {
    // With no cases, the mean is 0 rather than a division by zero.
    if (cases_ == 0) return 0;
    const Column& values = values_[static_cast<std::size_t>(column - 1)];
    long double sum = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        sum += static_cast<long double>(weights_[i]) * values[i];
    }
    const long double first = sum / static_cast<long double>(cases_);
    long double correction = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        correction += static_cast<long double>(weights_[i]) * (values[i] - first);
    }
    // The second pass adds the weighted mean of the residuals about the first estimate, recovering
    // what the first division rounded away. With exact arithmetic the correction is zero.
    return first + correction / static_cast<long double>(cases_);
}

CrossProducts ComputeCrossProducts(const RegressionData& data) {
    const int size = data.response();
    CrossProducts result;
    // Means are indexed by column number 1..size, and index 0 stays 0.
    result.means.assign(static_cast<std::size_t>(size + 1), 0.0);
    result.cases = data.cases();
    result.cssp = CaseMatrix(size, size);
    std::vector<long double> means(static_cast<std::size_t>(size + 1));
    for (int c = 1; c <= size; ++c) {
        // Every mean is fetched before the deviation pass, because that pass subtracts them.
        means[static_cast<std::size_t>(c)] = data.Mean(c);
        result.means[static_cast<std::size_t>(c)] =
            static_cast<double>(means[static_cast<std::size_t>(c)]);
    }
    std::vector<long double> sums(static_cast<std::size_t>(size * size));
    std::vector<long double> deviation(static_cast<std::size_t>(size));
    for (int row = 0; row < data.rows(); ++row) {
        const auto weight = static_cast<long double>(data.Weight(row));
        for (int c = 1; c <= size; ++c) {
            deviation[static_cast<std::size_t>(c - 1)] =
                data.Value(row, c) - means[static_cast<std::size_t>(c)];
        }
        for (int i = 0; i < size; ++i) {
            const long double weighted = weight * deviation[static_cast<std::size_t>(i)];
            // Only the upper triangle j ≥ i is accumulated. The loop below mirrors it into the
            // lower half and into the double-precision cssp.
            for (int j = i; j < size; ++j) {
                sums[static_cast<std::size_t>(i * size + j)] +=
                    weighted * deviation[static_cast<std::size_t>(j)];
            }
        }
    }
    for (int i = 0; i < size; ++i) {
        for (int j = i; j < size; ++j) {
            const long double sum = sums[static_cast<std::size_t>(i * size + j)];
            sums[static_cast<std::size_t>(j * size + i)] = sum;
            result.cssp.Set(i + 1, j + 1, static_cast<double>(sum));
            result.cssp.Set(j + 1, i + 1, static_cast<double>(sum));
        }
    }
    result.sums = std::move(sums);
    result.extended_means = std::move(means);
    return result;
}

CrossProductAccumulator::CrossProductAccumulator(int columns)
    : columns_(static_cast<std::size_t>(columns)),
      means_(columns_),
      sums_(columns_ * columns_),
      deviation_(columns_) {}

void CrossProductAccumulator::Add(std::span<const long double> values, std::int64_t weight) {
    const auto before = static_cast<long double>(cases_);
    cases_ += weight;
    const auto after = static_cast<long double>(cases_);
    // Provisional means: with d the deviation from the old mean, the mean moves by d·w/after and
    // each sum grows by before·w/after·dᵢdⱼ.
    const long double share = static_cast<long double>(weight) / after;
    // Example: after one case x=1, adding x=3 with weight 1 gives before 1, after 2, share .5,
    // factor .5 and d 2. The mean becomes 2 and the sum grows by .5·4 = 2, which equals (1−2)² +
    // (3−2)².
    const long double factor = before * share;
    for (std::size_t i = 0; i < columns_; ++i) {
        deviation_[i] = values[i] - means_[i];
        means_[i] += deviation_[i] * share;
    }
    // The very first case has before 0, so the factor is 0: it sets the means and adds nothing to
    // the sums.
    for (std::size_t i = 0; i < columns_; ++i) {
        const long double scaled = factor * deviation_[i];
        long double* row = &sums_[i * columns_];
        for (std::size_t j = i; j < columns_; ++j) row[j] += scaled * deviation_[j];
    }
}

CrossProducts CrossProductAccumulator::Result() const {
    const int size = static_cast<int>(columns_);
    CrossProducts result;
    result.cases = cases_;
    result.cssp = CaseMatrix(size, size);
    result.means.assign(columns_ + 1, 0.0);
    // The result uses the same layout as ComputeCrossProducts: index 0 of both mean vectors stays
    // zero and the column numbers start at 1.
    result.extended_means.assign(columns_ + 1, 0);
    result.sums.assign(columns_ * columns_, 0);
    for (std::size_t i = 0; i < columns_; ++i) {
        result.extended_means[i + 1] = means_[i];
        result.means[i + 1] = static_cast<double>(means_[i]);
        for (std::size_t j = i; j < columns_; ++j) {
            const long double sum = sums_[i * columns_ + j];
            result.sums[i * columns_ + j] = sum;
            result.sums[j * columns_ + i] = sum;
            const int r = static_cast<int>(i) + 1;
            const int c = static_cast<int>(j) + 1;
            result.cssp.Set(r, c, static_cast<double>(sum));
            result.cssp.Set(c, r, static_cast<double>(sum));
        }
    }
    return result;
}

long double LeastSquaresFit::Predict(std::span<const long double> predictors) const {
    long double value = intercept;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        // `predictors` must hold every predictor column, not only those in the fit, since each
        // coefficient reads by its column number minus one.
        value += coefficients[i] * predictors[static_cast<std::size_t>(columns[i] - 1)];
    }
    return value;
}

LeastSquaresFit FitLeastSquares(const RegressionData& data, std::span<const int> columns,
                                bool with_intercept) {
    LeastSquaresFit fit;
    fit.columns.assign(columns.begin(), columns.end());
    fit.cases = data.cases();
    const std::size_t k = columns.size();
    // A fit through the origin estimates no intercept, so it loses one degree of freedom fewer.
    fit.residual_df = data.cases() - static_cast<std::int64_t>(k) - (with_intercept ? 1 : 0);
    std::vector<Column> a = WorkingColumns(data, columns, with_intercept);
    // total_ss is taken before Triangularise overwrites the columns in place.
    fit.total_ss = Dot(a[k], a[k], 0);
    Triangularise(a, k);
    // R's entry (row, column) lives in column-major storage a[column][row]. The reads below are
    // limited to row ≤ column, where R is final.
    auto r = [&](std::size_t row, std::size_t column) { return a[column][row]; };

    // The response's diagonal entry of R is the length of the part left unexplained, so its square
    // is the residual sum of squares.
    fit.residual_ss = r(k, k) * r(k, k);
    // A residual below the rounding of the data themselves is an exact fit.
    constexpr long double kExactFit = 1e-30L;
    if (fit.residual_ss <= kExactFit * fit.total_ss) fit.residual_ss = 0;
    fit.coefficients.assign(k, 0);
    // Back substitution runs from the last coefficient up, each using the ones already solved
    // below it.
    for (std::size_t i = k; i-- > 0;) {
        long double sum = r(i, k);
        for (std::size_t j = i + 1; j < k; ++j) sum -= r(i, j) * fit.coefficients[j];
        fit.coefficients[i] = sum / r(i, i);
    }
    // Rows of R's inverse give the diagonal of the inverse cross products.
    std::vector<Column> inverse(k, Column(k, 0));
    // Each column c of R^-1 is solved upward from its diagonal, inverse[c][c] = 1/r(c,c), reading
    // only entries already filled in that column.
    for (std::size_t c = 0; c < k; ++c) {
        for (std::size_t i = c + 1; i-- > 0;) {
            long double sum = i == c ? 1 : 0;
            for (std::size_t j = i + 1; j <= c; ++j) sum -= r(i, j) * inverse[j][c];
            inverse[i][c] = sum / r(i, i);
        }
    }
    const long double mean_square = fit.ResidualMeanSquare();
    fit.standard_errors.assign(k, 0);
    fit.inverse_diagonal.assign(k, 0);
    for (std::size_t i = 0; i < k; ++i) {
        long double diagonal = 0;
        // Since (X'X)^-1 = R^-1 R^-T, its i-th diagonal entry is the sum of squares of row i of
        // R^-1, from its diagonal onward.
        for (std::size_t c = i; c < k; ++c) diagonal += inverse[i][c] * inverse[i][c];
        fit.inverse_diagonal[i] = diagonal;
        fit.standard_errors[i] = std::sqrt(diagonal * mean_square);
    }
    if (with_intercept) {
        std::vector<long double> means(k);
        for (std::size_t c = 0; c < k; ++c) means[c] = data.Mean(columns[c]);
        fit.intercept = data.Mean(data.response());
        long double spread = 0;  // mean' (X'X)^-1 mean, as the length of R^-T mean
        for (std::size_t c = 0; c < k; ++c) {
            fit.intercept -= fit.coefficients[c] * means[c];
            long double v = 0;
            // v is component c of R^-T m, built from column c of R^-1, so the sum of v² gives
            // m'(X'X)^-1 m.
            for (std::size_t i = 0; i <= c; ++i) v += inverse[i][c] * means[i];
            spread += v * v;
        }
        fit.intercept_error =
            std::sqrt(mean_square * (1 / static_cast<long double>(fit.cases) + spread));
    }
    return fit;
}

}  // namespace vorlant
