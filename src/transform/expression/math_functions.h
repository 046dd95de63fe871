#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace vorlant {

class RandomGenerator;

// The mathematical functions, in the order their names are tried as prefixes (SQRT
// before SQR).
enum class MathFunction : std::uint8_t {
    kAbs,
    kSqrt,
    kSqr,
    kSin,
    kCos,
    kTan,
    kAsin,
    kAcos,
    kSec,
    kCsc,
    kAtan,
    kLn,
    kLog,
    kExp,
    kFact,
    kTrunc,
    kRnd,
    kMod10,
    kUniform,
    kYear,
    kMonth,
    kDay,
    kWeekday,
    kNormal,
};

inline constexpr std::array<std::string_view, 24> kMathFunctionNames = {
    "ABS", "SQRT",  "SQR",     "SIN",  "COS",   "TAN", "ASIN",    "ACOS",
    "SEC", "CSC",   "ATAN",    "LN",   "LOG",   "EXP", "FACT",    "TRUNC",
    "RND", "MOD10", "UNIFORM", "YEAR", "MONTH", "DAY", "WEEKDAY", "NORMAL"};

// The function applied to `x`: missing for a missing argument and wherever the
// computation has no finite result (overflow, a logarithm of 0, an invalid date).
// UNIFORM and NORMAL draw from `random`.
double ApplyMathFunction(MathFunction function, double x, RandomGenerator& random);

// The arithmetic operators with their missing-value rules: a missing operand, a zero
// divisor or a result that is not finite gives missing.
double AddValues(double a, double b);
double SubtractValues(double a, double b);
double MultiplyValues(double a, double b);
double DivideValues(double a, double b);
double NegateValue(double a);
// a ^ b: for a positive base e^(b ln a); 0 for 0 to a positive power; the real power
// of a negative base with a whole exponent; missing otherwise.
double PowerValue(double a, double b);

// YRMODA: the day number of year y, month m, day d (each truncated toward zero, 1900
// added to a year below 1000); missing for a missing argument or an invalid date.
double YearMonthDay(double y, double m, double d);

}  // namespace vorlant
