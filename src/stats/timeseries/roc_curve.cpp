/*
 * Traces an ROC curve from scores and a two-state criterion, and tests the area under it.
 * TraceRocCurve orders the cases by score and records one CutPoint at the end of each run of equal
 * scores. The RocCurve methods turn those counts into sensitivity, false-positive fraction and a
 * trapezoidal area. TestArea adds the Hanley-McNeil standard error, a t interval and the
 * Mann-Whitney z from the same scores and states, so it must be given the spans the curve was
 * traced from.
 */
#include "stats/timeseries/roc_curve.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "stats/distributions/sampling_distributions.h"
#include "stats/nonparametric/rank_tests.h"

namespace vorlant {

double RocCurve::Sensitivity(const CutPoint& cut) const {
    // Divides by P, so the result is only defined when the curve has positive cases.
    return static_cast<double>(cut.positives) / positives;
}

double RocCurve::FalsePositiveFraction(const CutPoint& cut) const {
    return static_cast<double>(cut.negatives) / Negatives();
}

double RocCurve::Area() const {
    double area = 0;
    double previous_fpf = 0;
    double previous_sensitivity = 0;
    for (const CutPoint& cut : cuts) {
        const double fpf = FalsePositiveFraction(cut);
        const double sensitivity = Sensitivity(cut);
        // One trapezoid per cut, from the previous point. Cuts at (0.5, 1.0) and (1, 1) give 0.5 *
        // 1 / 2 + 0.5 * 2 / 2 = 0.75.
        area += (fpf - previous_fpf) * (sensitivity + previous_sensitivity) / 2;
        previous_fpf = fpf;
        previous_sensitivity = sensitivity;
    }
    return area;
}

RocCurve TraceRocCurve(std::span<const double> scores, std::span<const double> states,
                       double positive_code, bool higher) {
    RocCurve curve;
    curve.cases = static_cast<int>(scores.size());
    std::vector<std::size_t> order(scores.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // A stable ascending sort keeps tied scores in case order. Reversing puts the highest scores
    // first when `higher` is set, and equal scores stay contiguous either way.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return scores[a] < scores[b]; });
    if (higher) std::reverse(order.begin(), order.end());
    CutPoint running;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::size_t row = order[i];
        ++running.included;
        if (states[row] == positive_code) {
            ++running.positives;
        } else {
            ++running.negatives;
        }
        running.score = scores[row];
        // A cut is recorded only after the last case of a run of equal scores, so tied cases are
        // always called positive together. Scores 3, 1, 3 with `higher` give cuts at 3 (2 cases)
        // and at 1 (3 cases).
        const bool last_of_run = i + 1 == order.size() || scores[order[i + 1]] != scores[row];
        if (last_of_run) curve.cuts.push_back(running);
    }
    // The final cut includes every case, so its positive count is P.
    curve.positives = running.positives;
    return curve;
}

double HanleyMcNeilError(double area, double positives, double negatives) {
    const double q1 = area / (2 - area);
    const double q2 = 2 * area * area / (1 + area);
    const double variance = (area * (1 - area) + (positives - 1) * (q1 - area * area) +
                             (negatives - 1) * (q2 - area * area)) /
                            (positives * negatives);
    // Rounding can make the variance slightly negative; it is clamped to zero before the square
    // root.
    return std::sqrt(std::max(variance, 0.0));
}

std::optional<AreaTest> TestArea(std::span<const double> scores, std::span<const double> states,
                                 double positive_code, const RocCurve& curve) {
    if (curve.positives == 0 || curve.Negatives() == 0) return std::nullopt;
    std::vector<int> samples(states.size());
    std::transform(states.begin(), states.end(), samples.begin(),
                   [&](double state) { return state == positive_code ? 0 : 1; });
    const std::optional<MannWhitneyResult> test = MannWhitney(scores, samples);
    if (!test) return std::nullopt;
    AreaTest result;
    result.area = curve.Area();
    result.standard_error = HanleyMcNeilError(result.area, curve.positives, curve.Negatives());
    // The interval uses t with N - 1 degrees of freedom at 0.975, giving a two-sided 95 percent
    // interval around the area.
    const double t = StudentTQuantile(0.975, curve.cases - 1);
    result.lower = result.area - t * result.standard_error;
    result.upper = result.area + t * result.standard_error;
    result.z = test->z_ties;
    return result;
}

}  // namespace vorlant
