#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/table/field_types.h"
#include "platform/xbase/expression_tree.h"

namespace vorlant {

class Table;

// Where and why a text is not a valid expression.
struct ExpressionError {
    std::size_t position = 0;  // 1-based character of the text where parsing stopped
    std::string reason;        // "Unknown field AGX"
    // "Unknown field AGX at position 5".
    std::string Text() const;
};

// Short name of a result type ("logical", "numeric", ...), for error texts.
std::string_view ExpressionTypeName(ExpressionType type);

struct CompiledExpression;

// An expression of the table engine's xBase language, parsed once into a typed tree
// bound to one table's fields. Evaluating it reads the record's bytes in place and
// allocates nothing once its string buffers have grown to the longest value seen.
// Evaluation reuses those buffers, so one expression serves one evaluation at a time.
class Expression {
public:
    // Parses `text` against the fields of `table`, which must outlive the expression.
    // Field and function names are case-insensitive.
    static CompiledExpression Compile(std::string_view text, const Table& table);

    Expression(Expression&&) noexcept = default;
    Expression& operator=(Expression&&) noexcept = default;
    Expression(const Expression&) = delete;
    Expression& operator=(const Expression&) = delete;

    ExpressionType Type() const { return program_.nodes[program_.root].type; }
    const std::string& Text() const { return text_; }

    // ---- Values for the table's current record (the edit buffer while editing); without
    // a current record every field reads as empty.
    bool EvaluateLogical();
    // Numbers; dates as day numbers (an empty date is SYSMIS); logicals as 1 or 0.
    double EvaluateNumeric();
    // UTF-8 text of any result: strings as they are (with their trailing blanks), numbers
    // in shortest form, dates through the program locale, logicals T or F, an empty
    // number or date as an empty text.
    std::string EvaluateString();

    // ---- Values for record `record`, whose stored bytes are `bytes` (from
    // Table::RecordBytes): for passes over many records without moving the cursor.
    bool LogicalOf(std::uint32_t record, const char* bytes);
    double NumericOf(std::uint32_t record, const char* bytes);
    // The Windows-1252 bytes of a string result, valid until the next evaluation.
    std::string_view BytesOf(std::uint32_t record, const char* bytes);

private:
    Expression(std::string text, const Table& table, ExpressionProgram program);
    void BindCurrentRecord();
    void Bind(std::uint32_t record, const char* bytes);
    void FoldConstants();

    double Number(std::uint32_t index);
    bool Logical(std::uint32_t index);
    std::string_view Chars(std::uint32_t index);
    std::string_view StringFunction(ExpressionNode& node);
    double NumberFunction(const ExpressionNode& node);
    bool FieldIsEmptyNow(int field) const;

    std::string text_;
    const Table* table_ = nullptr;
    std::vector<FieldInfo> fields_;
    std::string blank_record_;  // read when there is no current record
    ExpressionProgram program_;
    const char* record_ = nullptr;
    std::uint32_t record_number_ = 0;
};

// The outcome of Expression::Compile: the expression, or the error.
struct CompiledExpression {
    std::optional<Expression> expression;
    ExpressionError error;

    bool Ok() const { return expression.has_value(); }
};

}  // namespace vorlant
