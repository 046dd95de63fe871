/*
 * Compiles a COMPUTE text into a program once, then evaluates it per case or checks it. The
 * normalised text is kept so that evaluator stops can be mapped back to user positions. A
 * column-statistics cache and today's day number are kept across evaluations. Compile comes first;
 * Evaluate refreshes the cache and the date at case 1 or on its first call.
 */
#include "transform/expression/formula.h"

#include <cmath>

#include "platform/base/missing_values.h"
#include "platform/base/random_generator.h"
#include "platform/text/date_time.h"
#include "transform/expression/formula_evaluator.h"
#include "transform/expression/formula_parser.h"

namespace vorlant {
namespace {

bool IsBlankFormula(std::string_view text) {
    for (char c : text) {
        if (!IsFormulaBlank(c)) return false;
    }
    return true;
}

// Flooring drops the time of day, so TODAY is a whole day number.
double Today() {
    return std::floor(NowAsDayNumber());
}

}  // namespace

Formula Formula::Compile(std::string_view text, const CaseAccess& access) {
    Formula formula;
    formula.text_ = NormaliseFormula(text);
    formula.empty_ = IsBlankFormula(text);
    // A blank text is never parsed: error_ stays Ok and program_ stays empty.
    if (formula.empty_) return formula;
    // The formula grammar takes both "," and "." as decimal points, whatever the locale.
    FormulaParse outcome = ParseFormula(formula.text_, FormulaGrammar::kFormula, &access, '.');
    formula.error_ = std::move(outcome.error);
    formula.program_ = std::move(outcome.program);
    return formula;
}

double Formula::Evaluate(const CaseAccess& access, int case_number, RandomGenerator& random) {
    if (empty_ || !Ok()) return SYSMIS;
    // Reseeding only at case 1 gives each run a fresh sequence that later cases continue.
    if (case_number == 1) random.SeedFromClock();
    // today_ is fixed here too, so every case of a run sees the same date even if the run crosses
    // midnight.
    if (case_number == 1 || !columns_ready_) {
        FillColumnCache(program_, access, column_cache_);
        today_ = Today();
        columns_ready_ = true;
    }
    return FormulaEvaluator(program_, column_cache_, today_, &access, random, false).Evaluate();
}

FormulaError Formula::Check(const CaseAccess& access, RandomGenerator& random) {
    // An empty text stops where its first operand should be.
    if (empty_) return {FormulaErrorCode::kNone, 1, {}};
    if (!Ok()) return error_;
    random.SeedFromClock();
    // Check mode never reads column_cache_, because Column returns 1, so the cache need not have
    // been filled.
    FormulaEvaluator evaluator(program_, column_cache_, Today(), &access, random, true);
    evaluator.Evaluate();
    if (evaluator.stop() < 0) return {};
    return {FormulaErrorCode::kNone,
            text_.UserPosition(static_cast<std::size_t>(evaluator.stop())),
            {}};
}

}  // namespace vorlant
