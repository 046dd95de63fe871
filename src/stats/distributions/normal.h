#pragma once

namespace vorlant {

// Tail areas and quantiles of the standard normal distribution.

// P(Z > z) when `upper`, else P(Z < z) (Hill's AS 66, about 1e-9 absolute). Exactly 0
// or 1 beyond 7 (lower tail) and 13 (upper tail) instead of underflowing.
double NormalIntegral(double z, bool upper);

// One-tailed P(Z > |z|) by a polynomial (Abramowitz and Stegun 26.2.17, 7.5e-8
// absolute); 0 beyond 100.
double NormalUpperTail(double z);

// The z with P(Z < z) = p (Odeh and Evans' AS 70, about 1.5e-8). A tail probability
// below 1e-20 (or p outside [0, 1]) gives 0 and sets `fault` to 1; otherwise `fault`
// is 0.
double NormalQuantile(double p, int& fault);

// The positive z whose upper tail is min(p, 1 - p), to about 3e-3 (Abramowitz and
// Stegun 26.2.22); the caller attaches the sign.
double NormalQuantileRough(double p);

}  // namespace vorlant
