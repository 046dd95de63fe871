#pragma once

#include <span>
#include <string_view>

#include "stats/means/group_statistics.h"

namespace vorlant {

// The statistics a resampling run recomputes on every sample. Each is the statistic of
// its home procedure, computed by that family's shared routine; this list only says
// what each needs from the sample and how the listings treat it.

// The one-variable estimators, in the order of their list.
enum class OneVariableEstimator {
    kMean,
    kMedian,
    kVariance,
    kDeviation,
    kStandardError,
    kSkewness,
    kKurtosis,
};
inline constexpr int kOneVariableEstimators = 7;

// The two-variable estimators, in the order of their list.
enum class PairEstimator {
    kTauA,
    kTauB,
    kTauC,
    kSomersSymmetric,
    kSomersXDependent,
    kSomersYDependent,
    kGamma,
    kRho,
    kPearson,
    kSlope,
    kIntercept,
    kPairedT,
    kIndependentT,
    kPairedMeanDifference,
    kIndependentMeanDifference,
    kPairedVarianceDifference,
    kIndependentVarianceDifference,
    kOnewayF,
    kMannWhitney,
    kWilcoxon,
    kSign,
    kKruskalWallis,
    kMedianTest,
    kExtendedMedianTest,
    kPercentAgreement,
    kKappa,
    kScottPi,
    kNominalFree,
    kKrippendorffR,
    kKrippendorffRBar,
    kOrdinalFree,
};
inline constexpr int kPairEstimators = 31;

// Which cases of the observed data an estimator compares: all pairs, the two groups
// X = first and X = second, or the groups of X from first to second.
enum class EstimatorCases { kAll, kTwoGroups, kRange };

// Where the listing's decimals come from (raised to 3 when smaller).
enum class EstimatorDecimals { kFour, kX, kY };

// Whether a sample's estimate has a probability, and its tails.
enum class EstimatorProbability { kNone, kOneTailed, kTwoTailed };

struct PairEstimatorInfo {
    std::string_view item;  // as the list shows it
    std::string_view word;  // the option word
    EstimatorCases cases = EstimatorCases::kAll;
    EstimatorDecimals decimals = EstimatorDecimals::kFour;
    EstimatorProbability probability = EstimatorProbability::kNone;
    // X and Y of one case are two measures of it: random resampling exchanges them at
    // random.
    bool paired = false;
    // The confidence intervals have the bias-corrected column.
    bool bias_corrected = false;
};

const PairEstimatorInfo& Info(PairEstimator estimator);
std::string_view ItemText(OneVariableEstimator estimator);
std::string_view OptionWord(OneVariableEstimator estimator);
// The one-variable estimators that take the variable's decimals (the others take 4).
bool UsesVariableDecimals(OneVariableEstimator estimator);
// Only the mean has the bias-corrected column among the one-variable estimators.
bool HasBiasCorrection(OneVariableEstimator estimator);

// An estimate with its probability (SYSMIS when it has none or it cannot be computed).
struct Estimate {
    double value;
    double probability;
};

// The estimate of one sample of values; SYSMIS when it cannot be computed (too few
// values, no variance). The values may be reordered.
double EstimateOf(OneVariableEstimator estimator, std::span<double> values);

// The groups a grouped estimator compares.
struct GroupValues {
    double first = -99999999;
    double second = 99999999;
};

// The estimate of one sample of pairs with its one-tailed probability (two-tailed for
// the F, Kruskal-Wallis and median tests). Grouped estimators expect the rows already
// reduced to their groups.
Estimate EstimateOf(PairEstimator estimator, PairColumn& pairs, const GroupValues& groups);

// Drops the pairs a grouped estimator does not compare: X outside the two values
// (the t-test's filter) or outside the range (the one-way analysis's filter).
void ReduceToGroups(PairEstimator estimator, PairColumn& pairs, const GroupValues& groups);

}  // namespace vorlant
