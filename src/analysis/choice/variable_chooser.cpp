/*
 * Keeps the X list, Y list and weight of a VariableSelection that the caller owns. The variable
 * list is derived from the dictionary's filtered variables, minus whatever those three already
 * hold. MoveIn, MoveOut and Exchange edit the selection's name vectors directly and then call
 * Refresh, which drops names the dictionary no longer finds. MoveIn remembers its list, so a
 * double click through SendToLastTarget goes to the same one. Names are compared everywhere
 * through SameVariableName, and the names stored come from UpperCaseName.
 */
#include "analysis/choice/variable_chooser.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/dictionary/dictionary.h"
#include "core/dictionary/variable_info.h"
#include "core/dictionary/variable_names.h"
#include "core/dictionary/variable_selection.h"
#include "core/text/listing_text.h"

namespace vorlant {
namespace {

// The filter classes as the dialog's combo box names them.
constexpr const char* kClassNames[] = {"All", "Numeric", "Strings/Memo", "Date", "Boolean"};

// Membership is tested with SameVariableName, not with ==, so two spellings that rule treats as
// equal count as the same name.
bool Contains(const std::vector<std::string>& names, std::string_view name) {
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& other) { return SameVariableName(other, name); });
}

// Drops every name for which Find returns a negative position.
void RemoveUnknown(const Dictionary& dictionary, std::vector<std::string>& names) {
    std::erase_if(names, [&](const std::string& name) { return dictionary.Find(name) < 0; });
}

}  // namespace

VariableChooser::VariableChooser(const Dictionary& dictionary, VariableSelection& selection,
                                 int filter)
    : dictionary_(dictionary), selection_(selection) {
    // SetFilter runs first, so an out-of-range opening filter falls back to 0 before Refresh
    // prunes the selection.
    SetFilter(filter);
    Refresh();
}

std::vector<std::string> VariableChooser::FilterNames() const {
    std::vector<std::string> names(std::begin(kClassNames), std::end(kClassNames));
    for (const VariableSet& set : dictionary_.sets) names.push_back(set.name);
    return names;
}

void VariableChooser::SetFilter(int filter) {
    // Valid filters run from 0 to kFirstSetFilter plus the number of sets, minus one. Anything
    // outside that range, negatives included, becomes 0.
    int choices = kFirstSetFilter + static_cast<int>(dictionary_.sets.size());
    filter_ = filter >= 0 && filter < choices ? filter : 0;
}

std::vector<std::string> VariableChooser::Available() const {
    std::vector<std::string> names;
    for (int position : dictionary_.FilteredVariables(filter_)) {
        const std::string& name = dictionary_.variables[static_cast<std::size_t>(position)].name;
        // A variable is skipped if it is already in X, in Y, is the weight, or was already added
        // here under the same name rule.
        if (Contains(selection_.x_names, name) || Contains(selection_.y_names, name) ||
            SameVariableName(selection_.weight_name, name) || Contains(names, name)) {
            continue;
        }
        names.push_back(UpperCaseName(name));
    }
    // Sorting happens after upper-casing, so the order follows the upper-cased text.
    if (sorted_) std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::string>& VariableChooser::List(ChoiceList list) {
    return list == ChoiceList::kX ? selection_.x_names : selection_.y_names;
}

std::string VariableChooser::MoveIn(ChoiceList list, const std::vector<std::string>& names) {
    // The variable list is captured before anything moves, so positions in `before` are the rows
    // the user saw.
    std::vector<std::string> before = Available();
    std::vector<std::string>& target = List(list);
    std::size_t after_last = 0;
    for (const std::string& name : names) {
        auto found = std::find_if(before.begin(), before.end(), [&](const std::string& other) {
            return SameVariableName(other, name);
        });
        // Names not offered in the list (filtered out, already chosen or unknown) and names
        // already in the target are skipped without notice.
        if (found == before.end() || Contains(target, name)) continue;
        target.push_back(*found);
        // after_last holds one past the furthest moved row, not the last row in `names` order. For
        // example, moving the rows at 4 and then 1 leaves 5.
        after_last = std::max(after_last, static_cast<std::size_t>(found - before.begin()) + 1);
    }
    last_target_ = list;
    Refresh();
    // From there, the first entry that is not among `names` is proposed. With nothing moved
    // (after_last 0) or no such later entry, the result is empty.
    for (std::size_t i = after_last; after_last > 0 && i < before.size(); ++i) {
        if (!Contains(names, before[i])) return before[i];
    }
    return {};
}

void VariableChooser::MoveOut(ChoiceList list, const std::vector<std::string>& names) {
    // Erases each entry that matches any of `names`; names not in the list are ignored.
    std::erase_if(List(list), [&](const std::string& name) { return Contains(names, name); });
    Refresh();
}

std::string VariableChooser::SendToLastTarget(const std::string& name) {
    return MoveIn(last_target_, {name});
}

void VariableChooser::SetWeight(std::string_view name) {
    // The WeightChoice is dropped here, so an unknown or non-numeric name simply leaves the weight
    // empty.
    SetWeightVariable(dictionary_, selection_, name);
}

void VariableChooser::ClearWeight() {
    selection_.weight_name.clear();
}

void VariableChooser::Exchange() {
    // Refresh after the swap prunes both lists; the weight is left as it is.
    std::swap(selection_.x_names, selection_.y_names);
    Refresh();
}

void VariableChooser::Clear() {
    selection_.x_names.clear();
    selection_.y_names.clear();
}

std::string VariableChooser::Description(std::string_view name) const {
    int position = dictionary_.Find(name);
    if (position < 0) return {};
    return dictionary_.variables[static_cast<std::size_t>(position)].description;
}

std::string VariableChooser::StatusText() const {
    return fmt::format("X : {}     Y : {}", selection_.x_names.size(), selection_.y_names.size());
}

void VariableChooser::Refresh() {
    RemoveUnknown(dictionary_, selection_.x_names);
    RemoveUnknown(dictionary_, selection_.y_names);
    // The weight is cleared only when one is set and the dictionary no longer finds it.
    if (!selection_.weight_name.empty() && dictionary_.Find(selection_.weight_name) < 0) {
        selection_.weight_name.clear();
    }
}

WeightChoice SetWeightVariable(const Dictionary& dictionary, VariableSelection& selection,
                               std::string_view name) {
    // The weight is cleared before the lookup, so every result except kSet leaves it empty. The
    // name is trimmed before it is looked up.
    selection.weight_name.clear();
    int position = dictionary.Find(Trim(name));
    if (position < 0) return WeightChoice::kUnknown;
    const VariableInfo& variable = dictionary.variables[static_cast<std::size_t>(position)];
    // Only a variable whose type falls in the numeric filter class can become the weight.
    if (!InFilterClass(variable.type, FilterClass::kNumeric)) return WeightChoice::kNotNumeric;
    selection.weight_name = UpperCaseName(variable.name);
    return WeightChoice::kSet;
}

}  // namespace vorlant
