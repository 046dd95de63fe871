/*
 * Turns t statistics and correlations into the effect-size lines of the t-tests. EffectR gives r
 * from t, and CohenD maps r to d. AddEffectSizeLines gets r's confidence limits, prints r with
 * them through EffectInterval, and then prints the d of r and of each limit.
 */
#include "stats/means/effect_size.h"

#include <cmath>

#include "core/text/catalogue.h"
#include "core/text/listing_text.h"
#include "platform/base/missing_values.h"
#include "platform/text/utf8.h"
#include "stats/distributions/correlation.h"

namespace vorlant {
namespace {

constexpr int kTo = 210;  // "  to"

}  // namespace

std::string EffectInterval(double value, double lower, double upper) {
    return FormatNumber(value, 7, 4) + "         [" + FormatNumber(lower, 7, 4) +
           CatalogueText(kTo) + FormatNumber(upper, 7, 4) + "]";
}

double CohenD(double r) {
    // The negated comparison also sends a NaN r to SYSMIS, and at |r| = 1 the divisor would be 0.
    if (r == SYSMIS || !(std::fabs(r) < 1)) return SYSMIS;
    return 2 * r / std::sqrt(1 - r * r);
}

double EffectR(double t, double df, bool negative) {
    const double r = std::sqrt(t * t / (t * t + df));
    return negative && r != 0 ? -r : r;
}

void AddEffectSizeLines(Listing& listing, std::string_view prefix, double r, int n,
                        int confidence) {
    const ConfidenceLimits limits = CorrelationConfidenceInterval(r, n, confidence);
    listing.Add(std::string(prefix) + "     r =" + EffectInterval(r, limits.lower, limits.upper));
    if (!(std::fabs(r) < 1)) return;
    // Utf8Length counts characters, so five blanks past the prefix put "d =" under "r =" even when
    // the prefix has multibyte characters.
    const int indent = static_cast<int>(Utf8Length(prefix)) + 5;
    listing.Add(std::string(static_cast<std::size_t>(indent), ' ') +
                "d =" + EffectInterval(CohenD(r), CohenD(limits.lower), CohenD(limits.upper)));
}

}  // namespace vorlant
