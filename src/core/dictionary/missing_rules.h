#pragma once

#include <string>

#include "core/dictionary/variable_info.h"
#include "platform/text/locale.h"

namespace vorlant {

// Why a value read for analysis is missing. The kinds are tested in this order and each
// is counted on its own by the case reading.
enum class MissingKind {
    kValid,
    kSystem,  // SYSMIS or the integer mark
    kValue1,  // equal to missing value 1
    kValue2,  // at or below missing value 2 (or only equal, by its mode)
    kValue3,  // at or above missing value 3 (or only equal, by its mode)
};

// The three missing-value declarations of one variable as numbers, made once per reading
// so that testing a value costs a few comparisons.
struct MissingRule {
    // What an empty declaration stands for: missing value 1 never matches a real value,
    // and the bounds only reject values at the ends of the double range.
    static constexpr double kDefaultValue1 = -1.66e308;
    static constexpr double kDefaultValue2 = -1.6e307;
    static constexpr double kDefaultValue3 = 1.7e308;

    double value1 = kDefaultValue1;
    double value2 = kDefaultValue2;
    double value3 = kDefaultValue3;
    bool below_value2 = true;
    bool above_value3 = true;

    // Reads the declarations with the locale's decimal separator; a text that is no
    // number counts as empty.
    static MissingRule From(const VariableInfo& variable, const Locale& locale = ProgramLocale());

    MissingKind Classify(double value) const;
    bool IsMissing(double value) const { return Classify(value) != MissingKind::kValid; }
};

// Missing value 2 or 3 (`which`) as listings show it: "<= " or ">= " before a range, then
// the declared text, or for an empty declaration the default bound it stands for
// ("<= -1.6E307"), so a range never prints without its bound.
std::string MissingBoundText(const VariableInfo& variable, int which);

}  // namespace vorlant
