#pragma once

#include "transform/expression/formula_error.h"
#include "transform/expression/formula_program.h"
#include "transform/expression/normalisation.h"

namespace vorlant {

class CaseAccess;

// The formula grammar of COMPUTE, or the constant calculator's reduced one (numbers and
// the mathematical functions except WEEKDAY, names as whole words).
enum class FormulaGrammar { kFormula, kConstant };

struct FormulaParse {
    FormulaProgram program;
    FormulaError error;  // the first fault, at its position in the user's text
};

// Parses a normalised text. Grammar (lowest level first, operators left-associative):
//   sum    = term { (+ | -) term }        term = power { (* | /) power }
//   power  = signed { ^ signed }          signed = - factor | factor
//   factor = number | ( sum ) | identifier
// Formula identifiers are resolved in this order: row functions (whole words); PI,
// TODAY, SYSMIS and the variables of `access` (whole identifiers); column functions,
// YRMODA and the mathematical functions (prefixes). The constant grammar reads
// `decimal_separator` beside "." and leaves `access` unused.
FormulaParse ParseFormula(const NormalisedFormula& text, FormulaGrammar grammar,
                          const CaseAccess* access, char decimal_separator);

}  // namespace vorlant
