/*
 * Finds the first visible record whose fields equal a set of keys, by a linear scan. Locate first
 * checks each key against its field and converts it once into a PreparedKey: texts become
 * Windows-1252 with trailing padding removed, and numbers stay doubles. It then walks the records
 * in the table's RecordOrder if one is set, and in file order if not. Matches compares each
 * record's raw bytes against every prepared key. Only a full match moves the cursor, through GoTo.
 */
#include "platform/table/locate.h"

#include <fmt/format.h>

#include <vector>

#include "platform/table/field_codec.h"
#include "platform/text/code_page.h"

namespace vorlant {
namespace {

// Only C and raw fields take text keys; every other kind that is not a memo takes a number.
bool TextKind(FieldKind kind) {
    return kind == FieldKind::kCharacter || kind == FieldKind::kRaw;
}

// Blanks and NUL bytes both count as padding, so "AB  " and "AB\0\0" both trim to "AB".
std::string_view WithoutTrailingBlanks(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0')) text.remove_suffix(1);
    return text;
}

// A key ready for comparing: the field, and the number or the Windows-1252 text.
struct PreparedKey {
    const FieldInfo* field;
    bool is_text;
    double number;
    std::string text;
};

bool Matches(const std::vector<PreparedKey>& keys, const char* record) {
    for (const PreparedKey& key : keys) {
        if (key.is_text) {
            if (FieldChars(*key.field, record) != key.text) return false;
        } else if (FieldDouble(*key.field, record) != key.number) {
            return false;
        }
    }
    return true;
}

}  // namespace

TableResult<std::uint32_t> Locate(Table& table, std::span<const LocateKey> keys) {
    std::vector<PreparedKey> prepared;
    for (const LocateKey& key : keys) {
        // Key fields are 0-based, but the message counts from 1, so a bad key for field 3 is
        // reported as "There is no field 4".
        if (key.field < 0 || key.field >= table.FieldCount()) {
            return TableStatus::Failure(fmt::format("There is no field {}", key.field + 1));
        }
        const FieldInfo& field = table.Field(key.field);
        bool is_text = std::holds_alternative<std::string>(key.value);
        // A memo field is refused for either kind of value, and any other field is refused when
        // the value's kind does not match the field's.
        if (IsMemoKind(field.Kind()) || is_text != TextKind(field.Kind())) {
            return TableStatus::Failure(fmt::format("Field {} cannot be searched for {}",
                                                    field.Name(), is_text ? "a text" : "a number"));
        }
        PreparedKey entry{&field, is_text, 0, {}};
        if (is_text) {
            entry.text = Utf8ToWindows1252(std::get<std::string>(key.value));
            // The key is cut to its length without trailing padding, so "ABC  " is compared as
            // "ABC".
            entry.text.resize(WithoutTrailingBlanks(entry.text).size());
        } else {
            entry.number = std::get<double>(key.value);
        }
        prepared.push_back(std::move(entry));
    }

    const RecordOrder* order = table.Order();
    // With an order set, only the view's records are searched, in the view's order; otherwise
    // records 1 to the physical count are searched in file order.
    std::size_t count = order != nullptr ? order->Count() : table.PhysicalRecordCount();
    for (std::size_t position = 0; position < count; ++position) {
        std::uint32_t record =
            order != nullptr ? order->RecordAt(position) : static_cast<std::uint32_t>(position + 1);
        const char* bytes = table.RecordBytes(record);
        // Records the table cannot return and records marked deleted are skipped, so only visible
        // records can match.
        if (bytes == nullptr || bytes[0] == kDeletedMark || !Matches(prepared, bytes)) continue;
        if (TableStatus status = table.GoTo(record); !status) return status;
        return record;
    }
    // 0 means no match, and the cursor has not been moved.
    return std::uint32_t{0};
}

}  // namespace vorlant
