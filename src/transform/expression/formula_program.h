#pragma once

#include <cstdint>
#include <vector>

#include "core/dictionary/missing_rules.h"

namespace vorlant {

// A formula parsed once into a tree of nodes, evaluated per case without parsing again.

enum class FormulaNodeKind : std::uint8_t {
    kNumber,    // value
    kVariable,  // variable
    kToday,
    // operand 0, then each link of list_start and list_size in FormulaProgram::links,
    // left to right: a run of one precedence level ("a + b - c") is one node, so a long
    // flat formula is neither a deep tree nor a deep recursion.
    kChain,
    kNegate,        // operand 0
    kMath,          // function, operand 0
    kRow,           // function, list_start and list_size into FormulaProgram::row_lists
    kColumn,        // function, variable, entry (first cache entry)
    kYearMonthDay,  // operands 0 to 2
};

struct FormulaNode {
    FormulaNodeKind kind = FormulaNodeKind::kNumber;
    std::uint8_t function = 0;  // MathFunction, RowFunction or ColumnFunction
    int operand[3] = {-1, -1, -1};
    int variable = -1;  // index into FormulaProgram::variables
    int list_start = 0;
    int list_size = 0;
    int entry = -1;
    int position = 0;  // internal index of the operator, where a stop is reported
    double value = 0;
};

// The operators a chain applies.
enum class FormulaOperator : std::uint8_t {
    kAdd,
    kSubtract,
    kMultiply,  // stops on a missing left operand
    kDivide,    // stops on a missing left operand
    kPower,     // stops on a missing left operand
};

// One step of a chain: the operator and its right operand.
struct FormulaLink {
    FormulaOperator op = FormulaOperator::kAdd;
    int operand = -1;
    int position = 0;  // internal index of the operator, where a stop is reported
};

// A variable the formula reads, with its missing-value declarations.
struct FormulaVariable {
    int position = -1;  // field position
    MissingRule rule;
};

struct FormulaProgram {
    std::vector<FormulaNode> nodes;
    int root = -1;
    std::vector<FormulaVariable> variables;
    std::vector<int> row_lists;  // indices into variables
    std::vector<FormulaLink> links;
    int column_entries = 0;  // column-statistics cache entries in use
};

}  // namespace vorlant
