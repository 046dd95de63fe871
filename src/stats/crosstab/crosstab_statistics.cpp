/*
 * Computes from a ContingencyTable the numbers the listing prints: cell percentages and residuals,
 * the chi-square family, Fisher's test, Kendall-type ordinal measures, Pearson and Spearman
 * correlations on the raw pair columns, and the raters' agreement measures. Divisions go through
 * Ratio, which turns a zero divisor or a non-finite quotient into a fallback the caller chooses: 0
 * for cell values, SYSMIS for statistics left blank. The exact-test and Kendall probabilities
 * catch ArithmeticFault and return SYSMIS. The ordinal and agreement routines work on category
 * positions, so their results depend on the order the caller sorted the table into.
 */
#include "stats/crosstab/crosstab_statistics.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/numeric/checked_arithmetic.h"
#include "platform/base/missing_values.h"
#include "stats/association/mid_ranks.h"
#include "stats/association/pair_counts.h"
#include "stats/association/pearson_pass.h"
#include "stats/distributions/exact_tests.h"
#include "stats/distributions/sampling_distributions.h"

namespace vorlant {
namespace {

// a / b, or `otherwise` when b is 0 or the quotient is not a finite number.
double Ratio(double a, double b, double otherwise) {
    if (b == 0) return otherwise;
    const double value = a / b;
    return std::isfinite(value) ? value : otherwise;
}

// 1 - a / b, or SYSMIS when the quotient is.
double OneLess(double a, double b) {
    const double quotient = Ratio(a, b, SYSMIS);
    return quotient == SYSMIS ? SYSMIS : 1 - quotient;
}

// Row total times column total over N: an X total of 30 and a Y total of 20 out of 100 give 6.
double Expected(const ContingencyTable& table, int i, int j) {
    return Ratio(static_cast<double>(table.XTotal(i)) * static_cast<double>(table.YTotal(j)),
                 static_cast<double>(table.Total()), 0);
}

// Two-tailed significance of r from n pairs; blank below three pairs, where its t has no
// degrees of freedom.
double CorrelationSignificance(double r, std::int64_t n) {
    // With n pairs the t test has n−2 degrees of freedom, so n=2 leaves none. The one-tailed
    // probability is doubled.
    if (r == SYSMIS || n < 3) return SYSMIS;
    return 2 * CorrelationProbability(r, static_cast<int>(n));
}

}  // namespace

CellValues CellStatisticsOf(const ContingencyTable& table, int i, int j) {
    // Y categories run down, so the row percent of cell (i, j) divides by Y total j: a count of 6
    // with a Y total of 20 gives 30. The subject percentages divide by the case counts from the
    // second pass instead.
    const auto n = static_cast<double>(table.Count(i, j));
    const auto x = static_cast<double>(table.XTotal(i));
    const auto y = static_cast<double>(table.YTotal(j));
    const auto total = static_cast<double>(table.Total());
    const double expected = Expected(table, i, j);
    // E·(1−x/N)·(1−y/N). With E=6, x/N=0.3 and y/N=0.2 it is 6·0.7·0.8=3.36. It is 0 when one
    // category holds every case, hence the check below.
    const double adjusted_variance = expected * (1 - Ratio(x, total, 0)) * (1 - Ratio(y, total, 0));
    return {.row_percent = Ratio(100 * n, y, 0),
            .column_percent = Ratio(100 * n, x, 0),
            .total_percent = Ratio(100 * n, total, 0),
            .expected = expected,
            .residual = n - expected,
            .standardized_residual = Ratio(n - expected, std::sqrt(expected), 0),
            .adjusted_residual =
                adjusted_variance > 0 ? Ratio(n - expected, std::sqrt(adjusted_variance), 0) : 0,
            .subject_row_percent = Ratio(100 * n, static_cast<double>(table.YCases(j)), 0),
            .subject_column_percent = Ratio(100 * n, static_cast<double>(table.XCases(i)), 0),
            .subject_total_percent = Ratio(100 * n, static_cast<double>(table.Respondents()), 0)};
}

ChiSquareFamily ChiSquareTests(const ContingencyTable& table) {
    ChiSquareFamily result;
    const int columns = table.XCount();
    const int rows = table.YCount();
    result.df = (columns - 1) * (rows - 1);
    long double pearson = 0;
    long double likelihood = 0;
    result.smallest_expected = SYSMIS;
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < rows; ++j) {
            const double expected = Expected(table, i, j);
            const auto n = static_cast<double>(table.Count(i, j));
            // smallest_expected starts as SYSMIS, so the first cell always sets it.
            if (result.smallest_expected == SYSMIS || expected < result.smallest_expected) {
                result.smallest_expected = expected;
            }
            if (expected < 5) ++result.small_cells;
            // Totals are never 0, so neither is any expected frequency.
            pearson += (n - expected) * (n - expected) / expected;
            // An empty cell adds nothing, since n·log(n/E) tends to 0; skipping it also keeps
            // log(0) out of the sum.
            if (n > 0) likelihood += n * std::log(n / expected);
        }
    }
    result.pearson = static_cast<double>(pearson);
    result.likelihood_ratio = static_cast<double>(2 * likelihood);
    result.pearson_p = ChiSquareProbability(result.pearson, result.df);
    result.likelihood_ratio_p = ChiSquareProbability(result.likelihood_ratio, result.df);
    const auto n = static_cast<double>(table.Total());
    const int smaller_side = std::min(columns, rows);
    // For a 3×4 table with chi-square 12 and N 100: phi = √0.12 ≈ 0.346, V = √(12/200) ≈ 0.245, C
    // = √(12/112) ≈ 0.327. The caller checks both sides have at least two categories, so
    // smaller_side−1 is never 0.
    result.phi = std::sqrt(result.pearson / n);
    result.cramers_v = std::sqrt(result.pearson / ((smaller_side - 1) * n));
    result.contingency = std::sqrt(result.pearson / (result.pearson + n));
    return result;
}

