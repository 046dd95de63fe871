#pragma once

#include <span>

namespace vorlant {

// Pearson's r of two paired columns with the least-squares line of y on x.
struct PearsonResult {
    double r;          // SYSMIS when either column has no variance
    double slope;      // b of y = a + b x; SYSMIS with r
    double intercept;  // a; SYSMIS with r
};

// `PearsonPass`: one pass by provisional means over the pairs (x[i], y[i]), so that a
// large common offset costs no precision. The columns must be equally long.
PearsonResult PearsonPass(std::span<const double> x, std::span<const double> y);

}  // namespace vorlant
