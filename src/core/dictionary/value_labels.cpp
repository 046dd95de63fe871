/*
 * Builds, splits and searches value-label entries held as single texts, either "value = 'label'"
 * or value TAB label. SplitEntry is the shared parser behind the accessors, the normalising and
 * the numeric lookup. AddValueLabel combines them to insert a label in ascending order, or to ask
 * before replacing one with the same value.
 */
#include "core/dictionary/value_labels.h"

#include <cmath>

#include "core/text/catalogue.h"
#include "core/text/listing_text.h"
#include "core/ui/user_interface.h"
#include "platform/base/missing_values.h"
#include "platform/text/trim.h"

namespace vorlant {
namespace {

constexpr std::string_view kSeparator = " = ";
constexpr int kTextReplaceLabel = 948;

// Where the value part ends and the label part begins.
struct EntryParts {
    std::string_view value;
    std::string_view label;
};

// Whichever of a TAB and " = " comes first decides the split, e.g. "1 = 'Yes'" gives "1" and
// "'Yes'", and "2\tNo" gives "2" and "No". With neither, the whole entry is the value and the
// label is empty.
EntryParts SplitEntry(std::string_view entry) {
    std::size_t tab = entry.find('\t');
    std::size_t equal = entry.find(kSeparator);
    if (tab != std::string_view::npos && (equal == std::string_view::npos || tab < equal)) {
        return {entry.substr(0, tab), entry.substr(tab + 1)};
    }
    if (equal == std::string_view::npos) return {entry, {}};
    return {entry.substr(0, equal), entry.substr(equal + kSeparator.size())};
}

// Strips blanks, then at most one quote at each end, each end on its own, so "'Yes" also gives
// Yes.
std::string_view Unquoted(std::string_view label) {
    label = TrimView(label, " ");
    if (!label.empty() && label.front() == '\'') label.remove_prefix(1);
    if (!label.empty() && label.back() == '\'') label.remove_suffix(1);
    return label;
}

// Two numbers compare numerically, so "1" and "1.0" match. Only when both are SYSMIS (texts with
// '/' or no number) are the blank-trimmed texts compared, e.g. "a/b" matches " a/b"; a number
// never matches a SYSMIS text.
bool SameValue(std::string_view a_text, double a, std::string_view b_text, double b) {
    if (a != SYSMIS || b != SYSMIS) return a == b;
    return TrimView(a_text, " ") == TrimView(b_text, " ");
}

}  // namespace

std::string LabelEntry(std::string_view value, std::string_view label) {
    std::string entry(value);
    entry += kSeparator;
    entry += '\'';
    entry += label;
    entry += '\'';
    return entry;
}

std::string_view LabelEntryValueText(std::string_view entry) {
    return SplitEntry(entry).value;
}

std::string_view LabelEntryLabel(std::string_view entry) {
    return Unquoted(SplitEntry(entry).label);
}

std::string NormalisedLabelEntry(std::string_view entry) {
    // An entry without a TAB is returned as it is, without checking its form.
    if (entry.find('\t') == std::string_view::npos) return std::string(entry);
    EntryParts parts = SplitEntry(entry);
    return LabelEntry(TrimView(parts.value, " "), Unquoted(parts.label));
}

double LabelValue(std::string_view value_text, const Locale& locale) {
    // A '/' makes the text a non-number before any parsing is tried.
    if (value_text.find('/') != std::string_view::npos) return SYSMIS;
    std::optional<double> value = locale.ParseNumber(value_text);
    return value && std::isfinite(*value) ? *value : SYSMIS;
}

double LabelEntryValue(std::string_view entry, const Locale& locale) {
    return LabelValue(LabelEntryValueText(entry), locale);
}

const std::string* FindLabelEntry(const std::vector<std::string>& labels, double value,
                                  const Locale& locale) {
    // SYSMIS never finds a label, although entries whose value is no number also evaluate to
    // SYSMIS.
    if (value == SYSMIS) return nullptr;
    for (const std::string& entry : labels) {
        if (LabelEntryValue(entry, locale) == value) return &entry;
    }
    return nullptr;
}

LabelAddResult AddValueLabel(std::vector<std::string>& labels, std::string_view value,
                             std::string_view label, UserInterface& ui, const Locale& locale) {
    std::string value_text = Trim(value);
    std::string label_text = Trim(label);
    if (value_text.empty() || label_text.empty()) return LabelAddResult::kEmpty;
    double number = LabelValue(value_text, locale);
    std::string entry = LabelEntry(value_text, label_text);

    std::size_t insert_at = 0;
    // One pass both looks for an entry with the same value and moves the insertion point past
    // every entry whose number is smaller, e.g. labels for 1 and 3 and a new value 2 give
    // insert_at 1.
    for (std::size_t i = 0; i < labels.size(); ++i) {
        std::string_view other_text = LabelEntryValueText(labels[i]);
        double other = LabelValue(other_text, locale);
        if (SameValue(value_text, number, other_text, other)) {
            // Declining leaves the list untouched and returns kKept.
            if (!ui.AskConfirmation(CatalogueText(kTextReplaceLabel))) return LabelAddResult::kKept;
            labels[i] = std::move(entry);
            return LabelAddResult::kReplaced;
        }
        if (other < number) insert_at = i + 1;
    }
    labels.insert(labels.begin() + static_cast<std::ptrdiff_t>(insert_at), std::move(entry));
    return LabelAddResult::kAdded;
}

}  // namespace vorlant