FisherResult FisherTest(const ContingencyTable& table) {
    // Counts are narrowed to int for the exact-test routines; a failure inside them turns into two
    // blank results.
    auto cell = [&table](int i, int j) { return static_cast<int>(table.Count(i, j)); };
    try {
        // (n(x1, y1), n(x1, y2), n(x2, y1), n(x2, y2))
        return {FisherExactOneTailed(cell(0, 0), cell(0, 1), cell(1, 0), cell(1, 1)),
                FisherExactTwoTailed(cell(0, 0), cell(0, 1), cell(1, 0), cell(1, 1))};
    } catch (const ArithmeticFault&) {
        return {SYSMIS, SYSMIS};
    }
}

OrdinalMeasures OrdinalAssociation(const ContingencyTable& table) {
    OrdinalMeasures result;
    const std::vector<std::int64_t> cells = table.XByYCounts();
    // The counts come flattened X by Y, with both dimensions passed so that CountPairs can walk
    // the grid for concordant, discordant and tied pairs.
    result.pairs = CountPairs({cells, table.XCount(), table.YCount()});
    const KendallAccumulators& pairs = result.pairs;
    const auto n = static_cast<double>(table.Total());
    long double sum_x2 = 0;
    long double sum_y2 = 0;
    for (int i = 0; i < table.XCount(); ++i) {
        sum_x2 += static_cast<long double>(table.XTotal(i)) * table.XTotal(i);
    }
    for (int j = 0; j < table.YCount(); ++j) {
        sum_y2 += static_cast<long double>(table.YTotal(j)) * table.YTotal(j);
    }
    // N² − Σ x_i² is twice the number of pairs not tied on X. This makes tau-b S over the
    // geometric mean of the untied pairs, and the symmetric Somers' d S over their mean.
    const double dx = static_cast<double>(n * n - sum_x2);
    const double dy = static_cast<double>(n * n - sum_y2);
    const auto s = static_cast<double>(pairs.concordant - pairs.discordant);
    const auto m = static_cast<double>(std::min(table.XCount(), table.YCount()));
    // S over all N(N−1)/2 pairs. Tau-c scales by the smaller side m instead; gamma ignores ties:
    // S=10 with 30 untied pairs gives 1/3.
    result.tau_a = Ratio(2 * s, n * (n - 1), SYSMIS);
    result.tau_b = Ratio(2 * s, std::sqrt(dx) * std::sqrt(dy), SYSMIS);
    result.tau_c = Ratio(2 * m * s, n * n * (m - 1), SYSMIS);
    result.gamma = Ratio(s, static_cast<double>(pairs.concordant + pairs.discordant), SYSMIS);
    result.somers_symmetric = Ratio(4 * s, dx + dy, SYSMIS);
    result.somers_x_dependent = Ratio(2 * s, dy, SYSMIS);
    result.somers_y_dependent = Ratio(2 * s, dx, SYSMIS);
    try {
        // Doubled for a two-tailed probability; an arithmetic fault leaves it blank.
        result.significance = 2 * KendallScoreProbability(pairs);
    } catch (const ArithmeticFault&) {
        result.significance = SYSMIS;
    }
    return result;
}

