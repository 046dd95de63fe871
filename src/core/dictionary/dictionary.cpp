/*
 * Holds the per-field entries of a table and answers lookups, filter lists and value-label links
 * on them. Links are stored as field positions. RemoveVariables and ReorderVariables therefore
 * first turn each link into its target's name (TakeLinkedEntries), rebuild the vector, and resolve
 * the names back to new positions (PutLinkedEntries), ending with CheckLabelLinks. Sets refer to
 * variables by name and are updated through RemoveVariablesFromSets and RenameVariableInSets.
 */
#include "core/dictionary/dictionary.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "core/dictionary/variable_names.h"

namespace vorlant {
namespace {

// A static empty list, so LabelsOf can return a reference even for a bad position.
const std::vector<std::string> kNoLabels;

bool InRange(const Dictionary& dictionary, int variable) {
    return variable >= 0 && variable < dictionary.size();
}

// Entries together with the name their link points at, so that a change of positions
// can be followed by finding each target again by name.
struct LinkedEntry {
    VariableInfo info;
    std::string link_target;
};

// Two passes are needed: target names must be read while every entry still holds its name, before
// any is moved out. Afterwards the dictionary is empty until PutLinkedEntries refills it.
std::vector<LinkedEntry> TakeLinkedEntries(Dictionary& dictionary) {
    std::vector<LinkedEntry> entries(dictionary.variables.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        int link = dictionary.variables[i].label_link;
        if (InRange(dictionary, link)) {
            entries[i].link_target = dictionary.variables[static_cast<std::size_t>(link)].name;
        }
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        entries[i].info = std::move(dictionary.variables[i]);
    }
    dictionary.variables.clear();
    return entries;
}

void PutLinkedEntries(Dictionary& dictionary, std::vector<LinkedEntry> entries) {
    std::unordered_map<std::string, int> positions;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // emplace keeps the first position when two entries share an upper-cased name.
        positions.emplace(UpperCaseName(entries[i].info.name), static_cast<int>(i));
    }
    dictionary.variables.clear();
    for (LinkedEntry& entry : entries) {
        auto found = positions.find(UpperCaseName(entry.link_target));
        // Example: A links to C, and B is removed. C moves from position 2 to 1, so A's link
        // becomes 1. A link whose target is gone becomes -1.
        entry.info.label_link = found == positions.end() ? -1 : found->second;
        dictionary.variables.push_back(std::move(entry.info));
    }
    // Clears any link that now points at its own entry.
    dictionary.CheckLabelLinks();
}

}  // namespace

int Dictionary::Find(std::string_view name) const {
    for (std::size_t i = 0; i < variables.size(); ++i) {
        // Linear search returning the first match.
        if (SameVariableName(variables[i].name, name)) return static_cast<int>(i);
    }
    return -1;
}

Dictionary Dictionary::FromFields(const std::vector<FieldInfo>& fields) {
    Dictionary dictionary;
    dictionary.variables.reserve(fields.size());
    for (const FieldInfo& field : fields) {
        dictionary.variables.push_back(DefaultVariableInfo(field));
    }
    return dictionary;
}

std::vector<int> Dictionary::FilteredVariables(int filter_index) const {
    std::vector<int> positions;
    if (filter_index >= kFirstSetFilter) {
        // filter_index kFirstSetFilter picks sets[0]. A set index past the end gives an empty
        // list, and members that are no longer variables are skipped.
        auto set = static_cast<std::size_t>(filter_index - kFirstSetFilter);
        if (set >= sets.size()) return positions;
        for (const std::string& member : sets[set].members) {
            if (int position = Find(member); position >= 0) positions.push_back(position);
        }
        return positions;
    }
    // A negative index is treated as class 0.
    auto filter = static_cast<FilterClass>(std::max(filter_index, 0));
    for (int i = 0; i < size(); ++i) {
        if (InFilterClass(variables[static_cast<std::size_t>(i)].type, filter))
            positions.push_back(i);
    }
    return positions;
}

const std::vector<std::string>& Dictionary::LabelsOf(int variable) const {
    if (!InRange(*this, variable)) return kNoLabels;
    const VariableInfo& info = variables[static_cast<std::size_t>(variable)];
    // Only one level of link is followed. The target's own link is not chased.
    if (InRange(*this, info.label_link)) {
        return variables[static_cast<std::size_t>(info.label_link)].value_labels;
    }
    return info.value_labels;
}

std::vector<std::string>& Dictionary::EditableLabelsOf(int variable) {
    // at() throws std::out_of_range for a bad position, unlike LabelsOf.
    VariableInfo& info = variables.at(static_cast<std::size_t>(variable));
    if (InRange(*this, info.label_link)) {
        return variables[static_cast<std::size_t>(info.label_link)].value_labels;
    }
    return info.value_labels;
}

std::vector<int> Dictionary::LinkCandidates(int variable) const {
    std::vector<int> candidates;
    for (int i = 0; i < size(); ++i) {
        if (i != variable && !variables[static_cast<std::size_t>(i)].value_labels.empty()) {
            candidates.push_back(i);
        }
    }
    return candidates;
}

void Dictionary::SetLabelLink(int variable, int target) {
    VariableInfo& info = variables.at(static_cast<std::size_t>(variable));
    // A bad or self link clears the link but keeps the variable's own labels.
    if (!InRange(*this, target) || target == variable) {
        info.label_link = -1;
        return;
    }
    info.label_link = target;
    info.value_labels.clear();
}

void Dictionary::CheckLabelLinks() {
    for (int i = 0; i < size(); ++i) {
        VariableInfo& info = variables[static_cast<std::size_t>(i)];
        if (!InRange(*this, info.label_link) || info.label_link == i) info.label_link = -1;
    }
}

bool Dictionary::RemoveVariables(const std::vector<std::string>& names) {
    std::vector<LinkedEntry> entries = TakeLinkedEntries(*this);
    std::vector<LinkedEntry> kept;
    kept.reserve(entries.size());
    for (LinkedEntry& entry : entries) {
        bool removed = false;
        for (const std::string& name : names)
            removed = removed || SameVariableName(name, entry.info.name);
        if (!removed) kept.push_back(std::move(entry));
    }
    PutLinkedEntries(*this, std::move(kept));
    return RemoveVariablesFromSets(sets, names);
}

void Dictionary::ReorderVariables(const std::vector<std::string>& order) {
    std::vector<LinkedEntry> entries = TakeLinkedEntries(*this);
    std::unordered_map<std::string, std::size_t> positions;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        positions.emplace(UpperCaseName(entries[i].info.name), i);
    }
    std::vector<LinkedEntry> reordered;
    std::vector<bool> taken(entries.size(), false);
    for (const std::string& name : order) {
        auto found = positions.find(UpperCaseName(name));
        // Unknown names, and names listed a second time, are skipped.
        if (found == positions.end() || taken[found->second]) continue;
        taken[found->second] = true;
        reordered.push_back(std::move(entries[found->second]));
    }
    // Names the order forgot keep their relative order at the end, so nothing is lost.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!taken[i]) reordered.push_back(std::move(entries[i]));
    }
    PutLinkedEntries(*this, std::move(reordered));
}

bool Dictionary::RenameVariable(int variable, std::string_view new_name) {
    VariableInfo& info = variables.at(static_cast<std::size_t>(variable));
    std::string old_name = info.name;
    // Links hold positions, so a rename leaves them valid. Only the sets need the old and new
    // name.
    info.name = UpperCaseName(new_name);
    return RenameVariableInSets(sets, old_name, info.name);
}

}  // namespace vorlant
