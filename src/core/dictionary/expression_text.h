#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vorlant {

// Filter and sort expressions are texts in the table engine's xBase language. These
// helpers look at them token by token: names inside quotes or brackets, function names
// (a name followed by "(") and the dotted operators (.AND., .T.) are never taken for
// fields.

// True when `expression` uses the field `name` (letter case ignored).
bool ExpressionNamesField(std::string_view expression, std::string_view name);

// Renames the field in `expression`: AGE2+AGE renaming AGE to X gives AGE2+X.
std::string RenameFieldInExpression(std::string_view expression, std::string_view old_name,
                                    std::string_view new_name);

// How a field keeps its empty cells, which decides how MISSING(name) is asked.
enum class FieldStorage { kDouble, kInteger, kOther };

struct MissingRewrite {
    std::string expression;
    std::vector<std::string> errors;  // one "'('Expected" per MISSING without "("
};

// Replaces every MISSING(name) before an expression reaches the table engine: a double
// field by "(name <= VAL('-1.6E308'))" with the locale's decimal separator, an integer
// field by "(name <= -214748364)", any other by "EMPTY(name)". A MISSING not followed by
// "(" is dropped and reported.
MissingRewrite RewriteMissing(std::string_view expression,
                              const std::function<FieldStorage(std::string_view)>& storage,
                              char decimal_separator);

}  // namespace vorlant
