/*
 * Holds the rules the variable-definition dialog applies: grid column settings, which controls are
 * shown or editable for each field type, which keys the key-value box takes, and how edited values
 * are stored back. SaveNvarStructure relies on DialogDisplayWidth, DecimalsShown, DecimalsMaximum
 * and Cut, so saved values obey the same limits the dialog shows.
 */
#include "core/dictionary/variable_definition.h"

#include <algorithm>

#include "platform/text/utf8.h"

namespace vorlant {
namespace {

constexpr int kShownWidthForZero = 10;
constexpr int kDoubleDecimalsMaximum = 16;

// Keeps at most kMaxMissingValueLength of the text from its start; used for the missing values and
// the key value.
std::string Cut(const std::string& text) {
    return std::string(Utf8Substr(text, 0, kMaxMissingValueLength));
}

}  // namespace

GridColumnSettings GridColumnFor(const VariableInfo& variable, int minimum_width) {
    GridColumnSettings column;
    column.width = std::max(variable.display_width, minimum_width);
    column.alignment = variable.alignment;
    column.read_only = variable.read_only;
    // Types that keep decimals get one zero per decimal, e.g. 2 decimals give "0.00" and 0 give
    // "0"; other types leave the pattern empty.
    if (KeepsDecimals(variable.type)) {
        column.display_pattern =
            variable.decimals > 0
                ? "0." + std::string(static_cast<std::size_t>(variable.decimals), '0')
                : "0";
    }
    return column;
}

int DialogDisplayWidth(const VariableInfo& variable) {
    return variable.display_width == 0 ? kShownWidthForZero : variable.display_width;
}

bool DecimalsShown(FieldType type) {
    return type == FieldType::kFloat;
}

int DecimalsMaximum(const FieldInfo& field) {
    // A double field allows 16; otherwise the field's decimals with a floor of 1, e.g. a field
    // with 0 decimals allows 1.
    return field.is_double ? kDoubleDecimalsMaximum : std::max(field.Decimals(), 1);
}

bool MissingValuesEditable(FieldType type) {
    return type != FieldType::kString && type != FieldType::kBoolean && type != FieldType::kBlob &&
           type != FieldType::kMemo;
}

bool KeyValueShown(FieldType type) {
    return type != FieldType::kBoolean && type != FieldType::kBlob && type != FieldType::kMemo;
}

bool KeyValueAccepts(FieldType type, char key, char decimal_separator) {
    switch (type) {
        // Strings refuse only a blank; the numeric types take a minus sign, digits and the given
        // separator, but no letters or exponent marks.
        case FieldType::kString: return key != ' ';
        case FieldType::kSmallint:
        case FieldType::kInteger:
        case FieldType::kFloat:
            return key == '-' || (key >= '0' && key <= '9') || key == decimal_separator;
        default: return true;
    }
}

void SaveNvarStructure(Dictionary& dictionary, int variable, const VariableInfo& edited,
                       const FieldInfo& field) {
    VariableInfo& info = dictionary.variables.at(static_cast<std::size_t>(variable));
    info.alignment = edited.alignment;
    // A width of 0 is stored as 10 through DialogDisplayWidth, then clamped, e.g. 150 becomes 100
    // and a negative width 0.
    info.display_width = std::clamp(DialogDisplayWidth(edited), 0, kMaxDialogDisplayWidth);
    // Decimals change only for Float variables; other types keep their stored decimals.
    if (DecimalsShown(info.type)) {
        info.decimals = std::clamp(edited.decimals, 0, DecimalsMaximum(field));
    }
    info.read_only = edited.read_only;
    info.missing1 = Cut(edited.missing1);
    info.missing2 = Cut(edited.missing2);
    info.missing3 = Cut(edited.missing3);
    info.missing2_mode = edited.missing2_mode;
    info.missing3_mode = edited.missing3_mode;
    info.key_value = Cut(edited.key_value);
    info.description = edited.description;
    info.long_description = edited.long_description;
    info.formula = edited.formula;
    // The link is set first, so the label list stored next goes to the linked variable's labels
    // when the entry now links.
    dictionary.SetLabelLink(variable, edited.label_link);
    dictionary.EditableLabelsOf(variable) = edited.value_labels;
}

}  // namespace vorlant
