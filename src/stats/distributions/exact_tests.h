#pragma once

namespace vorlant {

// Exact probabilities of the binomial and hypergeometric distributions.

// P(X >= k) for X binomial(n, p), through the incomplete beta function. Counts outside
// 0 <= k <= n raise ArithmeticFault.
double BinomialUpperTail(int k, int n, double p);

// P(X = k) for X binomial(n, p), 0 <= k <= n (else ArithmeticFault).
double BinomialPoint(int k, int n, double p);

struct FisherExactResult {
    double point;       // probability of the observed table
    double one_tailed;  // the observed table and the more extreme ones on its side
    double two_tailed;  // adds the tables of the other side no more probable than it
    double mid_p;       // one-tailed less half the point probability
};

// Fisher's exact test of the 2 x 2 table with first row (a, b) and second row (c, d),
// by walking the hypergeometric probabilities outward from the observed table. A
// negative cell, or a table too large for the walk's range, raises ArithmeticFault.
FisherExactResult FisherExact2x2(int a, int b, int c, int d);

// The one-tailed p of FisherExact2x2.
double FisherExactOneTailed(int a, int b, int c, int d);

// The two-tailed p of FisherExact2x2; where no table of the other side counts it is
// twice the one-tailed p, at most 1.
double FisherExactTwoTailed(int a, int b, int c, int d);

}  // namespace vorlant
