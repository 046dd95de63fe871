/*
 * Builds the chart pages of the time-series and single-case runs. Each page fills data block 1
 * with one row per case and one column per plotted series, and data block 2 with the control bar
 * parameters from ControlParameters. It also sets the axes from the plotted values and the option
 * fields from the request. ControlParameters takes its mean and spread from all data, a 1-based
 * range, or values given in the request. A t quantile at the requested confidence turns the spread
 * into the control half-width.
 */
#include "stats/timeseries/series_chart.h"

#include <algorithm>
#include <cmath>

#include "core/text/catalogue.h"
#include "platform/base/missing_values.h"
#include "stats/distributions/sampling_distributions.h"
#include "stats/summary/axis_round.h"
#include "stats/summary/statistics_record.h"

namespace vorlant {
namespace {

constexpr int kTimeText = 187;         // "Time"
constexpr int kSingleCaseTitle = 190;  // "Single-case experimental design"
constexpr std::uint32_t kSingleCaseFlags = 1;
constexpr double kSingleCaseHeadroom = 8;  // the value axis reaches an eighth above
constexpr int kTimeSeriesTitle = 188;      // "Time series of "
constexpr std::uint32_t kSeriesFlags = 8;
constexpr int kAxisSteps = 10;
constexpr double kAxisMargin = 0.3;
constexpr int kLimitDegrees = 99999;

// The statistics of rows first..last (1-based; 0 for first means 1 and for last the
// end), the variance finished.
StatisticsRecord RangeStatistics(std::span<const double> series, int first, int last) {
    const int n = static_cast<int>(series.size());
    // A first of 0 means 1 and a last of 0 means the end. With n = 5, first 3 and last 99999 cover
    // rows 3 to 5.
    first = std::max(first, 1);
    last = last == 0 ? n : std::min(last, n);
    StatisticsRecord record;
    for (int row = first; row <= last; ++row) Accumulate(record, series[row - 1]);
    FinishVariance(record);
    // With no rows in range, the mean is marked missing rather than left at its accumulated value.
    if (record.n == 0) record.mean = SYSMIS;
    return record;
}

void SetBarOptions(ChartPageRecord& record, const ControlBarRequest& bars) {
    // Option A is 0 when bars are hidden, else either the zone value or the plain bar bit.
    record.set_option_a(bars.shown ? (bars.zones ? kSigmaZonesValue : kControlBarsBit) : 0);
    record.set_float_setting(static_cast<float>(bars.confidence));
}

}  // namespace

CaseMatrix ControlParameters(std::span<const double> series, const ControlBarRequest& request) {
    const bool range = request.base == ControlBase::kRange;
    const StatisticsRecord record =
        RangeStatistics(series, range ? request.first : 1, range ? request.last : 0);
    // The range's variance is the default; the given mean, deviation or limits replace it only
    // under their own base.
    double mean = Printable(record.mean);
    double variance = Printable(record.deviations);
    const bool specified = request.base == ControlBase::kMeanAndDeviation ||
                           request.base == ControlBase::kMeanAndLimits;
    if (specified && request.mean != SYSMIS) mean = request.mean;
    if (request.base == ControlBase::kMeanAndDeviation && request.deviation != SYSMIS) {
        variance = request.deviation * request.deviation;
    }
    const bool limits = request.base == ControlBase::kMeanAndLimits &&
                        request.upper_limit != SYSMIS && request.lower_limit != SYSMIS;
    if (limits) {
        // Six sigma fill the span between the limits. A USL of 16 and an LSL of 4 give a sigma of
        // 2.
        const double sixth = (request.upper_limit - request.lower_limit) / 6;
        variance = sixth * sixth;
    }
    const double sd = std::sqrt(variance);
    // The two-sided quantile at the requested confidence, with very large degrees of freedom. At
    // 95 percent this reads t at 0.975, close to the normal 1.96.
    const double t = StudentTQuantile(1 - (1 - request.confidence / 100) / 2, kLimitDegrees);
    // Rows 5 and 6 exist only when both limits are given, so readers must check the row count.
    CaseMatrix parameters(limits ? 6 : 4, 1);
    parameters.Set(1, 1, mean);
    parameters.Set(2, 1, sd * t);
    parameters.Set(3, 1, request.confidence);
    parameters.Set(4, 1, sd);
    if (limits) {
        parameters.Set(5, 1, request.upper_limit);
        parameters.Set(6, 1, request.lower_limit);
    }
    return parameters;
}

ChartPage SeriesChartPage(std::span<const double> series, std::span<const double> smoothed,
                          const SeriesChartRequest& request) {
    const int n = static_cast<int>(series.size());
    ChartPage page;
    ChartPageRecord& record = page.record;
    record.set_type(ChartType::kTimeSeries);
    record.set_flags(kSeriesFlags);
    record.set_series_count(2);
    record.set_point_count(n);
    const ControlBarRequest& bars = request.bars;
    SetBarOptions(record, bars);
    // The smoothing kind is written to both option B and byte 80.
    record.set_option_b(static_cast<int>(request.smoothing));
    record.set_byte80(static_cast<int>(request.smoothing));

    const bool with_smoothed = !smoothed.empty();
    page.data1 = CaseMatrix(n, with_smoothed ? 2 : 1);
    for (int row = 1; row <= n; ++row) {
        page.data1.Set(row, 1, series[row - 1]);
        if (with_smoothed) page.data1.Set(row, 2, smoothed[row - 1]);
    }

    double lo = 0;
    double hi = 0;
    if (n > 0) {
        const auto [low, high] = std::minmax_element(series.begin(), series.end());
        // Thirty percent of the range is added on each side. Values from 10 to 20 give 7 to 23
        // before rounding.
        lo = *low - kAxisMargin * (*high - *low);
        hi = *high + kAxisMargin * (*high - *low);
    }
    if (request.demeaned) {
        // A demeaned series gets an axis symmetric about zero. A lo of -5 and a hi of 3 become -5
        // and 5.
        hi = std::max(std::fabs(lo), std::fabs(hi));
        lo = -hi;
    }
    AxisRound(lo, hi, kAxisSteps);
    record.SetVerticalAxis(lo, hi, (hi - lo) / kAxisSteps);
    // Ticks step by 1 up to 10 cases, else by n / 10 in integer division. 45 cases step by 4.
    record.SetHorizontalAxis(0, n + 1, n <= 10 ? 1 : n / 10);

    page.data2 = ControlParameters(series, bars);
    std::string title = CatalogueText(kTimeSeriesTitle) + request.name;
    // A unit text also ends the title's first line, so the smoothing text lands on a new line.
    if (!request.unit_text.empty()) title += request.unit_text + "\r\n";
    page.titles = {request.display_name + request.unit_text, "", title + request.smoothing_text,
                   CatalogueText(kTimeText)};
    return page;
}

ChartPage SingleCaseChartPage(std::span<const double> conditions, std::span<const double> values,
                              std::span<const double> smoothed,
                              const SingleCaseChartRequest& request) {
    static constexpr const char* kTrendNames[] = {"", "mean", "median split slope",
                                                  "regression slope"};
    const int n = static_cast<int>(values.size());
    const int columns = smoothed.empty() ? 2 : 3;
    ChartPage page;
    ChartPageRecord& record = page.record;
    record.set_type(ChartType::kSingleCase);
    record.set_flags(kSingleCaseFlags);
    record.set_option_b(static_cast<int>(request.trend));
    record.set_byte80(request.separators ? 1 : 0);
    record.set_byte81(smoothed.empty() ? 0 : 1);
    SetBarOptions(record, request.bars);
    record.set_point_count(n);
    record.set_series_count(columns);
    page.data1 = CaseMatrix(n, columns);
    for (int row = 1; row <= n; ++row) {
        page.data1.SetPair(row, conditions[row - 1], values[row - 1]);
        if (!smoothed.empty()) page.data1.Set(row, 3, smoothed[row - 1]);
    }
    page.data2 = ControlParameters(values, request.bars);

    double lo = 0;
    double hi = 0;
    if (n > 0) {
        const auto [low, high] = std::minmax_element(values.begin(), values.end());
        // The value axis starts at zero and reaches an eighth of the range above the maximum.
        // Values from 2 to 10 give a top of 11 before rounding.
        hi = *high + (*high - *low) / kSingleCaseHeadroom;
    }
    AxisRound(lo, hi, kAxisSteps);
    record.SetVerticalAxis(lo, hi, hi / kAxisSteps);

    std::string title = CatalogueText(kSingleCaseTitle);
    if (request.trend != TrendKind::kNone) {
        // The trend kind's number indexes the names array, so it must stay within 0 to 3.
        title += std::string(" (") + kTrendNames[static_cast<int>(request.trend)] + ")";
    }
    page.titles = {request.value_name, "", title, request.condition_name};
    return page;
}

}  // namespace vorlant
