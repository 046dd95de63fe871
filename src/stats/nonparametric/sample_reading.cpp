/*
 * Turns the rows the reading left in a CaseMatrix into the vectors the tests take, and builds the
 * few texts their listings share. Rows are numbered from 1 up to the given count and read through
 * GetPair or Get(row, 1). TwoGroups and GroupRange keep only the rows whose code selects a group,
 * while ReadPairs and ReadColumn keep every row.
 */
#include "stats/nonparametric/sample_reading.h"

#include <algorithm>
#include <cstddef>

#include "analysis/context/analysis_context.h"
#include "analysis/context/listing.h"
#include "core/dictionary/value_text.h"
#include "core/matrix/case_matrix.h"
#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "core/text/listing_text.h"

namespace vorlant {

// The linear scan keeps reading order; a group number that never occurs gives an empty vector.
std::vector<double> GroupedValues::Group(int group) const {
    std::vector<double> members;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (groups[i] == group) members.push_back(values[i]);
    }
    return members;
}

GroupedValues TwoGroups(const CaseMatrix& cases, int rows, double first, double second) {
    GroupedValues grouped;
    grouped.codes = {first, second};
    grouped.values.reserve(static_cast<std::size_t>(rows));
    grouped.groups.reserve(static_cast<std::size_t>(rows));
    for (int row = 1; row <= rows; ++row) {
        const auto [code, value] = cases.GetPair(row);
        // Codes are compared by exact equality; if first equals second, every matching row goes to
        // group 0.
        const int group = code == first ? 0 : code == second ? 1 : -1;
        if (group < 0) continue;
        grouped.values.push_back(value);
        grouped.groups.push_back(group);
    }
    return grouped;
}

GroupedValues GroupRange(const CaseMatrix& cases, int rows, double first, double second) {
    // The bounds are ordered so the two codes can be given either way round.
    const double low = std::min(first, second);
    const double high = std::max(first, second);
    GroupedValues grouped;
    std::vector<double> codes;
    for (int row = 1; row <= rows; ++row) {
        const auto [code, value] = cases.GetPair(row);
        // The negated test also drops a NaN code, since every comparison with NaN is false.
        if (!(code >= low && code <= high)) continue;
        codes.push_back(code);
        grouped.values.push_back(value);
    }
    // For example, kept codes 3, 1, 3, 2 give codes {1, 2, 3} after sorting and removing
    // duplicates, and groups 2, 0, 2, 1.
    grouped.codes = codes;
    std::sort(grouped.codes.begin(), grouped.codes.end());
    grouped.codes.erase(std::unique(grouped.codes.begin(), grouped.codes.end()),
                        grouped.codes.end());
    grouped.groups.reserve(codes.size());
    for (double code : codes) {
        // lower_bound lands exactly on each code, since every kept code is in the sorted set.
        const auto found = std::lower_bound(grouped.codes.begin(), grouped.codes.end(), code);
        grouped.groups.push_back(static_cast<int>(found - grouped.codes.begin()));
    }
    return grouped;
}

PairedValues ReadPairs(const CaseMatrix& cases, int rows) {
    PairedValues pairs;
    pairs.x.reserve(static_cast<std::size_t>(rows));
    pairs.y.reserve(static_cast<std::size_t>(rows));
    for (int row = 1; row <= rows; ++row) {
        const auto [x, y] = cases.GetPair(row);
        pairs.x.push_back(x);
        pairs.y.push_back(y);
    }
    return pairs;
}

std::vector<double> ReadColumn(const CaseMatrix& cases, int rows) {
    std::vector<double> values;
    values.reserve(static_cast<std::size_t>(rows));
    for (int row = 1; row <= rows; ++row) values.push_back(cases.Get(row, 1));
    return values;
}

std::string GroupLabel(const ProcedureRun& run, double code) {
    const Dictionary& dictionary = run.dictionary();
    return dictionary.variables.at(static_cast<std::size_t>(run.x_variable)).name + " = " +
           ValueText(dictionary, run.x_variable, code);
}

// Any value other than 1 gives the two-tailed text.
std::string TailText(int tails) {
    return CatalogueText(tails == 1 ? catalogue::kOneTailed : catalogue::kTwoTailed);
}

std::string Dashes(int count) {
    return RepeatChar("\u2014", count);
}

void AddCannotCalculate(Listing& listing, int reason) {
    listing.Add(CatalogueText(catalogue::kCannotCalculateBecause) + CatalogueText(reason));
}

}  // namespace vorlant
