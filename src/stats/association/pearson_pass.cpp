#include "stats/association/pearson_pass.h"

#include <cmath>
#include <cstddef>

#include "platform/base/missing_values.h"

namespace vorlant {

PearsonResult PearsonPass(std::span<const double> x, std::span<const double> y) {
    long double mean_x = 0;
    long double mean_y = 0;
    long double sxx = 0;
    long double syy = 0;
    long double sxy = 0;
    const std::size_t n = x.size() < y.size() ? x.size() : y.size();
    for (std::size_t i = 0; i < n; ++i) {
        const auto count = static_cast<long double>(i);
        const long double dx = x[i] - mean_x;
        const long double dy = y[i] - mean_y;
        const long double share = count / (count + 1);
        mean_x += dx / (count + 1);
        mean_y += dy / (count + 1);
        sxx += share * dx * dx;
        syy += share * dy * dy;
        sxy += share * dx * dy;
    }
    if (sxx * syy <= 0) return {SYSMIS, SYSMIS, SYSMIS};
    const long double slope = sxy / sxx;
    return {static_cast<double>(sxy / std::sqrt(sxx * syy)), static_cast<double>(slope),
            static_cast<double>(mean_y - slope * mean_x)};
}

}  // namespace vorlant
