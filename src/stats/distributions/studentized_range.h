#pragma once

namespace vorlant {

// The distribution of the studentized range of `groups` means with df error degrees of
// freedom, for the multiple comparisons. Callers print the value they get and do not
// show the fault.

// The fault StudentizedRangeQuantile reports for any failure.
inline constexpr int kStudentizedRangeFault = 9;

// P(Q < q) by Lund and Lund's AS 190 quadrature. df < 1 or groups < 2 give 0 with
// `fault` 1; otherwise `fault` is 0 (and q <= 0 gives 0).
double StudentizedRangeProbability(double q, double df, double groups, int& fault);

// The starting quantile of AS 190.2 for probability p.
double StudentizedRangeStart(double p, double df, double groups);

// The q with P(Q < q) = p, to 0.0001 in probability, by bisection. df < 1, groups < 2,
// p outside [0, 0.99], or a bisection that can no longer narrow give `fault` 9 (with 0,
// or the last midpoint for the bisection).
double StudentizedRangeQuantile(double p, double df, double groups, int& fault);

}  // namespace vorlant
