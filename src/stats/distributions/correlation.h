#pragma once

#include <cstdint>

namespace vorlant {

// Significance and confidence limits of correlation coefficients, and the significance
// of Kendall's score.

// One-tailed probability of Pearson's r from n cases (t test with n - 2 df); 0 when
// |r| is at least 0.9999.
double CorrelationProbability(double r, int n);

// The same test with only |r| = 1 giving 0, so that r near 1 keeps a tiny probability.
double CorrelationProbabilityFull(double r, int n);

// Fisher's z = atanh(r); |r| = 1 raises ArithmeticFault.
double FisherZ(double r);

// The correlation of Fisher's z (tanh z).
double FisherZInverse(double z);

struct ConfidenceLimits {
    double lower;
    double upper;
};

// The `level` per cent confidence interval of a correlation r from n cases, from
// Fisher's z with Hotelling's corrections up to 1/m^2.5 (m = n - 1); r = 1 gives 1 to 1
// and r = -1 gives -1 to -1.
ConfidenceLimits CorrelationConfidenceInterval(double r, int n, double level);

// What the pair count of Kendall's tau leaves for its significance. The crosstab and
// correlation procedures fill it while they count pairs. Pair counts reach N^2/2, so
// they are 64-bit.
struct KendallAccumulators {
    std::int64_t valid_cases = 0;        // N
    std::int64_t concordant = 0;         // C
    std::int64_t discordant = 0;         // D
    std::int64_t ties_first = 0;         // Ux: sum of t(t - 1)/2 over ties t of the first variable
    std::int64_t ties_second = 0;        // Uy: the same for the second variable
    long double tie_triples_first = 0;   // Tx: sum of t(t - 1)(t - 2)/3 over ties t
    long double tie_triples_second = 0;  // Ty: the same for the second variable
};

// One-tailed normal probability of Kendall's S = C - D with the variance corrected for
// ties; callers double it for the two-tailed significance. Fewer than three cases, or
// a zero variance, raise ArithmeticFault.
double KendallScoreProbability(const KendallAccumulators& counts);

}  // namespace vorlant
