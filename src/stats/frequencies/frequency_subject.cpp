/*
 * Implements `FrequencySubject`, which names a variable's values for tables and charts by looking
 * them up in the dictionary on every call. `Label` resolves a string variable's code through
 * `texts_` and matches value labels by trimmed text. Other types are matched by number, with
 * type-based fallbacks. `CategoryName` builds on `Label` and falls back to the formatted number.
 */
#include "stats/frequencies/frequency_subject.h"

#include <cmath>

#include "core/dictionary/value_labels.h"
#include "core/dictionary/value_text.h"
#include "core/text/listing_text.h"
#include "platform/text/locale.h"

namespace vorlant {
namespace {

constexpr int kCategoryWidth = 40;

}  // namespace

FrequencySubject::FrequencySubject(const Dictionary& dictionary, int variable,
                                   std::vector<std::string> texts)
    : dictionary_(dictionary), variable_(variable), texts_(std::move(texts)) {}

std::string FrequencySubject::DisplayName() const {
    return VariableDisplayName(dictionary_, variable_);
}

std::string FrequencySubject::Label(double value) const {
    const std::vector<std::string>& labels = dictionary_.LabelsOf(variable_);
    const VariableInfo& info = Info();
    if (info.type == FieldType::kString) {
        // `!(value >= 0)` also rejects NaN. A fractional or out-of-range code, such as 2.5, or 3
        // with three texts, gets an empty label.
        if (!(value >= 0) || value >= static_cast<double>(texts_.size()) ||
            value != std::floor(value)) {
            return {};
        }
        // A string's value labels are keyed by its text.
        const std::string& text = texts_[static_cast<std::size_t>(value)];
        for (const std::string& entry : labels) {
            // Both sides are trimmed, so padding does not prevent a match. The first matching
            // entry wins.
            if (Trim(LabelEntryValueText(entry)) == Trim(text)) {
                return std::string(LabelEntryLabel(entry));
            }
        }
        return text;
    }
    if (const std::string* entry = FindLabelEntry(labels, value)) {
        return std::string(LabelEntryLabel(*entry));
    }
    switch (info.type) {
        // Only exactly 1 is "True"; any other value, including 0, gives "False".
        case FieldType::kBoolean: return value == 1 ? "True" : "False";
        case FieldType::kDate: return ProgramLocale().ShortDate(value);
        case FieldType::kTime: return ProgramLocale().Time(value);
        default: return {};
    }
}

std::string FrequencySubject::CategoryName(double value) const {
    std::string label = Label(value);
    if (!label.empty()) return label;
    // The number is formatted in 40 columns and then trimmed, leaving no padding in chart category
    // names.
    return Trim(FormatNumber(value, kCategoryWidth, Decimals()));
}

}  // namespace vorlant
