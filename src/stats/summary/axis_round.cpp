#include "stats/summary/axis_round.h"

#include <cmath>
#include <initializer_list>

namespace vorlant {
namespace {

constexpr int kFinestOrder = -9;
// A unit that needs more additions than this to reach the step is far too fine for the
// range; skipping it keeps bounds far from 0 from stalling the search.
constexpr int kMostAdditions = 1'000'000;

// The decimal order of a step: how many times |r| must be divided by ten to come down
// to at most 1, or (negative) multiplied by ten to come up to at least 1.
int DecimalOrder(double r) {
    double magnitude = std::fabs(r);
    if (magnitude == 0) return 1;
    int order = 0;
    while (magnitude > 1) {
        magnitude *= 0.1;
        ++order;
    }
    while (magnitude < 1) {
        magnitude *= 10;
        --order;
    }
    return order;
}

// Adds `unit` to `step` while it stays below `target`; false when that takes too long.
bool GrowStep(double& step, double unit, double target) {
    for (int additions = 0; step < target; ++additions) {
        if (additions == kMostAdditions) return false;
        step += unit;
    }
    return true;
}

}  // namespace

void AxisRound(double& lo, double& hi, int steps) {
    if (!std::isfinite(lo) || !std::isfinite(hi)) return;
    if (steps < 1) steps = 1;
    if (lo == hi) {
        lo -= 1;
        hi += 1;
    }
    const double entry_lo = lo;
    const double wanted = (hi - lo) / steps;
    const int first_order = DecimalOrder(wanted);
    bool accepted = false;
    for (int order = first_order; !accepted && (order == first_order || order >= kFinestOrder);
         --order) {
        for (const double m : {5.0, 2.0, 1.0}) {
            const double unit = m * std::pow(10.0, order);
            // The step grows by repeated addition of the unit, never by multiplication:
            // the limits then fall where the sums of the unit fall.
            double step = unit;
            if (!GrowStep(step, unit, wanted)) continue;
            double low = std::trunc(entry_lo / step) * step;
            if (entry_lo < 0 && low != entry_lo) low -= step;
            if (!GrowStep(step, unit, (hi - low) / steps)) continue;
            if (low + (steps - 1) * step <= hi && low + steps * step > hi) {
                lo = low;
                hi = low + steps * step;
                accepted = true;
                break;
            }
        }
    }
    if (!(hi > lo)) hi = lo + 1;
}

}  // namespace vorlant
