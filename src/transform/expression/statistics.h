#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace vorlant {

// The part of the statistics record that row and column functions read: count, running
// mean and sum of squared deviations by provisional means, sum, minimum and maximum.
struct StatisticsAccumulator {
    double count = 0;
    double mean = 0;
    double squares = 0;  // sum of squared deviations from the mean
    double sum = 0;
    double minimum = 0;
    double maximum = 0;

    // SS += n (x - mean)^2 / (n + 1) before the mean moves; the first value sets the
    // minimum and the maximum.
    void Add(double x);
};

// Row functions: across listed variables within one case.
enum class RowFunction : std::uint8_t { kMean, kCount, kSum, kVar, kStdev, kMin, kMax, kWsum };

inline constexpr std::array<std::string_view, 8> kRowFunctionNames = {
    "MEAN", "COUNT", "SUM", "VAR", "STDEV", "MIN", "MAX", "WSUM"};

// The row function's value over the valid values gathered in `row` from `listed`
// variables. VAR and STDEV are the plain sum of squared deviations and its root (not
// divided by n - 1); WSUM is the mean times `listed`. Missing without valid values,
// except COUNT.
double RowResult(RowFunction function, const StatisticsAccumulator& row, int listed);

// Column functions: over all cases of one variable. LAG and NEXT read a neighbouring
// case instead of a statistic; ZSCORE needs two statistics.
enum class ColumnFunction : std::uint8_t {
    kVmean,
    kVcount,
    kVsum,
    kVvar,
    kVstdev,
    kVmin,
    kVmax,
    kZscore,
    kLag,
    kNext,
};

inline constexpr std::array<std::string_view, 10> kColumnFunctionNames = {
    "VMEAN", "VCOUNT", "VSUM", "VVAR", "VSTDEV", "VMIN", "VMAX", "ZSCORE", "LAG", "NEXT"};

// Column-statistics cache entries the function takes.
int ColumnEntries(ColumnFunction function);

// A column statistic (VMEAN to VMAX) of the valid values in `column`; the variance has
// divisor n - 1 (0 for a single value). Missing without valid values, except VCOUNT
// and VSUM.
double ColumnResult(ColumnFunction function, const StatisticsAccumulator& column);

// ZSCORE of a valid value: (x - mean) / standard deviation, 0 when the deviation is 0.
double ZScore(double x, double mean, double deviation);

}  // namespace vorlant
