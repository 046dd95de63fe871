/*
 * Edits the named variable sets and keeps their members in step with renamed and deleted
 * variables. Set names are trimmed, cut to 30 characters and compared ignoring ASCII case; members
 * are stored in upper case and kept unique under the same comparison. Set and member positions
 * passed in are checked, and out-of-range ones are refused or ignored.
 */
#include "core/dictionary/variable_sets.h"

#include <algorithm>
#include <utility>

#include "core/dictionary/variable_names.h"
#include "core/text/listing_text.h"
#include "platform/text/utf8.h"

namespace vorlant {
namespace {

std::string SetName(std::string_view name) {
    std::string trimmed = Trim(name);
    // Trimming comes before the cut, so the limit counts only the characters that remain after
    // surrounding spaces are removed.
    return std::string(Utf8Substr(trimmed, 0, kMaxSetNameLength));
}

bool NameInList(const std::vector<std::string>& names, std::string_view name) {
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& other) { return SameVariableName(other, name); });
}

}  // namespace

int FindSet(const VariableSets& sets, std::string_view name) {
    for (std::size_t i = 0; i < sets.size(); ++i) {
        if (SameVariableName(sets[i].name, name)) return static_cast<int>(i);
    }
    return -1;
}

bool AddSet(VariableSets& sets, std::string_view name) {
    std::string set_name = SetName(name);
    // The duplicate test uses the trimmed and cut name, so two inputs that differ only after
    // character 30 collide and the second is refused.
    if (set_name.empty() || FindSet(sets, set_name) >= 0) return false;
    sets.push_back({std::move(set_name), {}});
    return true;
}

bool RenameSet(VariableSets& sets, int set, std::string_view new_name) {
    std::string set_name = SetName(new_name);
    if (set < 0 || set >= static_cast<int>(sets.size()) || set_name.empty()) return false;
    int existing = FindSet(sets, set_name);
    // A match at `set` itself is allowed, so renaming a set to a case variant of its own name
    // succeeds.
    if (existing >= 0 && existing != set) return false;
    sets[static_cast<std::size_t>(set)].name = std::move(set_name);
    return true;
}

void DeleteSet(VariableSets& sets, int set) {
    // An out-of-range position leaves the sets unchanged.
    if (set >= 0 && set < static_cast<int>(sets.size())) sets.erase(sets.begin() + set);
}

bool AddSetMember(VariableSet& set, std::string_view variable) {
    // An empty name is refused, and a case variant of an existing member counts as that member.
    if (variable.empty() || NameInList(set.members, variable)) return false;
    set.members.push_back(UpperCaseName(variable));
    return true;
}

bool MoveSetMember(VariableSet& set, int index, int step) {
    int target = index + step;
    int count = static_cast<int>(set.members.size());
    // Step 0 is refused, and so is any target past either end, e.g. index 0 with step -1 gives
    // target -1; a step beyond one place swaps the two members rather than shifting the ones
    // between.
    if (index < 0 || index >= count || target < 0 || target >= count || step == 0) return false;
    std::swap(set.members[static_cast<std::size_t>(index)],
              set.members[static_cast<std::size_t>(target)]);
    return true;
}

bool RenameVariableInSets(VariableSets& sets, std::string_view old_name,
                          std::string_view new_name) {
    bool changed = false;
    for (VariableSet& set : sets) {
        for (std::string& member : set.members) {
            if (SameVariableName(member, old_name)) {
                member = UpperCaseName(new_name);
                changed = true;
            }
        }
    }
    return changed;
}

bool RemoveVariablesFromSets(VariableSets& sets, const std::vector<std::string>& names) {
    bool changed = false;
    for (VariableSet& set : sets) {
        auto removed = std::remove_if(set.members.begin(), set.members.end(),
                                      [&](const std::string& m) { return NameInList(names, m); });
        // remove_if returns the end only when no member matched, so this records a change before
        // the erase drops the tail.
        changed = changed || removed != set.members.end();
        set.members.erase(removed, set.members.end());
    }
    return changed;
}

int SetTabAfterUpdate(const VariableSets& sets, std::string_view shown_set) {
    // No shown set means the "All" tab without a search.
    if (shown_set.empty()) return -1;
    return FindSet(sets, shown_set);
}

}  // namespace vorlant
