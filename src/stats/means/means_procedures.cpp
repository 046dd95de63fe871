/*
 * Carries out BREAKDOWN, ONEWAY and T-TEST for one X-Y pair. Each procedure reads its options from
 * the run's form, builds a PairColumn from the analysis context, computes group or two-sample
 * statistics, writes its listing blocks, adds any chart pages to run.services.charts and ends with
 * the valid-cases line. BREAKDOWN and ONEWAY share GroupStatistics and record the grouping through
 * NoteGroups. Both stop early when there is no F and at most one group. ONEWAY's post hoc table
 * uses ByMean's sorted order, and MultipleComparisons numbers its pairs by that same order.
 */
#include "stats/means/means_procedures.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "analysis/context/analysis_context.h"
#include "analysis/context/listing_checks.h"
#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "output/charts/chart_book.h"
#include "platform/base/missing_values.h"
#include "stats/association/pearson_pass.h"
#include "stats/frequencies/frequency_charts.h"
#include "stats/frequencies/frequency_subject.h"
#include "stats/means/breakdown_listing.h"
#include "stats/means/group_statistics.h"
#include "stats/means/means_charts.h"
#include "stats/means/means_options.h"
#include "stats/means/multiple_comparisons.h"
#include "stats/means/oneway_listing.h"
#include "stats/means/ttest_listing.h"
#include "stats/means/two_sample_statistics.h"

