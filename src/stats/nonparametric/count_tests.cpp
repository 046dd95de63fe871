/*
 * Nonparametric tests that count cases: sign, McNemar, binomial, chi-square goodness of fit, runs
 * and median. Each is a free function from counts or spans of values to its own result struct,
 * with no shared state. For small counts the exact binomial tail is used, and above fixed
 * thresholds chi-square or normal approximations with continuity corrections take over.
 * ChiSquareFit, RunsTest and MedianTest return nullopt when their statistic cannot be formed.
 */
#include "stats/nonparametric/count_tests.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "stats/distributions/exact_tests.h"
#include "stats/distributions/normal.h"
#include "stats/distributions/sampling_distributions.h"
#include "stats/summary/moments.h"

namespace vorlant {
namespace {

// Switch points: exact McNemar up to 9 changes, exact binomial up to 24 cases,
// continuity-corrected runs z up to 25 cases.
constexpr long long kLargestExactMcNemar = 9;  // changes up to which the tail is exact
constexpr long long kLargestExactBinomial = 24;
constexpr double kLargestCorrectedRuns = 25;

// P(X <= k) for X binomial(n, p), as an upper tail of n - X so that no 1 - cdf loses
// the small values.
double BinomialLowerTail(long long k, long long n, double p) {
    // P(X <= k) = P(n - X >= n - k), with n - X binomial(n, 1 - p); k = 2, n = 5 and p = 0.3
    // become the upper tail at 3 of binomial(5, 0.7).
    return BinomialUpperTail(static_cast<int>(n - k), static_cast<int>(n), 1 - p);
}

}  // namespace

SignTestResult SignTest(std::span<const double> x, std::span<const double> y) {
    SignTestResult result;
    // y is indexed by x's size, so the two spans must be the same length.
    for (std::size_t i = 0; i < x.size(); ++i) {
        if (y[i] < x[i]) {
            result.below += 1;
        } else if (y[i] > x[i]) {
            result.above += 1;
        } else {
            result.ties += 1;
        }
    }
    // Ties are left out of n.
    const double n = result.below + result.above;
    if (n > 0) {
        // The half-case correction must not carry an even split past its expectation:
        // equal counts give z = 0 (P = 1), not a negative z whose tail is below 1/2.
        const double excess = std::max(std::max(result.below, result.above) - 0.5 - n / 2, 0.0);
        result.z = excess / (0.5 * std::sqrt(n));
    }
    return result;
}

McNemarResult McNemar(long long b, long long c, int tails) {
    McNemarResult result;
    const long long changes = b + c;
    if (changes > kLargestExactMcNemar) {
        // Continuity-corrected |b - c| - 1; b = 8 and c = 3 make 11 changes, so chi-square = 16 /
        // 11 = 1.45.
        const auto difference = static_cast<double>(std::llabs(b - c) - 1);
        result.chi_square = difference * difference / static_cast<double>(changes);
        // Half the chi-square probability is one tail, then it is scaled by tails.
        result.probability = tails * ChiSquareProbability(result.chi_square, 1) / 2;
    } else {
        result.exact = true;
        // Exact: the lower tail at the smaller count of binomial(changes, 0.5), times tails.
        result.probability = tails * BinomialLowerTail(std::min(b, c), changes, 0.5);
    }
    // Doubling an exact or approximate tail can pass 1.
    result.probability = std::min(result.probability, 1.0);
    return result;
}

BinomialTestResult BinomialTest(long long n, long long m, double p) {
    BinomialTestResult result;
    const long long total = n + m;
    const auto count = static_cast<double>(n);
    const auto cases = static_cast<double>(total);
    result.observed = count / cases;
    double one_tailed = 0;
    if (total > kLargestExactBinomial) {
        double continuity = 0;
        // Half a case toward the expectation: added below p, subtracted above it, none when equal.
        if (result.observed < p) continuity = 0.5;
        if (result.observed > p) continuity = -0.5;
        const double z = (count + continuity - cases * p) / std::sqrt(cases * p * (1 - p));
        result.z = z;
        one_tailed = NormalUpperTail(z);
    } else if (result.observed >= p) {
        one_tailed = BinomialUpperTail(static_cast<int>(n), static_cast<int>(total), p);
    } else {
        one_tailed = BinomialLowerTail(n, total, p);
    }
    // The tail is doubled only when p is exactly 0.5.
    result.two_tailed = p == 0.5;
    result.probability = result.two_tailed ? std::min(2 * one_tailed, 1.0) : one_tailed;
    return result;
}

std::optional<GoodnessOfFit> ChiSquareFit(std::span<const double> observed,
                                          std::span<const double> frequencies) {
    long double total = 0;
    long double frequency_sum = 0;
    for (double count : observed) total += count;
    for (double frequency : frequencies) frequency_sum += frequency;
    GoodnessOfFit fit;
    long double chi_square = 0;
    for (std::size_t j = 0; j < observed.size(); ++j) {
        // Frequencies 1, 1, 2 with observed 10, 10, 20 (40 in all) give expected 10, 10, 20.
        const auto expected = static_cast<double>(frequencies[j] / frequency_sum * total);
        // The negated test also catches NaN, as from a zero frequency sum, along with zero,
        // negative and infinite expected counts.
        if (!(expected > 0) || !std::isfinite(expected)) return std::nullopt;
        fit.expected.push_back(expected);
        const double difference = observed[j] - expected;
        chi_square += difference * difference / expected;
    }
    fit.chi_square = static_cast<double>(chi_square);
    // Number of categories minus one.
    fit.df = static_cast<int>(observed.size()) - 1;
    fit.probability = ChiSquareProbability(fit.chi_square, fit.df);
    return fit;
}

std::optional<RunsTestResult> RunsTest(std::span<const double> values, double cut) {
    RunsTestResult result;
    // -1 matches no side, so the first value always starts a run.
    int previous_side = -1;
    for (double value : values) {
        // A value equal to the cut-off counts as at or above it.
        const int side = value < cut ? 0 : 1;
        (side == 0 ? result.below : result.at_or_above) += 1;
        if (side != previous_side) result.runs += 1;
        previous_side = side;
    }
    if (result.below == 0 || result.at_or_above == 0) return std::nullopt;
    const double n = result.below + result.at_or_above;
    const double f = 2 * result.below * result.at_or_above;
    // Expected runs 2 n1 n2 / n + 1; 4 below and 6 above give f = 48, n = 10 and 5.8.
    result.expected = f / n + 1;
    double continuity = 0;
    // Half a run toward the expectation, only up to 25 cases.
    if (n <= kLargestCorrectedRuns) continuity = result.runs > result.expected ? -0.5 : 0.5;
    // sqrt(f (f - n) / ((n - 1) n^2)); the example above gives sqrt(48 x 38 / 900) = 1.42.
    const double spread = std::sqrt(f * (f - n) / ((n - 1) * n * n));
    // A spread of zero gives z = 0 instead of a division.
    result.z = spread > 0 ? (result.runs - result.expected + continuity) / spread : 0;
    // Twice the upper tail of z, capped at 1, which a negative z reaches.
    result.probability = std::min(2 * NormalUpperTail(result.z), 1.0);
    return result;
}

std::optional<MedianTestResult> MedianTest(std::span<const double> values,
                                           std::span<const int> groups, int group_count) {
    MedianTestResult result;
    // A copy is handed to Median, so the caller's span stays as given.
    std::vector<double> sorted(values.begin(), values.end());
    result.median = Median(sorted);
    const auto size = static_cast<std::size_t>(group_count);
    result.above.assign(size, 0);
    result.at_or_below.assign(size, 0);
    for (std::size_t i = 0; i < values.size(); ++i) {
        // Each group code must lie in 0 .. group_count - 1.
        const auto group = static_cast<std::size_t>(groups[i]);
        (values[i] > result.median ? result.above : result.at_or_below)[group] += 1;
    }
    double above_total = 0;
    double below_total = 0;
    int filled = 0;
    for (std::size_t group = 0; group < size; ++group) {
        above_total += result.above[group];
        below_total += result.at_or_below[group];
        // A group counts as filled when it has any case at all.
        if (result.above[group] + result.at_or_below[group] > 0) ++filled;
    }
    if (filled < 2 || above_total == 0 || below_total == 0) return std::nullopt;
    const double n = above_total + below_total;
    long double chi_square = 0;
    for (std::size_t group = 0; group < size; ++group) {
        const double cases = result.above[group] + result.at_or_below[group];
        // Empty groups add no cells and no degree of freedom.
        if (cases == 0) continue;
        for (const auto& [observed, row_total] :
             {std::pair{result.above[group], above_total},
              std::pair{result.at_or_below[group], below_total}}) {
            // Expected cell = group cases x row total / n.
            const double expected = cases * row_total / n;
            chi_square += (observed - expected) * (observed - expected) / expected;
        }
    }
    result.chi_square = static_cast<double>(chi_square);
    // (2 - 1)(k - 1) for the 2 x k table of filled groups.
    result.df = filled - 1;
    result.probability = ChiSquareProbability(result.chi_square, result.df);
    return result;
}

}  // namespace vorlant
