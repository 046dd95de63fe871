#pragma once

#include <vector>

#include "transform/expression/formula_program.h"

namespace vorlant {

class CaseAccess;
class RandomGenerator;

// Walks a parsed program for the current case. In check mode a missing variable value
// and every column statistic read as 1.
class FormulaEvaluator {
public:
    // `access` may be null for a program without variables; `column_cache` holds the
    // program's column statistics (unused when checking).
    FormulaEvaluator(const FormulaProgram& program, const std::vector<double>& column_cache,
                     double today, const CaseAccess* access, RandomGenerator& random, bool check)
        : program_(program),
          column_cache_(column_cache),
          today_(today),
          access_(access),
          random_(random),
          check_(check) {}

    double Evaluate() { return Evaluate(program_.root); }

    // Internal index of the first "*", "/" or "^" that stopped on a missing left
    // operand, or -1.
    int stop() const { return stop_; }

private:
    double Evaluate(int index);
    double Chain(const FormulaNode& node);
    double VariableValue(int index) const;
    double Row(const FormulaNode& node) const;
    double Column(const FormulaNode& node) const;

    const FormulaProgram& program_;
    const std::vector<double>& column_cache_;
    double today_;
    const CaseAccess* access_;
    RandomGenerator& random_;
    bool check_;
    int stop_ = -1;
};

// Fills `cache` with the statistics of every column function of `program`, scanning
// each variable once.
void FillColumnCache(const FormulaProgram& program, const CaseAccess& access,
                     std::vector<double>& cache);

}  // namespace vorlant
