/*
 * Runs the single-case design analysis. It reads condition and value pairs, optionally cumulates
 * and logs the values, and then charts them. Smoothing is done phase by phase, so that no smoothed
 * value mixes conditions. It then lists descriptive statistics per phase, either one brief line
 * each or a full summary block. Both the chart and the statistics read the transformed values and
 * the phases that SplitPhases finds in the condition column.
 */
#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "analysis/context/analysis_context.h"
#include "analysis/context/listing_checks.h"
#include "core/dictionary/dictionary.h"
#include "core/dictionary/value_text.h"
#include "core/text/catalogue.h"
#include "core/text/listing_text.h"
#include "output/charts/chart_book.h"
#include "stats/nonparametric/sample_reading.h"
#include "stats/summary/statistics_record.h"
#include "stats/summary/summary_listing.h"
#include "stats/timeseries/chart_choices.h"
#include "stats/timeseries/phases.h"
#include "stats/timeseries/series_chart.h"
#include "stats/timeseries/series_transforms.h"
#include "stats/timeseries/timeseries_procedures.h"

namespace vorlant {
namespace {

constexpr int kLogFailed = 179;  // "†*** Unable to take natural log of the series ***"
constexpr int kDescriptiveStatistics = 191;  // "†Descriptive statistics"
constexpr int kBriefHeading = 192;           // "†     Condition    Mean ... Total      N†"

enum class PhaseStatistics { kNone, kBrief, kDetailed };

std::string BriefLine(const std::string& x_name, const Phase& phase, std::span<const double> values,
                      int decimals) {
    StatisticsRecord record;
    for (double value : values) Accumulate(record, value);
    FinishVariance(record);
    // The condition code is shown with two decimals, trimmed and padded to twelve characters.
    return PadLeft(x_name, 10) + " = " + PadRight(Trim(FormatNumber(phase.code, 12, 2)), 12) +
           FormatNumber(Printable(record.mean), 10, decimals) +
           FormatNumber(StandardDeviation(record), 11, decimals) +
           FormatNumber(record.minimum, 11, decimals) + FormatNumber(record.maximum, 11, decimals) +
           FormatNumber(record.n, 6, 0);
}

// The chart: values smoothed phase by phase, the control base over the chosen cases.
void AddSingleCaseChart(ProcedureRun& run, const PairedValues& pairs) {
    ChartBook* charts = run.services.charts;
    // Without a chart book no chart is built, and no smoothing errors are shown either.
    if (charts == nullptr) return;
    const OptionForm& options = run.options;
    SingleCaseChartRequest request;
    request.value_name = VariableDisplayName(run.dictionary(), run.y_variable);
    request.condition_name = VariableDisplayName(run.dictionary(), run.x_variable);
    request.smoothing = ChosenSmoothing(options);
    // Clamping keeps the trend within the four kinds that SingleCaseChartPage names.
    request.trend = static_cast<TrendKind>(std::clamp(options.Index("TypeTrend"), 0, 3));
    request.separators = options.Checked("VerticalLines");
    request.bars.shown = options.Checked("ControlBars");
    request.bars.zones = options.Checked("ShowZone");
    request.bars.base = ControlBase::kRange;
    request.bars.first = options.Number("BarMininimum");
    request.bars.last = options.Number("BarMaximum");
    request.bars.confidence = ChosenConfidence(options);
    std::vector<double> smoothed;
    if (request.smoothing != SmoothingKind::kNone) {
        // Spans are checked against the whole run's case count, not the phase's. Each phase's
        // smoothed part is appended in order; phases are contiguous, so the result lines up with
        // the rows of y.
        const int cases = static_cast<int>(pairs.y.size());
        for (const Phase& phase : SplitPhases(pairs.x)) {
            const std::vector<double> part =
                SmoothedCopy(options, request.smoothing,
                             std::span<const double>(pairs.y).subspan(phase.first, phase.count),
                             cases, run.ui());
            smoothed.insert(smoothed.end(), part.begin(), part.end());
        }
    }
    AddChartPage(charts, SingleCaseChartPage(pairs.x, pairs.y, smoothed, request));
}

}  // namespace

void ComputeSingleCase(ProcedureRun& run) {
    const OptionForm& options = run.options;
    Listing& listing = run.listing();
    AnalysisContext& context = run.context();
    PairedValues pairs = ReadPairs(*context.cases, static_cast<int>(context.valid_cases));
    std::vector<double>& y = pairs.y;
    // Cumulating comes before the logarithm, so the running totals are what gets logged.
    if (options.Checked("CumulFrequency")) Cumulate(y);
    // A value <= 0 has no logarithm: the run says so and stops, as the time series does.
    if (options.Checked("LogTransform") && !TakeLogarithms(y)) {
        listing.Add(CatalogueText(kLogFailed));
        return;
    }
    // The chart is drawn from the transformed values, before any statistics are listed.
    AddSingleCaseChart(run, pairs);
    // The option index maps 0 to none and 1 to brief; any other index gets the detailed block.
    const auto statistics = static_cast<PhaseStatistics>(options.Index("Statistics"));
    if (statistics != PhaseStatistics::kNone) {
        const Dictionary& dictionary = run.dictionary();
        const std::string& x_name =
            dictionary.variables.at(static_cast<std::size_t>(run.x_variable)).name;
        const int decimals =
            dictionary.variables.at(static_cast<std::size_t>(run.y_variable)).decimals;
        listing.Add(CatalogueText(kDescriptiveStatistics));
        if (statistics == PhaseStatistics::kBrief) listing.Add(CatalogueText(kBriefHeading));
        for (const Phase& phase : SplitPhases(pairs.x)) {
            // Each phase is a slice of y by its first case and count.
            const std::span<double> values = std::span<double>(y).subspan(phase.first, phase.count);
            if (statistics == PhaseStatistics::kBrief) {
                listing.Add(BriefLine(x_name, phase, values, decimals));
            } else {
                listing.Add("");
                listing.Add(" " + x_name + " = " +
                            ValueText(dictionary, run.x_variable, phase.code));
                // SummaryBlock is given a copy of the phase's values, not the slice of y.
                std::vector<double> copy(values.begin(), values.end());
                SummaryBlock(copy, decimals, listing);
            }
        }
    }
    AddCaseCountLine(context, context.valid_cases);
}

}  // namespace vorlant
