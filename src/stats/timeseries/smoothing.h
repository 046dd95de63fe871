#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vorlant {

// The smoothing of the sequence charts: passes of a moving average or running median
// whose spans come from a span list ("3 2 3": one pass per integer), and exponential
// smoothing.

enum class SmoothingKind { kNone = 0, kMovingAverage = 1, kRunningMedian = 2, kExponential = 3 };

// One pass per span of the list over `values` (a phase or the whole series), each pass
// reading the values as the previous pass left them. A span runs when 2 <= w <= 50 and w
// is below `cases`, the run's number of cases; any other is skipped and its message
// returned ("Illegal value: ..." outside 1..50, "Not enough cases: ..." otherwise). A
// word that is no integer counts as 0.
std::vector<std::string> SmoothBySpans(std::string_view spans, SmoothingKind kind, int cases,
                                       std::span<double> values);

// s(1) = x(1), s(i) = alpha x(i) + (1 - alpha) s(i - 1).
std::vector<double> ExponentialSmooth(std::span<const double> values, double alpha);

}  // namespace vorlant
