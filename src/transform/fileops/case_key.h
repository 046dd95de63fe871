#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "platform/table/field_types.h"

namespace vorlant {

// A case's values of some key variables as values: numbers (day numbers for dates, 1 or 0
// for logicals) compared as numbers, texts as their stored characters without blanks at
// either end. Never display texts, which cut wide values and sort numbers as text.
using KeyValue = std::variant<double, std::string>;

struct CaseKey {
    std::vector<KeyValue> parts;
    friend bool operator==(const CaseKey&, const CaseKey&) = default;
    // Numbers before texts, numbers by value (an empty number, SYSMIS, first), texts by
    // their bytes.
    friend auto operator<=>(const CaseKey&, const CaseKey&) = default;
};

struct CaseKeyHash {
    std::size_t operator()(const CaseKey& key) const;
};

// Whether a field's values are numbers as keys (numeric, date, time and logical kinds).
bool NumberKeyField(const FieldInfo& field);

// Reads the key of a stored record. Each part is a number or a text as its field holds
// it, or text for every field of the key when `as_text` is set for that part (a key
// matched against a field of the other class in another file).
class CaseKeyReader {
public:
    CaseKeyReader(std::span<const FieldInfo> fields, std::vector<int> key_fields,
                  std::vector<bool> as_text = {});

    // The key of `record` (the bytes as Table::RecordBytes gives them).
    void Read(const char* record, CaseKey& key) const;
    // Whether any key field of `record` is empty.
    bool AnyEmpty(const char* record) const;

private:
    std::vector<const FieldInfo*> fields_;
    std::vector<bool> as_text_;
};

}  // namespace vorlant
