#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorlant {

// The filter and the sort of the open data file, as the index companion keeps them
// across sessions.
struct ViewState {
    std::string filter;
    bool filter_active = false;
    std::string sort;
    bool sort_active = false;
    bool descending = false;  // the sort runs from the highest key down

    bool operator==(const ViewState&) const = default;
};

// The sort key of record order and the condition every view carries.
inline constexpr std::string_view kRecordOrderKey = "RECNO()";
inline constexpr std::string_view kNotDeletedCondition = "!DELETED()";

// The filter held by a stored index condition: none for an empty condition or exactly
// "!DELETED()"; "cond .AND. !DELETED()" and "(cond).AND.!DELETED()" (older files) give
// cond; any other condition, however short, is the filter as it stands.
std::string FilterFromIndexCondition(std::string_view condition);

// The view read back from a stored index: the filter as above, and the key as the sort
// unless it is record order.
ViewState ViewFromIndex(std::string_view condition, std::string_view key);

// A renamed field is renamed in both expressions, token by token.
void RenameFieldInView(ViewState& view, std::string_view old_name, std::string_view new_name);

// What deleting variables did to the view.
struct ViewDropResult {
    bool filter_dropped = false;
    bool sort_dropped = false;
};

// Deleting variables clears a filter that names one of them (it could no longer be
// evaluated) and a sort whose text contains one of the names.
ViewDropResult DropDeletedFieldsFromView(ViewState& view, const std::vector<std::string>& names);

}  // namespace vorlant
