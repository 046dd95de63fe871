/*
 * Implements CaseAccess over in-memory columns for tests. Add appends named columns and SetCase
 * picks the current row. FindVariable, Value, NeighbourValue and ScanColumn then read through the
 * shared current_ index. Values come back exactly as stored, and scans counts full-column reads so
 * that tests can check caching.
 */
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/text/letter_case.h"
#include "transform/expression/case_access.h"

namespace vorlant::testing {

// A few cases held in memory, one column per variable, with a current case that the
// test moves. Values are given as stored (SYSMIS for an empty cell).
class MemoryCases : public CaseAccess {
public:
    struct Column {
        std::string name;
        std::vector<double> values;
        VariableFacts facts;
    };

    MemoryCases& Add(std::string name, std::vector<double> values,
                     FieldType type = FieldType::kFloat, MissingRule rule = {}) {
        columns_.push_back({std::move(name), std::move(values), {type, rule}});
        return *this;
    }

    // Takes a 1-based case number, which must lie within every column's length before Value is
    // called.
    void SetCase(int number) { current_ = number - 1; }
    std::vector<double>& Values(std::string_view name) {
        return columns_[static_cast<std::size_t>(FindVariable(name))].values;
    }
    // Mutable so that the const ScanColumn can count.
    mutable int scans = 0;  // how many column scans were asked for

    // A linear, case-insensitive search: a repeated name resolves to its first column and an
    // unknown name to -1.
    int FindVariable(std::string_view name) const override {
        for (std::size_t i = 0; i < columns_.size(); ++i) {
            if (EqualsIgnoringCase(columns_[i].name, name)) return static_cast<int>(i);
        }
        return -1;
    }
    VariableFacts Variable(int position) const override { return At(position).facts; }
    double Value(int position) const override {
        return At(position).values[static_cast<std::size_t>(current_)];
    }
    std::optional<double> NeighbourValue(int position, int step) const override {
        int index = current_ + step;
        const std::vector<double>& values = At(position).values;
        // Step -1 at case 1 gives index -1, so nullopt signals that no neighbour exists.
        if (index < 0 || index >= static_cast<int>(values.size())) return std::nullopt;
        return values[static_cast<std::size_t>(index)];
    }
    void ScanColumn(int position, const std::function<void(double)>& visit) const override {
        ++scans;
        for (double value : At(position).values) visit(value);
    }

private:
    const Column& At(int position) const { return columns_[static_cast<std::size_t>(position)]; }

    std::vector<Column> columns_;
    int current_ = 0;
};

}  // namespace vorlant::testing
