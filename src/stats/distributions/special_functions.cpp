#include "stats/distributions/special_functions.h"

#include <cmath>
#include <numbers>

#include "core/numeric/checked_arithmetic.h"

namespace vorlant {
namespace {

constexpr double kLanczosCoefficients[] = {76.18009173,  -86.50532033,  24.01409822,
                                           -1.231739516, 0.00120858003, -0.00000536382};
constexpr double kSqrtTwoPi = 2.50662827465;

constexpr double kBetaTolerance = 3e-7;
// The fraction's steps grow about as the cube root of the shapes: 100 cover shapes up
// to some tens of thousands, 10000 up to 1e11. Stopping at 100 gave nonsense beyond
// (I_0.5(1e7, 1e7) came out as -0.17), so the fraction goes on until it converges.
constexpr int kLongestBetaFraction = 10000;

constexpr int kGammaSteps = 100;
// The series runs on past kGammaSteps only while its terms still change the sum.
constexpr double kSeriesTolerance = 1e-17;
constexpr int kLongestSeries = 100000;  // enough for a up to about 1e8
// Below this logarithm the front factor of the gamma routines counts as 0.
constexpr double kLogUnderflow = -2800.0;

// The continued fraction of the incomplete beta function (Lentz-free recurrence with a
// renormalisation every step), evaluated until two steps agree to kBetaTolerance.
double BetaFraction(double x, double a, double b) {
    const double qab = a + b;
    const double qap = a + 1.0;
    const double qam = a - 1.0;
    double am = 1.0;
    double bm = 1.0;
    double az = 1.0;
    double bz = 1.0 - qab * x / qap;
    for (int m = 1; m <= kLongestBetaFraction; ++m) {
        const double em = m;
        const double tem = em + em;
        double d = em * (b - em) * x / ((qam + tem) * (a + tem));
        const double ap = az + d * am;
        const double bp = bz + d * bm;
        d = -(a + em) * (qab + em) * x / ((qap + tem) * (a + tem));
        const double app = ap + d * az;
        const double bpp = bp + d * bz;
        const double aold = az;
        am = ap / bpp;
        bm = bp / bpp;
        az = app / bpp;
        bz = 1.0;
        if (std::abs(az - aold) < kBetaTolerance * std::abs(az)) break;
    }
    return CheckedResult(az);
}

// e^h times the body of a gamma routine, or 0 when e^h is below the range.
double WithFrontFactor(double body, double a, double x) {
    const double h = a * CheckedLog(x) - x - LogGamma(a);
    if (h < kLogUnderflow) return 0.0;
    return CheckedResult(body * std::exp(h));
}

}  // namespace

double PowerOf(double x, double y) {
    return CheckedExp(y * CheckedLog(x));
}

double LogGamma(double x) {
    if (x == 0.0) return 0.0;
    double y = x - 1.0;
    double tmp = y + 5.5;
    tmp = (y + 0.5) * CheckedLog(tmp) - tmp;
    double series = 1.0;
    for (double c : kLanczosCoefficients) {
        y += 1.0;
        series += CheckedDivide(c, y);
    }
    return CheckedResult(tmp + CheckedLog(kSqrtTwoPi * series));
}

double IncompleteBeta(double x, double a, double b) {
    double front = 0.0;
    if (x != 0.0 && x != 1.0) {
        front = std::exp(LogGamma(a + b) - LogGamma(a) - LogGamma(b) + a * CheckedLog(x) +
                         b * CheckedLog(1.0 - x));
    }
    if (x < (a + 1.0) / (a + b + 2.0)) return CheckedDivide(front * BetaFraction(x, a, b), a);
    return 1.0 - CheckedDivide(front * BetaFraction(1.0 - x, b, a), b);
}

double IncompleteGammaSeries(double a, double x) {
    if (x <= 0.0) return 0.0;
    double ap = a;
    double term = CheckedDivide(1.0, a);
    double sum = term;
    // At least 100 terms. For a above a few hundred the terms after the 100th still
    // count (at 1000 degrees of freedom a chi-square tail would be off in the fifth
    // digit, at 5000 in the second), so the series goes on while they change the sum;
    // for smaller a it has converged by then and nothing changes.
    for (int n = 0; n < kGammaSteps || (n < kLongestSeries && term > kSeriesTolerance * sum); ++n) {
        ap += 1.0;
        term = term * x / ap;
        sum += term;
    }
    return WithFrontFactor(sum, a, x);
}

double IncompleteGammaFraction(double a, double x) {
    double a0 = 1.0;
    double a1 = x;
    double b0 = 0.0;
    double b1 = 1.0;
    double factor = 1.0;
    double g = 0.0;
    for (int n = 1; n <= kGammaSteps; ++n) {
        const double an = n;
        const double ana = an - a;
        a0 = (a1 + a0 * ana) * factor;
        b0 = (b1 + b0 * ana) * factor;
        const double anf = an * factor;
        a1 = x * a0 + anf * a1;
        b1 = x * b0 + anf * b1;
        if (a1 != 0.0) {
            factor = 1.0 / a1;
            g = b1 * factor;
        }
    }
    return WithFrontFactor(g, a, x);
}

double LogFactorial(double x) {
    constexpr double kTwoPi = 2.0 * std::numbers::pi;
    if (x > 250.0) {
        const double a = x + 1.0;
        return CheckedResult(a * (std::log(a) - 1.0) - std::log(std::sqrt(a / kTwoPi)) +
                             1.0 / (12.0 * a));
    }
    // ln Gamma(x + 3) by Stirling with a continued-fraction correction, less
    // ln((x + 2)(x + 1)).
    const double a = x + 3.0;
    const double correction =
        1.0 / (12.0 * (a + 1.0 / (30.0 * (a + 1.0 / (4.0 * (a + 0.36895 / a))))));
    return a * CheckedLog(a) - a + correction - 0.5 * CheckedLog(a / kTwoPi) - CheckedLog(a - 1.0) -
           CheckedLog(a - 2.0);
}

double LogBinomialCoefficient(double n, double k) {
    return CheckedResult(LogFactorial(n) - LogFactorial(k) - LogFactorial(n - k));
}

}  // namespace vorlant
