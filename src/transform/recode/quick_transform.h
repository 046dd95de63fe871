#pragma once

#include <string>
#include <string_view>

#include "transform/compute/compute_run.h"

namespace vorlant {

// The quick transforms of the selected variable (Data > Transform Variable > Quick
// transform).
enum class QuickTransform {
    kRemoveMean,
    kStudentize,
    kAddConstant,
    kNaturalLog,
    kSquareRoot,
    kInverse,
    kExponential,
    kReverse,
};

// The COMPUTE line recorded for a quick transform of `variable` (`constant` for
// kAddConstant). The recorded Reverse replays as maximum + 1 - x.
std::string QuickTransformLine(QuickTransform transform, std::string_view variable,
                               double constant = 0);

// Replaces every valid value x of a numeric variable (in the filter) by the transform's
// new value, worked out from the mean, variance (n - 1), minimum and maximum of the valid
// values taken beforehand: x - mean; (x - mean) / sd, or 0 without spread; x + constant;
// ln x for x > 0; sqrt x for x >= 0; 1 / x for x != 0; e^x; minimum + maximum - x. A value
// outside a function's domain becomes empty. The COMPUTE line is recorded.
ComputeResult ApplyQuickTransform(ComputeServices& services, std::string_view variable,
                                  QuickTransform transform, double constant = 0);

}  // namespace vorlant
