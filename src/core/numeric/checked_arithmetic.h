#pragma once

#include <cmath>
#include <exception>

namespace vorlant {

// What went wrong in a computation that has no sensible result.
enum class ArithmeticFaultKind { kDivisionByZero, kInvalidOperation, kOverflow };

// Raised where a computation would otherwise go on with inf or NaN. Routines let it
// escape; the analysis run frame catches it, reports it and still flushes the listing,
// so no listing ever shows inf or NaN.
class ArithmeticFault : public std::exception {
public:
    explicit ArithmeticFault(ArithmeticFaultKind kind) : kind_(kind) {}

    ArithmeticFaultKind kind() const { return kind_; }

    // A short English description of the kind ("Division by zero", ...).
    const char* what() const noexcept override;

private:
    ArithmeticFaultKind kind_;
};

// Throws ArithmeticFault; kept out of line so the checks below stay small.
[[noreturn]] void RaiseArithmeticFault(ArithmeticFaultKind kind);

// The value itself when finite; an overflow for an infinity, an invalid operation for
// NaN. Guards the end of a computation whose intermediate steps run unchecked.
template <typename Real>
Real CheckedResult(Real value) {
    if (std::isfinite(value)) [[likely]]
        return value;
    RaiseArithmeticFault(std::isnan(value) ? ArithmeticFaultKind::kInvalidOperation
                                           : ArithmeticFaultKind::kOverflow);
}

// numerator / denominator; a zero denominator is a division by zero.
template <typename Real>
Real CheckedDivide(Real numerator, Real denominator) {
    if (denominator == 0) RaiseArithmeticFault(ArithmeticFaultKind::kDivisionByZero);
    return CheckedResult(numerator / denominator);
}

// Natural logarithm; 0 counts as a division by zero and a negative argument as an
// invalid operation, as the floating-point unit flags them.
template <typename Real>
Real CheckedLog(Real x) {
    if (x == 0) RaiseArithmeticFault(ArithmeticFaultKind::kDivisionByZero);
    if (!(x > 0)) RaiseArithmeticFault(ArithmeticFaultKind::kInvalidOperation);
    return CheckedResult(std::log(x));
}

// Square root of a non-negative number.
template <typename Real>
Real CheckedSqrt(Real x) {
    if (!(x >= 0)) RaiseArithmeticFault(ArithmeticFaultKind::kInvalidOperation);
    return CheckedResult(std::sqrt(x));
}

// e^x; a result beyond the range is an overflow (underflow quietly gives 0).
template <typename Real>
Real CheckedExp(Real x) {
    return CheckedResult(std::exp(x));
}

}  // namespace vorlant