namespace vorlant {
namespace {

constexpr int kDualHistogramOf = 782;  // "Dual histogram of "
constexpr int kAnd = 784;              // " and "

// The grouping as the listing checks read it.
void NoteGroups(AnalysisContext& context, const GroupTable& table) {
    // Both procedures call this straight after GroupStatistics and before any early return, so the
    // context holds the count and the too-many-values flag even when the run stops at fewer than
    // two groups.
    context.group_count = table.Count();
    context.too_many_values = table.too_many_values;
}

void AddFewerThanTwoGroups(Listing& listing) {
    listing.Add(CatalogueText(catalogue::kCannotCalculateBecause) +
                CatalogueText(catalogue::kFewerThanTwoGroups));
}

// Gives one label per entry of table.groups, in that order, from X's category name for the group's
// value. The chart pages pair label i with group i.
std::vector<std::string> GroupLabels(const GroupTable& table, const FrequencySubject& x) {
    std::vector<std::string> labels;
    for (const StatisticsRecord& group : table.groups)
        labels.push_back(x.CategoryName(group.group));
    return labels;
}

// One box per group over the group's values.
void AddBoxPlot(const ProcedureRun& run, const GroupTable& table, const PairColumn& pairs,
                const FrequencySubject& x, const FrequencySubject& y) {
    // Each row goes to the box of its group index in row_group. Rows with a negative index belong
    // to no group and are left out of every box.
    std::vector<std::vector<double>> values(table.groups.size());
    for (std::size_t row = 0; row < pairs.Rows(); ++row) {
        const int group = table.row_group[row];
        if (group >= 0) values[static_cast<std::size_t>(group)].push_back(pairs.y[row]);
    }
    for (std::vector<double>& group : values) std::ranges::sort(group);
    // Four fixed titles come first: Y's name, an empty one, the box plot heading and X's name.
    // After them comes one label per group, in group order.
    std::vector<std::string> titles = {y.DisplayName(), "",
                                       CatalogueText(catalogue::kBoxPlotOf) + y.DisplayName(),
                                       x.DisplayName()};
    for (std::string& label : GroupLabels(table, x)) titles.push_back(std::move(label));
    ChartPage page = GroupBoxPlotPage(values, std::move(titles));
    // The axis runs from 0 to the group count plus a half, in unit steps; three groups give 0 to
    // 3.5.
    page.record.SetHorizontalAxis(0, table.Count() + 0.5, 1);
    AddChartPage(run.services.charts, std::move(page));
}

// The mean / error bar chart of finished records, as ONEWAY's and T-TEST's options
// (the same words) ask for it.
template <typename Options>
ChartPage MeansChart(const Options& options, std::span<const StatisticsRecord> finished,
                     const ErrorAxisRule& axis, const std::string& y_name, std::string x_name,
                     std::vector<std::string> labels) {
    // This works for both option types because each has bars, error_bars, upper_bar_only,
    // link_means and confidence.
    const ErrorChartStyle style{.bars = options.bars,
                                .errors = options.error_bars,
                                .upper_only = options.upper_bar_only,
                                .linked = options.link_means,
                                .confidence = options.confidence};
    std::vector<double> means;
    std::vector<double> errors;
    // Means and error lengths are built in the span's order, so entry i of each lines up with
    // labels[i].
    for (const StatisticsRecord& record : finished) {
        means.push_back(static_cast<double>(record.mean));
        errors.push_back(ErrorBarLength(record, style.errors, style.confidence));
    }
    return ErrorBarPage(means, errors, style, axis,
                        ErrorChartTitle(style.errors, style.confidence, y_name), std::move(x_name),
                        std::move(labels));
}

void AddOnewayCharts(const ProcedureRun& run, const OnewayOptions& options, const GroupTable& table,
                     const FrequencySubject& x, const FrequencySubject& y) {
    // The grand mean over all cases is both the error chart's axis start and the value passed to
    // DeviationChartPage.
    const auto grand_mean = static_cast<double>(table.all.mean);
    if (options.error_chart) {
        // FinishVariance changes a record, so it runs on a copy. The deviation chart below
        // receives the table's groups as they were.
        std::vector<StatisticsRecord> finished = table.groups;
        for (StatisticsRecord& group : finished) FinishVariance(group);
        AddChartPage(run.services.charts,
                     MeansChart(options, finished, {.start = grand_mean, .shrink_low = 1}, y.Name(),
                                x.Name(), GroupLabels(table, x)));
    }
    if (options.deviation_chart) {
        AddChartPage(run.services.charts, DeviationChartPage(table.groups, grand_mean, y.Name(),
                                                             x.Name(), GroupLabels(table, x)));
    }
}

void AddTtestCharts(const ProcedureRun& run, const TtestOptions& options,
                    const TwoSampleResult& result, const PairColumn& pairs,
                    const FrequencySubject& x, const FrequencySubject& y,
                    const TtestLabels& labels) {
    if (options.error_chart) {
        // When paired, the two bars are the two measures and take the variable names. When
        // independent, they are the two groups and take their category labels.
        std::vector<std::string> names =
            options.paired ? std::vector<std::string>{x.Name(), y.Name()}
                           : std::vector<std::string>{labels.first_label, labels.second_label};
        // The first entry of result.records is left out of the chart, so records must hold at
        // least one entry. This axis starts at the largest double, where ONEWAY's starts at the
        // grand mean.
        AddChartPage(run.services.charts,
                     MeansChart(options, std::span(result.records).subspan(1),
                                {.start = std::numeric_limits<double>::max(), .shrink_low = 0.95},
                                y.Name(), x.Name(), std::move(names)));
    }
    // The error chart above is still added when the dual histogram is off or there are no rows.
    if (!options.dual_histogram || pairs.Rows() == 0) return;
    DualHistogramRequest request{.bars = options.histogram_bars,
                                 .vertical = options.vertical,
                                 .normal_curve = options.normal_curve};
    std::vector<double> first;
    std::vector<double> second;
    const std::string frequency = CatalogueText(catalogue::kFrequencyText);
    if (options.paired) {
        // When paired, Y's column is the first histogram and X's the second, matching the order of
        // the last two titles.
        request.first = pairs.y;
        request.second = pairs.x;
        request.titles = {
            frequency,
            "",
            CatalogueText(kDualHistogramOf) + x.Name() + CatalogueText(kAnd) + y.Name(),
            "",
            y.Name(),
            x.Name()};
    } else {
        for (std::size_t row = 0; row < pairs.Rows(); ++row) {
            (pairs.x[row] == options.first_value ? first : second).push_back(pairs.y[row]);
        }
        request.first = first;
        request.second = second;
        request.titles = {frequency,
                          x.Name(),
                          CatalogueText(kDualHistogramOf) + y.Name() +
                              CatalogueText(catalogue::kChartBy) + x.Name(),
                          "",
                          labels.first_label,
                          labels.second_label};
    }
    AddChartPage(run.services.charts, DualHistogramPage(request));
}

// The groups in ascending order of their means; equal means keep their X order.
std::vector<StatisticsRecord> ByMean(const GroupTable& table) {
    // Means of 5, 3 and 5 for groups A, B and C give the order B, A, C.
    std::vector<StatisticsRecord> groups = table.groups;
    std::ranges::stable_sort(groups, {}, &StatisticsRecord::mean);
    return groups;
}

void AddPostHoc(Listing& listing, const OnewayOptions& options, const GroupTable& table,
                const FrequencySubject& x, int decimals) {
    const std::vector<StatisticsRecord> groups = ByMean(table);
    // The within-groups degrees of freedom are cases minus groups. For example, 30 cases in 3
    // groups give 27, and the error mean square is the within sum divided by 27.
    const double error_df = table.sums.cases - table.sums.groups;
    const ErrorTerm error{static_cast<double>(table.sums.within / error_df), error_df};
    const std::vector<Comparison> comparisons =
        MultipleComparisons(options.post_hoc, groups, error, options.confidence);
    // The same sorted vector goes to both calls, because each comparison names its groups by index
    // into it. The table prints at least four decimals.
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
    // The run ends only when F is missing and there is at most one group. With two or more groups
    // and a missing F, the listing still goes on.
    if (table.f == SYSMIS && table.Count() <= 1) {
        AddFewerThanTwoGroups(context.listing);
        return;
    }
    const FrequencySubject x(run.dictionary(), run.x_variable, {});
    // The detailed listing uses Y's own decimals, while the brief one uses at least two.
    const int y_decimals = FrequencySubject(run.dictionary(), run.y_variable, {}).Decimals();
    if (options.detailed) {
        AddDetailedBreakdown(context.listing, table, pairs, x, y_decimals);
    } else {
        AddBriefBreakdown(context.listing, table, x, std::max(y_decimals, 2));
    }
    AddCaseCountLine(context, context.valid_cases);
    if (options.box_plot) {
        AddBoxPlot(run, table, pairs, x, FrequencySubject(run.dictionary(), run.y_variable, {}));
    }
}

void ComputeOneway(ProcedureRun& run) {
    AnalysisContext& context = run.context();
    const OnewayOptions options = OnewayOptions::FromForm(run.options);
    PairColumn pairs = PairColumn::FromContext(context);
    const GroupTable table = GroupStatistics(pairs, options.to, options.from);
    NoteGroups(context, table);
    const FrequencySubject x(run.dictionary(), run.x_variable, {});
    // Y's decimals, with a floor of two, serve every ONEWAY block except the post hoc table, which
    // raises them to four.
    const int decimals =
        std::max(FrequencySubject(run.dictionary(), run.y_variable, {}).Decimals(), 2);
    // Unlike BREAKDOWN, this early stop still writes the valid-cases line.
    if (table.f == SYSMIS && table.Count() <= 1) {
        AddFewerThanTwoGroups(context.listing);
        AddCaseCountLine(context, context.valid_cases);
        return;
    }
    // Effect sizes, their intervals and the comparisons rest on a valid F: without
    // variance within or between the groups r is 1 or missing and d has no value.
    const bool valid = CheckGroups(context, table.f);
    // Descriptives and charts are written whatever CheckGroups returns. Only the ANOVA table, the
    // effect size and the post hoc table wait on a valid F.
    if (valid) {
        AddAnovaTable(context.listing, table, LeveneF(pairs, table), decimals);
        // With exactly two groups, the effect size is Pearson r between the X codes and Y over
        // every row, with the row count as n.
        if (table.Count() == 2) {
            AddOnewayEffectSize(context.listing, PearsonPass(pairs.x, pairs.y).r,
                                static_cast<int>(pairs.Rows()), options.confidence);
        }
    }
    if (options.descriptives) {
        AddGroupDescriptives(context.listing, table, x, decimals, options.confidence);
    }
    AddOnewayCharts(run, options, table, x, FrequencySubject(run.dictionary(), run.y_variable, {}));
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
    // One label set serves both the listing and the charts. Both group labels are X's category
    // names for first_value and second_value.
    const TtestLabels labels{.x_name = x.Name(),
                             .y_name = y.Name(),
                             .first_label = x.CategoryName(options.first_value),
                             .second_label = x.CategoryName(options.second_value),
                             .x_decimals = x.Decimals(),
                             .y_decimals = y.Decimals(),
                             .tails = options.tails,
                             .confidence = options.confidence};
    if (options.paired) {
        // The Pearson pass runs only when t exists; a missing t gives a missing r.
        const double r = result.t == SYSMIS ? SYSMIS : PearsonPass(pairs.x, pairs.y).r;
        AddPairedListing(context.listing, result, r, labels);
    } else {
        AddIndependentListing(context.listing, result, labels);
    }
    AddTtestCharts(run, options, result, pairs, x, y, labels);
    AddCaseCountLine(context, context.valid_cases);
}

}  // namespace vorlant
