#include "stats/distributions/correlation.h"

#include <cmath>

#include "core/numeric/checked_arithmetic.h"
#include "stats/distributions/normal.h"
#include "stats/distributions/sampling_distributions.h"

namespace vorlant {
namespace {

// Above this |r| CorrelationProbability gives 0 without testing.
constexpr double kNearPerfect = 0.9999;
// StudentTQuantile turns this many degrees of freedom into a normal quantile.
constexpr int kNormalDf = 50000;

}  // namespace

double CorrelationProbability(double r, int n) {
    const double a = std::abs(r);
    if (a >= kNearPerfect) return 0.0;
    const double t = a * CheckedSqrt((n - 2.0) / (1.0 - a * a));
    return StudentTTail(t, n - 2.0);
}

double CorrelationProbabilityFull(double r, int n) {
    const double a = std::abs(r);
    if (a == 1.0) return 0.0;
    const double t = CheckedDivide(a, CheckedSqrt(CheckedDivide(1.0 - a * a, n - 2.0)));
    return StudentTTail(t, n - 2.0);
}

double FisherZ(double r) {
    return 0.5 * CheckedLog(1.0 + r) - 0.5 * CheckedLog(1.0 - r);
}

// (e^2z - 1)/(e^2z + 1) is tanh z; the library form neither overflows for large z nor
// cancels for small z.
double FisherZInverse(double z) {
    return CheckedResult(std::tanh(z));
}

ConfidenceLimits CorrelationConfidenceInterval(double r, int n, double level) {
    if (r == 1.0) return {1.0, 1.0};
    // Fisher's z of -1 is the logarithm of 0; the interval of a perfect negative
    // correlation is the point itself, as for +1.
    if (r == -1.0) return {-1.0, -1.0};
    const double z = StudentTQuantile((1.0 - level / 100.0) / 2.0, kNormalDf);
    const double m = n - 1.0;
    const double root_m = CheckedSqrt(m);
    const double zr = FisherZ(r);
    const double r2 = r * r;
    const double a = 60.0 * r2 * r2 - 30.0 * r2 + 20.0;
    const double b = 165.0 * r2 * r2 + 30.0 * r2 + 15.0;
    auto limit = [&](double zz) {
        const double z2 = zz * zz;
        const double zeta = CheckedDivide(zz, root_m) + zr - r / (2.0 * m) +
                            zz * (z2 + 3.0 * (r2 + 1.0)) / (12.0 * m * root_m) -
                            r * (4.0 * r2 * z2 + 5.0 * r2 + 9.0) / (24.0 * m * m) +
                            zz * (z2 * z2 + a * z2 + b) / (480.0 * m * m * root_m);
        return FisherZInverse(zeta);
    };
    return {limit(-z), limit(z)};
}

double KendallScoreProbability(const KendallAccumulators& counts) {
    const long double n = counts.valid_cases;
    const long double l = n * (n - 1) * (n - 2);
    const long double m = n * (n - 1) / 2;
    const long double variance =
        CheckedDivide((l / 3 - counts.tie_triples_first) * (l / 3 - counts.tie_triples_second), l) +
        CheckedDivide((m - counts.ties_first) * (m - counts.ties_second), m);
    const long double score =
        static_cast<long double>(counts.concordant) - static_cast<long double>(counts.discordant);
    const long double z = CheckedDivide(std::abs(score), std::sqrt(std::abs(variance)));
    return NormalUpperTail(static_cast<double>(z));
}

}  // namespace vorlant
