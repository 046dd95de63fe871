/*
 * Evaluates compiled xBase expressions against a table's record bytes. Compile hands the text to
 * the parser. The constructor then copies the table's fields, builds a blank record for reads
 * without a current record, and folds constant subtrees once. Every evaluation first binds a
 * record through Bind, then walks the node list from the root through three typed walkers, Number,
 * Logical and Chars, which call one another for mixed operands. String results are views into the
 * record, a constant, or a node's own text buffer, so they hold only until the next evaluation.
 */
#include "platform/xbase/expression.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/base/missing_values.h"
#include "platform/table/field_codec.h"
#include "platform/table/table.h"
#include "platform/text/code_page.h"
#include "platform/text/date_time.h"
#include "platform/text/locale.h"
#include "platform/xbase/expression_parser.h"
#include "platform/xbase/expression_values.h"

namespace vorlant {
namespace {

using Op = ExpressionOp;

// SPACE() and the like stop here rather than asking for any amount of memory.
constexpr double kMaxStringLength = 65535;

// A count or position argument as a whole number (fractions cut), kept within reach.
std::int64_t WholeNumber(double value) {
    // Non-finite values give 0; the rest are clamped to ±1e9 before the cast so it cannot
    // overflow. For example, 2.9 gives 2 and -2.9 gives -2.
    if (!std::isfinite(value)) return 0;
    return static_cast<std::int64_t>(std::trunc(std::clamp(value, -1e9, 1e9)));
}

bool IsNull(const FieldInfo& field, const char* record) {
    // A negative null_byte means the field has no null flag.
    return field.null_byte >= 0 &&
           (static_cast<unsigned char>(record[field.null_byte]) & field.null_mask) != 0;
}

// A record in which every field holds its empty state.
std::string BlankRecord(std::span<const FieldInfo> fields) {
    // At least one byte, because kDeleted reads byte 0 of whatever record is bound.
    std::size_t length = 1;
    for (const FieldInfo& field : fields) {
        length = std::max(length, static_cast<std::size_t>(field.offset + field.Length()));
        if (field.null_byte >= 0) {
            length = std::max(length, static_cast<std::size_t>(field.null_byte) + 1);
        }
    }
    // The record is blank-filled first; EncodeEmpty then writes each field's empty form, and its
    // result is not checked.
    std::string record(length, ' ');
    for (const FieldInfo& field : fields) (void)EncodeEmpty(field, record.data());
    return record;
}

// Ops that read the record, the record number, the deletion flag or the clock must run at every
// evaluation; a kConstant node needs no folding.
bool IsFoldable(Op op) {
    switch (op) {
        case Op::kConstant:
        case Op::kField:
        case Op::kEmptyField:
        case Op::kRecno:
        case Op::kDeleted:
        case Op::kToday:
        case Op::kTime: return false;
        default: return true;
    }
}

}  // namespace

std::string ExpressionError::Text() const {
    return fmt::format("{} at position {}", reason, position);
}

std::string_view ExpressionTypeName(ExpressionType type) {
    switch (type) {
        case ExpressionType::kLogical: return "logical";
        case ExpressionType::kNumeric: return "numeric";
        case ExpressionType::kDate: return "date";
        case ExpressionType::kString: return "string";
        case ExpressionType::kOther: return "memo";
    }
    return "memo";
}

CompiledExpression Expression::Compile(std::string_view text, const Table& table) {
    CompiledExpression result;
    ExpressionProgram program;
    // On failure the parser fills result.error, and expression stays empty.
    if (ParseExpression(text, table.Fields(), program, result.error)) {
        result.expression.emplace(Expression(std::string(text), table, std::move(program)));
    }
    return result;
}

Expression::Expression(std::string text, const Table& table, ExpressionProgram program)
    : text_(std::move(text)),
      table_(&table),
      fields_(table.Fields().begin(), table.Fields().end()),
      blank_record_(BlankRecord(fields_)),
      program_(std::move(program)) {
    // Folding evaluates nodes, so it needs fields_ and blank_record_; the member initialisers have
    // built both before this body runs.
    FoldConstants();
}

// Parts that read no record are worked out once. Children come before their parents in
// the node list, so one pass in order folds whole constant subtrees.
void Expression::FoldConstants() {
    // Folding binds the blank record, so record_ is never null while nodes are evaluated here.
    Bind(0, blank_record_.data());
    for (std::uint32_t index = 0; index < program_.nodes.size(); ++index) {
        ExpressionNode& node = program_.nodes[index];
        if (!IsFoldable(node.op)) continue;
        bool constant = true;
        for (std::uint8_t i = 0; i < node.argument_count; ++i) {
            // A node with no arguments passes this test vacuously.
            constant = constant && program_.nodes[node.arguments[i]].op == Op::kConstant;
        }
        if (!constant) continue;
        switch (node.type) {
            case ExpressionType::kString: {
                // The value is copied out first because the view may point into node.text itself,
                // which the assignment would overwrite.
                std::string value(Chars(index));
                node.text = std::move(value);
                break;
            }
            // Logicals fold to 1 or 0, the form Logical reads back from a kConstant node.
            case ExpressionType::kLogical: node.number = Logical(index) ? 1 : 0; break;
            default: node.number = Number(index); break;
        }
        // Marking the node constant lets its parent fold in turn; with argument_count at 0, its
        // children are no longer visited.
        node.op = Op::kConstant;
        node.argument_count = 0;
    }
}

void Expression::Bind(std::uint32_t record, const char* bytes) {
    record_number_ = record;
    // A null pointer means there is no current record, so every field reads as empty.
    record_ = bytes != nullptr ? bytes : blank_record_.data();
}

void Expression::BindCurrentRecord() {
    Bind(table_->RecordNumber(), table_->CurrentRecordBytes());
}

bool Expression::EvaluateLogical() {
    BindCurrentRecord();
    // A non-logical expression evaluates as false.
    return Type() == ExpressionType::kLogical && Logical(program_.root);
}

double Expression::EvaluateNumeric() {
    BindCurrentRecord();
    switch (Type()) {
        case ExpressionType::kNumeric:
        case ExpressionType::kDate: return Number(program_.root);
        case ExpressionType::kLogical: return Logical(program_.root) ? 1 : 0;
        case ExpressionType::kString:
            // A string gives the number its leading text holds, read with the locale's decimal
            // separator.
            return LeadingNumber(Chars(program_.root), ProgramLocale().decimal_separator);
        case ExpressionType::kOther: return SYSMIS;
    }
    return SYSMIS;
}

std::string Expression::EvaluateString() {
    BindCurrentRecord();
    std::uint32_t root = program_.root;
    switch (Type()) {
        // Record and literal bytes are Windows-1252; callers receive UTF-8.
        case ExpressionType::kString: return Windows1252ToUtf8(Chars(root));
        case ExpressionType::kLogical: return Logical(root) ? "T" : "F";
        case ExpressionType::kNumeric: {
            double value = Number(root);
            // SYSMIS, the empty number, becomes an empty text.
            return value == SYSMIS ? std::string() : fmt::format("{}", value);
        }
        case ExpressionType::kDate: {
            double day = Number(root);
            // The fraction of a day is dropped before formatting; a value that is not a calendar
            // day gives an empty text.
            return IsCalendarDay(day) ? ProgramLocale().ShortDate(std::floor(day)) : std::string();
        }
        case ExpressionType::kOther: {
            // Only a memo field itself has this type.
            const FieldInfo& field = fields_[static_cast<std::size_t>(program_.nodes[root].field)];
            // The record holds only the memo's block reference; the text is read from the table,
            // and a failed read gives an empty text.
            TableResult<std::string> memo = table_->ReadMemo(FieldMemoBlock(field, record_));
            return memo ? Windows1252ToUtf8(*memo) : std::string();
        }
    }
    return {};
}

bool Expression::LogicalOf(std::uint32_t record, const char* bytes) {
    Bind(record, bytes);
    return Type() == ExpressionType::kLogical && Logical(program_.root);
}

double Expression::NumericOf(std::uint32_t record, const char* bytes) {
    Bind(record, bytes);
    // Unlike EvaluateNumeric, a string result gives SYSMIS here instead of a parsed number.
    if (Type() == ExpressionType::kLogical) return Logical(program_.root) ? 1 : 0;
    return Type() == ExpressionType::kNumeric || Type() == ExpressionType::kDate
               ? Number(program_.root)
               : SYSMIS;
}

std::string_view Expression::BytesOf(std::uint32_t record, const char* bytes) {
    Bind(record, bytes);
    // The view may point into the bound record or into a node buffer, so it is valid only until
    // the next evaluation.
    return Type() == ExpressionType::kString ? Chars(program_.root) : std::string_view();
}

bool Expression::FieldIsEmptyNow(int field) const {
    const FieldInfo& info = fields_[static_cast<std::size_t>(field)];
    if (FieldIsEmpty(info, record_)) return true;
    if (!IsMemoKind(info.Kind())) return false;
    // Some writers give an empty memo a block of its own.
    TableResult<std::string> memo = table_->ReadMemo(FieldMemoBlock(info, record_));
    // A memo whose read fails also counts as empty.
    return !memo || memo->empty();
}

double Expression::Number(std::uint32_t index) {
    const ExpressionNode& node = program_.nodes[index];
    const auto& a = node.arguments;
    switch (node.op) {
        case Op::kConstant: return node.number;
        case Op::kField: return FieldDouble(fields_[static_cast<std::size_t>(node.field)], record_);
        case Op::kRecno: return record_number_;
        case Op::kToday: return std::floor(NowAsDayNumber());
        case Op::kNegate: return -Number(a[0]);
        case Op::kAdd: return Number(a[0]) + Number(a[1]);
        case Op::kSubtract: return Number(a[0]) - Number(a[1]);
        case Op::kMultiply: return Number(a[0]) * Number(a[1]);
        case Op::kDivide: return Number(a[0]) / Number(a[1]);
        case Op::kDatePlus:
        case Op::kDateMinus: {
            double day = Number(a[0]);
            double days = Number(a[1]);
            if (!IsCalendarDay(day)) return SYSMIS;  // an empty date stays empty
            return node.op == Op::kDatePlus ? day + days : day - days;
        }
        case Op::kDateDifference: {
            double first = Number(a[0]);
            double second = Number(a[1]);
            // If either date is empty the difference is 0, not SYSMIS.
            return IsCalendarDay(first) && IsCalendarDay(second) ? first - second : 0;
        }
        // Only the chosen branch is evaluated.
        case Op::kIif: return Logical(a[0]) ? Number(a[1]) : Number(a[2]);
        default: return NumberFunction(node);
    }
}

double Expression::NumberFunction(const ExpressionNode& node) {
    const auto& a = node.arguments;
    switch (node.op) {
        case Op::kVal: return LeadingNumber(Chars(a[0]), ProgramLocale().decimal_separator);
        case Op::kCtod: {
            std::string_view text = WithoutLeadingBlanks(WithoutTrailingBlanks(Chars(a[0])));
            if (text.empty()) return SYSMIS;
            return ProgramLocale().ParseDate(text).value_or(SYSMIS);
        }
        case Op::kAt: {
            std::string_view needle = Chars(a[0]);
            std::string_view haystack = Chars(a[1]);
            // The result is 1-based and 0 when the needle is absent; an empty needle never
            // matches. Example: AT("b", "abc") finds index 1 and returns 2.
            std::size_t at = needle.empty() ? std::string_view::npos : haystack.find(needle);
            return at == std::string_view::npos ? 0 : static_cast<double>(at + 1);
        }
        // Counts bytes, so a field's trailing blanks are included.
        case Op::kLen: return static_cast<double>(Chars(a[0]).size());
        case Op::kDay:
        case Op::kMonth:
        case Op::kYear: {
            double day = Number(a[0]);
            // An empty date gives 0 for DAY, MONTH and YEAR alike.
            if (!IsCalendarDay(day)) return 0;
            CivilDate date = DateFromDayNumber(std::floor(day));
            return node.op == Op::kDay ? date.day : node.op == Op::kMonth ? date.month : date.year;
        }
        // Negation makes larger numbers sort first in ascending order.
        case Op::kDescend: return -Number(a[0]);
        default: return SYSMIS;
    }
}

bool Expression::Logical(std::uint32_t index) {
    const ExpressionNode& node = program_.nodes[index];
    const auto& a = node.arguments;
    switch (node.op) {
        case Op::kConstant: return node.number != 0;
        case Op::kField:
            return FieldBoolean(fields_[static_cast<std::size_t>(node.field)], record_);
        // Byte 0 of a record is the deletion flag, '*' when the record is deleted.
        case Op::kDeleted: return record_[0] == '*';
        case Op::kAnd: return Logical(a[0]) && Logical(a[1]);
        case Op::kOr: return Logical(a[0]) || Logical(a[1]);
        case Op::kNot: return !Logical(a[0]);
        case Op::kIif: return Logical(a[0]) ? Logical(a[1]) : Logical(a[2]);
        case Op::kDescend: return !Logical(a[0]);
        case Op::kEmptyField: return FieldIsEmptyNow(node.field);
        case Op::kEmpty:
            // EMPTY() follows the operand's type: blank text, false, a value that is not a
            // calendar day, or zero.
            switch (node.operand_type) {
                case ExpressionType::kString: return WithoutTrailingBlanks(Chars(a[0])).empty();
                case ExpressionType::kLogical: return !Logical(a[0]);
                case ExpressionType::kDate: return !IsCalendarDay(Number(a[0]));
                default: return Number(a[0]) == 0;
            }
        case Op::kContains: {
            std::string_view needle = Chars(a[0]);
            std::string_view haystack = Chars(a[1]);
            // An empty needle is found in any text, unlike with AT().
            return haystack.find(needle) != std::string_view::npos;
        }
        default: break;
    }
    // A relation.
    int order = 0;
    // Strings and logicals reduce to the sign held in order and share the switch below; numbers
    // are compared directly.
    if (node.operand_type == ExpressionType::kString) {
        order = CompareBlankPadded(Chars(a[0]), Chars(a[1]));
    } else if (node.operand_type == ExpressionType::kLogical) {
        // True orders after false: true against false gives 1.
        order = static_cast<int>(Logical(a[0])) - static_cast<int>(Logical(a[1]));
    } else {
        double left = Number(a[0]);
        double right = Number(a[1]);
        switch (node.op) {
            case Op::kEqual: return left == right;
            case Op::kNotEqual: return left != right;
            case Op::kLess: return left < right;
            case Op::kLessEqual: return left <= right;
            case Op::kGreater: return left > right;
            // kGreaterEqual is the one relation left.
            default: return left >= right;
        }
    }
    switch (node.op) {
        case Op::kEqual: return order == 0;
        case Op::kNotEqual: return order != 0;
        case Op::kLess: return order < 0;
        case Op::kLessEqual: return order <= 0;
        case Op::kGreater: return order > 0;
        default: return order >= 0;
    }
}

std::string_view Expression::Chars(std::uint32_t index) {
    ExpressionNode& node = program_.nodes[index];
    const auto& a = node.arguments;
    switch (node.op) {
        case Op::kConstant: return node.text;
        case Op::kField: {
            const FieldInfo& field = fields_[static_cast<std::size_t>(node.field)];
            // A null field reads the blank record's bytes at the same offset, which is its empty
            // form.
            const char* record = IsNull(field, record_) ? blank_record_.data() : record_;
            // A field is a view straight into the record at its fixed width, trailing blanks kept.
            return {record + field.offset, static_cast<std::size_t>(field.Length())};
        }
        case Op::kIif: return Logical(a[0]) ? Chars(a[1]) : Chars(a[2]);
        case Op::kConcat: {
            std::string_view left = Chars(a[0]);
            // The result is built in this node's buffer and stays valid until this node is
            // evaluated again.
            node.text.assign(left);
            node.text.append(Chars(a[1]));
            return node.text;
        }
        default: return StringFunction(node);
    }
}

std::string_view Expression::StringFunction(ExpressionNode& node) {
    const auto& a = node.arguments;
    std::string& out = node.text;
    switch (node.op) {
        // Trimming returns a narrower view of the operand without copying.
        case Op::kAlltrim: return WithoutLeadingBlanks(WithoutTrailingBlanks(Chars(a[0])));
        case Op::kLtrim: return WithoutLeadingBlanks(Chars(a[0]));
        case Op::kRtrim: return WithoutTrailingBlanks(Chars(a[0]));
        case Op::kSubstr: {
            std::string_view text = Chars(a[0]);
            // Positions are 1-based bytes, and a start below 1 counts as 1. Example:
            // SUBSTR("abcde", 2, 3) drops one byte, leaving "bcde", then keeps 3 bytes: "bcd".
            std::int64_t start = std::max<std::int64_t>(WholeNumber(Number(a[1])), 1);
            // A start past the last byte gives an empty text.
            if (static_cast<std::uint64_t>(start) > text.size()) return {};
            text.remove_prefix(static_cast<std::size_t>(start - 1));
            if (node.argument_count < 3) return text;
            std::int64_t count = WholeNumber(Number(a[2]));
            return count <= 0 ? std::string_view()
                              : text.substr(0, static_cast<std::size_t>(count));
        }
        case Op::kLeft:
        case Op::kRight: {
            std::string_view text = Chars(a[0]);
            std::int64_t count = WholeNumber(Number(a[1]));
            if (count <= 0) return {};
            // A count at or above the length returns the whole text. For example, RIGHT("abcde",
            // 2) keeps the last two bytes, "de".
            if (static_cast<std::uint64_t>(count) >= text.size()) return text;
            auto kept = static_cast<std::size_t>(count);
            return node.op == Op::kLeft ? text.substr(0, kept) : text.substr(text.size() - kept);
        }
        case Op::kUpper:
        case Op::kLower: {
            std::string_view text = Chars(a[0]);
            out.resize(text.size());
            bool upper = node.op == Op::kUpper;
            for (std::size_t i = 0; i < text.size(); ++i) {
                // Case changes one byte at a time, which fits single-byte Windows-1252 text.
                out[i] = upper ? UpperByte(text[i]) : LowerByte(text[i]);
            }
            return out;
        }
        case Op::kSpace:
            // The count is clamped to 0 through kMaxStringLength, and the cast drops any fraction.
            out.assign(static_cast<std::size_t>(std::clamp(Number(a[0]), 0.0, kMaxStringLength)),
                       ' ');
            return out;
        case Op::kStr: {
            // STR() defaults to width 10 and no decimals.
            double length = node.argument_count > 1 ? Number(a[1]) : 10;
            double decimals = node.argument_count > 2 ? Number(a[2]) : 0;
            FormatStr(Number(a[0]), static_cast<int>(WholeNumber(length)),
                      static_cast<int>(WholeNumber(decimals)), out);
            return out;
        }
        case Op::kDtos: FormatDtos(Number(a[0]), out); return out;
        case Op::kDtoc: {
            double day = Number(a[0]);
            if (IsCalendarDay(day)) {
                out = ProgramLocale().ShortDate(std::floor(day));
            } else {
                // An empty date becomes blanks as wide as the locale's formatted day 0.
                out.assign(ProgramLocale().ShortDate(0).size(), ' ');
            }
            return out;
        }
        case Op::kTime: out = FormatDayNumber(NowAsDayNumber(), "hh:nn:ss"); return out;
        case Op::kDescend: {
            // Complemented bytes order the other way round.
            std::string_view text = Chars(a[0]);
            out.resize(text.size());
            for (std::size_t i = 0; i < text.size(); ++i) {
                // Example: 0x41 becomes 0xBE and 0x42 becomes 0xBD, so their order is reversed in
                // comparisons.
                out[i] = static_cast<char>(~static_cast<unsigned char>(text[i]));
            }
            return out;
        }
        // Any other op gives an empty text.
        default: return {};
    }
}

}  // namespace vorlant
