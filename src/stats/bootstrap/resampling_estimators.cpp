/*
 * Computes one estimate per resample for the bootstrap and randomisation procedures: seven
 * statistics of one variable, and a range of association, comparison, rank-test and agreement
 * statistics of a Y-X pair. Each estimate is a value with an optional probability. EstimateOf is
 * the entry point; for pairs it goes through Compute, which dispatches to helpers built on the
 * association, rank, crosstab and means code. A result that is not finite, a degenerate sample and
 * an ArithmeticFault all become SYSMIS, which Resample treats as a discarded sample.
 * ReduceToGroups runs the group step of an estimator's case rule over the pairs on its own.
 */
#include "stats/bootstrap/resampling_estimators.h"

#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "core/numeric/checked_arithmetic.h"
#include "platform/base/missing_values.h"
#include "stats/association/pearson_pass.h"
#include "stats/correlation/rank_measures.h"
#include "stats/crosstab/contingency_table.h"
#include "stats/crosstab/crosstab_statistics.h"
#include "stats/distributions/correlation.h"
#include "stats/distributions/normal.h"
#include "stats/distributions/sampling_distributions.h"
#include "stats/means/group_statistics.h"
#include "stats/means/two_sample_statistics.h"
#include "stats/nonparametric/count_tests.h"
#include "stats/nonparametric/rank_tests.h"
#include "stats/summary/moments.h"
#include "stats/summary/statistics_record.h"

