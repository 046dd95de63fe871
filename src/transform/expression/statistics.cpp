/*
 * Implements the running statistics behind the row and column functions, and turns an accumulator
 * into a function's result. Add updates count, mean, sum of squared deviations, sum and extremes
 * in one pass. RowResult and ColumnResult read the same accumulator but divide its squares
 * differently.
 */
#include "transform/expression/statistics.h"

#include <algorithm>
#include <cmath>

#include "platform/base/missing_values.h"

namespace vorlant {

void StatisticsAccumulator::Add(double x) {
    if (count == 0) {
        minimum = x;
        maximum = x;
    } else {
        minimum = std::min(minimum, x);
        maximum = std::max(maximum, x);
    }
    double deviation = x - mean;
    // The update needs the old count and mean, so it must precede the mean's move. E.g. adding 4
    // to {2}: deviation 2, squares += 1·2·2/2 = 2, then the mean becomes 3.
    squares += count * deviation * deviation / (count + 1);
    mean = (x + count * mean) / (count + 1);
    sum += x;
    count += 1;
}

double RowResult(RowFunction function, const StatisticsAccumulator& row, int listed) {
    bool none = row.count == 0;
    switch (function) {
        case RowFunction::kCount: return row.count;
        case RowFunction::kMean: return none ? SYSMIS : row.mean;
        case RowFunction::kSum: return none ? SYSMIS : row.sum;
        case RowFunction::kVar: return none ? SYSMIS : row.squares;
        case RowFunction::kStdev: return none ? SYSMIS : std::sqrt(row.squares);
        case RowFunction::kMin: return none ? SYSMIS : row.minimum;
        case RowFunction::kMax: return none ? SYSMIS : row.maximum;
        // E.g. valid values 2 and 4 gathered from 3 listed variables: mean 3 times 3 gives 9.
        case RowFunction::kWsum: return none ? SYSMIS : row.mean * listed;
    }
    return SYSMIS;
}

int ColumnEntries(ColumnFunction function) {
    switch (function) {
        case ColumnFunction::kZscore: return 2;
        case ColumnFunction::kLag:
        case ColumnFunction::kNext: return 0;
        default: return 1;
    }
}

double ColumnResult(ColumnFunction function, const StatisticsAccumulator& column) {
    // These two answer before the empty check, so an empty column gives 0 for them.
    if (function == ColumnFunction::kVcount) return column.count;
    if (function == ColumnFunction::kVsum) return column.sum;
    if (column.count == 0) return SYSMIS;
    // With one value the divisor would be 0, so the variance is 0 instead.
    double variance = column.count - 1 < 1 ? 0.0 : column.squares / (column.count - 1);
    switch (function) {
        case ColumnFunction::kVmean: return column.mean;
        case ColumnFunction::kVvar: return variance;
        case ColumnFunction::kVstdev: return std::sqrt(variance);
        case ColumnFunction::kVmin: return column.minimum;
        case ColumnFunction::kVmax: return column.maximum;
        default: return SYSMIS;
    }
}

double ZScore(double x, double mean, double deviation) {
    return deviation == 0 ? 0.0 : (x - mean) / deviation;
}

}  // namespace vorlant
