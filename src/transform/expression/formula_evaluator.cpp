/*
 * Evaluates a parsed program recursively from its root over the current case, reading variables
 * through CaseAccess. Node operands are indices into program.nodes. Chains and row lists are
 * slices of program.links and program.row_lists, given by list_start and list_size. The first
 * missing left operand of a "*", "/" or "^" records that operator's position in stop_, which
 * callers map to a user position. FillColumnCache fills the flat statistics cache that Column
 * reads, and it must run before evaluation in compute mode.
 */
#include "transform/expression/formula_evaluator.h"

#include <cmath>
#include <optional>
#include <unordered_map>

#include "platform/base/missing_values.h"
#include "transform/expression/case_access.h"
#include "transform/expression/math_functions.h"
#include "transform/expression/statistics.h"

namespace vorlant {

double FormulaEvaluator::Evaluate(int index) {
    const FormulaNode& node = program_.nodes[static_cast<std::size_t>(index)];
    switch (node.kind) {
        case FormulaNodeKind::kNumber: return node.value;
        case FormulaNodeKind::kVariable: return VariableValue(node.variable);
        case FormulaNodeKind::kToday: return today_;
        case FormulaNodeKind::kChain: return Chain(node);
        case FormulaNodeKind::kNegate: return NegateValue(Evaluate(node.operand[0]));
        case FormulaNodeKind::kMath:
            return ApplyMathFunction(static_cast<MathFunction>(node.function),
                                     Evaluate(node.operand[0]), random_);
        case FormulaNodeKind::kRow: return Row(node);
        case FormulaNodeKind::kColumn: return Column(node);
        case FormulaNodeKind::kYearMonthDay: {
            // The three arguments are evaluated in named steps because C++ leaves the order of
            // function arguments unspecified. The order matters: each evaluation may set stop_ or
            // draw random numbers.
            double y = Evaluate(node.operand[0]);
            double m = Evaluate(node.operand[1]);
            return YearMonthDay(y, m, Evaluate(node.operand[2]));
        }
    }
    // Unreachable for the listed kinds. It keeps every path returning a value.
    return SYSMIS;
}

// Left to right. At the term and power levels a missing left operand ends the chain:
// no operand to its right is read.
double FormulaEvaluator::Chain(const FormulaNode& node) {
    double value = Evaluate(node.operand[0]);
    for (int i = 0; i < node.list_size; ++i) {
        const FormulaLink& link = program_.links[static_cast<std::size_t>(node.list_start + i)];
        // Each chain holds one precedence level, so "product" also covers "^". At the sum level a
        // missing value is not a stop: it goes on to AddValues or SubtractValues. For example, in
        // "A*B + C" with A missing, the term chain stops at "*" and gives SYSMIS, and the sum
        // chain then adds C to it.
        bool product = link.op != FormulaOperator::kAdd && link.op != FormulaOperator::kSubtract;
        if (product && value == SYSMIS) {
            // Only the first stop is kept; later stops in the same evaluation leave it unchanged.
            if (stop_ < 0) stop_ = link.position;
            return SYSMIS;
        }
        double right = Evaluate(link.operand);
        switch (link.op) {
            case FormulaOperator::kAdd: value = AddValues(value, right); break;
            case FormulaOperator::kSubtract: value = SubtractValues(value, right); break;
            case FormulaOperator::kMultiply: value = MultiplyValues(value, right); break;
            case FormulaOperator::kDivide: value = DivideValues(value, right); break;
            case FormulaOperator::kPower: value = PowerValue(value, right); break;
        }
    }
    return value;
}

double FormulaEvaluator::VariableValue(int index) const {
    const FormulaVariable& variable = program_.variables[static_cast<std::size_t>(index)];
    double value = access_->Value(variable.position);
    // Non-finite values and declared missing values become SYSMIS. In check mode they become 1.0
    // instead, so the check reads on past them and finds operator stops further along.
    if (!std::isfinite(value) || variable.rule.IsMissing(value)) return check_ ? 1.0 : SYSMIS;
    return value;
}

double FormulaEvaluator::Row(const FormulaNode& node) const {
    StatisticsAccumulator row;
    for (int i = 0; i < node.list_size; ++i) {
        double value =
            VariableValue(program_.row_lists[static_cast<std::size_t>(node.list_start + i)]);
        // Missing values are left out of the accumulator, while the full list size is passed with
        // it to RowResult.
        if (value != SYSMIS) row.Add(value);
    }
    return RowResult(static_cast<RowFunction>(node.function), row, node.list_size);
}

double FormulaEvaluator::Column(const FormulaNode& node) const {
    if (check_) return 1.0;
    auto function = static_cast<ColumnFunction>(node.function);
    const FormulaVariable& variable = program_.variables[static_cast<std::size_t>(node.variable)];
    // Entries are the cache offsets the parser handed out, one per statistic.
    auto cached = [this](int entry) { return column_cache_[static_cast<std::size_t>(entry)]; };
    switch (function) {
        case ColumnFunction::kLag:
        case ColumnFunction::kNext: {
            std::optional<double> value = access_->NeighbourValue(
                variable.position, function == ColumnFunction::kLag ? -1 : 1);
            // Taken as stored: a declared missing value stays, only an empty cell is
            // missing.
            if (!value || !std::isfinite(*value) ||
                variable.rule.Classify(*value) == MissingKind::kSystem) {
                return SYSMIS;
            }
            return *value;
        }
        case ColumnFunction::kZscore: {
            double x = VariableValue(node.variable);
            if (x == SYSMIS) return SYSMIS;
            // ZSCORE uses two consecutive entries: the column mean at entry and the deviation at
            // entry + 1.
            return ZScore(x, cached(node.entry), cached(node.entry + 1));
        }
        default: return cached(node.entry);
    }
}

void FillColumnCache(const FormulaProgram& program, const CaseAccess& access,
                     std::vector<double>& cache) {
    // Entries start as SYSMIS so that any entry not written below reads as missing.
    cache.assign(static_cast<std::size_t>(program.column_entries), SYSMIS);
    std::unordered_map<int, StatisticsAccumulator> columns;
    for (const FormulaNode& node : program.nodes) {
        if (node.kind != FormulaNodeKind::kColumn) continue;
        auto function = static_cast<ColumnFunction>(node.function);
        if (ColumnEntries(function) == 0) continue;
        const FormulaVariable& variable =
            program.variables[static_cast<std::size_t>(node.variable)];
        // There is one accumulator per field position. VMEAN(A) and another statistic of A
        // therefore share a single scan of A.
        auto [it, added] = columns.try_emplace(variable.position);
        StatisticsAccumulator& column = it->second;
        if (added) {
            access.ScanColumn(variable.position, [&](double value) {
                // The same filter as VariableValue: non-finite and declared missing values are not
                // counted.
                if (std::isfinite(value) && !variable.rule.IsMissing(value)) column.Add(value);
            });
        }
        auto entry = static_cast<std::size_t>(node.entry);
        // ZSCORE fills its two entries from the mean and the deviation of the column, in the order
        // Column reads them.
        if (function == ColumnFunction::kZscore) {
            cache[entry] = ColumnResult(ColumnFunction::kVmean, column);
            cache[entry + 1] = ColumnResult(ColumnFunction::kVstdev, column);
        } else {
            cache[entry] = ColumnResult(function, column);
        }
    }
}

}  // namespace vorlant
