/*
 * Keeps the analysis selection in step with renamed and deleted variables. Names in the X list,
 * the Y list and the weight are matched ignoring ASCII letter case; renamed entries are stored in
 * upper case and deleted ones are erased.
 */
#include "core/dictionary/variable_selection.h"

#include <algorithm>

#include "core/dictionary/variable_names.h"

namespace vorlant {
namespace {

void RenameIn(std::vector<std::string>& list, std::string_view old_name,
              std::string_view new_name) {
    for (std::string& name : list) {
        // Every matching entry is renamed, so an entry listed twice stays listed twice under the
        // new name.
        if (SameVariableName(name, old_name)) name = UpperCaseName(new_name);
    }
}

bool Listed(const std::vector<std::string>& names, std::string_view name) {
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& other) { return SameVariableName(other, name); });
}

}  // namespace

void VariableSelection::Clear() {
    x_names.clear();
    y_names.clear();
    weight_name.clear();
}

void VariableSelection::RenameVariable(std::string_view old_name, std::string_view new_name) {
    RenameIn(x_names, old_name, new_name);
    RenameIn(y_names, old_name, new_name);
    if (SameVariableName(weight_name, old_name)) weight_name = UpperCaseName(new_name);
}

void VariableSelection::RemoveVariables(const std::vector<std::string>& names) {
    // An entry is removed when any deleted name matches it ignoring case, so "age" in a list goes
    // when "AGE" is deleted.
    auto removed = [&](const std::string& name) { return Listed(names, name); };
    x_names.erase(std::remove_if(x_names.begin(), x_names.end(), removed), x_names.end());
    y_names.erase(std::remove_if(y_names.begin(), y_names.end(), removed), y_names.end());
    // The weight is emptied rather than erased; an empty weight matches only an empty entry in
    // `names`.
    if (Listed(names, weight_name)) weight_name.clear();
}

}  // namespace vorlant
