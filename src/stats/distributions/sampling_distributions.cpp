#include "stats/distributions/sampling_distributions.h"

#include <algorithm>
#include <cmath>

#include "core/numeric/checked_arithmetic.h"
#include "stats/distributions/special_functions.h"

namespace vorlant {
namespace {

constexpr int kLargestTQuantileDf = 50000;
// Below 7 df the starting value lies far above the quantile: the search first takes
// coarse steps (1 down to 0.001) while the tail stays below b. Then, for every df, it
// takes steps of 0.0001 while the tail stays at or below b.
constexpr int kCoarseSearchBelowDf = 7;
constexpr double kFineStep = 0.0001;
// Tiny tails put the starting value millions of units above the quantile. Decades of
// steps from the one below t down to 0.001, each tried with the test of the steps that
// follow, end on the same point of the step lattice (the tail grows as t falls) in a
// few dozen evaluations instead of millions.
constexpr double kSmallestCoarseStep = 0.001;

// Moves t down by `step` while t stays positive and the tail there stays below b
// (`or_equal`: at or below b). A step too small to change t ends the descent.
double Descend(double t, double step, double df, double b, bool or_equal) {
    for (;;) {
        const double next = t - step;
        if (!(next > 0.0) || next == t) return t;
        const double tail = StudentTTail(next, df);
        if (or_equal ? tail > b : tail >= b) return t;
        t = next;
    }
}

constexpr double kKolmogorovSmirnovCut = 3.0;
constexpr int kKolmogorovSmirnovTerms = 100;
constexpr double kKolmogorovSmirnovRatio = 0.001;

}  // namespace

double StudentTTail(double t, double df) {
    try {
        const double x = CheckedDivide(df, df + t * t);
        return CheckedResult(0.5 * IncompleteBeta(x, df / 2.0, 0.5));
    } catch (const ArithmeticFault&) {
        return 0.0;
    }
}

double StudentTQuantile(double p, int df) {
    if (df == 0) return 0.0;
    const double n = std::min(df, kLargestTQuantileDf);
    const double b = 0.5 - std::abs(p - 0.5);
    const double y = CheckedSqrt(-2.0 * CheckedLog(b));
    const double z =
        y -
        ((((4.53642210148e-5 * y + 0.0204231210245) * y + 0.342242088547) * y + 1.0) * y +
         0.322232431088) /
            ((((0.0038560700634 * y + 0.10353775285) * y + 0.531103462366) * y + 0.588581570495) *
                 y +
             0.099348462606);
    const double w = (1.0 + 2.0 / (8.0 * n + 1.0)) * z;
    double t = CheckedSqrt(n * (CheckedExp(w * w / n) - 1.0));
    const bool strictly_below = n < kCoarseSearchBelowDf;
    const double largest_step = std::pow(10.0, std::floor(std::log10(t)));
    for (double step = largest_step; step > kSmallestCoarseStep / 2.0; step /= 10.0) {
        t = Descend(t, step, n, b, !strictly_below);
    }
    return Descend(t, kFineStep, n, b, true);
}

double FProbability(double f, double df1, double df2) {
    if (f <= 0.0) return 1.0;
    const double lower = IncompleteBeta(CheckedDivide(df1, df1 + df2 / f), df1 / 2.0, df2 / 2.0);
    const double upper = IncompleteBeta(CheckedDivide(df2, df2 + f * df1), df2 / 2.0, df1 / 2.0);
    // Two evaluations of the same tail, averaged.
    return (1.0 - lower + upper) / 2.0;
}

double ChiSquareProbability(double chi2, double df) {
    const double x = chi2 / 2.0;
    const double a = df / 2.0;
    if (x <= 0.0) return 1.0;
    if (x < a + 1.0) return 1.0 - IncompleteGammaSeries(a, x);
    return IncompleteGammaFraction(a, x);
}

double KolmogorovSmirnovProbability(double lambda) {
    CheckedResult(lambda);  // NaN would pass 100 terms and come out as 1
    if (lambda > kKolmogorovSmirnovCut) return 0.0;
    const double exponent = -2.0 * lambda * lambda;
    double sum = 0.0;
    double sign = 2.0;
    double previous = 0.0;
    for (int j = 1; j <= kKolmogorovSmirnovTerms; ++j) {
        const double term = sign * std::exp(exponent * j * j);
        sum += term;
        if (std::abs(term) < kKolmogorovSmirnovRatio * previous) return CheckedResult(sum);
        sign = -sign;
        previous = std::abs(term);
    }
    return 1.0;
}

}  // namespace vorlant
