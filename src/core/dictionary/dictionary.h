#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/dictionary/access_rights.h"
#include "core/dictionary/variable_info.h"
#include "core/dictionary/variable_sets.h"

namespace vorlant {

// What the companion files hold beside the table: one entry per field in field order,
// the sets of variables, and the access rights with the password.
struct Dictionary {
    std::vector<VariableInfo> variables;
    VariableSets sets;
    Security security;

    int size() const { return static_cast<int>(variables.size()); }

    // Field position of `name` (letter case ignored), or -1.
    int Find(std::string_view name) const;

    // Entries with the defaults of each field, in field order.
    static Dictionary FromFields(const std::vector<FieldInfo>& fields);

    // Positions of the variables a filter offers: 0 to 4 the type classes (in field
    // order), 5 and above the sets (in the set's order, members that are variables).
    std::vector<int> FilteredVariables(int filter_index) const;

    // The labels a variable shows: its own, or those of the variable it links to.
    const std::vector<std::string>& LabelsOf(int variable) const;

    // The list that labels edited through `variable` go into (the linked variable's
    // when it has a link).
    std::vector<std::string>& EditableLabelsOf(int variable);

    // Variables that `variable` may link to: every other variable with at least one
    // label of its own.
    std::vector<int> LinkCandidates(int variable) const;

    // Links `variable` to `target` (-1 for none); a link drops the variable's own labels.
    void SetLabelLink(int variable, int target);

    // Keeps a link only when it points at another existing variable; -1 otherwise.
    void CheckLabelLinks();

    // Structural changes that keep links and sets pointing at the same variables: a link
    // to a removed variable becomes -1, removed names leave every set.
    // Return whether a set changed.
    bool RemoveVariables(const std::vector<std::string>& names);
    // `order` lists every variable name once, in the new order.
    void ReorderVariables(const std::vector<std::string>& order);
    bool RenameVariable(int variable, std::string_view new_name);
};

}  // namespace vorlant
