#pragma once

namespace vorlant {

// Tail areas and quantiles of the sampling distributions the procedures test against.
// Degrees of freedom are real numbers (weights and corrections make them fractional),
// except in StudentTQuantile.

// One-tailed P(T > |t|) with df degrees of freedom, to about 1e-7. A computation that
// cannot be carried out (df <= 0, for example) gives 0.
double StudentTTail(double t, double df);

// The t > 0 with P(T > t) = min(p, 1 - p): a search downward from Hill's starting value
// in steps of 0.0001 (coarser steps first below 7 df). df = 0 gives 0; df above 50000
// counts as 50000, which callers use for the normal quantile.
double StudentTQuantile(double p, int df);

// Upper tail P(F(df1, df2) > f), df1 for the effect and df2 for the error; 1 for f <= 0.
double FProbability(double f, double df1, double df2);

// Upper tail P(chi-square(df) > chi2); 1 for chi2 <= 0; about 7 digits.
double ChiSquareProbability(double chi2, double df);

// The limiting distribution Q_KS(lambda) of the Kolmogorov-Smirnov statistic: 0 above
// 3, and 1 where its alternating series does not settle within 100 terms (small
// lambda).
double KolmogorovSmirnovProbability(double lambda);

}  // namespace vorlant
