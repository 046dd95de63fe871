/*
 * Keeps running means and sums of squared deviations and cross-products for two paired columns,
 * updated one weighted pair at a time, and turns them into r and the least-squares line. Add is
 * the only writer; R and PearsonPass only read the finished sums.
 */
#include "stats/association/pearson_pass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/base/missing_values.h"

namespace vorlant {

template <typename Real>
void BasicPearsonSums<Real>::Add(double x, double y, double weight) {
    if (weight <= 0) return;
    const Real total = count + weight;
    // One division per pair: a matrix updates every cell of every case.
    const Real step = weight / total;
    const Real dx = x - mean_x;
    const Real dy = y - mean_y;
    // Uses the count before this pair, so dx, dy and share must be taken before the means and
    // count move: unit pairs with x = 0 then x = 2 give share 1/2 and sxx 2.
    const Real share = step * count;
    mean_x += step * dx;
    mean_y += step * dy;
    sxx += share * dx * dx;
    syy += share * dy * dy;
    sxy += share * dx * dy;
    count = total;
}

template <typename Real>
double BasicPearsonSums<Real>::R() const {
    const Real product = sxx * syy;
    if (!(product > 0) || !std::isfinite(product) || !std::isfinite(sxy)) return SYSMIS;
    // Rounding may carry a perfect correlation just past 1.
    const Real r = sxy / std::sqrt(product);
    return static_cast<double>(std::clamp(r, Real(-1), Real(1)));
}

template struct BasicPearsonSums<long double>;
template struct BasicPearsonSums<double>;

PearsonResult PearsonPass(std::span<const double> x, std::span<const double> y) {
    PearsonSums sums;
    const std::size_t n = x.size() < y.size() ? x.size() : y.size();
    for (std::size_t i = 0; i < n; ++i) sums.Add(x[i], y[i]);
    const double r = sums.R();
    if (r == SYSMIS) return {SYSMIS, SYSMIS, SYSMIS};
    // R gave a number, so sxx is above 0 and the division is defined.
    const long double slope = sums.sxy / sums.sxx;
    return {r, static_cast<double>(slope), static_cast<double>(sums.mean_y - slope * sums.mean_x)};
}

}  // namespace vorlant
