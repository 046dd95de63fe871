/*
 * Computes autocorrelations of a series about its mean, partial autocorrelations as ratios of
 * determinants of 1-based CaseMatrix objects built from them, Bartlett standard errors, and the
 * text bar of each coefficient. Autocorrelations produces the vector that PartialAutocorrelations
 * and AutocorrelationErrors take as input.
 */
#include "stats/timeseries/autocorrelation.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "core/matrix/case_matrix.h"

namespace vorlant {
namespace {

constexpr int kBarWidth = 40;
constexpr int kCentre = 20;

// The k x k matrix of r(|a - b|), r(0) = 1.
CaseMatrix LagMatrix(std::span<const double> r, int k) {
    CaseMatrix matrix(k, k);
    for (int a = 1; a <= k; ++a) {
        for (int b = 1; b <= k; ++b) {
            const int lag = std::abs(a - b);
            // For k = 3 the first row is 1, r(1), r(2); the diagonal is r(0) = 1.
            matrix.Set(a, b, lag == 0 ? 1 : r[static_cast<std::size_t>(lag - 1)]);
        }
    }
    return matrix;
}

void Mark(std::string& bar, int position, char mark) {
    if (position >= 1 && position <= kBarWidth) bar[static_cast<std::size_t>(position - 1)] = mark;
}

}  // namespace

std::vector<double> Autocorrelations(std::span<const double> series, int lags) {
    const std::size_t n = series.size();
    // The result always has max(lags, 0) entries; the early returns leave them 0.
    std::vector<double> r(static_cast<std::size_t>(std::max(lags, 0)), 0.0);
    if (n == 0) return r;
    const double mean = std::accumulate(series.begin(), series.end(), 0.0) / static_cast<double>(n);
    double squares = 0;
    for (double x : series) squares += (x - mean) * (x - mean);
    if (squares == 0) return r;
    // Lags of n or more have no pairs and stay 0.
    for (std::size_t k = 1; k <= r.size() && k < n; ++k) {
        double products = 0;
        for (std::size_t i = 0; i + k < n; ++i) {
            products += (series[i] - mean) * (series[i + k] - mean);
        }
        r[k - 1] = products / squares;
    }
    return r;
}

std::vector<double> PartialAutocorrelations(std::span<const double> autocorrelations) {
    const int lags = static_cast<int>(autocorrelations.size());
    std::vector<double> partial;
    partial.reserve(autocorrelations.size());
    for (int k = 1; k <= lags; ++k) {
        CaseMatrix matrix = LagMatrix(autocorrelations, k);
        const double whole = matrix.Determinant(k);
        // The whole determinant is taken before the last row is overwritten. For k = 2, det P = 1
        // - r1^2 and det P* = r2 - r1^2, giving (r2 - r1^2) / (1 - r1^2); for k = 1 the result is
        // r1.
        for (int b = 1; b <= k; ++b)
            matrix.Set(k, b, autocorrelations[static_cast<std::size_t>(b - 1)]);
        partial.push_back(whole == 0 ? 0 : matrix.Determinant(k) / whole);
    }
    return partial;
}

std::vector<double> AutocorrelationErrors(std::span<const double> autocorrelations, int cases) {
    std::vector<double> errors;
    errors.reserve(autocorrelations.size());
    double squares = 0;
    for (double r : autocorrelations) {
        // The error is stored before r(k)^2 is added, so lag k uses only lower lags; the first
        // error is sqrt(1 / n).
        errors.push_back(std::sqrt((1 + 2 * squares) / cases));
        squares += r * r;
    }
    return errors;
}

std::string CorrelationBar(double coefficient, double standard_error) {
    std::string bar(kBarWidth, ' ');
    const int star =
        std::clamp(static_cast<int>(std::lround(kCentre * coefficient)) + kCentre, 1, kBarWidth);
    for (int position = std::min(star, kCentre); position <= std::max(star, kCentre); ++position) {
        Mark(bar, position, '*');
    }
    const int reach = static_cast<int>(std::lround(39.2 * standard_error));
    // The dots are placed after the stars and so overwrite them: S.E. 0.1 gives a reach of 4 and
    // dots at 24 and 16.
    Mark(bar, kCentre + reach, '.');
    Mark(bar, kCentre - reach, '.');
    return bar;
}

}  // namespace vorlant
