#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorlant {

// A named, ordered list of variable names, offered wherever a variable-type filter is.
struct VariableSet {
    std::string name;  // up to 30 characters
    std::vector<std::string> members;
    bool operator==(const VariableSet&) const = default;
};

using VariableSets = std::vector<VariableSet>;

inline constexpr int kMaxSetNameLength = 30;

// The position of the set called `name` (letter case ignored), or -1.
int FindSet(const VariableSets& sets, std::string_view name);

// The set editor's operations. Names are trimmed and cut to 30 characters; an empty name
// or one already used is refused (false).
bool AddSet(VariableSets& sets, std::string_view name);
bool RenameSet(VariableSets& sets, int set, std::string_view new_name);
void DeleteSet(VariableSets& sets, int set);

// Appends `variable` to a set unless it is a member already.
bool AddSetMember(VariableSet& set, std::string_view variable);

// Moves member `index` of a set one place up (-1) or down (+1), not beyond the ends.
bool MoveSetMember(VariableSet& set, int index, int step);

// Keeps the sets in step with the variables: renames or removes a name in every set
// that holds it. Return whether any set changed.
bool RenameVariableInSets(VariableSets& sets, std::string_view old_name, std::string_view new_name);
bool RemoveVariablesFromSets(VariableSets& sets, const std::vector<std::string>& names);

// The set tab to show after the sets changed (`UpdateSets`): the position of the set that
// was shown when it still exists, otherwise -1 for the tab "All".
int SetTabAfterUpdate(const VariableSets& sets, std::string_view shown_set);

}  // namespace vorlant
