#pragma once

#include <span>
#include <string>
#include <vector>

namespace vorlant {

// Autocorrelations of a series about its mean and the partial autocorrelations derived
// from them, with the rows of the listing's plot.

// r(1)..r(lags): the lag-k cross-products over n - k pairs divided by the sum of squares
// over all n values (0 when that sum is 0, and for a lag of n or more).
std::vector<double> Autocorrelations(std::span<const double> series, int lags);

// phi(1)..phi(k) from r(1)..r(k): det(P*) / det(P), P the Toeplitz matrix of r(|a - b|)
// with r(0) = 1 and P* the same with its last row replaced by r(1)..r(k); 0 when
// det(P) is 0.
std::vector<double> PartialAutocorrelations(std::span<const double> autocorrelations);

// Bartlett's standard error of r(k): sqrt((1 + 2 sum_{j<k} r(j)^2) / n).
std::vector<double> AutocorrelationErrors(std::span<const double> autocorrelations, int cases);

// The 40-character bar of one coefficient: "*" from the centre (position 20) to
// round(20 c) + 20, "." at 20 -/+ round(39.2 S.E.) over it. Positions beyond the bar
// are left out; a star beyond it stays at the bar's end.
std::string CorrelationBar(double coefficient, double standard_error);

}  // namespace vorlant
