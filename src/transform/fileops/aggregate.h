#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/table/field_types.h"

namespace vorlant {

class DataFile;

// The statistics of AGGREGATE, in the order their output variables are made.
enum class AggregateStatistic { kSum, kMean, kSd, kCount, kMin, kMax, kFirst, kLast };
inline constexpr int kAggregateStatisticCount = 8;

// Most output variables an aggregated file may have (aggregated variables x statistics
// + break variables).
inline constexpr int kMaxAggregateVariables = 1000;

struct AggregateRequest {
    std::vector<std::string> variables;  // to aggregate, numeric
    std::vector<std::string> breaks;     // the break variables
    std::filesystem::path output;        // the aggregated file, as the user named it
    std::array<bool, kAggregateStatisticCount> statistics{};

    bool Has(AggregateStatistic statistic) const {
        return statistics[static_cast<std::size_t>(statistic)];
    }
};

// The refusal of OK (and of the script command) for `request` over the open file, or
// nullopt: no break variable, no variable to aggregate, no statistic, too many output
// variables, an unknown name, a variable to aggregate that is not numeric.
std::optional<std::string> CheckAggregateRequest(const DataFile& file,
                                                 const AggregateRequest& request);

// The output file's fields: the break variables as they are, then per aggregated
// variable and chosen statistic base + "_" + suffix (SUM, MEA, SD, N, MIN, MAX, 1ST, LST),
// the base being the name cut to 6 characters, or, when an earlier variable took it, cut
// further and followed by the smallest free number from 2.
std::vector<FieldDefinition> AggregateFields(const DataFile& file, const AggregateRequest& request);

// The recorded command: "AGGREGATE" and the variables (a new line, opened by a blank,
// before a line would reach 80 characters), /FILE=, /BREAK= and the statistic words.
std::vector<std::string> AggregateCommandLines(const AggregateRequest& request);

// Writes the aggregated file: one record per group of equal break values among the
// visible cases (the filter applies), groups in ascending order of their values, cases
// within a group in file order. Declared missing values are not valid values. Only the
// finished file is put in place (an old file of that name stays whole until then, and
// its companion files go); the open data file itself is refused. False after a message.
bool Aggregate(DataFile& file, const AggregateRequest& request);

}  // namespace vorlant
