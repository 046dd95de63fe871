/*
 * Turns an axis request and the data's extent into an AxisScale. MakeAxisScale takes the requested
 * range when it is usable, and otherwise the data's range widened out to whole steps. LinearTicks
 * or LogarithmicTicks then fill the ticks, and the label decimals come from the spacing and size
 * of the ticks they produced. Tick loops are bounded by kMaximumTicks, and NaN, infinite or
 * degenerate inputs fall back to default ranges and steps. NiceStep, AxisDecimals and
 * AxisSettingsUsable also serve callers outside this file.
 */
#include "output/charts/chart_axis.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/text/locale.h"

namespace vorlant {
namespace {

// The number of parts an automatic step aims to cut a range into.
constexpr int kAutomaticSteps = 8;
constexpr int kMaximumDecimals = 6;
// LinearTicks may emit up to kMaximumTicks + 1 ticks, since i runs from 0 to 60 inclusive.
constexpr int kMaximumTicks = 60;
// The most steps AxisSettingsUsable allows a stored fixed range to hold.
constexpr double kMaximumAxisSteps = 1e6;
// Tolerance, in steps, for a tick that rounding puts just outside the range.
constexpr double kTickSlack = 1e-9;

bool Finite(double value) {
    return std::isfinite(value);
}

// Whether a range can be cut into ticks: finite ends, the minimum below the maximum,
// and a width that does not overflow.
bool UsableRange(double minimum, double maximum) {
    return Finite(minimum) && Finite(maximum) && minimum < maximum && Finite(maximum - minimum);
}

// With from_minimum the ticks start at minimum + offset; otherwise they start at the first
// multiple of step at or above the minimum. For example, minimum 3, maximum 20 and step 5 give
// ceil(0.6) * 5 = 5, then 5, 10, 15, 20.
void LinearTicks(AxisScale& scale, double step, bool from_minimum, double offset) {
    double span = scale.maximum - scale.minimum;
    // Too fine a step for the axis, or none: keep its kind, thin it out.
    if (!(step > 0) || !Finite(span / step) || span / step > kMaximumTicks) {
        step = NiceStep(span, kAutomaticSteps);
    }
    // An offset outside [0, step), NaN included, is dropped.
    if (!(offset >= 0 && offset < step)) offset = 0;
    double start =
        from_minimum ? scale.minimum + offset : std::ceil(scale.minimum / step - kTickSlack) * step;
    // The count is bounded whatever the numbers: a step below the resolution of the
    // values could otherwise never reach the maximum.
    for (int i = 0; i <= kMaximumTicks; ++i) {
        double tick = start + i * step;
        if (!(tick <= scale.maximum + step * kTickSlack)) break;
        // Sums such as -0.1 + 0.1 leave a tiny residue; snapping it to exactly 0 keeps the label
        // at zero.
        if (std::abs(tick) < step * kTickSlack) tick = 0;
        // Stops once adding the step no longer raises the value.
        if (!scale.ticks.empty() && tick <= scale.ticks.back()) break;
        scale.ticks.push_back(tick);
    }
}

void LogarithmicTicks(AxisScale& scale) {
    // The decades that cover the range, where the slack keeps an exact power of ten from counting
    // as the next decade. For example, 0.02 to 300 gives first = floor(-1.699) = -2 and last =
    // ceil(2.477) = 3.
    int first = static_cast<int>(std::floor(std::log10(scale.minimum) + kTickSlack));
    int last = static_cast<int>(std::ceil(std::log10(scale.maximum) - kTickSlack));
    // Up to two decades also get the 2 and 5 multiples. For 1 to 100 this gives 1, 2, 5, 10, 20,
    // 50, 100, while 200 and 500 fall outside.
    bool few_decades = last - first <= 2;
    // Across hundreds of decades only every so many gets a tick.
    int stride = std::max(1, (last - first) / kMaximumTicks + 1);
    for (int power = first; power <= last; power += stride) {
        for (double multiple : {1.0, 2.0, 5.0}) {
            if (multiple != 1.0 && !few_decades) continue;
            double tick = multiple * std::pow(10.0, power);
            if (tick >= scale.minimum * (1 - kTickSlack) &&
                tick <= scale.maximum * (1 + kTickSlack)) {
                scale.ticks.push_back(tick);
            }
        }
    }
    // The decimals come from the smallest tick. A tick of 0.02 gives -floor(-1.7) = 2; ticks of 1
    // or above clamp to 0.
    double smallest = scale.ticks.empty() ? scale.minimum : scale.ticks.front();
    scale.decimals =
        std::clamp(static_cast<int>(-std::floor(std::log10(smallest))), 0, kMaximumDecimals);
}

AxisScale MakeLogarithmicScale(const AxisRequest& request, double data_minimum,
                               double data_maximum) {
    AxisScale scale;
    scale.logarithmic = true;
    if (UsableRange(request.minimum, request.maximum) && request.minimum > 0) {
        scale.minimum = request.minimum;
        scale.maximum = request.maximum;
    } else {
        // Without positive data the top is 10 and the bottom three decades lower, which gives 0.01
        // to 10 once rounded out to whole decades.
        double high = data_maximum > 0 && Finite(data_maximum) ? data_maximum : 10;
        double low = data_minimum > 0 && data_minimum < high ? data_minimum : high / 1000;
        scale.minimum = std::pow(10.0, std::floor(std::log10(low)));
        scale.maximum = std::pow(10.0, std::ceil(std::log10(high)));
        // Catches decade rounding that overflows or reaches zero.
        if (!UsableRange(scale.minimum, scale.maximum) || !(scale.minimum > 0)) {
            scale.minimum = 1;
            scale.maximum = 10;
        }
    }
    LogarithmicTicks(scale);
    // Request decimals act only as a lower bound; the default of -1 leaves the computed count.
    scale.decimals = std::max(request.decimals, scale.decimals);
    return scale;
}

}  // namespace

// On a logarithmic axis a value of 10 on 1 to 100 gives 0.5. A non-positive value gives NaN or
// -infinity there, which Accepts rules out.
double AxisScale::Fraction(double value) const {
    if (logarithmic) {
        return (std::log10(value) - std::log10(minimum)) /
               (std::log10(maximum) - std::log10(minimum));
    }
    return (value - minimum) / (maximum - minimum);
}

bool AxisScale::Accepts(double value) const {
    return Finite(value) && (!logarithmic || value > 0);
}

// For range 37 and 8 steps, raw is 4.625 and power is 1, so the result is 5. For range 0.9, raw is
// 0.1125 and power is 0.1, so the result is 0.2.
double NiceStep(double range, int steps) {
    if (!(range > 0) || !Finite(range) || steps < 1) return 1;
    double raw = range / steps;
    double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double multiple : {1.0, 2.0, 5.0}) {
        if (raw <= multiple * power * (1 + kTickSlack)) return multiple * power;
    }
    // Reached when raw lies above 5 × power, for example raw 7 gives 10.
    return 10 * power;
}

