/*
 * Chooses how a cell of one table travels into a field of another, and reads the cell in that
 * form. RouteBetween is decided once per field pair. ReadCopiedValue applies it to each record and
 * fills either the number or the text out-parameter, depending on the route.
 */
#include "transform/fileops/value_copy.h"

#include "platform/table/field_codec.h"
#include "platform/text/code_page.h"
#include "transform/fileops/case_key.h"

namespace vorlant {

CopyRoute RouteBetween(const FieldInfo& from, const FieldInfo& to) {
    bool from_memo = IsMemoKind(from.Kind());
    bool to_memo = IsMemoKind(to.Kind());
    if (from_memo && to_memo) return CopyRoute::kMemoBytes;
    // Pictures and other bytes have no text form.
    if (from_memo)
        return from.Kind() == FieldKind::kMemo ? CopyRoute::kMemoToText : CopyRoute::kNone;
    // A value stays a double only when both fields pass NumberKeyField. A number going into a text
    // field, or a text going into a number field, goes through text.
    if (NumberKeyField(from) && NumberKeyField(to)) return CopyRoute::kNumber;
    return CopyRoute::kText;
}

bool ReadCopiedValue(const Table& table, int field, const char* record, CopyRoute route,
                     double& number, std::string& text) {
    const FieldInfo& info = table.Field(field);
    if (route == CopyRoute::kNone || FieldIsEmpty(info, record)) return false;
    switch (route) {
        case CopyRoute::kNumber: number = FieldDouble(info, record); return true;
        case CopyRoute::kMemoBytes:
        case CopyRoute::kMemoToText: {
            TableResult<std::string> bytes = table.ReadMemo(FieldMemoBlock(info, record));
            if (!bytes) return false;
            text = route == CopyRoute::kMemoBytes ? std::move(*bytes) : Windows1252ToUtf8(*bytes);
            // An empty memo counts as no value, just like an empty cell, so nothing is copied.
            return !text.empty();
        }
        default: text = FieldText(info, record); return !text.empty();
    }
}

}  // namespace vorlant
