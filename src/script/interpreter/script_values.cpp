/*
 * Resolves the names a script reads and writes into a ValueTarget and moves values through it.
 * FindTarget decides once whether a name is a DB. field of the open data file or a script
 * variable. It records either a field index or a variable pointer, and whether the value is
 * numeric. TargetText, TargetNumber and StoreTarget then branch only on whether that pointer is
 * null, so a target must come from FindTarget. CalculateValue turns constant-calculator failures
 * into catalogue texts, and ScriptNumberText formats a result the way it is stored back.
 */
#include "script/interpreter/script_values.h"

#include <fmt/format.h>

#include <cmath>

#include "core/datafile/data_file.h"
#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "core/text/listing_text.h"
#include "platform/base/missing_values.h"
#include "platform/text/letter_case.h"
#include "script/interpreter/script_run.h"
#include "transform/expression/formula_error.h"

namespace vorlant {
namespace {

// Compared with letter case ignored. A name must be longer than this prefix, so "DB." alone is no
// data reference.
constexpr std::string_view kDataPrefix = "DB.";

constexpr int kTextClosingExpected = 220;
constexpr int kTextFirstCodeText = 218;  // code n has text 218 + n, for codes 2 to 12
constexpr int kTextUnmatched = 231;
constexpr int kTextUnknownKeyword = 651;

// Fields of these types go through SetDouble in StoreTarget when a number is given; every other
// field type is written as text.
bool NumericField(FieldType type) {
    switch (type) {
        case FieldType::kSmallint:
        case FieldType::kInteger:
        case FieldType::kWord:
        case FieldType::kFloat:
        case FieldType::kCurrency:
        case FieldType::kBcd: return true;
        default: return false;
    }
}

// Fixed texts cover some codes and a code-indexed range covers five others. Any other code falls
// to a check of where parsing stopped.
std::string CalculationErrorText(std::string_view text, const FormulaError& error) {
    switch (error.code) {
        case FormulaErrorCode::kUnknownIdentifier:
            return CatalogueText(kTextUnknownKeyword) + error.identifier;
        case FormulaErrorCode::kClosingMissing:
        case FormulaErrorCode::kParenthesisUnclosed: return CatalogueText(kTextClosingExpected);
        case FormulaErrorCode::kIllegalValue:
        case FormulaErrorCode::kEqualExpected:
        case FormulaErrorCode::kValueExpected:
        case FormulaErrorCode::kStringInColumn:
        case FormulaErrorCode::kStringInRow:
            // The code's integer value indexes the catalogue from kTextFirstCodeText, so a code of
            // value 3 reads text 221.
            return CatalogueText(kTextFirstCodeText + static_cast<int>(error.code));
        default: break;
    }
    // A stop at a ")" that nothing opened.
    auto at = static_cast<std::size_t>(error.position);
    // The position counts from 1. In "1+2)" a stop at 4 points at text[3], the stray ")". The
    // bounds test keeps the index in range, and a position of 0 gives the generic syntax error.
    if (error.code == FormulaErrorCode::kNone && at >= 1 && at <= text.size() &&
        text[at - 1] == ')') {
        return CatalogueText(kTextUnmatched);
    }
    return CatalogueText(catalogue::kSyntaxError);
}

}  // namespace

bool IsDataReference(std::string_view name) {
    return name.size() > kDataPrefix.size() && StartsWithIgnoringCase(name, kDataPrefix);
}

std::optional<ValueTarget> FindTarget(ScriptRun& run, std::string_view name) {
    ValueTarget target;
    target.name = std::string(name);
    // Data references are tried first, so a DB. name never falls back to a script variable, even
    // when the file is closed or the field is unknown.
    if (IsDataReference(name)) {
        DataFile& file = run.services().data_file;
        if (!file.IsOpen()) return std::nullopt;
        // The index comes from the table and is then used on the dictionary's variables, so both
        // must list fields in the same order.
        target.field = file.table().FieldIndex(name.substr(kDataPrefix.size()));
        if (target.field < 0) return std::nullopt;
        target.numeric =
            NumericField(file.dictionary().variables[static_cast<std::size_t>(target.field)].type);
        return target;
    }
    target.variable = run.variables().Find(name);
    if (target.variable == nullptr) return std::nullopt;
    // A string variable is never numeric, even when its text reads as a number.
    target.numeric = target.variable->type == ScriptValueType::kNumber;
    return target;
}

std::string TargetText(ScriptRun& run, const ValueTarget& target) {
    // A variable's text is returned as stored; only field text is trimmed.
    if (target.variable != nullptr) return target.variable->value;
    return Trim(run.services().data_file.table().GetText(target.field));
}

std::optional<double> TargetNumber(ScriptRun& run, const ValueTarget& target) {
    if (target.variable == nullptr) {
        const Table& table = run.services().data_file.table();
        // An empty cell and a cell holding SYSMIS both give no number.
        if (table.IsEmpty(target.field)) return std::nullopt;
        double value = table.GetDouble(target.field);
        if (value == SYSMIS) return std::nullopt;
        return value;
    }
    // The text is parsed with the program locale, so the decimal separator follows it. Text that
    // does not parse gives nullopt.
    std::optional<double> value = ProgramLocale().ParseNumber(target.variable->value);
    return value;
}

bool StoreTarget(ScriptRun& run, const ValueTarget& target, const std::string& text,
                 std::optional<double> number) {
    if (target.variable != nullptr) {
        target.variable->value = text;
        return true;
    }
    DataFile& file = run.services().data_file;
    // Writing a field needs the modify-data right. Without it the run is interrupted before the
    // table is touched.
    if (!file.Require(Right::kModifyData)) {
        run.Interrupt();
        return false;
    }
    Table& table = file.table();
    TableStatus status = table.Edit();
    if (status) {
        // Blank text clears the cell whatever the field type. A numeric field with a number uses
        // SetDouble. Any other case, including a numeric field given no number, is handed over as
        // text.
        if (Trim(text).empty()) {
            status = table.SetEmpty(target.field);
        } else if (target.numeric && number) {
            status = table.SetDouble(target.field, *number);
        } else {
            status = table.SetText(target.field, text);
        }
    }
    // Post runs only when Edit and the set succeeded. A failure at any of the three steps cancels
    // the edit and reports the table's own error text as a command error.
    if (status) status = table.Post();
    if (!status) {
        table.Cancel();
        run.CommandError(status.ErrorText());
        return false;
    }
    return true;
}

std::optional<double> CalculateValue(ScriptRun& run, std::string_view text, std::string& error) {
    // The run's random state is handed to the calculator, so random functions in the text draw
    // from it.
    Calculation calculation = ConstantCalculate(text, run.services().compute.random);
    if (!calculation.error.Ok()) {
        error = CalculationErrorText(text, calculation.error);
        return std::nullopt;
    }
    return calculation.value;
}

std::string ScriptNumberText(double value) {
    // SYSMIS becomes an empty text, which StoreTarget turns back into an empty cell.
    if (value == SYSMIS) return {};
    constexpr double kScale = 10000;  // 4 decimals
    // Values of 100000 and above keep all their digits, while every negative value qualifies. For
    // example, 2.345678 scales to 23456.78, rounds to 23457 and gives 2.3457. The isfinite test
    // skips values whose scaled form overflows.
    if (value != 0 && value < 100000 && std::isfinite(value * kScale)) {
        value = std::round(value * kScale) / kScale;
    }
    // -0 compares equal to 0, so this replaces a negative zero, such as -0.00001 rounded, with a
    // positive one.
    if (value == 0) value = 0;  // no "-0"
    // fmt's {} writes the shortest text that reads back as the same double, so 2.5 gives "2.5" and
    // 3 gives "3".
    return fmt::format("{}", value);
}

}  // namespace vorlant
