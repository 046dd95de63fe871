/*
 * Validates the compute dialog's request before it is carried out, with one entry for numeric
 * targets and one for string targets. Each check returns a DialogCheck holding whether it was
 * accepted, which box to keep focused and where to place the caret. Checks run Then, Else,
 * condition, then target, and the first rejection is returned at once, so later boxes are not
 * checked. Numeric formulas go through the formula compiler against the data window's current
 * record. String texts and conditions go through the table engine. Both entries trim the request's
 * texts in place.
 */
#include "transform/compute/compute_dialog.h"

#include <string>
#include <utility>
#include <vector>

#include "core/datafile/data_file.h"
#include "core/dictionary/variable_names.h"
#include "core/settings/preferences.h"
#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "core/text/listing_text.h"
#include "core/ui/user_interface.h"
#include "platform/xbase/expression.h"
#include "transform/compute/table_cases.h"
#include "transform/expression/formula.h"

namespace vorlant {
namespace {

constexpr int kTextCreateVariable = 952;
constexpr int kTextReplaceVariable = 953;

// Every rejection is built here, so `accepted` is always false for a box that must stay open.
DialogCheck KeepOpen(ComputeBox box, int caret) {
    return {false, box, caret};
}

// A formula in check mode at the data window's case; the fault is shown.
DialogCheck CheckFormula(const std::string& text, ComputeBox box, DataFile& file, UserInterface& ui,
                         RandomGenerator& random) {
    std::vector<std::uint32_t> current;
    // With no current record (number 0), the formula is checked against no cases.
    if (std::uint32_t record = file.table().RecordNumber(); record > 0) current.push_back(record);
    TableCases cases(file.table(), file.dictionary(), current);
    Formula formula = Formula::Compile(text, cases);
    FormulaError error = formula.Check(cases, random);
    if (error.Ok()) return {true, box, 0};
    ui.ShowError(FormulaErrorText(error));
    // The caret goes to the position the formula check reported.
    return KeepOpen(box, error.position);
}

// A table-engine expression of `type`; the fault is shown.
DialogCheck CheckEngineText(const std::string& text, ExpressionType type, ComputeBox box,
                            DataFile& file, UserInterface& ui) {
    CompiledExpression compiled = Expression::Compile(text, file.table());
    if (!compiled.Ok()) {
        ui.ShowError(compiled.error.Text());
        // A compile error places the caret at the engine's reported position; a type mismatch
        // below places it at 0.
        return KeepOpen(box, static_cast<int>(compiled.error.position));
    }
    if (compiled.expression->Type() != type) {
        ui.ShowError(CatalogueText(catalogue::kComputeSyntaxError));
        return KeepOpen(box, 0);
    }
    return {true, box, 0};
}

// The target's name, then the question for a new or a replaced variable.
DialogCheck CheckTarget(ComputeRequest& request, DataFile& file, UserInterface& ui,
                        const Preferences& preferences) {
    // The trimmed name is written back into the request, so the caller sees it trimmed.
    request.target = Trim(request.target);
    if (!CheckVariableName(request.target, ui)) return KeepOpen(ComputeBox::kTarget, 0);
    std::string name = UpperCaseName(request.target);
    // The name is looked up upper-cased; any index of 0 or more means the variable already exists.
    bool exists = file.dictionary().Find(name) >= 0;
    bool confirmed = true;
    // Which question is asked depends on whether the variable exists and on the matching
    // preference. With that preference off, the target is accepted unasked.
    if (!exists && preferences.ConfirmNewVar()) {
        confirmed = ui.AskConfirmation(CatalogueText(kTextCreateVariable) + name + "?");
    } else if (exists && preferences.ConfirmTransformation()) {
        confirmed = ui.AskConfirmation(CatalogueText(kTextReplaceVariable) + name + "?");
    }
    // Declining the question keeps the dialog open on the target box.
    return confirmed ? DialogCheck{true, ComputeBox::kTarget, 0} : KeepOpen(ComputeBox::kTarget, 0);
}

}  // namespace

DialogCheck CheckNumericDialog(DataFile& file, UserInterface& ui, const Preferences& preferences,
                               ComputeRequest& request, RandomGenerator& random) {
    // A closed file gives a default-constructed check without showing anything.
    if (!file.IsOpen()) return {};
    request.formula = Trim(request.formula);
    request.else_text = Trim(request.else_text);
    DialogCheck check = CheckFormula(request.formula, ComputeBox::kThen, file, ui, random);
    if (!check.accepted) return check;
    if (request.conditional) {
        // An empty Else leaves the cases that fail the condition as they are.
        if (!request.else_text.empty()) {
            check = CheckFormula(request.else_text, ComputeBox::kElse, file, ui, random);
            if (!check.accepted) return check;
        }
        // The condition is rewritten for missing values first. Rewrite errors are shown but do not
        // by themselves reject the request.
        MissingRewrite rewrite = file.PrepareExpression(request.condition);
        for (const std::string& error : rewrite.errors) ui.ShowError(error);
        check = CheckEngineText(rewrite.expression, ExpressionType::kLogical,
                                ComputeBox::kCondition, file, ui);
        // Positions in the rewritten text do not match the box.
        if (!check.accepted) return KeepOpen(ComputeBox::kCondition, 0);
    }
    return CheckTarget(request, file, ui, preferences);
}

// Unlike the numeric dialog, an empty Then is skipped too, and the condition is checked as typed,
// without the missing-value rewrite.
DialogCheck CheckStringDialog(DataFile& file, UserInterface& ui, const Preferences& preferences,
                              ComputeRequest& request) {
    if (!file.IsOpen()) return {};
    request.formula = Trim(request.formula);
    request.else_text = Trim(request.else_text);
    std::vector<std::pair<const std::string*, ComputeBox>> branches = {
        {&request.formula, ComputeBox::kThen}};
    if (request.conditional) branches.emplace_back(&request.else_text, ComputeBox::kElse);
    for (const auto& [text, box] : branches) {
        if (text->empty()) continue;
        DialogCheck check = CheckEngineText(*text, ExpressionType::kString, box, file, ui);
        if (!check.accepted) return check;
    }
    // The condition is checked only after both branch texts pass.
    if (request.conditional) {
        DialogCheck check = CheckEngineText(request.condition, ExpressionType::kLogical,
                                            ComputeBox::kCondition, file, ui);
        if (!check.accepted) return check;
    }
    return CheckTarget(request, file, ui, preferences);
}

}  // namespace vorlant
