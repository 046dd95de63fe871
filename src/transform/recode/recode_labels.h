#pragma once

#include <string>
#include <vector>

#include "transform/recode/recode_rules.h"

namespace vorlant {

// The value labels of a recoded variable, following its rules: an entry whose value the
// rules change is removed when the new value is missing, takes the new value (in its
// shortest decimal form) when no entry for that value exists yet, and otherwise stays
// as it was. Entries whose value is no number, or that no rule matches, stay.
std::vector<std::string> FollowRecode(const std::vector<std::string>& labels,
                                      const RecodeRules& rules);

// A number in its shortest form that reads back the same ("4", "2.5", "-0.125").
std::string ShortestDecimal(double value);

}  // namespace vorlant
