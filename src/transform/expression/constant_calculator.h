#pragma once

#include <string_view>

#include "platform/base/missing_values.h"
#include "platform/base/random_generator.h"
#include "platform/text/locale.h"
#include "transform/expression/formula_error.h"

namespace vorlant {

struct Calculation {
    double value = SYSMIS;
    FormulaError error;  // an unknown name comes back in error.identifier
};

// The constant calculator the script interpreter computes its arithmetic operands
// with: the formula grammar over numbers and the mathematical functions except WEEKDAY,
// with no constants, variables, row or column functions. A function name must stand as
// a whole word followed by a blank or "("; any other name is error 1. The decimal point
// is "." or the locale's separator. A missing left operand of "*", "/" or "^" stops
// the text there, as in the formula's check.
Calculation ConstantCalculate(std::string_view text, RandomGenerator& random = ProgramRandom(),
                              const Locale& locale = ProgramLocale());

}  // namespace vorlant
