#pragma once

#include <string>
#include <vector>

#include "core/dictionary/dictionary.h"

namespace vorlant {

// The display text of one value of a variable in listings: for a string variable the
// collected string the value numbers (empty when the reading collected none); otherwise
// the first matching value label (the linked variable's when there is a link), then
// "True"/"False" for Boolean, the short date or the time for Date and Time variables,
// and last the number with the variable's decimals, leading zero kept, without blanks.
// The value 9999999999 gives an empty text.
std::string ValueText(const Dictionary& dictionary, int variable, double value,
                      const std::vector<std::string>* distinct_strings = nullptr);

// The variable's description when it has one, else its name.
std::string VariableDisplayName(const Dictionary& dictionary, int variable);

// `indent` blanks and the variable's description; empty for a position outside the
// dictionary.
std::string VariableLabelText(const Dictionary& dictionary, int indent, int variable);

}  // namespace vorlant
