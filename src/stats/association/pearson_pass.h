#pragma once

#include <span>

namespace vorlant {

// Pearson's r of two paired columns with the least-squares line of y on x.
struct PearsonResult {
    double r;          // SYSMIS when either column has no variance
    double slope;      // b of y = a + b x; SYSMIS with r
    double intercept;  // a; SYSMIS with r
};

// The provisional-means sums of one pair of variables, taken a pair at a time, so that
// a matrix can keep one per cell and fill them all in one pass over the cases. A pair of
// weight w counts as w identical pairs.
struct PearsonSums {
    long double count = 0;
    long double mean_x = 0;
    long double mean_y = 0;
    long double sxx = 0;  // sums of squared deviations and of cross-products
    long double syy = 0;
    long double sxy = 0;

    void Add(double x, double y, double weight = 1);
    // Sxy / sqrt(Sxx Syy); SYSMIS when either variance is 0.
    double R() const;
};

// `PearsonPass`: one pass by provisional means over the pairs (x[i], y[i]), so that a
// large common offset costs no precision. The columns must be equally long.
PearsonResult PearsonPass(std::span<const double> x, std::span<const double> y);

}  // namespace vorlant
