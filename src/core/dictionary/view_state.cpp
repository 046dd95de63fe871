/*
 * Turns a stored index condition and key into the view's filter and sort, and keeps that view
 * usable when fields are renamed or deleted. The suffix tests are textual and ignore ASCII letter
 * case. Deletion tests the filter by field name but the sort by plain substring.
 */
#include "core/dictionary/view_state.h"

#include "core/dictionary/expression_text.h"
#include "core/dictionary/variable_names.h"
#include "core/text/listing_text.h"

namespace vorlant {
namespace {

// The two layouts older writers gave a filter joined with the deleted-records test.
constexpr std::string_view kJoinedSuffix = ".AND. !DELETED()";
// One more than the 16 characters of kJoinedSuffix, so the space before ".AND." is cut too.
constexpr std::size_t kJoinedSuffixLength = 17;         // " .AND. !DELETED()"
// The closing parenthesis plus the 15 characters of ".AND.!DELETED()".
constexpr std::size_t kParenthesisedSuffixLength = 16;  // ").AND.!DELETED()"

// Reuses SameVariableName on each window of the part's length, so only ASCII letters fold; a part
// longer than the text gives false.
bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
    if (part.size() > text.size()) return false;
    for (std::size_t at = 0; at + part.size() <= text.size(); ++at) {
        if (SameVariableName(text.substr(at, part.size()), part)) return true;
    }
    return false;
}

}  // namespace

std::string FilterFromIndexCondition(std::string_view condition) {
    std::string text = Trim(condition);
    if (text.empty() || SameVariableName(text, kNotDeletedCondition)) return {};
    bool parenthesised = text.front() == '(';
    // The suffix is searched anywhere in the text, but the cut always removes the last 17
    // characters: "A>1 .AND. !DELETED()" (20 characters) keeps "A>1". The length test leaves at
    // least one character.
    if (!parenthesised && ContainsIgnoringCase(text, kJoinedSuffix) &&
        text.size() > kJoinedSuffixLength) {
        return Trim(std::string_view(text).substr(0, text.size() - kJoinedSuffixLength));
    }
    if (parenthesised && ContainsIgnoringCase(text, kNotDeletedCondition) &&
        text.size() > kParenthesisedSuffixLength + 1) {
        // Drops the opening parenthesis and the last 16 characters: "(A>1).AND.!DELETED()" (20
        // characters) keeps the 3 characters "A>1".
        return Trim(std::string_view(text).substr(1, text.size() - 1 - kParenthesisedSuffixLength));
    }
    // Any other condition, including one too short for its layout, is kept trimmed but otherwise
    // unchanged.
    return text;
}

ViewState ViewFromIndex(std::string_view condition, std::string_view key) {
    ViewState view;
    view.filter = FilterFromIndexCondition(condition);
    view.filter_active = !view.filter.empty();
    std::string sort = Trim(key);
    // A key equal to "RECNO()" in any letter case counts as record order and gives no sort.
    if (!sort.empty() && !SameVariableName(sort, kRecordOrderKey)) {
        view.sort = std::move(sort);
        view.sort_active = true;
    }
    return view;
}

void RenameFieldInView(ViewState& view, std::string_view old_name, std::string_view new_name) {
    view.filter = RenameFieldInExpression(view.filter, old_name, new_name);
    view.sort = RenameFieldInExpression(view.sort, old_name, new_name);
}

ViewDropResult DropDeletedFieldsFromView(ViewState& view, const std::vector<std::string>& names) {
    ViewDropResult result;
    for (const std::string& name : names) {
        // Only active expressions are tested, so an inactive filter or sort naming a deleted field
        // is kept.
        if (view.filter_active && ExpressionNamesField(view.filter, name)) {
            result.filter_dropped = true;
        }
        // The sort test is a substring match, so deleting A also drops a sort on AGE.
        if (view.sort_active && ContainsIgnoringCase(view.sort, name)) result.sort_dropped = true;
    }
    if (result.filter_dropped) {
        view.filter.clear();
        view.filter_active = false;
    }
    if (result.sort_dropped) {
        view.sort.clear();
        view.sort_active = false;
        // The direction is cleared with the sort, so no descending flag outlives it.
        view.descending = false;
    }
    return result;
}

}  // namespace vorlant
