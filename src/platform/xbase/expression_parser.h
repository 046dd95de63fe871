#pragma once

#include <span>
#include <string_view>

#include "platform/table/field_types.h"
#include "platform/xbase/expression.h"
#include "platform/xbase/expression_tree.h"

namespace vorlant {

// Parses `text` into a typed tree over `fields`, checking every operand's type. Returns
// false with `error` (position and reason) for a text that is not a valid expression.
bool ParseExpression(std::string_view text, std::span<const FieldInfo> fields,
                     ExpressionProgram& program, ExpressionError& error);

// The type a field has in expressions.
ExpressionType FieldExpressionType(const FieldInfo& field);

}  // namespace vorlant
