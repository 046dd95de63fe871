#pragma once

#include <string>

#include "core/dictionary/dictionary.h"

namespace vorlant {

// How the data grid shows one variable's column.
struct GridColumnSettings {
    int width = 0;  // characters, never below the minimum cell width preference
    Alignment alignment = Alignment::kLeft;
    bool read_only = false;
    std::string display_pattern;  // "0.00" for Float, Currency and BCD; empty otherwise
};

GridColumnSettings GridColumnFor(const VariableInfo& variable, int minimum_width);

// Rules of the variable-definition dialog, shared by every front end.

// A display width of 0 is shown (and saved back) as 10.
int DialogDisplayWidth(const VariableInfo& variable);
inline constexpr int kMaxDialogDisplayWidth = 100;

// Decimals are shown for Float variables only; their maximum is the field's decimals (at
// least 1), or 16 for a double field.
bool DecimalsShown(FieldType type);
int DecimalsMaximum(const FieldInfo& field);

// Missing values are greyed for String, Boolean, Blob and Memo variables; the key value
// is hidden for Boolean, Blob and Memo.
bool MissingValuesEditable(FieldType type);
bool KeyValueShown(FieldType type);

// Keys the key-value field takes: no blank for String variables; only "-", digits and
// the decimal separator for Smallint, Integer and Float; anything for the rest.
bool KeyValueAccepts(FieldType type, char key, char decimal_separator);

// `SaveNvarStructure`: stores what the dialog holds into the entry of `variable`. Name,
// type and reserved byte stay; the display width is kept within 0..100, decimals within
// the field's maximum, missing values and key value are cut to 20 characters; the label
// list goes to the variable's own labels, or to the linked variable's when it links.
void SaveNvarStructure(Dictionary& dictionary, int variable, const VariableInfo& edited,
                       const FieldInfo& field);

}  // namespace vorlant
