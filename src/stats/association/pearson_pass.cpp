#include "stats/association/pearson_pass.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/base/missing_values.h"

namespace vorlant {

void PearsonSums::Add(double x, double y, double weight) {
    if (weight <= 0) return;
    const long double total = count + weight;
    // One division per pair: a matrix updates every cell of every case.
    const long double step = weight / total;
    const long double dx = x - mean_x;
    const long double dy = y - mean_y;
    const long double share = step * count;
    mean_x += step * dx;
    mean_y += step * dy;
    sxx += share * dx * dx;
    syy += share * dy * dy;
    sxy += share * dx * dy;
    count = total;
}

double PearsonSums::R() const {
    if (sxx * syy <= 0) return SYSMIS;
    // Rounding may carry a perfect correlation just past 1.
    const long double r = sxy / std::sqrt(sxx * syy);
    return static_cast<double>(std::clamp(r, -1.0L, 1.0L));
}

PearsonResult PearsonPass(std::span<const double> x, std::span<const double> y) {
    PearsonSums sums;
    const std::size_t n = x.size() < y.size() ? x.size() : y.size();
    for (std::size_t i = 0; i < n; ++i) sums.Add(x[i], y[i]);
    const double r = sums.R();
    if (r == SYSMIS) return {SYSMIS, SYSMIS, SYSMIS};
    const long double slope = sums.sxy / sums.sxx;
    return {r, static_cast<double>(slope), static_cast<double>(sums.mean_y - slope * sums.mean_x)};
}

}  // namespace vorlant
