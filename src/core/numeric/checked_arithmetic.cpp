/*
 * Supplies each fault kind's description and the out-of-line throw that the header's inline checks
 * call when a value is zero, negative or not finite.
 */
#include "core/numeric/checked_arithmetic.h"

namespace vorlant {

const char* ArithmeticFault::what() const noexcept {
    switch (kind_) {
        case ArithmeticFaultKind::kDivisionByZero: return "Division by zero";
        case ArithmeticFaultKind::kInvalidOperation: return "Invalid floating point operation";
        case ArithmeticFaultKind::kOverflow: return "Floating point overflow";
    }
    return "Arithmetic fault";
}

void RaiseArithmeticFault(ArithmeticFaultKind kind) {
    throw ArithmeticFault(kind);
}

}  // namespace vorlant