Correlation PearsonCorrelation(std::span<const double> x, std::span<const double> y) {
    const double r = PearsonPass(x, y).r;
    return {r, CorrelationSignificance(r, static_cast<std::int64_t>(x.size()))};
}

Correlation SpearmanCorrelation(std::span<const double> x, std::span<const double> y) {
    // Copies, because MidRanks replaces the values with their ranks in place; tied values share
    // their mean rank before the Pearson pass.
    std::vector<double> x_ranks(x.begin(), x.end());
    std::vector<double> y_ranks(y.begin(), y.end());
    MidRanks(x_ranks);
    MidRanks(y_ranks);
    return PearsonCorrelation(x_ranks, y_ranks);
}

AgreementMeasures Agreement(const ContingencyTable& table) {
    AgreementMeasures result;
    // Category i on X and category i on Y are treated as the same value, so Count(i, i) holds the
    // agreements and i−j is the distance between two ratings.
    const int k = table.XCount();
    const auto n = static_cast<double>(table.Total());
    long double expected_agreement = 0;  // Pe
    long double pi_agreement = 0;        // P of Scott's pi
    long double disagreement = 0;        // D
    long double spread = 0;              // U
    long double first_sum = 0;           // Lx, over the Y totals
    long double second_sum = 0;          // Ly, over the X totals
    long double uniform_sum = 0;         // F
    long double uniform_squares = 0;     // G
    for (int i = 0; i < k; ++i) {
        const auto x = static_cast<long double>(table.XTotal(i));
        const auto y = static_cast<long double>(table.YTotal(i));
        result.agreements += table.Count(i, i);
        // Pe sums the products of the two raters' proportions per category. Scott's pi uses
        // instead the square of their mean proportion.
        expected_agreement += x * y / (n * n);
        const long double share = (x + y) / (2 * n);
        pi_agreement += share * share;
        for (int j = 0; j < k; ++j) {
            // Disagreements are weighted by squared position distance: a rating at position 0
            // against one at position 2 weighs 4.
            if (i != j)
                disagreement += static_cast<long double>(i - j) * (i - j) * table.Count(i, j);
        }
        spread += static_cast<long double>(i) * i * (x + y);
        first_sum += static_cast<long double>(i) * y;
        second_sum += static_cast<long double>(i) * x;
        // F and G describe N spread evenly over k categories scored 1 to k. With N=4 and k=2, F=6
        // and G=10, so G−F²/N = 1.
        uniform_sum += n / k * (i + 1);
        uniform_squares += n / k * (i + 1) * (i + 1);
    }
    const double observed = result.agreements / n;
    result.percent_agreement = 100 * observed;
    // Pe of 1 means both raters put everything in one category. All three nominal measures are
    // then blank, the free-marginal one included, although it does not use Pe.
    if (expected_agreement == 1) {
        result.kappa = result.scott_pi = result.nominal_free = SYSMIS;
    } else {
        const auto pe = static_cast<double>(expected_agreement);
        const auto pp = static_cast<double>(pi_agreement);
        // Observed 0.8 and Pe 0.5 give kappa (0.8−0.5)/(1−0.5) = 0.6. With k=2 the free-marginal
        // value below is also 0.6.
        result.kappa = Ratio(observed - pe, 1 - pe, SYSMIS);
        result.scott_pi = Ratio(observed - pp, 1 - pp, SYSMIS);
        result.nominal_free = Ratio(observed - 1.0 / k, 1 - 1.0 / k, SYSMIS);
    }
    const auto d = static_cast<double>(disagreement);
    const auto u = static_cast<double>(spread);
    // The three ordinal measures are computed only when D and U both exceed 2; otherwise all three
    // are blank.
    if (d > 2 && u > 2) {
        const auto f = static_cast<double>(uniform_sum);
        const auto g = static_cast<double>(uniform_squares);
        const auto lx = static_cast<double>(first_sum);
        const auto ly = static_cast<double>(second_sum);
        result.ordinal_free = OneLess(d / 2, g - f * f / n);
        result.krippendorff_r = OneLess(d, u - (lx + ly) * (lx + ly) / (2 * n));
        result.krippendorff_r_bar = OneLess(d, u - 2 * lx * ly / n);
    } else {
        result.ordinal_free = result.krippendorff_r = result.krippendorff_r_bar = SYSMIS;
    }
    return result;
}

}  // namespace vorlant
