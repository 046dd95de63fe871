#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "transform/expression/constant_calculator.h"

namespace vorlant {

class ScriptRun;
struct ScriptVariable;

// What LET, IF, INPUT, GETNUM and QUESTION read and write: a script variable, or a field
// of the data file's current record (DB.NAME).
struct ValueTarget {
    ScriptVariable* variable = nullptr;
    int field = -1;
    std::string name;  // as written, for messages

    // Script numbers, and the numeric fields (Float, Currency, BCD, and the integer
    // types Integer, Smallint and Word, which hold numbers just the same).
    bool numeric = false;
};

// The target a name stands for: a $ variable of the run or a DB. field of the open data
// file; nullopt when there is none.
std::optional<ValueTarget> FindTarget(ScriptRun& run, std::string_view name);

// Whether a name is written as a data reference ("DB." and a name).
bool IsDataReference(std::string_view name);

// The target's value as text (a field's text trimmed), and as a number (nullopt when it
// is no number or missing).
std::string TargetText(ScriptRun& run, const ValueTarget& target);
std::optional<double> TargetNumber(ScriptRun& run, const ValueTarget& target);

// Stores a value: a script variable takes the text; a field of the current record takes
// `number` when it is numeric and one is given, the text otherwise, an empty text making
// the cell missing; the record is posted. A field that cannot be written stops the
// script with the table's words; returns whether it was stored.
bool StoreTarget(ScriptRun& run, const ValueTarget& target, const std::string& text,
                 std::optional<double> number = std::nullopt);

// An arithmetic text computed by the constant calculator; the error text for a failure
// is in `error` (LET's wording: "Unknown keyword: " and the word, "')' expected",
// "Illegal value", "'=' expected", "Value expected", "Cannot compute string variable",
// "Variable list includes a string variable", "Unmatched ')'", else "Syntax error").
std::optional<double> CalculateValue(ScriptRun& run, std::string_view text, std::string& error);

// A number as LET stores it: rounded to 4 decimals when it is not 0 and below 100000,
// written in its shortest form.
std::string ScriptNumberText(double value);

}  // namespace vorlant
