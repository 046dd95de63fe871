#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorlant {

enum class ScriptValueType { kNumber, kString };

// One script variable: its name with "$" in upper case, its type and its value text.
struct ScriptVariable {
    std::string name;
    ScriptValueType type = ScriptValueType::kNumber;
    std::string value;
};

// The variables of a run, in the order they were declared. The first is $ITEM, numeric,
// 0: it receives the item chosen in a MENU.
class ScriptVariables {
public:
    ScriptVariables();

    // The variable `name` ("$X", letter case ignored); nullptr when there is none.
    ScriptVariable* Find(std::string_view name);
    const ScriptVariable* Find(std::string_view name) const;

    // Declares `name` with `type` when it is new (value "0" for a number, empty for a
    // text); an existing variable keeps its type and value. Returns it.
    ScriptVariable& Declare(std::string_view name, ScriptValueType type);

    const std::vector<ScriptVariable>& All() const { return variables_; }

private:
    std::size_t IndexOf(std::string_view name) const;

    std::vector<ScriptVariable> variables_;
};

// Whether `name` is a script variable's name: "$" and at least one letter, digit or "_".
bool IsScriptVariableName(std::string_view name);

}  // namespace vorlant
