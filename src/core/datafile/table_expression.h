#pragma once

#include <string_view>

#include "core/dictionary/expression_text.h"
#include "platform/table/table.h"

namespace vorlant {

// A filter or sort expression made ready for the table engine: MISSING(name) rewritten
// by how the field keeps its empty cells in `table` (every field counts as "other"
// without a table), with the program locale's decimal separator. Errors
// ("'('Expected") are listed, not shown.
MissingRewrite PrepareTableExpression(const Table* table, std::string_view expression);

}  // namespace vorlant
