/*
 * Compares every pair of group means after a one-way analysis. MultipleComparisons first works out
 * alpha and a single critical value through CriticalValue. For each pair i < j it then computes
 * the absolute difference, an interval from HalfRange, and a significance from the F or
 * studentized range distribution. The groups must already be sorted by mean, because Newman-Keuls
 * reads the number of means spanned as j - i + 1.
 */
#include "stats/means/multiple_comparisons.h"

#include <cmath>

#include "platform/base/missing_values.h"
#include "stats/distributions/sampling_distributions.h"
#include "stats/distributions/studentized_range.h"

namespace vorlant {
namespace {

// Returns one minus the studentized range distribution function at q, for `groups` means and df
// degrees of freedom.
double UpperRangeTail(double q, double df, double groups) {
    int fault = 0;
    return 1 - StudentizedRangeProbability(q, df, groups, fault);
}

// The half-range of the interval around a difference, given h = 1/n_i + 1/n_j.
struct HalfRange {
    PostHocTest test;
    double root_msw;
    double critical;  // t, q or Fc by test
    double groups;

    // With MSW 4, equal n of 5 (h 0.4) and a t of 2, least significant difference gives 2 × 2 ×
    // 0.632 ≈ 2.53. Tukey divides q by √2 before taking the same product.
    double operator()(double h) const {
        switch (test) {
            case PostHocTest::kLeastSignificantDifference:
                return root_msw * critical * std::sqrt(h);
            case PostHocTest::kTukey: return root_msw * (critical / std::sqrt(2.0)) * std::sqrt(h);
            case PostHocTest::kScheffe: return root_msw * std::sqrt(h * critical * (groups - 1));
            default: return SYSMIS;
        }
    }
};

double CriticalValue(PostHocTest test, double alpha, int confidence, double groups, double df) {
    switch (test) {
        case PostHocTest::kLeastSignificantDifference:
            return StudentTQuantile(alpha / 2, static_cast<int>(df));
        case PostHocTest::kTukey: {
            int fault = 0;
            return StudentizedRangeQuantile(confidence / 100.0, df, groups, fault);
        }
        case PostHocTest::kScheffe: return ScheffeCriticalF(alpha, groups, df);
        default: return 0;
    }
}

}  // namespace

double ScheffeCriticalF(double alpha, double groups, double df) {
    double f = 0;
    // Each pass stops at the last point of its step whose upper tail is still above alpha, and the
    // next finer step starts from there. If even 0.001 fails, 0 is returned.
    for (double step : {1.0, 0.1, 0.01, 0.001}) {
        while (FProbability(f + step, groups - 1, df) > alpha) f += step;
    }
    return f;
}

std::vector<Comparison> MultipleComparisons(PostHocTest test,
                                            std::span<const StatisticsRecord> groups,
                                            const ErrorTerm& error, int confidence) {
    const double k = static_cast<double>(groups.size());
    // Confidence 95 gives an alpha of 0.05.
    const double alpha = (100 - confidence) / 100.0;
    const double root_msw = std::sqrt(error.mean_square);
    const HalfRange half_range{test, root_msw, CriticalValue(test, alpha, confidence, k, error.df),
                               k};
    std::vector<Comparison> comparisons;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        for (std::size_t j = i + 1; j < groups.size(); ++j) {
            const double difference =
                static_cast<double>(std::fabs(groups[i].mean - groups[j].mean));
            // Group sizes of 5 and 10 give h = 0.3. For equal sizes h/2 is 1/n, so q is the
            // difference over the standard error of one mean.
            const double h = 1 / groups[i].n + 1 / groups[j].n;
            const double q = difference / (root_msw * std::sqrt(h / 2));
            // f is the squared t of the pairwise contrast.
            const double f = difference * difference / (error.mean_square * h);
            Comparison row{.first = static_cast<int>(i),
                           .second = static_cast<int>(j),
                           .difference = difference,
                           .lower = SYSMIS,
                           .upper = SYSMIS};
            if (test != PostHocTest::kNewmanKeuls) {
                const double range = half_range(h);
                row.lower = difference - range;
                row.upper = difference + range;
            }
            switch (test) {
                case PostHocTest::kLeastSignificantDifference:
                    row.significance = FProbability(f, 1, error.df);
                    break;
                case PostHocTest::kNewmanKeuls:
                    // Only the means spanned count here: i = 0, j = 2 compares over 3 means, while
                    // Tukey uses all k.
                    row.significance = UpperRangeTail(q, error.df, static_cast<double>(j - i + 1));
                    break;
                case PostHocTest::kTukey: row.significance = UpperRangeTail(q, error.df, k); break;
                case PostHocTest::kScheffe:
                    // Scheffé spreads the contrast's F over k - 1 numerator degrees of freedom.
                    row.significance = FProbability(f / (k - 1), k - 1, error.df);
                    break;
                case PostHocTest::kNone: break;
            }
            comparisons.push_back(row);
        }
    }
    return comparisons;
}

}  // namespace vorlant
