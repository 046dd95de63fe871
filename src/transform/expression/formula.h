#pragma once

#include <string_view>
#include <vector>

#include "transform/expression/formula_error.h"
#include "transform/expression/formula_program.h"
#include "transform/expression/normalisation.h"

namespace vorlant {

class CaseAccess;
class RandomGenerator;

// A COMPUTE formula, parsed once for the variables of a data file and evaluated per
// case. Every value is a double; SYSMIS is missing.
//
// Column functions (VMEAN ... ZSCORE) scan their whole column once: when case 1 is
// evaluated, and on the first evaluation whatever its case, so that every occurrence
// has its statistic before it is read, even where an earlier missing operand means a
// case never reaches it.
class Formula {
public:
    // Parses `text` against the variables of `access`. A fault is kept in error(); an
    // empty or blank text is an empty formula (the case keeps its value).
    static Formula Compile(std::string_view text, const CaseAccess& access);

    bool IsEmpty() const { return empty_; }
    const FormulaError& error() const { return error_; }
    bool Ok() const { return error_.Ok(); }

    // Compute mode: the value for the current case of `access`, which is case
    // `case_number` (from 1) of the run. A declared missing value of a variable reads
    // as missing. Case 1 reseeds `random` from the clock and refreshes the column
    // statistics. Missing for a text that did not parse.
    double Evaluate(const CaseAccess& access, int case_number, RandomGenerator& random);

    // Check mode (the dialog's syntax check), at the current case of `access` with no
    // pass over the data: a missing variable value reads as 1, every column statistic
    // as 1. Gives the parse fault, else the position of the first "*", "/" or "^" whose
    // left operand is missing, where the evaluator stops reading the text.
    FormulaError Check(const CaseAccess& access, RandomGenerator& random);

private:
    bool empty_ = true;
    NormalisedFormula text_;
    FormulaError error_;
    FormulaProgram program_;
    // Column-statistics cache, one value per entry (ZSCORE: mean, then deviation).
    std::vector<double> column_cache_;
    bool columns_ready_ = false;
    double today_ = 0;
};

}  // namespace vorlant
