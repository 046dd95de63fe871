/*
 * Turns a variable's three missing-value declarations into numbers once, then sorts each analysed
 * value into a MissingKind by a fixed order of tests. Listings get the range bounds back as text
 * through MissingBoundText.
 */
#include "core/dictionary/missing_rules.h"

#include <cmath>

#include "core/text/listing_text.h"
#include "platform/base/missing_values.h"

namespace vorlant {
namespace {

double Declared(const std::string& text, double default_value, const Locale& locale) {
    std::optional<double> value = locale.ParseNumber(text);
    // A declaration that does not parse, or parses to infinity or NaN, falls back to its default,
    // so it behaves like an empty declaration.
    return value && std::isfinite(*value) ? *value : default_value;
}

}  // namespace

MissingRule MissingRule::From(const VariableInfo& variable, const Locale& locale) {
    MissingRule rule;
    rule.value1 = Declared(variable.missing1, kDefaultValue1, locale);
    rule.value2 = Declared(variable.missing2, kDefaultValue2, locale);
    rule.value3 = Declared(variable.missing3, kDefaultValue3, locale);
    rule.below_value2 = variable.missing2_mode;
    rule.above_value3 = variable.missing3_mode;
    return rule;
}

MissingKind MissingRule::Classify(double value) const {
    // Tested first, so SYSMIS or the integer mark counts as system-missing even when it equals a
    // declared value. Each later test runs only when the earlier ones fail; e.g. with value2 = 0
    // and below_value2 set, -5 gives kValue2 unless value1 is -5.
    if (value == SYSMIS || value == kEmptyInteger) return MissingKind::kSystem;
    if (value == value1) return MissingKind::kValue1;
    if (value == value2 || (below_value2 && value < value2)) return MissingKind::kValue2;
    if (value == value3 || (above_value3 && value > value3)) return MissingKind::kValue3;
    return MissingKind::kValid;
}

std::string MissingBoundText(const VariableInfo& variable, int which) {
    bool lower = which == 2;
    std::string bound = Trim(lower ? variable.missing2 : variable.missing3);
    if (bound.empty()) bound = lower ? "-1.6E307" : "1.7E308";  // the defaults above
    bool range = lower ? variable.missing2_mode : variable.missing3_mode;
    // Without range mode the bare bound is shown, e.g. "5"; with it, missing3 "5" becomes ">= 5".
    if (!range) return bound;
    return (lower ? "<= " : ">= ") + bound;
}

}  // namespace vorlant
