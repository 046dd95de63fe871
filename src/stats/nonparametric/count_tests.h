#pragma once

#include <optional>
#include <span>
#include <vector>

namespace vorlant {

// The tests that count cases on either side of something: a sign, a cut-off, a
// category, the median. Probabilities are capped at 1 wherever a one-tailed one is
// doubled.

// The sign test of paired values: z = (max(count) - 0.5 - n/2) / (0.5 sqrt(n)), at
// least 0.
struct SignTestResult {
    double below = 0;  // cases with y < x
    double above = 0;  // cases with y > x
    double ties = 0;
    double z = 0;  // 0 when there is no non-zero difference
};
SignTestResult SignTest(std::span<const double> x, std::span<const double> y);

// McNemar's test of the changes b (first to second category) and c (back). Above nine
// changes the continuity-corrected chi-square, else the exact binomial tail; each is
// multiplied by `tails` (1 or 2) and capped at 1.
struct McNemarResult {
    bool exact = false;
    double chi_square = 0;  // with `exact` false
    double probability = 0;
};
McNemarResult McNemar(long long b, long long c, int tails);

// The binomial test of n cases in the first category and m in the second against the
// proportion p (0 < p < 1) of the first. Up to 24 cases the exact tail on the side of
// the observation, above that the normal approximation with a continuity correction.
// With p = 0.5 the tail is doubled (two-tailed, at most 1).
struct BinomialTestResult {
    double observed = 0;      // n / N
    std::optional<double> z;  // only for the normal approximation
    bool two_tailed = false;
    double probability = 0;
};
BinomialTestResult BinomialTest(long long n, long long m, double p);

// Chi-square of observed counts against expected ones made from relative frequencies:
// expected_j = frequency_j / sum(frequency) x sum(observed).
struct GoodnessOfFit {
    std::vector<double> expected;
    double chi_square = 0;
    int df = 0;
    double probability = 1;
};
// nullopt when an expected count is not positive (the statistic does not exist).
std::optional<GoodnessOfFit> ChiSquareFit(std::span<const double> observed,
                                          std::span<const double> frequencies);

// The runs test: values in data order below the cut-off or at or above it. Up to 25
// cases the z has a continuity correction of half a run toward the expectation.
struct RunsTestResult {
    double runs = 0;
    double below = 0;
    double at_or_above = 0;
    double expected = 0;
    double z = 0;
    double probability = 0;  // two-tailed
};
// nullopt when every value falls on one side.
std::optional<RunsTestResult> RunsTest(std::span<const double> values, double cut);

// The median test: per group the cases above the grand median and those at or below
// it, tested by the chi-square of that 2 x k table (no continuity correction).
struct MedianTestResult {
    double median = 0;
    std::vector<double> above;
    std::vector<double> at_or_below;
    double chi_square = 0;
    int df = 0;
    double probability = 1;
};
// `groups[i]` (0 .. group_count - 1) is the group of `values[i]`. nullopt when fewer than
// two groups have cases or a row of the table is empty.
std::optional<MedianTestResult> MedianTest(std::span<const double> values,
                                           std::span<const int> groups, int group_count);

}  // namespace vorlant
