/*
 * Removes variables that are not readable numbers from a run before a procedure that needs numbers
 * computes. ApplyTypeGuard scans the Y list, or X then Y, and stops at the first such variable.
 * After the user agrees, or at once in a script, RemoveFrom drops every such variable from the
 * context's positions and the matching names from the variable choice.
 */
#include "analysis/frame/type_guard.h"

#include <algorithm>
#include <string>
#include <vector>

#include "analysis/context/analysis_context.h"
#include "core/datafile/data_file.h"
#include "core/dictionary/variable_names.h"
#include "core/dictionary/variable_selection.h"
#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "core/ui/user_interface.h"

namespace vorlant {
namespace {

bool IsNumber(const Dictionary& dictionary, int position) {
    return IsReadableNumber(dictionary.variables[static_cast<std::size_t>(position)].type);
}

void RemoveFrom(const Dictionary& dictionary, std::vector<int>& positions,
                std::vector<std::string>& names) {
    std::vector<std::string> removed;
    // Names are gathered while positions are erased. The second pass then removes from the choice
    // only what was dropped here, compared by SameVariableName.
    std::erase_if(positions, [&](int position) {
        if (IsNumber(dictionary, position)) return false;
        removed.push_back(dictionary.variables[static_cast<std::size_t>(position)].name);
        return true;
    });
    std::erase_if(names, [&](const std::string& name) {
        return std::any_of(removed.begin(), removed.end(),
                           [&](const std::string& other) { return SameVariableName(name, other); });
    });
}

}  // namespace

bool ApplyTypeGuard(ProcedureServices& services, TypeGuard guard, bool from_script) {
    // These two guards pass without scanning.
    if (guard == TypeGuard::kNone || guard == TypeGuard::kRefreshOnly) return true;
    const Dictionary& dictionary = services.data_file.dictionary();
    AnalysisContext& context = services.context;
    // Only kBothLists scans X; with any other guard, a non-numeric X variable stays.
    bool scan_x = guard == TypeGuard::kBothLists;
    std::vector<int> scanned = scan_x ? context.x_positions : std::vector<int>{};
    scanned.insert(scanned.end(), context.y_positions.begin(), context.y_positions.end());
    auto first = std::find_if(scanned.begin(), scanned.end(),
                              [&](int position) { return !IsNumber(dictionary, position); });
    if (first == scanned.end()) return true;

    std::string text = dictionary.variables[static_cast<std::size_t>(*first)].name +
                       CatalogueText(catalogue::kNotNumeric);
    if (from_script) {
        services.ui.ShowInformation(text);
    } else if (!services.ui.AskConfirmation(text)) {
        context.interrupted = true;
        return false;
    }
    if (scan_x) RemoveFrom(dictionary, context.x_positions, services.selection.x_names);
    RemoveFrom(dictionary, context.y_positions, services.selection.y_names);
    return true;
}

}  // namespace vorlant
