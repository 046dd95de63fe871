#pragma once

#include <string>
#include <utility>
#include <vector>

namespace vorlant {

// What a page asks of one axis: a fixed range (minimum below maximum) or an automatic
// one, a step for the tick marks (0: choose one), the decimals of the tick labels
// (negative: as the step needs) and the scaling.
struct AxisRequest {
    double minimum = 0;
    double maximum = 0;
    double increment = 0;
    int decimals = -1;
    bool logarithmic = false;
    // Automatic ranges of bar values start at zero.
    bool include_zero = false;
    // Ticks of a fixed range with an increment start this far above the minimum (bars
    // of whole numbers labelled at their centres); below one increment.
    double tick_offset = 0;
};

// The range and tick marks an axis is drawn with.
struct AxisScale {
    double minimum = 0;
    double maximum = 1;
    bool logarithmic = false;
    std::vector<double> ticks;
    int decimals = 0;

    // Where `value` lies along the axis, 0 at the minimum and 1 at the maximum; values
    // outside the range give fractions outside 0..1.
    double Fraction(double value) const;
    // Whether the value can be placed on this axis (positive on a logarithmic one).
    bool Accepts(double value) const;
};

// The largest magnitude a chart file's axis limit, increment or plotted value may have:
// spans and sums of a few such values stay finite.
inline constexpr double kLargestChartValue = 1e300;

// Whether stored axis settings can be drawn: finite and within kLargestChartValue, the
// minimum not above the maximum, the increment 0 (choose one) or positive and not so
// fine that a fixed range would hold more than a million steps.
bool AxisSettingsUsable(double minimum, double maximum, double increment);

// Resolves a request against the extent of the data it shows (data_minimum above
// data_maximum when there is no data). Whatever the numbers (infinite, NaN, a step
// finer than the values resolve), the scale has a usable range and at most 61 ticks,
// labelled with at least the decimals the ticks need.
AxisScale MakeAxisScale(const AxisRequest& request, double data_minimum, double data_maximum);

// A step of 1, 2 or 5 times a power of ten that cuts `range` into about `steps` parts.
double NiceStep(double range, int steps);

// The decimals (0 to 6) that show the steps of an axis with this increment, or, without
// one, a tenth of the range.
int AxisDecimals(double minimum, double maximum, double increment);

// The vertical range of a standardized-residual scatterplot: symmetric about 0, at
// least -3 to 3, widened to the next whole number beyond the data.
std::pair<double, double> StandardizedResidualRange(double smallest, double largest);

// A tick label: the value with that many decimals and the program's decimal separator.
std::string AxisLabel(double value, int decimals);

}  // namespace vorlant
