/*
 * Adds the standard closing and refusal lines to the shared listing from catalogue texts, and
 * tells the caller whether a statistic can be reported. CheckGroups tests the group count, then
 * the too-many-values flag, then falls through to the SYSMIS test of CheckStatistic.
 */
#include "analysis/context/listing_checks.h"

#include <fmt/format.h>

#include "analysis/context/analysis_context.h"
#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "platform/base/missing_values.h"

namespace vorlant {
void AddCaseCountLine(AnalysisContext& context, std::int64_t valid_cases) {
    context.listing.Add("");
    // The valid count comes from the argument, but the missing count comes from the context's last
    // reading.
    context.listing.Add(fmt::format("{}{}{}{}", CatalogueText(catalogue::kValidCases), valid_cases,
                                    CatalogueText(catalogue::kMissingCases),
                                    context.missing_cases));
}

bool CheckStatistic(AnalysisContext& context, double value) {
    // Only a value equal to SYSMIS is refused.
    if (value != SYSMIS) return true;
    context.listing.Add(CatalogueText(catalogue::kUnableToCalculate));
    return false;
}

bool CheckGroups(AnalysisContext& context, double value) {
    // A group count of 0 is refused as well as 1. Each refusal adds one line, joined from two
    // catalogue texts.
    if (context.group_count <= 1) {
        context.listing.Add(CatalogueText(catalogue::kCannotCalculateBecause) +
                            CatalogueText(catalogue::kFewerThanTwoGroups));
        return false;
    }
    if (context.too_many_values) {
        context.listing.Add(CatalogueText(catalogue::kCannotCalculateBecause) +
                            CatalogueText(catalogue::kTooManyValues));
        return false;
    }
    return CheckStatistic(context, value);
}

}  // namespace vorlant
