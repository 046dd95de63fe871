/*
 * Evaluates the formula's mathematical functions and arithmetic operators on doubles, with SYSMIS
 * as the missing value. Each public entry returns missing for a missing operand before computing
 * anything. Results pass through Finished, which turns infinities and NaN into missing and -0 into
 * 0. Date functions decode a day number only inside the calendar's range, through DateOf. UNIFORM
 * and NORMAL draw from the caller's generator, so each evaluation advances its state.
 */
#include "transform/expression/math_functions.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "platform/base/missing_values.h"
#include "platform/base/random_generator.h"
#include "platform/text/date_time.h"

namespace vorlant {
namespace {

// A divisor, or a distance to ±1, below this counts as zero, so TAN, SEC, CSC and the arc
// functions give missing or the exact limit instead of a huge quotient.
constexpr double kTiny = 1e-300;
constexpr double kHalfPi = std::numbers::pi / 2;

// Day numbers of 1 January 1 and 31 December 9999: the dates a calendar can decode.
constexpr double kFirstDay = -693593;
constexpr double kLastDay = 2958465;

// The largest factorial a double holds is 170!.
constexpr double kLargestFactorial = 170;

// Largest bound of UNIFORM: a draw below bound + 1 must fit 32 bits.
constexpr double kLargestUniform = 4294967294.0;

// What a computation hands on: missing for a result that is not finite, and a plain 0
// for a negative zero (whole-number functions never yield -0).
double Finished(double value) {
    if (!std::isfinite(value)) return SYSMIS;
    return value == 0 ? 0.0 : value;
}

bool Missing(double value) {
    return value == SYSMIS;
}

std::optional<CivilDate> DateOf(double day_number) {
    // The test is negated so that a NaN day number also yields no date; the upper bound admits any
    // fraction of the last day, e.g. 2958465.5 passes and 2958466 does not.
    if (!(day_number >= kFirstDay && day_number < kLastDay + 1)) return std::nullopt;
    return DateFromDayNumber(day_number);
}

double Factorial(double x) {
    // The argument is truncated, so FACT(4.9) is 2·3·4 = 24; for an n of 1 or less the loop never
    // runs and the result is 1.
    double n = std::trunc(x);
    if (n > kLargestFactorial) return SYSMIS;
    double product = 1;
    for (double k = 2; k <= n; ++k) product *= k;
    return product;
}

double Uniform(double x, RandomGenerator& random) {
    // The bound is rounded to nearest, and Below is asked for |bound| + 1 outcomes; a negative
    // bound mirrors the draw. E.g. UNIFORM(-2.6) rounds to -3, asks for 4 outcomes and negates the
    // draw.
    double bound = std::nearbyint(x);
    if (std::fabs(bound) > kLargestUniform) return SYSMIS;
    auto draws = static_cast<std::uint32_t>(std::fabs(bound)) + 1U;
    double draw = random.Below(draws);
    return bound < 0 ? -draw : draw;
}

double Weekday(double day_number) {
    if (!DateOf(day_number)) return SYSMIS;
    // Day 0, 30 December 1899, was a Saturday; 1 is Sunday.
    double day = std::floor(day_number);
    // fmod keeps the sign of a negative dividend, so 7 is added and fmod taken again to stay in
    // 1..7. E.g. day 0: fmod(-1, 7) = -1, +7 = 6, fmod 6, +1 = 7 (Saturday); day 1 gives 1.
    return std::fmod(std::fmod(day - 1, 7) + 7, 7) + 1;
}

double Asin(double x) {
    if (std::fabs(x) > 1) return SYSMIS;
    // Near ±1 the denominator below vanishes, so the exact ±π/2 is returned instead.
    if (1 - x < kTiny) return kHalfPi;
    if (x + 1 < kTiny) return -kHalfPi;
    return std::atan(x / std::sqrt(1 - x * x));
}

double Acos(double x) {
    if (std::fabs(x) > 1) return SYSMIS;
    // atan(sqrt(1 - x²) / x) lies in (-π/2, π/2), so a negative x gets π added. E.g. x = -1:
    // atan(0 / -1) is -0, and adding π gives π.
    if (std::fabs(x) < kTiny) return kHalfPi;
    double angle = std::atan(std::sqrt(1 - x * x) / x);
    return x < 0 ? angle + std::numbers::pi : angle;
}

double Reciprocal(double divisor) {
    return std::fabs(divisor) < kTiny ? SYSMIS : 1 / divisor;
}

double Compute(MathFunction function, double x, RandomGenerator& random) {
    switch (function) {
        case MathFunction::kAbs: return std::fabs(x);
        case MathFunction::kSqrt: return x < 0 ? SYSMIS : std::sqrt(x);
        case MathFunction::kSqr: return x * x;
        case MathFunction::kSin: return std::sin(x);
        case MathFunction::kCos: return std::cos(x);
        case MathFunction::kTan: {
            double cosine = std::cos(x);
            return std::fabs(cosine) < kTiny ? SYSMIS : std::sin(x) / cosine;
        }
        case MathFunction::kAsin: return Asin(x);
        case MathFunction::kAcos: return Acos(x);
        case MathFunction::kSec: return Reciprocal(std::cos(x));
        case MathFunction::kCsc: return Reciprocal(std::sin(x));
        case MathFunction::kAtan: return std::atan(x);
        case MathFunction::kLn: return x > 0 ? std::log(x) : SYSMIS;
        case MathFunction::kLog: return x > 0 ? std::log10(x) : SYSMIS;
        case MathFunction::kExp: return std::exp(x);
        case MathFunction::kFact: return Factorial(x);
        case MathFunction::kTrunc: return std::trunc(x);
        case MathFunction::kRnd: return std::nearbyint(x);
        // The result keeps the sign of the truncated argument: MOD10(-27.5) is -7.
        case MathFunction::kMod10: return std::fmod(std::trunc(x), 10);
        case MathFunction::kUniform: return Uniform(x, random);
        case MathFunction::kYear: {
            std::optional<CivilDate> date = DateOf(x);
            return date ? date->year : SYSMIS;
        }
        case MathFunction::kMonth: {
            std::optional<CivilDate> date = DateOf(x);
            return date ? date->month : SYSMIS;
        }
        case MathFunction::kDay: {
            std::optional<CivilDate> date = DateOf(x);
            return date ? date->day : SYSMIS;
        }
        case MathFunction::kWeekday: return Weekday(x);
        case MathFunction::kNormal: return x * random.Normal();
    }
    return SYSMIS;
}

}  // namespace

double ApplyMathFunction(MathFunction function, double x, RandomGenerator& random) {
    // A missing argument never reaches Compute, so UNIFORM and NORMAL draw nothing for it.
    if (Missing(x)) return SYSMIS;
    return Finished(Compute(function, x, random));
}

double AddValues(double a, double b) {
    return Missing(a) || Missing(b) ? SYSMIS : Finished(a + b);
}

double SubtractValues(double a, double b) {
    return Missing(a) || Missing(b) ? SYSMIS : Finished(a - b);
}

double MultiplyValues(double a, double b) {
    return Missing(a) || Missing(b) ? SYSMIS : Finished(a * b);
}

double DivideValues(double a, double b) {
    return Missing(a) || Missing(b) || b == 0 ? SYSMIS : Finished(a / b);
}

double NegateValue(double a) {
    return Missing(a) ? SYSMIS : Finished(-a);
}

double PowerValue(double a, double b) {
    if (Missing(a) || Missing(b)) return SYSMIS;
    if (a > 0) return Finished(std::pow(a, b));
    // 0 to the power 0, or to a negative power, is missing rather than 1 or infinity.
    if (a == 0) return b > 0 ? 0.0 : SYSMIS;
    // pow of a negative base with a fractional exponent has no real value, so only whole exponents
    // go through: (-2)^3 = -8, while (-2)^0.5 is missing.
    return b == std::trunc(b) ? Finished(std::pow(a, b)) : SYSMIS;
}

double YearMonthDay(double y, double m, double d) {
    if (Missing(y) || Missing(m) || Missing(d)) return SYSMIS;
    // Anything beyond these cannot be part of a date and must not reach an int.
    if (std::fabs(y) > 1e5 || std::fabs(m) > 1e5 || std::fabs(d) > 1e5) return SYSMIS;
    CivilDate date{static_cast<int>(std::trunc(y)), static_cast<int>(std::trunc(m)),
                   static_cast<int>(std::trunc(d))};
    // A year of one to three digits counts from 1900: 98 becomes 1998 and 0 becomes 1900. A
    // negative year stays below 1 and is refused on the next line.
    if (date.year < 1000) date.year += 1900;
    if (date.year < 1 || date.year > 9999) return SYSMIS;
    std::optional<double> day_number = DayNumberFromDate(date);
    // An empty day number, i.e. a date the calendar does not hold, becomes missing.
    return day_number ? *day_number : SYSMIS;
}

}  // namespace vorlant
