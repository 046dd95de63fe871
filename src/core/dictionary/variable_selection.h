#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorlant {

// The names chosen for analysis: the X list, the Y list and the weight variable. They
// outlive a single run and follow the variables when these are renamed or deleted.
struct VariableSelection {
    std::vector<std::string> x_names;
    std::vector<std::string> y_names;
    std::string weight_name;

    void Clear();
    void RenameVariable(std::string_view old_name, std::string_view new_name);
    void RemoveVariables(const std::vector<std::string>& names);

    bool operator==(const VariableSelection&) const = default;
};

}  // namespace vorlant
