/*
 * Turns a variable position and a value into the text listings show, and gives a variable's
 * display name or indented description. Each function checks the position against the dictionary
 * first and returns empty text outside it.
 */
#include "core/dictionary/value_text.h"

#include <cmath>

#include "core/dictionary/value_labels.h"
#include "core/text/listing_text.h"
#include "platform/base/missing_values.h"
#include "platform/text/locale.h"

namespace vorlant {
namespace {

constexpr double kNoValue = 9999999999.0;
constexpr int kNumberWidth = 10;

bool InRange(const Dictionary& dictionary, int variable) {
    return variable >= 0 && variable < dictionary.size();
}

}  // namespace

std::string ValueText(const Dictionary& dictionary, int variable, double value,
                      const std::vector<std::string>* distinct_strings) {
    if (value == kNoValue || !InRange(dictionary, variable)) return {};
    LeadingZeroKept keep_zero;
    const VariableInfo& info = dictionary.variables[static_cast<std::size_t>(variable)];
    if (info.type == FieldType::kString) {
        // A string variable's value indexes the collected strings; no list, a negative, fractional
        // or too large index, or NaN (failing value >= 0) gives empty text.
        if (distinct_strings == nullptr || !(value >= 0) ||
            value >= static_cast<double>(distinct_strings->size()) || value != std::floor(value)) {
            return {};
        }
        return (*distinct_strings)[static_cast<std::size_t>(value)];
    }
    // Labels are tried before any type formatting, so a labelled value of a Boolean, date or time
    // variable shows its label.
    if (const std::string* entry = FindLabelEntry(dictionary.LabelsOf(variable), value)) {
        return std::string(LabelEntryLabel(*entry));
    }
    if (info.type == FieldType::kBoolean) return value == 1 ? "True" : "False";
    // An empty date or time cell has no calendar text; it falls through to blanks.
    if (value != SYSMIS && info.type == FieldType::kDate) {
        return ProgramLocale().ShortDate(value);
    }
    if (value != SYSMIS && info.type == FieldType::kTime) return ProgramLocale().Time(value);
    // What remains (numbers, SYSMIS, empty dates and times) is formatted at width 10 with the
    // variable's decimals, then trimmed of blanks.
    return Trim(FormatNumber(value, kNumberWidth, info.decimals));
}

std::string VariableDisplayName(const Dictionary& dictionary, int variable) {
    if (!InRange(dictionary, variable)) return {};
    const VariableInfo& info = dictionary.variables[static_cast<std::size_t>(variable)];
    // A description of blanks only counts as none.
    return Trim(info.description).empty() ? info.name : info.description;
}

std::string VariableLabelText(const Dictionary& dictionary, int indent, int variable) {
    if (!InRange(dictionary, variable)) return {};
    return std::string(static_cast<std::size_t>(std::max(indent, 0)), ' ') +
           dictionary.variables[static_cast<std::size_t>(variable)].description;
}

}  // namespace vorlant
