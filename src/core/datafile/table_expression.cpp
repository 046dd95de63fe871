/*
 * Builds the name-to-storage lookup that RewriteMissing needs, mapping each field to double,
 * integer or other storage by the open table's field kind, and passes the locale's decimal
 * separator along.
 */
#include "core/datafile/table_expression.h"

#include "platform/text/locale.h"

namespace vorlant {

MissingRewrite PrepareTableExpression(const Table* table, std::string_view expression) {
    auto storage = [table](std::string_view name) {
        // A null table and an unknown name both give -1, so both fall to kOther before Field is
        // ever called.
        int field = table != nullptr ? table->FieldIndex(name) : -1;
        if (field < 0) return FieldStorage::kOther;
        switch (table->Field(field).Kind()) {
            case FieldKind::kDouble: return FieldStorage::kDouble;
            case FieldKind::kInteger: return FieldStorage::kInteger;
            default: return FieldStorage::kOther;
        }
    };
    return RewriteMissing(expression, storage, ProgramLocale().decimal_separator);
}

}  // namespace vorlant
