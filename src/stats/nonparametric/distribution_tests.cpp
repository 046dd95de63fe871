/*
 * Distribution comparisons: one- and two-sample Kolmogorov-Smirnov tests and Moses' test of
 * extreme reactions. Both Kolmogorov-Smirnov functions feed each difference to Widen, which keeps
 * the largest, the smallest and the largest absolute difference. They then scale D to z and pass
 * it to KolmogorovSmirnovProbability. MosesTest ranks both groups together with MidRanks, measures
 * the trimmed span of the control ranks and sums an exact tail of binomial coefficients built by
 * Choose.
 */
#include "stats/nonparametric/distribution_tests.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "stats/association/mid_ranks.h"
#include "stats/distributions/normal.h"
#include "stats/distributions/sampling_distributions.h"
#include "stats/distributions/special_functions.h"

namespace vorlant {
namespace {

// The result starts at zeros, so positive stays at least 0 and negative at most 0.
void Widen(KolmogorovSmirnovResult& result, double difference) {
    result.positive = std::max(result.positive, difference);
    result.negative = std::min(result.negative, difference);
    result.d = std::max(result.d, std::abs(difference));
}

// C(n, k) as a double; 0 when n < k (or k < 0), as the tail sum wants.
double Choose(double n, double k) {
    // Impossible terms become 0, so the Moses sum needs no bound on j.
    if (k < 0 || n < k) return 0;
    // Taken as the exp of a logarithm, so large arguments need no factorials.
    return std::exp(LogBinomialCoefficient(n, k));
}

}  // namespace

KolmogorovSmirnovResult KolmogorovSmirnovOneSample(std::span<const double> sorted,
                                                   const std::function<double(double)>& cdf) {
    KolmogorovSmirnovResult result;
    const auto n = static_cast<double>(sorted.size());
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        // n = 4, i = 0 and F = 0.4 give 0.25 - 0.4 = -0.15, and then -0.4 after the step below.
        double difference = static_cast<double>(i + 1) / n - cdf(sorted[i]);
        // A negative difference is measured against the empirical step just before u_i, i/n rather
        // than (i+1)/n.
        if (difference < 0) difference -= 1 / n;
        Widen(result, difference);
    }
    // z = sqrt(n) D.
    result.z = std::sqrt(n) * result.d;
    result.probability = KolmogorovSmirnovProbability(result.z);
    return result;
}

double NormalDistribution(double value, double mean, double deviation) {
    const double z = (value - mean) / deviation;
    return value > mean ? 1 - NormalUpperTail(z) : NormalUpperTail(z);
}

double UniformDistribution(double value, double low, double high) {
    return std::clamp((value - low) / (high - low), 0.0, 1.0);
}

std::optional<KolmogorovSmirnovResult> KolmogorovSmirnovTwoSamples(std::span<const double> first,
                                                                   std::span<const double> second) {
    if (first.empty() || second.empty()) return std::nullopt;
    // Sorted copies; the caller's spans are left unchanged.
    std::vector<double> a(first.begin(), first.end());
    std::vector<double> b(second.begin(), second.end());
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    KolmogorovSmirnovResult result;
    std::size_t i = 0;
    std::size_t j = 0;
    const auto size_a = static_cast<double>(a.size());
    const auto size_b = static_cast<double>(b.size());
    while (i < a.size() || j < b.size()) {
        // The next distinct value is the smaller of the two heads; an exhausted sample yields to
        // the other.
        const double value = j == b.size() || (i < a.size() && a[i] <= b[j]) ? a[i] : b[j];
        while (i < a.size() && a[i] == value) ++i;
        while (j < b.size() && b[j] == value) ++j;
        // Both samples have passed every case of the value, so tied values make one step. a = {1,
        // 2} and b = {2, 3} give 0.5, 0.5 and 0, so D = 0.5.
        Widen(result, static_cast<double>(i) / size_a - static_cast<double>(j) / size_b);
    }
    // z = D sqrt(n1 n2 / (n1 + n2)); the example gives 0.5 x 1 = 0.5.
    result.z = result.d * std::sqrt(size_a * size_b / (size_a + size_b));
    result.probability = KolmogorovSmirnovProbability(result.z);
    return result;
}

MosesResult MosesTest(std::span<const double> control, std::span<const double> experimental,
                      int trimmed) {
    std::vector<double> values(control.begin(), control.end());
    values.insert(values.end(), experimental.begin(), experimental.end());
    // The values become their mid-ranks in place; the control values were inserted first, so they
    // hold the first control.size() ranks.
    MidRanks(values);
    std::vector<double> control_ranks(values.begin(),
                                      values.begin() + static_cast<std::ptrdiff_t>(control.size()));
    std::sort(control_ranks.begin(), control_ranks.end());
    const auto h = static_cast<std::size_t>(trimmed);
    // h ranks are left out at each end, which needs h at most (control size - 2) / 2.
    const double low = control_ranks[h];
    const double high = control_ranks[control_ranks.size() - 1 - h];
    MosesResult result;
    // Control ranks 2, 3, 5, 9 with h = 1 give low 3, high 5 and a span of 3.
    result.span = high - low + 1;
    const auto nc = static_cast<double>(control.size());
    const auto ne = static_cast<double>(experimental.size());
    const double kept = nc - 2 * trimmed;
    // The upper limit of the tail sum: the rounded-up excess of the span over the kept control
    // cases.
    const double s = std::ceil(result.span - kept);
    long double sum = 0;
    for (double j = 0; j <= s; ++j) {
        sum += Choose(j + kept - 2, j) * Choose(ne + 2 * trimmed + 1 - j, ne - j);
    }
    // The sum is divided by C(nc + ne, nc), the number of rankings, and capped at 1.
    result.probability = std::min(static_cast<double>(sum / Choose(nc + ne, nc)), 1.0);
    return result;
}

}  // namespace vorlant