namespace vorlant {
namespace {

using Cases = EstimatorCases;
using Decimals = EstimatorDecimals;
using Probability = EstimatorProbability;

// Info indexes this table by the PairEstimator value, so the rows must stay in the enum's order.
// The rows marked Probability::kNone are exactly those whose estimate Compute returns without a
// probability.
constexpr std::array<PairEstimatorInfo, kPairEstimators> kPairInfo = {{
    {"Kendall's Tau-A", "TAU-A", Cases::kAll, Decimals::kFour, Probability::kOneTailed, false,
     true},
    {"Kendall's Tau-B", "TAU-B", Cases::kAll, Decimals::kFour, Probability::kOneTailed, false,
     true},
    {"Kendall-Stuart Tau-C", "TAU-C", Cases::kAll, Decimals::kFour, Probability::kOneTailed, false,
     true},
    {"Somers' d: symetric", "D-SYM", Cases::kAll, Decimals::kFour, Probability::kOneTailed, false,
     true},
    {"Somers' d: x dependent", "D-XDEP", Cases::kAll, Decimals::kFour, Probability::kOneTailed,
     false, true},
    {"Somers' d: y dependent", "D-YDEP", Cases::kAll, Decimals::kFour, Probability::kOneTailed,
     false, true},
    {"Goodman-Kruskal's gamma", "GAMMA", Cases::kAll, Decimals::kFour, Probability::kOneTailed,
     false, true},
    {"Spearman's rho", "RHO", Cases::kAll, Decimals::kFour, Probability::kOneTailed, false, true},
    {"Pearson's r", "R", Cases::kAll, Decimals::kFour, Probability::kOneTailed, false, true},
    {"Regression slope", "SLOPE", Cases::kAll, Decimals::kY, Probability::kNone, false, true},
    {"Regression intercept", "INTERCEPT", Cases::kAll, Decimals::kY, Probability::kNone, false,
     true},
    {"Student's t (correlated)", "S-TC", Cases::kAll, Decimals::kFour, Probability::kOneTailed,
     true, false},
    {"Student's t (independent)", "S-TI", Cases::kTwoGroups, Decimals::kFour,
     Probability::kOneTailed, false, false},
    {"Diff. between means (correlated)", "MEANC", Cases::kAll, Decimals::kX, Probability::kNone,
     true, true},
    {"Diff. between means (independent)", "MEANI", Cases::kTwoGroups, Decimals::kX,
     Probability::kNone, false, true},
    {"Diff. between variances (correlated)", "VARC", Cases::kAll, Decimals::kX, Probability::kNone,
     true, true},
    {"Diff. between variances (independent)", "VARI", Cases::kTwoGroups, Decimals::kX,
     Probability::kNone, false, true},
    {"Student's F ", "S-F", Cases::kRange, Decimals::kFour, Probability::kTwoTailed, false, false},
    {"Mann-Whitney (Z)", "M-W", Cases::kTwoGroups, Decimals::kFour, Probability::kOneTailed, false,
     false},
    {"Wilcoxon signed-rank test (Z)", "WILCOXON", Cases::kAll, Decimals::kFour,
     Probability::kOneTailed, true, false},
    {"Sign test (Z)", "SIGN", Cases::kAll, Decimals::kFour, Probability::kOneTailed, true, false},
    {"Kruskal-Wallis ANOVA", "K-W", Cases::kRange, Decimals::kFour, Probability::kTwoTailed, false,
     false},
    {"Median test (two groups)", "MEDIAN", Cases::kTwoGroups, Decimals::kFour,
     Probability::kTwoTailed, false, false},
    {"Median test (extended)", "MEDIANX", Cases::kRange, Decimals::kX, Probability::kNone, false,
     false},
    {"Percentage of agreement", "AGREE", Cases::kAll, Decimals::kX, Probability::kNone, false,
     false},
    {"Cohen's Kappa", "KAPPA", Cases::kAll, Decimals::kX, Probability::kNone, false, false},
    {"Scott's Pi", "SCOTT", Cases::kAll, Decimals::kX, Probability::kNone, false, false},
    {"Free marginal (nominal)", "NFREE", Cases::kAll, Decimals::kX, Probability::kNone, false,
     false},
    {"Krippendorf's R", "KR", Cases::kAll, Decimals::kX, Probability::kNone, false, false},
    {"Krippendorf's r bar", "KRBAR", Cases::kAll, Decimals::kX, Probability::kNone, false, false},
    {"Free marginal (ordinal)", "OFREE", Cases::kAll, Decimals::kX, Probability::kNone, false,
     false},
}};

// Both arrays are indexed by OneVariableEstimator and must keep the same order.
constexpr std::array<std::string_view, kOneVariableEstimators> kOneItems = {
    "Mean", "Median", "Variance", "Standard deviation", "Standard error", "Skewness", "Kurtosis"};
constexpr std::array<std::string_view, kOneVariableEstimators> kOneWords = {
    "MEAN", "MEDIAN", "VARIANCE", "STDDEV", "STDERR", "SKEWNESS", "KURTOSIS"};

// Both the value and the probability are SYSMIS, so the sample is discarded.
constexpr Estimate kNoEstimate{SYSMIS, SYSMIS};

// A value a listing may print: SYSMIS for what is not a finite number.
double Checked(double value) {
    // NaN and either infinity become SYSMIS.
    return std::isfinite(value) ? value : SYSMIS;
}

Estimate WithProbability(double value, double probability) {
    value = Checked(value);
    // Without a value the probability is dropped too; a probability that is not finite becomes
    // SYSMIS on its own while the value is kept.
    if (value == SYSMIS) return kNoEstimate;
    return {value, probability == SYSMIS ? SYSMIS : Checked(probability)};
}

StatisticsRecord FinishedRecord(std::span<const double> values) {
    StatisticsRecord record;
    // FinishVariance runs only after every value has been accumulated.
    for (double value : values) Accumulate(record, value);
    FinishVariance(record);
    return record;
}

// Skewness and kurtosis divide by a power of the standard deviation: a constant sample
// has neither.
double Shape(OneVariableEstimator estimator, std::span<double> values) {
    const MomentsResult moments = Moments(values);
    // A constant sample such as {2, 2, 2} has variance 0 and so gets no shape estimate.
    if (moments.Variance() == SYSMIS || moments.Variance() <= 0) return SYSMIS;
    return Checked(estimator == OneVariableEstimator::kSkewness ? moments.skewness
                                                                : moments.kurtosis);
}

Estimate RankEstimate(std::span<const double> x, std::span<const double> y, RankMeasure measure) {
    const RankCell cell = MeasureRankCell(x, y, measure);
    return WithProbability(cell.value, cell.p);
}

Estimate PearsonEstimate(std::span<const double> x, std::span<const double> y,
                         PairEstimator which) {
    const PearsonResult result = PearsonPass(x, y);
    // One pass yields r, the slope and the intercept, so an undefined r discards the slope and
    // intercept as well.
    if (result.r == SYSMIS) return kNoEstimate;
    if (which == PairEstimator::kSlope) return WithProbability(result.slope, SYSMIS);
    if (which == PairEstimator::kIntercept) return WithProbability(result.intercept, SYSMIS);
    const int n = static_cast<int>(x.size());
    // With fewer than 3 pairs, r is kept but gets no probability.
    return WithProbability(result.r, n < 3 ? SYSMIS : CorrelationProbability(result.r, n));
}

Estimate TwoSample(PairColumn& pairs, PairEstimator which, const GroupValues& groups) {
    // The paired flag comes from the estimator's table row, so the correlated estimators use
    // differences and the independent ones use two groups.
    const bool paired = Info(which).paired;
    const TwoSampleResult result = TwoSampleStatistics(
        pairs, {.paired = paired, .first = groups.first, .second = groups.second});
    const StatisticsRecord& first = result.First();
    const StatisticsRecord& second = result.Second();
    switch (which) {
        case PairEstimator::kPairedT:
        case PairEstimator::kIndependentT: {
            if (result.t == SYSMIS) return kNoEstimate;
            // The t of the differences has n - 1 degrees of freedom, the pooled t n - 2.
            const double df = paired ? result.records[0].n - 1 : first.n + second.n - 2;
            // For example, 20 paired rows give df 19, and independent groups of 12 and 9 cases
            // give 12 + 9 - 2 = 19.
            return WithProbability(result.t, StudentTTail(result.t, df));
        }
        case PairEstimator::kPairedMeanDifference:
        case PairEstimator::kIndependentMeanDifference:
            // A difference between means needs at least one case in each group.
            if (first.n == 0 || second.n == 0) return kNoEstimate;
            return WithProbability(Printable(first.mean) - Printable(second.mean), SYSMIS);
        default:
            // Compute sends only six estimators here, so this branch serves just the two variance
            // differences, and each group needs at least two cases.
            if (first.n < 2 || second.n < 2) return kNoEstimate;
            return WithProbability(Printable(first.deviations) - Printable(second.deviations),
                                   SYSMIS);
    }
}

// The group of each row: 0 for X = first, 1 for X = second.
std::vector<int> TwoGroupCodes(std::span<const double> x, const GroupValues& groups) {
    std::vector<int> codes(x.size());
    // Any X other than `first` is coded 1, including values outside both groups.
    for (std::size_t row = 0; row < x.size(); ++row) codes[row] = x[row] == groups.first ? 0 : 1;
    return codes;
}

Estimate GroupedRanks(PairColumn& pairs, PairEstimator which, const GroupValues& groups) {
    if (which == PairEstimator::kMannWhitney) {
        const std::optional<MannWhitneyResult> result =
            MannWhitney(pairs.y, TwoGroupCodes(pairs.x, groups));
        if (!result) return kNoEstimate;
        // The probability is the upper normal tail of |z|, the one-tailed value the table gives
        // Mann-Whitney.
        return WithProbability(result->z_ties, NormalUpperTail(std::abs(result->z_ties)));
    }
    if (which == PairEstimator::kMedianTest) {
        const std::optional<MedianTestResult> result =
            MedianTest(pairs.y, TwoGroupCodes(pairs.x, groups), 2);
        if (!result) return kNoEstimate;
        return WithProbability(result->chi_square, result->probability);
    }
    // The groups of the X range, as the one-way analysis makes them.
    const GroupTable table = GroupStatistics(pairs, groups.second, groups.first);
    // An X range with too many values, or one that yields fewer than two groups, discards the
    // sample.
    if (table.too_many_values || table.Count() < 2) return kNoEstimate;
    const int k = table.Count();
    switch (which) {
        case PairEstimator::kOnewayF:
            if (table.f == SYSMIS) return kNoEstimate;
            // For example, 3 groups with 30 cases are tested on F with 2 and 27 degrees of
            // freedom.
            return WithProbability(table.f, FProbability(table.f, k - 1, table.sums.cases - k));
        case PairEstimator::kKruskalWallis: {
            const KruskalWallisResult result = KruskalWallis(pairs.y, table.row_group, k);
            // The chi-square probability uses the degrees of freedom that KruskalWallis reports.
            return WithProbability(result.h_ties, ChiSquareProbability(result.h_ties, result.df));
        }
        default: {
            // The extended median test keeps its chi-square but gets no probability, matching its
            // kNone row.
            const std::optional<MedianTestResult> result = MedianTest(pairs.y, table.row_group, k);
            if (!result) return kNoEstimate;
            return WithProbability(result->chi_square, SYSMIS);
        }
    }
}

Estimate AgreementMeasure(std::span<const double> x, std::span<const double> y,
                          PairEstimator which) {
    ContingencyTable table(true);
    for (std::size_t row = 0; row < x.size(); ++row) {
        // A pair the table will not take discards the whole sample.
        if (!table.Add(x[row], y[row])) return kNoEstimate;
    }
    table.SortByValue(false);
    const AgreementMeasures measures = Agreement(table);
    switch (which) {
        case PairEstimator::kPercentAgreement:
            return WithProbability(measures.percent_agreement, SYSMIS);
        case PairEstimator::kKappa: return WithProbability(measures.kappa, SYSMIS);
        case PairEstimator::kScottPi: return WithProbability(measures.scott_pi, SYSMIS);
        case PairEstimator::kNominalFree: return WithProbability(measures.nominal_free, SYSMIS);
        case PairEstimator::kKrippendorffR: return WithProbability(measures.krippendorff_r, SYSMIS);
        case PairEstimator::kKrippendorffRBar:
            return WithProbability(measures.krippendorff_r_bar, SYSMIS);
        // Only the agreement estimators reach AgreementMeasure, so the default here serves the one
        // left after the six named above.
        default: return WithProbability(measures.ordinal_free, SYSMIS);
    }
}

Estimate Compute(PairEstimator which, PairColumn& pairs, const GroupValues& groups) {
    // The spans view the sample's own vectors; helpers that need the whole PairColumn are passed
    // `pairs` itself.
    std::span<const double> x = pairs.x;
    std::span<const double> y = pairs.y;
    switch (which) {
        case PairEstimator::kTauA: return RankEstimate(x, y, RankMeasure::kTauA);
        case PairEstimator::kTauB: return RankEstimate(x, y, RankMeasure::kTauB);
        case PairEstimator::kTauC: return RankEstimate(x, y, RankMeasure::kTauC);
        case PairEstimator::kSomersSymmetric:
            return RankEstimate(x, y, RankMeasure::kSomersSymmetric);
        case PairEstimator::kSomersXDependent: return RankEstimate(x, y, RankMeasure::kSomersXY);
        case PairEstimator::kSomersYDependent: return RankEstimate(x, y, RankMeasure::kSomersYX);
        case PairEstimator::kGamma: return RankEstimate(x, y, RankMeasure::kGamma);
        case PairEstimator::kRho: return RankEstimate(x, y, RankMeasure::kSpearman);
        case PairEstimator::kPearson:
        case PairEstimator::kSlope:
        case PairEstimator::kIntercept: return PearsonEstimate(x, y, which);
        case PairEstimator::kPairedT:
        case PairEstimator::kIndependentT:
        case PairEstimator::kPairedMeanDifference:
        case PairEstimator::kIndependentMeanDifference:
        case PairEstimator::kPairedVarianceDifference:
        case PairEstimator::kIndependentVarianceDifference: return TwoSample(pairs, which, groups);
        case PairEstimator::kWilcoxon: {
            const SignedRanksResult result = WilcoxonSignedRanks(x, y);
            // When the signed-rank test counts no cases, there is no z and the sample is
            // discarded.
            if (result.n == 0) return kNoEstimate;
            return WithProbability(result.z, NormalUpperTail(std::abs(result.z)));
        }
        case PairEstimator::kSign: {
            const SignTestResult result = SignTest(x, y);
            // The sign test's result is not checked here; a z that is not finite is turned into
            // kNoEstimate by WithProbability.
            return WithProbability(result.z, NormalUpperTail(std::abs(result.z)));
        }
        case PairEstimator::kOnewayF:
        case PairEstimator::kMannWhitney:
        case PairEstimator::kKruskalWallis:
        case PairEstimator::kMedianTest:
        case PairEstimator::kExtendedMedianTest: return GroupedRanks(pairs, which, groups);
        default: return AgreementMeasure(x, y, which);
    }
}

}  // namespace

const PairEstimatorInfo& Info(PairEstimator estimator) {
    // The enum value is used as the index without a range check.
    return kPairInfo[static_cast<std::size_t>(estimator)];
}

std::string_view ItemText(OneVariableEstimator estimator) {
    return kOneItems[static_cast<std::size_t>(estimator)];
}

std::string_view OptionWord(OneVariableEstimator estimator) {
    return kOneWords[static_cast<std::size_t>(estimator)];
}

bool UsesVariableDecimals(OneVariableEstimator estimator) {
    // True for every estimator except skewness and kurtosis, the two that have no units.
    return estimator != OneVariableEstimator::kSkewness &&
           estimator != OneVariableEstimator::kKurtosis;
}

bool HasBiasCorrection(OneVariableEstimator estimator) {
    // Only the mean has a bias correction.
    return estimator == OneVariableEstimator::kMean;
}

double EstimateOf(OneVariableEstimator estimator, std::span<double> values) {
    // An empty sample has no estimate.
    if (values.empty()) return SYSMIS;
    try {
        switch (estimator) {
            case OneVariableEstimator::kMean:
                return Checked(Printable(FinishedRecord(values).mean));
            case OneVariableEstimator::kMedian: return Checked(SelectMedian(values));
            case OneVariableEstimator::kSkewness:
            case OneVariableEstimator::kKurtosis: return Shape(estimator, values);
            default: break;
        }
        // Variance, standard deviation and standard error all need at least two values.
        if (values.size() < 2) return SYSMIS;
        const StatisticsRecord record = FinishedRecord(values);
        const double variance = Printable(record.deviations);
        if (variance == SYSMIS) return SYSMIS;
        if (estimator == OneVariableEstimator::kVariance) return Checked(variance);
        const double deviation = std::sqrt(variance);
        if (estimator == OneVariableEstimator::kDeviation) return Checked(deviation);
        // For example, variance 4 with 16 values gives a standard deviation of 2 and a standard
        // error of 2 / 4 = 0.5.
        return Checked(deviation / std::sqrt(static_cast<double>(values.size())));
    } catch (const ArithmeticFault&) {
        return SYSMIS;
    }
}

Estimate EstimateOf(PairEstimator estimator, PairColumn& pairs, const GroupValues& groups) {
    // A sample with no rows has no estimate.
    if (pairs.Rows() == 0) return kNoEstimate;
    try {
        return Compute(estimator, pairs, groups);
    } catch (const ArithmeticFault&) {
        return kNoEstimate;
    }
}

void ReduceToGroups(PairEstimator estimator, PairColumn& pairs, const GroupValues& groups) {
    // kAll leaves the pairs untouched.
    switch (Info(estimator).cases) {
        case EstimatorCases::kAll: break;
        case EstimatorCases::kTwoGroups:
            (void)TwoSampleStatistics(
                pairs, {.paired = false, .first = groups.first, .second = groups.second});
            break;
        case EstimatorCases::kRange:
            (void)GroupStatistics(pairs, groups.second, groups.first);
            break;
    }
}

}  // namespace vorlant
