/*
 * Keeps a run's script variables in a vector, searched linearly with letter case ignored and
 * seeded with $ITEM as its first entry.
 */
#include "script/interpreter/script_variables.h"

#include <algorithm>

#include "platform/text/letter_case.h"

namespace vorlant {

ScriptVariables::ScriptVariables() {
    variables_.push_back({"$ITEM", ScriptValueType::kNumber, "0"});
}

ScriptVariable* ScriptVariables::Find(std::string_view name) {
    std::size_t index = IndexOf(name);
    return index < variables_.size() ? &variables_[index] : nullptr;
}

const ScriptVariable* ScriptVariables::Find(std::string_view name) const {
    std::size_t index = IndexOf(name);
    return index < variables_.size() ? &variables_[index] : nullptr;
}

// Returns the vector's size when nothing matches, and both Find overloads treat that as absent.
std::size_t ScriptVariables::IndexOf(std::string_view name) const {
    std::size_t index = 0;
    while (index < variables_.size() && !EqualsIgnoringCase(variables_[index].name, name)) {
        ++index;
    }
    return index;
}

ScriptVariable& ScriptVariables::Declare(std::string_view name, ScriptValueType type) {
    // Redeclaring keeps the first type and value. A number declared again as text stays a number.
    if (ScriptVariable* existing = Find(name)) return *existing;
    // Names are stored in upper case, so any spelling finds them later.
    variables_.push_back(
        {AsciiUpper(name), type, type == ScriptValueType::kNumber ? "0" : std::string()});
    return variables_.back();
}

bool IsScriptVariableName(std::string_view name) {
    // Only ASCII letters, digits and "_" may follow the "$", so "$" alone and "$$DELAY" both fail.
    if (name.size() < 2 || name.front() != '$') return false;
    return std::all_of(name.begin() + 1, name.end(), [](char letter) {
        return (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z') ||
               (letter >= '0' && letter <= '9') || letter == '_';
    });
}

}  // namespace vorlant
