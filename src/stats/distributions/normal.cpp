/*
 * Gives standard normal tail areas and quantiles from fixed rational and continued-fraction
 * approximations; the functions share only the file's cut-off constants and do not call one
 * another. NormalIntegral folds negative z onto the positive half by switching the wanted tail,
 * and NormalQuantile reports an out-of-range tail through `fault` instead of raising.
 */
#include "stats/distributions/normal.h"

#include <cmath>

#include "core/numeric/checked_arithmetic.h"

namespace vorlant {
namespace {

// Beyond these the tails of NormalIntegral are taken as exactly 0.
constexpr double kLowerTailCut = 7.0;
// Only the upper tail is evaluated between 7 and 13; elsewhere area stays 0, so the result is
// exactly 0 or 1.
constexpr double kUpperTailCut = 13.0;

constexpr double kUpperTailLimit = 100.0;
constexpr double kSmallestTail = 1e-20;

}  // namespace

double NormalIntegral(double z, bool upper) {
    bool up = upper;
    // Example: z = -1 with upper gives up = false and z = 1, so the result is 1 - P(Z > 1), about
    // 0.8413.
    if (z < 0.0) {
        up = !up;
        z = -z;
    }
    double area = 0.0;
    if (z <= kLowerTailCut || (up && z <= kUpperTailCut)) {
        const double y = 0.5 * z * z;
        // Both branches give the upper tail P(Z > z): the central rational form up to 1.28, the
        // continued fraction beyond.
        if (z <= 1.28) {
            area = 0.5 - z * (0.398942280444 -
                              0.399903438504 * y /
                                  (y + 5.75885480458 -
                                   29.8213557808 /
                                       (y + 2.62433121679 + 48.6959930692 / (y + 5.92885724438))));
        } else {
            area = 0.398942280385 * std::exp(-y) /
                   (z - 3.8052e-8 +
                    1.00000615302 /
                        (z + 0.000398064794 +
                         1.98615381364 /
                             (z - 0.151679116635 +
                              5.29330324926 /
                                  (z + 4.8385912808 -
                                   15.1508972451 / (z + 0.742380924027 +
                                                    30.789933034 / (z + 3.99019417011))))));
        }
    }
    return CheckedResult(up ? area : 1.0 - area);
}

double NormalUpperTail(double z) {
    const double a = std::abs(z);
    if (a > kUpperTailLimit) return 0.0;
    const double t = 1.0 / (1.0 + 0.2316419 * a);
    return CheckedResult(
        t * 0.398942280444 * std::exp(-a * a / 2.0) *
        (0.31938153 - t * (0.356563782 - t * (1.781477937 - t * (1.821255978 - t * 1.330274429)))));
}

double NormalQuantile(double p, int& fault) {
    constexpr double p0 = -0.322232431088;
    constexpr double p1 = -1.0;
    constexpr double p2 = -0.342242088547;
    constexpr double p3 = -0.0204231210245;
    constexpr double p4 = -4.53642210148e-5;
    constexpr double q0 = 0.099348462606;
    constexpr double q1 = 0.588581570495;
    constexpr double q2 = 0.531103462366;
    constexpr double q3 = 0.10353775285;
    constexpr double q4 = 0.0038560700634;

    // Set before the range test so that the early return reports the fault.
    fault = 1;
    // ps is the smaller tail: p = 0.975 gives 0.025 and a positive result.
    const double ps = p > 0.5 ? 1.0 - p : p;
    // The negated test also turns a NaN away.
    if (!(ps >= kSmallestTail)) return 0.0;
    fault = 0;
    if (ps == 0.5) return 0.0;
    const double y = std::sqrt(std::log(1.0 / (ps * ps)));
    const double x = y + ((((y * p4 + p3) * y + p2) * y + p1) * y + p0) /
                             ((((y * q4 + q3) * y + q2) * y + q1) * y + q0);
    return p >= 0.5 ? x : -x;
}

double NormalQuantileRough(double p) {
    // t is sqrt(-2 ln ps) for the smaller tail ps.
    const double t = CheckedSqrt(-2.0 * CheckedLog(0.5 - std::abs(p - 0.5)));
    return t - (2.30753 + 0.27061 * t) / (1.0 + 0.99229 * t + 0.04481 * t * t);
}

}  // namespace vorlant
