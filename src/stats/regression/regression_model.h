#pragma once

#include <string>
#include <vector>

#include "stats/regression/least_squares.h"
#include "stats/regression/regression_listing.h"

namespace vorlant {

struct Listing;

// What the data of a regression allow before anything is fitted.
enum class ColumnCheck {
    kUsable,
    kTooFewCases,         // fewer than the predictors plus two
    kNoVariance,          // a column is constant
    kPerfectCorrelation,  // two columns are exactly related, in either direction
};

// Correlations of magnitude above this are taken as exact relations.
inline constexpr double kPerfectCorrelationBound = 0.9999999;

// The checks in their order: enough cases, then a constant column, then an exact relation.
ColumnCheck CheckColumns(const CrossProducts& products);

// The refusal a failed check prints (nothing for a usable one).
void AddCheckMessage(Listing& listing, ColumnCheck check);

StepStatistics StatisticsOf(const LeastSquaresFit& fit);

// The coefficient tables of a fit: `names` holds one name per predictor column of the
// data (1..predictors), the response's cross products come from `products`.
CoefficientTable DescribeCoefficients(const LeastSquaresFit& fit, const CrossProducts& products,
                                      const std::vector<std::string>& names, int confidence);

}  // namespace vorlant
