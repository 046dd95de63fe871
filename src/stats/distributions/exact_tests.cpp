#include "stats/distributions/exact_tests.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/numeric/checked_arithmetic.h"
#include "stats/distributions/special_functions.h"

namespace vorlant {
namespace {

// The walk stops once a table is this much less probable than the observed one.
constexpr long double kNegligible = 1e-8L;
// Tables of the other side count when at most this much more probable than the
// observed one (a margin for rounding of equal probabilities).
constexpr long double kEqualMargin = 1.0001L;

// Counts outside 0 <= k <= n have no binomial probability.
void CheckCounts(int k, int n) {
    if (k < 0 || k > n) RaiseArithmeticFault(ArithmeticFaultKind::kInvalidOperation);
}

}  // namespace

double BinomialUpperTail(int k, int n, double p) {
    CheckCounts(k, n);
    if (k == 0) return 1.0;
    if (k == n) return BinomialPoint(n, n, p);
    return IncompleteBeta(p, k, n - k + 1.0);
}

double BinomialPoint(int k, int n, double p) {
    CheckCounts(k, n);
    if (k == 0) return 1.0 - IncompleteBeta(p, 1.0, n);
    if (k == n) return BinomialPoint(0, n, 1.0 - p);
    return IncompleteBeta(p, k, n - k + 1.0) - IncompleteBeta(p, k + 1.0, n - k);
}

FisherExactResult FisherExact2x2(int a, int b, int c, int d) {
    if (std::min({a, b, c, d}) < 0) RaiseArithmeticFault(ArithmeticFaultKind::kInvalidOperation);
    // Walk from the side where b c >= a d; the result is the same for either order of
    // the rows.
    if (static_cast<long long>(b) * c < static_cast<long long>(a) * d) {
        std::swap(a, c);
        std::swap(b, d);
    }
    // Probabilities relative to the observed table, in extended precision for range;
    // each step moves one case between the diagonals and ends when a cell empties.
    long double w = 1.0L;
    long double same_side = 1.0L;
    long double total = 1.0L;
    for (int i = 0; w >= kNegligible; ++i) {
        w = CheckedResult(w * (a - i) * (d - i) / ((b + 1.0L + i) * (c + 1.0L + i)));
        same_side += w;
        total += w;
    }
    w = 1.0L;
    long double other_side = 0.0L;
    for (int i = 0; w >= kNegligible; ++i) {
        w = CheckedResult(w * (b - i) * (c - i) / ((a + 1.0L + i) * (d + 1.0L + i)));
        total += w;
        if (w <= kEqualMargin) other_side += w;
    }
    total = CheckedResult(total);
    FisherExactResult result;
    result.one_tailed = static_cast<double>(std::abs(same_side / total));
    result.two_tailed = static_cast<double>(std::abs((same_side + other_side) / total));
    const double first_column = static_cast<double>(a) + c;
    const double second_column = static_cast<double>(b) + d;
    result.point = CheckedResult(std::exp(
        LogBinomialCoefficient(first_column, a) + LogBinomialCoefficient(second_column, b) -
        LogBinomialCoefficient(first_column + second_column, static_cast<double>(a) + b)));
    result.mid_p = result.one_tailed - result.point / 2.0;
    return result;
}

double FisherExactOneTailed(int a, int b, int c, int d) {
    return FisherExact2x2(a, b, c, d).one_tailed;
}

double FisherExactTwoTailed(int a, int b, int c, int d) {
    const FisherExactResult result = FisherExact2x2(a, b, c, d);
    // Doubling a one-sided p can pass 1 (a table with an empty margin); a probability
    // never does.
    if (result.two_tailed == result.one_tailed) return std::min(1.0, 2.0 * result.one_tailed);
    return result.two_tailed;
}

}  // namespace vorlant
