/*
 * Tries every distribution routine on grids of awkward arguments (both infinities, NaN, the
 * system-missing value, zero, negatives and extreme magnitudes) and checks that each call returns
 * a finite double or throws ArithmeticFault. Each routine is wrapped in a lambda and passed to
 * ExpectFiniteOrFault, and Args builds the argument text shown on failure. Routines of one, two or
 * three reals come from tables of std::function and run over every combination drawn from kReals.
 * Routines that take counts, Fisher's 2x2 tables and Kendall accumulators have their own nested
 * loops.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "core/numeric/checked_arithmetic.h"
#include "platform/base/missing_values.h"
#include "stats/distributions/correlation.h"
#include "stats/distributions/exact_tests.h"
#include "stats/distributions/normal.h"
#include "stats/distributions/sampling_distributions.h"
#include "stats/distributions/special_functions.h"
#include "stats/distributions/studentized_range.h"

namespace vorlant {
namespace {

// Whatever the arguments, a routine either returns a finite number or raises
// ArithmeticFault, which the run frame reports; it never hands inf or NaN to a listing,
// and it always returns.

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// There are 19 values, so each routine of three reals is called 19^3 = 6859 times. They cover
// probability edges (0, 0.5, 1), correlations near and past 1, and a tiny positive 1e-300.
const std::vector<double> kReals = {
    -kInfinity, SYSMIS, -1e6, -7.0, -1.0,  -0.5, 0.0,   1e-300,    0.3,  0.5,
    0.99,       1.0,    2.0,  7.0,  100.0, 1e6,  1e308, kInfinity, kNaN,
};
// INT_MIN and INT_MAX are included so that anything computed from a count is tried at both ends of
// the int range.
const std::vector<int> kCounts = {INT_MIN, -1, 0, 1, 2, 3, 10, 1000, 100000, INT_MAX};

// Calls `routine` and records a failure when it returns a non-finite value or throws
// anything but ArithmeticFault.
void ExpectFiniteOrFault(const std::string& call, const std::function<double()>& routine) {
    // A fault is an accepted outcome, so its handler is empty. Any other std::exception becomes a
    // failure that carries its message. A throw of a type not derived from std::exception escapes
    // to gtest, which fails the test.
    try {
        const double value = routine();
        // std::isfinite rejects both infinities and NaN in one check.
        EXPECT_TRUE(std::isfinite(value)) << call << " gave " << value;
    } catch (const ArithmeticFault&) {
    } catch (const std::exception& e) {
        ADD_FAILURE() << call << " threw " << e.what();
    }
}

std::string Args(std::initializer_list<double> values) {
    std::ostringstream text;
    text << "(";
    // After "(" the stream position is 1, so the separator goes before every value but the first.
    // For example, {2, 0.5} prints "(2, 0.5)".
    for (double v : values) text << (text.tellp() > 1 ? ", " : "") << v;
    text << ")";
    return text.str();
}

TEST(FiniteResultsTest, FunctionsOfOneReal) {
    // Routines whose signatures don't fit the table are adapted by lambdas, such as those that
    // report through an int out-parameter.
    const std::pair<const char*, std::function<double(double)>> routines[] = {
        {"LogGamma", LogGamma},
        {"LogFactorial", LogFactorial},
        {"NormalUpperTail", NormalUpperTail},
        {"NormalQuantileRough", NormalQuantileRough},
        {"NormalQuantile",
         [](double p) {
             // Only the returned double is checked; what f receives is ignored.
             int f;
             return NormalQuantile(p, f);
         }},
        {"NormalIntegral upper", [](double z) { return NormalIntegral(z, true); }},
        {"NormalIntegral lower", [](double z) { return NormalIntegral(z, false); }},
        {"KolmogorovSmirnovProbability", KolmogorovSmirnovProbability},
        {"FisherZ", FisherZ},
        {"FisherZInverse", FisherZInverse},
    };
    for (const auto& [name, routine] : routines) {
        // The lambda runs inside ExpectFiniteOrFault before the loop moves on, so capturing x by
        // reference sees the current value.
        for (double x : kReals) ExpectFiniteOrFault(name + Args({x}), [&] { return routine(x); });
    }
}

TEST(FiniteResultsTest, FunctionsOfTwoReals) {
    const std::pair<const char*, std::function<double(double, double)>> routines[] = {
        {"PowerOf", PowerOf},
        {"IncompleteGammaSeries", IncompleteGammaSeries},
        {"IncompleteGammaFraction", IncompleteGammaFraction},
        {"LogBinomialCoefficient", LogBinomialCoefficient},
        {"StudentTTail", StudentTTail},
        {"ChiSquareProbability", ChiSquareProbability},
    };
    for (const auto& [name, routine] : routines) {
        for (double x : kReals) {
            for (double y : kReals) {
                // This gives 361 argument pairs per routine.
                ExpectFiniteOrFault(name + Args({x, y}), [&] { return routine(x, y); });
            }
        }
    }
}

TEST(FiniteResultsTest, FunctionsOfThreeReals) {
    const std::pair<const char*, std::function<double(double, double, double)>> routines[] = {
        {"IncompleteBeta", IncompleteBeta},
        {"FProbability", FProbability},
        {"StudentizedRangeStart", StudentizedRangeStart},
        {"StudentizedRangeProbability",
         [](double q, double df, double k) {
             int f;
             return StudentizedRangeProbability(q, df, k, f);
         }},
        {"StudentizedRangeQuantile",
         [](double p, double df, double k) {
             int f;
             return StudentizedRangeQuantile(p, df, k, f);
         }},
    };
    for (const auto& [name, routine] : routines) {
        for (double x : kReals) {
            for (double y : kReals) {
                for (double z : kReals) {
                    ExpectFiniteOrFault(name + Args({x, y, z}), [&] { return routine(x, y, z); });
                }
            }
        }
    }
}

TEST(FiniteResultsTest, FunctionsWithCounts) {
    for (double x : kReals) {
        for (int n : kCounts) {
            const std::string args = Args({x, static_cast<double>(n)});
            // Here x is the probability or correlation and n the count.
            ExpectFiniteOrFault("StudentTQuantile" + args, [&] { return StudentTQuantile(x, n); });
            ExpectFiniteOrFault("CorrelationProbability" + args,
                                [&] { return CorrelationProbability(x, n); });
            ExpectFiniteOrFault("CorrelationProbabilityFull" + args,
                                [&] { return CorrelationProbabilityFull(x, n); });
            // The levels include negative, 0, 100 and NaN. Each limit is checked through its own
            // call.
            for (double level : {-5.0, 0.0, 95.0, 100.0, kNaN}) {
                const std::string with_level = Args({x, static_cast<double>(n), level});
                ExpectFiniteOrFault("CorrelationConfidenceInterval lower" + with_level, [&] {
                    return CorrelationConfidenceInterval(x, n, level).lower;
                });
                ExpectFiniteOrFault("CorrelationConfidenceInterval upper" + with_level, [&] {
                    return CorrelationConfidenceInterval(x, n, level).upper;
                });
            }
            // k runs over the same grid as n, so negative counts and k above n are tried too. The
            // success probability x takes every value in kReals.
            for (int k : kCounts) {
                const std::string binomial =
                    Args({static_cast<double>(k), static_cast<double>(n), x});
                ExpectFiniteOrFault("BinomialUpperTail" + binomial,
                                    [&] { return BinomialUpperTail(k, n, x); });
                ExpectFiniteOrFault("BinomialPoint" + binomial,
                                    [&] { return BinomialPoint(k, n, x); });
            }
        }
    }
}

TEST(FiniteResultsTest, FisherExactTables) {
    // Seven values per cell give 7^4 = 2401 tables.
    const int cells[] = {-1, 0, 1, 2, 10, 1000, INT_MAX};
    for (int a : cells) {
        for (int b : cells) {
            for (int c : cells) {
                for (int d : cells) {
                    const std::string table =
                        Args({static_cast<double>(a), static_cast<double>(b),
                              static_cast<double>(c), static_cast<double>(d)});
                    // A fault from FisherExact2x2 skips the table, including the
                    // FisherExactTwoTailed call. A fault from that call is caught inside
                    // ExpectFiniteOrFault.
                    try {
                        const FisherExactResult r = FisherExact2x2(a, b, c, d);
                        // All four fields of the result must be finite, not only the one the
                        // caller reads.
                        for (double value : {r.point, r.one_tailed, r.two_tailed, r.mid_p}) {
                            EXPECT_TRUE(std::isfinite(value)) << table;
                        }
                        ExpectFiniteOrFault("FisherExactTwoTailed" + table,
                                            [&] { return FisherExactTwoTailed(a, b, c, d); });
                    } catch (const ArithmeticFault&) {
                    }
                }
            }
        }
    }
}

TEST(FiniteResultsTest, KendallAccumulators) {
    // This gives 343 accumulators. discordant is fixed at 1 and the second variable has no ties.
    const std::int64_t counts[] = {0, 1, 2, 3, 100000, 5000000000, INT64_MAX};
    for (std::int64_t n : counts) {
        for (std::int64_t concordant : counts) {
            for (std::int64_t ties : counts) {
                KendallAccumulators k;
                k.valid_cases = n;
                k.concordant = concordant;
                k.discordant = 1;
                k.ties_first = ties;
                // Multiplying in long double keeps INT64_MAX * 3 from overflowing a 64-bit
                // integer.
                k.tie_triples_first = static_cast<long double>(ties) * 3;
                ExpectFiniteOrFault(Args({static_cast<double>(n), static_cast<double>(concordant),
                                          static_cast<double>(ties)}),
                                    [&] { return KendallScoreProbability(k); });
            }
        }
    }
}

}  // namespace
}  // namespace vorlant
