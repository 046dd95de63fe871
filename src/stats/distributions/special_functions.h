#pragma once

namespace vorlant {

// The special functions behind every tail area. Each is a plain function of its
// arguments; an argument outside its domain raises ArithmeticFault (core/numeric).

// x to the power y as exp(y ln x), for x > 0.
double PowerOf(double x, double y);

// ln Gamma(x) by the six-term Lanczos series (about 10 digits for x >= 1); 0 for x = 0.
double LogGamma(double x);

// The regularized incomplete beta function I_x(a, b) for x in [0, 1], a, b > 0, by a
// continued fraction evaluated to a relative 3e-7.
double IncompleteBeta(double x, double a, double b);

// The regularized lower incomplete gamma function P(a, x) by its series: 100 terms, and
// more while they still count (large a); meant for x < a + 1.
double IncompleteGammaSeries(double a, double x);

// The regularized upper incomplete gamma function Q(a, x) by exactly 100 steps of a
// continued fraction; accurate where x >= a + 1.
double IncompleteGammaFraction(double a, double x);

// ln x! for x >= 0, from Stirling's series, kept in logarithms so that large x does not
// overflow.
double LogFactorial(double x);

// ln of the binomial coefficient n over k.
double LogBinomialCoefficient(double n, double k);

}  // namespace vorlant
