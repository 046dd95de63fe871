#pragma once

#include <optional>
#include <span>
#include <vector>

namespace vorlant {

// The arithmetic behind the curves and bars a chart derives from its data blocks.

// A value that can be drawn: neither SYSMIS nor infinite nor NaN.
bool Drawable(double value);

// Counts of the values in `bins` equal bins from minimum to maximum. A value equal to
// the maximum goes to the last bin; values outside the range and SYSMIS are not counted.
std::vector<double> HistogramCounts(std::span<const double> values, double minimum, double maximum,
                                    int bins);

// Height of the normal curve laid over a histogram: count x bin width x the normal
// density at x. Zero when the variance is not positive.
double NormalCurveHeight(double x, double mean, double variance, double count, double width);

// The regression curve types, in the order of the type list.
enum class CurveType {
    kLinear,
    kQuadratic,
    kCubic,
    kQuartic,
    kQuintic,
    kInverse,
    kLogarithmic,
    kExponential,
};

// The fitted value at x of a curve with intercept a and coefficients b1..b5:
// a + b1 x + ... + bd x^d for the polynomials, a + b1 / x, a + b1 ln x, a exp(b1 x).
// nullopt where the curve is not defined (x = 0 for the inverse, x <= 0 for the
// logarithm) or for an unknown type.
std::optional<double> FittedCurveValue(std::span<const double> coefficients, int curve_type,
                                       double x);

// Trend lines of single-case phases, in the order of the trend list.
enum class TrendKind { kNone, kMean, kMedianSplit, kRegression };

struct TrendSegment {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
};

// The trend line of one phase whose values belong to the cases first_case,
// first_case + 1, ...; it runs from the phase's first case to its last.
std::optional<TrendSegment> PhaseTrend(std::span<const double> values, int first_case,
                                       TrendKind kind);

// Seasonal differences x(i + lag) - x(i), i = 1..n - lag; SYSMIS where either is missing.
std::vector<double> SeasonalDifferences(std::span<const double> values, int lag);

}  // namespace vorlant
