#pragma once

#include <cstdint>

namespace vorlant {

struct AnalysisContext;

// The standard lines a procedure closes or guards its listing with.

// `AddCaseCountLine`: an empty line, then "VALID CASES: " n "     MISSING CASES: " and
// the cases the last reading rejected.
void AddCaseCountLine(AnalysisContext& context, std::int64_t valid_cases);

// `CheckStatistic`: false after adding "*** Unable to calculate this statistic ***"
// (behind an empty line) when `value` is SYSMIS; true otherwise.
bool CheckStatistic(AnalysisContext& context, double value);

// `CheckGroups`: false after the two-part error "... because there are fewer than two
// groups" when the reading found at most one group, or "... too many values in one
// variable" when it flagged that; otherwise CheckStatistic(value).
bool CheckGroups(AnalysisContext& context, double value);

}  // namespace vorlant