// Returns the fewest decimals that make the step a whole number within a relative tolerance. For
// 0.25, 2.5 fails and 25 passes, so the result is 2. Callers that pass only an increment use 0, 0
// for the range.
int AxisDecimals(double minimum, double maximum, double increment) {
    double step = increment > 0 ? increment : (maximum - minimum) / 10;
    if (!Finite(step) || step <= 0) return 0;
    for (int decimals = 0; decimals < kMaximumDecimals; ++decimals) {
        double scaled = step * std::pow(10.0, decimals);
        if (std::abs(scaled - std::round(scaled)) <= 1e-9 * std::max(1.0, scaled)) {
            return decimals;
        }
    }
    return kMaximumDecimals;
}

bool AxisSettingsUsable(double minimum, double maximum, double increment) {
    for (double value : {minimum, maximum, increment}) {
        // The negated comparison also rejects NaN.
        if (!(std::abs(value) <= kLargestChartValue)) return false;
    }
    if (minimum > maximum || increment < 0) return false;
    // An increment of 0 means the step is chosen automatically, and a zero-width range has no
    // steps to count.
    return increment == 0 || minimum == maximum ||
           (maximum - minimum) / increment <= kMaximumAxisSteps;
}

AxisScale MakeAxisScale(const AxisRequest& request, double data_minimum, double data_maximum) {
    if (request.logarithmic) return MakeLogarithmicScale(request, data_minimum, data_maximum);
    AxisScale scale;
    bool fixed = UsableRange(request.minimum, request.maximum);
    // A NaN or infinite increment is treated as 0, which means choose a step.
    double step = Finite(request.increment) ? request.increment : 0;
    if (fixed) {
        scale.minimum = request.minimum;
        scale.maximum = request.maximum;
    } else {
        bool has_data =
            Finite(data_minimum) && Finite(data_maximum) && data_minimum <= data_maximum;
        double low = has_data ? data_minimum : 0;
        double high = has_data ? data_maximum : 1;
        if (request.include_zero) {
            low = std::min(low, 0.0);
            high = std::max(high, 0.0);
        }
        // A single value is widened by a tenth of itself: 5 becomes 4.5 to 5.5. Zero becomes 0 to
        // 1 with include_zero and -1 to 1 without it.
        if (low == high) {
            double margin = low == 0 ? 1 : std::abs(low) / 10;
            low -= request.include_zero && low == 0 ? 0 : margin;
            high += margin;
        }
        if (!(step > 0) || !Finite((high - low) / step) || (high - low) / step > kMaximumTicks) {
            step = NiceStep(high - low, kAutomaticSteps);
        }
        // The range is rounded outward to whole steps. Data from 3 to 17 gets step 2 from
        // NiceStep(14, 8), so the axis runs from 2 to 18.
        scale.minimum = std::floor(low / step + kTickSlack) * step;
        scale.maximum = std::ceil(high / step - kTickSlack) * step;
        if (scale.maximum <= scale.minimum) scale.maximum = scale.minimum + step;
        // Data beyond what arithmetic can span: an empty axis rather than none.
        if (!UsableRange(scale.minimum, scale.maximum)) {
            scale.minimum = 0;
            scale.maximum = 1;
            step = 0;
        }
    }
    // Ticks start at the minimum plus the offset only for a fixed range with a positive step;
    // rounded automatic ranges already start on a multiple.
    LinearTicks(scale, step, fixed && step > 0, request.tick_offset);
    // Measured from the ticks, because LinearTicks may have replaced the step.
    double shown_step = scale.ticks.size() > 1 ? scale.ticks[1] - scale.ticks[0] : step;
    double first_tick = scale.ticks.empty() ? 0 : std::abs(scale.ticks.front());
    // Fewer decimals than the ticks need would round neighbouring labels together.
    int needed = std::max(AxisDecimals(0, 0, shown_step), AxisDecimals(0, 0, first_tick));
    scale.decimals = std::max(request.decimals, needed);
    return scale;
}

std::pair<double, double> StandardizedResidualRange(double smallest, double largest) {
    // Largest 4.2 widens the range to -5 to 5; NaN values leave it at -3 to 3.
    double reach = 3;
    for (double value : {smallest, largest}) {
        if (Finite(value)) reach = std::max(reach, std::ceil(std::abs(value)));
    }
    return {-reach, reach};
}

std::string AxisLabel(double value, int decimals) {
    std::string text = fmt::format("{:.{}f}", value, std::clamp(decimals, 0, 9));
    // A small negative rounded to zero would print as "-0.00"; the sign is dropped.
    if (text.find_first_not_of("-0.") == std::string::npos && text.front() == '-') {
        text.erase(0, 1);
    }
    char separator = ProgramLocale().decimal_separator;
    if (separator != '.') std::replace(text.begin(), text.end(), '.', separator);
    return text;
}

}  // namespace vorlant
