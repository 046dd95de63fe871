#include "stats/means/means_procedures.h"

#include <algorithm>
#include <string>
#include <vector>

#include "analysis/context/analysis_context.h"
#include "analysis/context/listing_checks.h"
#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "platform/base/missing_values.h"
#include "stats/association/pearson_pass.h"
#include "stats/frequencies/frequency_subject.h"
#include "stats/means/breakdown_listing.h"
#include "stats/means/group_statistics.h"
#include "stats/means/means_options.h"
#include "stats/means/multiple_comparisons.h"
#include "stats/means/oneway_listing.h"
#include "stats/means/ttest_listing.h"
#include "stats/means/two_sample_statistics.h"

namespace vorlant {
namespace {

constexpr int kFewerThanTwoGroups = 20;  // "there are fewer than two groups ***"

// The grouping as the listing checks read it.
void NoteGroups(AnalysisContext& context, const GroupTable& table) {
    context.group_count = table.Count();
    context.too_many_values = table.too_many_values;
}

void AddFewerThanTwoGroups(Listing& listing) {
    listing.Add(CatalogueText(catalogue::kCannotCalculateBecause) +
                CatalogueText(kFewerThanTwoGroups));
}

// The groups in ascending order of their means; equal means keep their X order.
std::vector<StatisticsRecord> ByMean(const GroupTable& table) {
    std::vector<StatisticsRecord> groups = table.groups;
    std::ranges::stable_sort(groups, {}, &StatisticsRecord::mean);
    return groups;
}

void AddPostHoc(Listing& listing, const OnewayOptions& options, const GroupTable& table,
                const FrequencySubject& x, int decimals) {
    const std::vector<StatisticsRecord> groups = ByMean(table);
    const double error_df = table.sums.cases - table.sums.groups;
    const ErrorTerm error{static_cast<double>(table.sums.within / error_df), error_df};
    const std::vector<Comparison> comparisons =
        MultipleComparisons(options.post_hoc, groups, error, options.confidence);
    AddMultipleComparisons(listing, options.post_hoc, groups, comparisons, x, std::max(decimals, 4),
                           options.confidence);
}

}  // namespace

void ComputeBreakdown(ProcedureRun& run) {
    AnalysisContext& context = run.context();
    const BreakdownOptions options = BreakdownOptions::FromForm(run.options);
    PairColumn pairs = PairColumn::FromContext(context);
    const GroupTable table = GroupStatistics(pairs, options.to, options.from);
    NoteGroups(context, table);
    if (table.f == SYSMIS && table.Count() <= 1) {
        AddFewerThanTwoGroups(context.listing);
        return;
    }
    const FrequencySubject x(run.dictionary(), run.x_variable, {});
    const int y_decimals = FrequencySubject(run.dictionary(), run.y_variable, {}).Decimals();
    if (options.detailed) {
        AddDetailedBreakdown(context.listing, table, pairs, x, y_decimals);
    } else {
        AddBriefBreakdown(context.listing, table, x, std::max(y_decimals, 2));
    }
    AddCaseCountLine(context, context.valid_cases);
}

void ComputeOneway(ProcedureRun& run) {
    AnalysisContext& context = run.context();
    const OnewayOptions options = OnewayOptions::FromForm(run.options);
    PairColumn pairs = PairColumn::FromContext(context);
    const GroupTable table = GroupStatistics(pairs, options.to, options.from);
    NoteGroups(context, table);
    const FrequencySubject x(run.dictionary(), run.x_variable, {});
    const int decimals =
        std::max(FrequencySubject(run.dictionary(), run.y_variable, {}).Decimals(), 2);
    if (table.f == SYSMIS && table.Count() <= 1) {
        AddFewerThanTwoGroups(context.listing);
        AddCaseCountLine(context, context.valid_cases);
        return;
    }
    // Effect sizes, their intervals and the comparisons rest on a valid F: without
    // variance within or between the groups r is 1 or missing and d has no value.
    const bool valid = CheckGroups(context, table.f);
    if (valid) {
        AddAnovaTable(context.listing, table, LeveneF(pairs, table), decimals);
        if (table.Count() == 2) {
            AddOnewayEffectSize(context.listing, PearsonPass(pairs.x, pairs.y).r,
                                static_cast<int>(pairs.Rows()), options.confidence);
        }
    }
    if (options.descriptives) {
        AddGroupDescriptives(context.listing, table, x, decimals, options.confidence);
    }
    if (valid && options.post_hoc != PostHocTest::kNone) {
        AddPostHoc(context.listing, options, table, x, decimals);
    }
    AddCaseCountLine(context, context.valid_cases);
}

void ComputeTtest(ProcedureRun& run) {
    AnalysisContext& context = run.context();
    const TtestOptions options = TtestOptions::FromForm(run.options);
    PairColumn pairs = PairColumn::FromContext(context);
    const TwoSampleResult result = TwoSampleStatistics(
        pairs,
        {.paired = options.paired, .first = options.first_value, .second = options.second_value});
    const FrequencySubject x(run.dictionary(), run.x_variable, {});
    const FrequencySubject y(run.dictionary(), run.y_variable, {});
    const TtestLabels labels{.x_name = x.Name(),
                             .y_name = y.Name(),
                             .first_label = x.CategoryName(options.first_value),
                             .second_label = x.CategoryName(options.second_value),
                             .x_decimals = x.Decimals(),
                             .y_decimals = y.Decimals(),
                             .tails = options.tails,
                             .confidence = options.confidence};
    if (options.paired) {
        const double r = result.t == SYSMIS ? SYSMIS : PearsonPass(pairs.x, pairs.y).r;
        AddPairedListing(context.listing, result, r, labels);
    } else {
        AddIndependentListing(context.listing, result, labels);
    }
    AddCaseCountLine(context, context.valid_cases);
}

}  // namespace vorlant
