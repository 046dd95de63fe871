/*
 * Computes a constant text by normalising it, parsing it with the constant grammar and evaluating
 * it. The parse gets no case access and uses the locale's decimal separator. The evaluator gets no
 * column cache, date or cases.
 */
#include "transform/expression/constant_calculator.h"

#include <vector>

#include "transform/expression/formula_evaluator.h"
#include "transform/expression/formula_parser.h"
#include "transform/expression/normalisation.h"

namespace vorlant {

Calculation ConstantCalculate(std::string_view text, RandomGenerator& random,
                              const Locale& locale) {
    NormalisedFormula normalised = NormaliseFormula(text);
    FormulaParse outcome =
        ParseFormula(normalised, FormulaGrammar::kConstant, nullptr, locale.decimal_separator);
    // On a parse fault nothing is evaluated: the value is SYSMIS and the fault is passed on.
    if (!outcome.error.Ok()) return {SYSMIS, std::move(outcome.error)};
    const std::vector<double> no_columns;
    FormulaEvaluator evaluator(outcome.program, no_columns, 0, nullptr, random, false);
    Calculation result;
    result.value = evaluator.Evaluate();
    // A stop carries no code, so it reports as a plain syntax error at the user's position of the
    // operator. The value is still returned, usually SYSMIS.
    if (evaluator.stop() >= 0) {
        result.error.position = normalised.UserPosition(static_cast<std::size_t>(evaluator.stop()));
    }
    return result;
}

}  // namespace vorlant
