#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/table/field_types.h"

namespace vorlant {

// The variable filters of every list that offers variables; the sets of variables follow
// them, so the first set is filter index 5.
enum class FilterClass { kAll = 0, kNumeric = 1, kStrings = 2, kDate = 3, kBoolean = 4 };
inline constexpr int kFirstSetFilter = 5;

// True when `type` belongs to `filter` (every type belongs to kAll; Bytes, VarBytes and
// Graphic belong to no other class).
bool InFilterClass(FieldType type, FilterClass filter);

// Analyses read codes 2 to 10 as numbers.
bool IsReadableNumber(FieldType type);

// Float, Currency and BCD keep their decimals; every other type shows none.
bool KeepsDecimals(FieldType type);

enum class Alignment : std::uint8_t { kLeft = 0, kRight = 1, kCentre = 2 };

// The dictionary entry of one field of the data file. Variables are addressed by their
// field position, counted from 0.
struct VariableInfo {
    std::string name;
    FieldType type = FieldType::kString;
    Alignment alignment = Alignment::kLeft;
    int display_width = 0;  // characters, 0..255
    int decimals = 0;       // 0..255
    bool read_only = false;
    std::string missing1;       // "equal to", up to 20 characters
    std::string missing2;       // lower bound, up to 20 characters
    std::string missing3;       // upper bound, up to 20 characters
    std::string key_value;      // correct answer for item analysis, up to 20 characters
    bool missing2_mode = true;  // true: values <= missing2 are missing; false: only equal
    bool missing3_mode = true;  // true: values >= missing3 are missing; false: only equal
    std::string description;
    std::string long_description;  // line breaks as CR LF
    std::string formula;
    std::vector<std::string> value_labels;  // stored form: value " = " 'label'
    int label_link = -1;                    // position of the variable whose labels this one uses
    std::uint8_t reserved = 0;              // stored and read back, never interpreted
};

// Display width limit of an entry made from a field without dictionary line.
inline constexpr int kMaxDefaultDisplayWidth = 50;

// Longest missing-value and key-value text.
inline constexpr int kMaxMissingValueLength = 20;

// An entry with the defaults of a new variable (`InitNewVar`): left alignment for
// strings and right for the rest, the given display width, the given decimals (0 for
// a type that keeps none), no missing values, no labels, no link.
VariableInfo InitNewVar(std::string_view name, FieldType type, int decimals, int display_width);

// The entry of a field that has no dictionary line: display width = size (8 for Blob
// and Memo), at most 50; 2 decimals for types that keep decimals.
VariableInfo DefaultVariableInfo(const FieldInfo& field);

// The type text of the variable-definition dialog: "STRING (20)", "NUMERIC (8,2)",
// "FLOAT", "IMAGE" and so on, from the catalogue.
std::string TypeText(const FieldInfo& field);

}  // namespace vorlant
