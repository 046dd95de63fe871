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
// weight w counts as w identical pairs. `Real` is long double where precision counts
// more than speed, double for the cells of a large matrix.
template <typename Real>
struct BasicPearsonSums {
    Real count = 0;
    Real mean_x = 0;
    Real mean_y = 0;
    Real sxx = 0;  // sums of squared deviations and of cross-products
    Real syy = 0;
    Real sxy = 0;

    void Add(double x, double y, double weight = 1);
    // Sxy / sqrt(Sxx Syy); SYSMIS when either variance is 0 or beyond the range of Real.
    double R() const;
};

extern template struct BasicPearsonSums<long double>;
extern template struct BasicPearsonSums<double>;
using PearsonSums = BasicPearsonSums<long double>;
using DoublePearsonSums = BasicPearsonSums<double>;

// `PearsonPass`: one pass by provisional means over the pairs (x[i], y[i]), so that a
// large common offset costs no precision. The columns must be equally long.
PearsonResult PearsonPass(std::span<const double> x, std::span<const double> y);

}  // namespace vorlant
