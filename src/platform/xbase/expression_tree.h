#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vorlant {

// Result types of expressions. kOther is what only EMPTY() accepts (memo and binary
// fields); it cannot be compared, computed with or used as an index key.
enum class ExpressionType : std::uint8_t { kLogical, kNumeric, kDate, kString, kOther };

// Operations of the typed tree. Relations carry the type of their operands in the node.
enum class ExpressionOp : std::uint8_t {
    kConstant,  // number, day number, logical (0/1) or text
    kField,
    kRecno,
    kDeleted,
    kToday,  // DATE()
    kTime,   // TIME()
    kNegate,
    kAdd,
    kSubtract,
    kMultiply,
    kDivide,
    kConcat,
    kDatePlus,        // date + number (operands put in that order)
    kDateMinus,       // date - number
    kDateDifference,  // date - date
    kEqual,
    kNotEqual,
    kLess,
    kLessEqual,
    kGreater,
    kGreaterEqual,
    kContains,  // $
    kAnd,
    kOr,
    kNot,
    kVal,
    kEmpty,       // EMPTY(expression): blank, zero, false or an empty date
    kEmptyField,  // EMPTY(field): the cell holds its field's empty state
    kSubstr,
    kStr,
    kDtos,
    kDtoc,
    kCtod,
    kIif,
    kAlltrim,
    kLtrim,
    kRtrim,
    kUpper,
    kLower,
    kLeft,
    kRight,
    kSpace,
    kAt,
    kLen,
    kDay,
    kMonth,
    kYear,
    kDescend,
};

inline constexpr std::uint32_t kNoNode = 0xFFFFFFFFU;

// One node of the tree. Children come before their parents in the node list.
struct ExpressionNode {
    ExpressionOp op = ExpressionOp::kConstant;
    ExpressionType type = ExpressionType::kNumeric;
    ExpressionType operand_type = ExpressionType::kNumeric;  // relations, EMPTY, DESCEND, IIF
    std::uint8_t argument_count = 0;
    std::array<std::uint32_t, 3> arguments = {kNoNode, kNoNode, kNoNode};
    int field = -1;
    double number = 0;  // numeric, date and logical constants
    // A string constant, or the buffer a string operation writes its result into.
    std::string text;
};

struct ExpressionProgram {
    std::vector<ExpressionNode> nodes;
    std::uint32_t root = 0;
};

}  // namespace vorlant
