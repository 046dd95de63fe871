#pragma once

#include <string>
#include <string_view>

#include "analysis/context/listing.h"

namespace vorlant {

// Effect sizes as the t-tests and the oneway analysis print them: the correlation r
// with its confidence interval, and Cohen's d = 2r / sqrt(1 - r^2) of each.

// d of a correlation; SYSMIS for SYSMIS or |r| >= 1, where d has no finite value.
double CohenD(double r);

// r from a t statistic on df degrees of freedom: sqrt(t^2 / (t^2 + df)), negative when
// `negative`.
double EffectR(double t, double df, bool negative);

// A value and its interval as the effect-size lines print them: value (7 wide, 4
// decimals), nine blanks, "[", the bounds joined by "  to", "]".
std::string EffectInterval(double value, double lower, double upper);

// The two effect-size lines of the t-tests: `prefix` + "     r =" r "         [" lo
// "  to" hi "]", then, when |r| < 1, the same for d under the "r" (blanks for a bound
// whose d has no finite value). The interval is at `confidence` per cent from n cases.
void AddEffectSizeLines(Listing& listing, std::string_view prefix, double r, int n, int confidence);

}  // namespace vorlant
