#pragma once

#include <string>

namespace vorlant {

// Error codes of the evaluator. Operator, Boolean, "=" and value expected have texts in
// the catalogue but nothing raises them.
enum class FormulaErrorCode {
    kNone = 0,
    kUnknownIdentifier = 1,    // constant calculator only
    kClosingMissing = 2,       // "(" after a function name with no ")" after it
    kParenthesisUnclosed = 3,  // "(" sum not followed by ")"
    kOperatorExpected = 4,     // never raised
    kBooleanExpected = 5,      // never raised
    kVariableExpected = 6,     // a name in a variable list that is no variable
    kOpeningExpected = 7,      // function name not followed by "("
    kIllegalValue = 8,         // malformed number
    kEqualExpected = 9,        // never raised
    kValueExpected = 10,       // never raised
    kStringInColumn = 11,      // string or memo variable in a column function
    kStringInRow = 12,         // string or memo variable in a row function
    kTooManyStatistics = 13,   // more than ten column-statistics entries in one text
};

// The error state after parsing or checking a text. `position` is 0 when the whole
// text was consumed, otherwise the 1-based character position in the user's text at
// which parsing stopped; a stop without a code is a plain syntax error.
struct FormulaError {
    FormulaErrorCode code = FormulaErrorCode::kNone;
    int position = 0;
    std::string identifier;  // the unknown name, for the constant calculator's message

    bool Ok() const { return code == FormulaErrorCode::kNone && position == 0; }
};

// The text the dialogs show for an error: the code's catalogue entry, "Syntax error"
// for a stop without a code.
std::string FormulaErrorText(const FormulaError& error);

}  // namespace vorlant
