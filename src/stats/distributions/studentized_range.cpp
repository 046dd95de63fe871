#include "stats/distributions/studentized_range.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/numeric/checked_arithmetic.h"
#include "stats/distributions/normal.h"
#include "stats/distributions/special_functions.h"

namespace vorlant {
namespace {

// The constants of AS 190 with its published corrections.
constexpr double kStep = 0.45;
constexpr double kLargestQuadratureDf = 120.0;  // above this, no integration over s
constexpr double kNodeCut = 0.00003;            // pcutj
constexpr double kRowCut = 0.0001;              // pcutk
constexpr int kMinNodes = 3;                    // jmin
constexpr int kNodes = 15;                      // jmax
constexpr int kMinRows = 7;                     // kmin
constexpr int kRows = 15;                       // kmax
constexpr double kCvMax = 0.39894228;
constexpr double kCv1 = 0.193064705;
constexpr double kCv2 = 0.293525326;
constexpr double kCv[] = {0.318309886, -0.00268132716, 0.00347222222, 0.0833333333};

// AS 190.2: the starting value corrects for the df below this many.
constexpr double kStartCorrectionBelowDf = 120.0;
// The quantile search starts from the AS 190.2 value for this probability.
constexpr double kStartProbability = 0.85;
constexpr double kLargestProbability = 0.99;
constexpr double kSearchStep = 0.009;
constexpr int kRefinements = 20;
constexpr double kFallbackUpperQ = 1000.0;
constexpr double kProbabilityTolerance = 0.0001;

// One node of the integration over the logarithm of the error standard deviation,
// computed the first time a row needs it.
struct Node {
    bool known = false;
    double qw = 0.0;  // q scaled by the node's standard deviation
    double vw = 0.0;  // the log density of the node
};

}  // namespace

double StudentizedRangeProbability(double q, double df, double groups, int& fault) {
    // The negated tests also turn NaN away.
    fault = 0;
    if (!(df >= 1.0) || !(groups >= 2.0)) fault = 1;
    if (q <= 0.0 || fault == 1) return 0.0;

    const double g = kStep * PowerOf(groups, -0.2);
    const double gmid = 0.5 * std::log(groups);
    const double r1 = groups - 1.0;
    const bool integrate_df = df <= kLargestQuadratureDf;
    double c = std::log(groups * g * kCvMax);
    double h = 0.0;
    if (integrate_df) {
        h = kStep / std::sqrt(df);
        const double hv = df / 2.0;
        if (df == 1.0) {
            c = kCv1;
        } else if (df == 2.0) {
            c = kCv2;
        } else {
            c = std::sqrt(hv) * kCv[0] / (1.0 + ((kCv[1] / hv + kCv[2]) / hv + kCv[3]) / hv);
        }
        c = std::log(c * groups * g * h);
    }

    std::array<Node, 2 * kNodes> nodes{};
    double result = 0.0;
    double pk1 = 1.0;  // the last two finished rows
    double pk2 = 1.0;
    for (int k = 1; k <= kRows; ++k) {
        // Row k is the centre for k = 1, else the pair gmid + (k - 1)g, gmid - (k - 1)g.
        const int sides = k == 1 ? 1 : 2;
        for (int side = 0; side < sides; ++side) {
            const double gk = gmid + (side == 0 ? 1.0 : -1.0) * (k - 1) * g;
            double pk = 0.0;
            if (!(pk2 <= kRowCut && k > kMinRows)) {
                const double w0 = c - gk * gk / 2.0;
                const double pz = NormalIntegral(gk, true);
                const double x = NormalIntegral(gk - q, true) - pz;
                if (x > 0.0) pk = std::exp(w0 + r1 * std::log(x));
                if (integrate_df) {
                    for (int node_side = 0; node_side < 2; ++node_side) {
                        const double hs = node_side == 0 ? h : -h;
                        for (int j = 1; j <= kNodes; ++j) {
                            const int jj = j + node_side * kNodes;
                            Node& node = nodes[jj - 1];
                            if (!node.known) {
                                const double hj = hs * j;
                                const double ehj = std::exp(hj);
                                node = {true, q * ehj, df * (hj + 0.5 - ehj * ehj / 2.0)};
                            }
                            double pj = 0.0;
                            const double xj = NormalIntegral(gk - node.qw, true) - pz;
                            if (xj > 0.0) pj = std::exp(w0 + node.vw + r1 * std::log(xj));
                            pk += pj;
                            if (pj <= kNodeCut && (jj > kMinNodes || k > kMinRows)) break;
                        }
                    }
                }
            }
            result += pk;
            if (k > kMinRows && pk <= kRowCut && pk1 <= kRowCut) return CheckedResult(result);
            pk2 = pk1;
            pk1 = pk;
        }
    }
    return CheckedResult(result);
}

double StudentizedRangeStart(double p, double df, double groups) {
    int normal_fault = 0;
    double t = NormalQuantile(0.5 + 0.5 * p, normal_fault);
    if (df < kStartCorrectionBelowDf) t += (t * t * t + t) / df / 4.0;
    double c = 0.8832 - 0.2368 * t;
    if (df < kStartCorrectionBelowDf) c += -1.214 / df + 1.208 * t / df;
    return CheckedResult(t * (c * CheckedLog(groups - 1.0) + 1.4142));
}

double StudentizedRangeQuantile(double p, double df, double groups, int& fault) {
    fault = 0;
    if (!(df >= 1.0) || !(groups >= 2.0) || !(p >= 0.0 && p <= kLargestProbability)) {
        fault = kStudentizedRangeFault;
        return 0.0;
    }
    int probability_fault = 0;
    const double q1 = StudentizedRangeStart(kStartProbability, df, groups);
    const double p1 = StudentizedRangeProbability(q1, df, groups, probability_fault);
    double lo = 0.0;
    double hi = q1;
    if (p1 < p) {
        double step = kSearchStep;
        double pp = kLargestProbability + step;
        double q2 = StudentizedRangeStart(pp, df, groups);
        double p2 = StudentizedRangeProbability(q2, df, groups, probability_fault);
        int refinements = 0;
        while ((p1 - p) * (p2 - p) > 0.0 && refinements < kRefinements) {
            step /= 10.0;
            pp += step;
            q2 = StudentizedRangeStart(pp, df, groups);
            p2 = StudentizedRangeProbability(q2, df, groups, probability_fault);
            ++refinements;
        }
        if (refinements == kRefinements) q2 = kFallbackUpperQ;
        lo = std::min(q1, q2);
        hi = std::max(q1, q2);
    }
    for (;;) {
        const double mid = (lo + hi) / 2.0;
        const double probability = StudentizedRangeProbability(mid, df, groups, probability_fault);
        if (probability_fault != 0) {
            fault = kStudentizedRangeFault;
            return mid;
        }
        if (std::abs(probability - p) <= kProbabilityTolerance) return mid;
        // Once the interval cannot be halved any further the probability will not come
        // closer; stop instead of looping for ever.
        if (mid <= lo || mid >= hi) {
            fault = kStudentizedRangeFault;
            return mid;
        }
        if (probability > p) hi = mid;
        if (probability < p) lo = mid;
    }
}

}  // namespace vorlant
