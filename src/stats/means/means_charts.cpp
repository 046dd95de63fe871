/*
 * Builds the chart pages of the means procedures. ErrorBarLength and ErrorChartTitle give the
 * errors and the title a caller passes to ErrorBarPage. DeviationChartPage plots each group mean
 * minus the grand mean, and DualHistogramPage puts two value series side by side with each side's
 * moments in a second block. Each page fills a CaseMatrix with rows from 1, picks a chart type,
 * sets the title lines and rounds the value axis through AxisRound before setting it.
 */
#include "stats/means/means_charts.h"

#include <algorithm>
#include <cmath>

#include "core/matrix/case_matrix.h"
#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "core/text/listing_text.h"
#include "platform/base/missing_values.h"
#include "stats/distributions/sampling_distributions.h"
#include "stats/frequencies/frequency_charts.h"
#include "stats/summary/axis_round.h"

namespace vorlant {
namespace {

// The titles by kind of error bar: "Mean of ", "Mean and standard deviation of ", "Mean
// and standard error of " and "Mean and " (then the level and "% C.I. of ").
constexpr int kErrorChartTitles[] = {420, 775, 776, 777};
constexpr int kCiOf = 778;
constexpr int kDeviationFromMean = 513;  // "Deviation from the mean"
constexpr int kDeviationChartOf = 780;   // "Deviation chart of "
constexpr int kAxisSteps = 10;

// The fixed title lines come first, then the labels in their order.
std::vector<std::string> Titles(std::vector<std::string> first, std::vector<std::string> labels) {
    first.insert(first.end(), std::make_move_iterator(labels.begin()),
                 std::make_move_iterator(labels.end()));
    return first;
}

// A round value axis in ten steps, shown with a step of the whole part of its span over
// ten.
void SetRoundVerticalAxis(ChartPage& page, double lower, double upper) {
    AxisRound(lower, upper, kAxisSteps);
    // The step is the whole part of the span over ten. For example, a span of 25.6 gives 25 / 10 =
    // 2.5.
    page.record.SetVerticalAxis(lower, upper, std::trunc(upper - lower) / kAxisSteps);
}

}  // namespace

double ErrorBarLength(const StatisticsRecord& finished, ErrorBarKind kind, int confidence) {
    const double sd = StandardDeviation(finished);
    // Without a standard deviation or without cases, no error bar is drawn.
    if (sd == SYSMIS || finished.n <= 0) return 0;
    switch (kind) {
        case ErrorBarKind::kNone: return 0;
        case ErrorBarKind::kStandardDeviation: return sd;
        case ErrorBarKind::kStandardError: return sd / std::sqrt(finished.n);
        case ErrorBarKind::kConfidenceInterval: {
            if (finished.n < 2) return 0;
            // This is a two-sided quantile: 95 gives 1 - 0.05 / 2 = 0.975. Ten cases give 9
            // degrees of freedom.
            const double t = StudentTQuantile(1 - (1 - confidence / 100.0) / 2,
                                              static_cast<int>(finished.n - 1));
            return t * sd / std::sqrt(finished.n);
        }
    }
    return 0;
}

std::string ErrorChartTitle(ErrorBarKind kind, int confidence, const std::string& y_name) {
    // The enum value indexes kErrorChartTitles, so its order (none, SD, SE, CI) must match the
    // array's. A confidence interval at 90 gives title 777, "90", title 778, then Y's name.
    std::string title = CatalogueText(kErrorChartTitles[static_cast<int>(kind)]);
    if (kind == ErrorBarKind::kConfidenceInterval) {
        title += std::to_string(confidence) + CatalogueText(kCiOf);
    }
    return title + y_name;
}

ChartPage ErrorBarPage(std::span<const double> means, std::span<const double> errors,
                       const ErrorChartStyle& style, const ErrorAxisRule& axis, std::string title,
                       std::string x_name, std::vector<std::string> labels) {
    CaseMatrix data(static_cast<int>(means.size()), 2);
    // Bars always start the axis at 0. Points start at axis.start and only move lower.
    double lower = style.bars ? 0 : axis.start;
    double upper = 0;
    for (std::size_t i = 0; i < means.size(); ++i) {
        data.Set(static_cast<int>(i + 1), 1, means[i]);
        data.Set(static_cast<int>(i + 1), 2, errors[i]);
        double low = means[i] - errors[i];
        // A negative low end moves 5% further down: a mean of 2 with an error of 3 gives -1, then
        // -1.05. A positive low end is scaled by shrink_low.
        low *= low < 0 ? 1.05 : axis.shrink_low;
        lower = std::min(lower, low);
        // The upper end starts from the first mean + error rather than from 0.
        upper = i == 0 ? means[i] + errors[i] : std::max(upper, means[i] + errors[i]);
    }
    ChartPage page = NewChartPage(
        style.bars ? ChartType::kMeansBars : ChartType::kMeansPoints,
        Titles({"", "", std::move(title), std::move(x_name)}, std::move(labels)), std::move(data));
    // Option A applies only to bars and option B only to points, whatever the style holds.
    page.record.set_option_a(style.bars && style.upper_only ? 1 : 0);
    page.record.set_option_b(!style.bars && style.linked ? 1 : 0);
    SetRoundVerticalAxis(page, lower, upper * 1.05);
    return page;
}

ChartPage DeviationChartPage(std::span<const StatisticsRecord> groups, double grand_mean,
                             const std::string& y_name, std::string x_name,
                             std::vector<std::string> labels) {
    CaseMatrix data(static_cast<int>(groups.size()), 1);
    double largest = 0;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        const double deviation = static_cast<double>(groups[i].mean) - grand_mean;
        data.Set(static_cast<int>(i + 1), 1, deviation);
        largest = std::max(largest, std::fabs(deviation));
    }
    ChartPage page =
        NewChartPage(ChartType::kGroupBars,
                     Titles({CatalogueText(kDeviationFromMean), "",
                             CatalogueText(kDeviationChartOf) + y_name, std::move(x_name)},
                            std::move(labels)),
                     std::move(data));
    // The axis is symmetric: a largest deviation of 5 gives -5.5 to 5.5 before rounding.
    double lower = -1.1 * largest;
    double upper = 1.1 * largest;
    AxisRound(lower, upper, kAxisSteps);
    // Unlike SetRoundVerticalAxis, the step is the full span over ten, not its whole part.
    page.record.SetVerticalAxis(lower, upper, (upper - lower) / kAxisSteps);
    return page;
}

