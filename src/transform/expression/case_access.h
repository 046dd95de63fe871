#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "core/dictionary/missing_rules.h"
#include "platform/table/field_types.h"

namespace vorlant {

// What the evaluator needs to know of one variable.
struct VariableFacts {
    FieldType type = FieldType::kFloat;
    MissingRule rule;  // the declared missing values
};

// The cases a formula is evaluated over, in the current order with the current
// filter applied: the data file in a compute run, small tables in tests. The evaluator
// never moves through the cases itself; whoever walks them makes one current.
class CaseAccess {
public:
    virtual ~CaseAccess() = default;

    // ---- Variables, by field position counted from 0.
    // Position of the variable named `name` (letter case ignored), or -1.
    virtual int FindVariable(std::string_view name) const = 0;
    virtual VariableFacts Variable(int position) const = 0;

    // ---- Values as stored: empty cells as SYSMIS (the integer mark in integer
    // fields), text that reads as a number as that number.
    // The variable's value in the current case.
    virtual double Value(int position) const = 0;
    // Its value `step` cases before (-1) or after (+1) the current one; nullopt beyond
    // the first or the last case.
    virtual std::optional<double> NeighbourValue(int position, int step) const = 0;
    // Hands `visit` the variable's value in every case, in order.
    virtual void ScanColumn(int position, const std::function<void(double)>& visit) const = 0;
};

}  // namespace vorlant