ChartPage DualHistogramPage(const DualHistogramRequest& request) {
    const std::span<const double> sides[] = {request.first, request.second};
    const auto rows = static_cast<int>(std::max(request.first.size(), request.second.size()));
    // Filled with SYSMIS first, so the shorter side's missing rows stay SYSMIS.
    CaseMatrix values(rows, 2, SYSMIS);
    CaseMatrix moments(2, 5);
    double minimum = 0;
    double maximum = 0;
    bool any = false;
    for (int side = 0; side < 2; ++side) {
        StatisticsRecord record;
        for (std::size_t row = 0; row < sides[side].size(); ++row) {
            values.Set(static_cast<int>(row + 1), side + 1, sides[side][row]);
            Accumulate(record, sides[side][row]);
        }
        // FinishVariance runs before the moments are stored, so column 2 receives what it leaves
        // in deviations, the variance that data block 2 holds.
        FinishVariance(record);
        moments.Set(side + 1, 1, static_cast<double>(record.mean));
        moments.Set(side + 1, 2, static_cast<double>(record.deviations));
        moments.Set(side + 1, 3, record.n);
        moments.Set(side + 1, 4, record.minimum);
        moments.Set(side + 1, 5, record.maximum);
        // An empty side still writes its moments but does not widen the common range.
        if (record.n <= 0) continue;
        minimum = any ? std::min(minimum, record.minimum) : record.minimum;
        maximum = any ? std::max(maximum, record.maximum) : record.maximum;
        any = true;
    }
    ChartPage page = NewChartPage(
        request.vertical ? ChartType::kDualHistogram : ChartType::kDualHistogramHorizontal,
        request.titles, std::move(values));
    page.record.set_series_count(2);
    page.record.set_point_count(request.bars);
    page.record.set_option_b(request.normal_curve ? 1 : 0);
    page.data2 = std::move(moments);
    AxisRound(minimum, maximum, request.bars);
    // The range is shared by both sides and split into `bars` steps. For example, 0 to 50 with 10
    // bars gives a step of 5.
    page.record.SetHorizontalAxis(minimum, maximum, (maximum - minimum) / request.bars);
    return page;
}

}  // namespace vorlant
