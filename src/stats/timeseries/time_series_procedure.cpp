/*
 * Runs the time-series analysis of one variable. ComputeTimeSeries reads the column and aggregates
 * it into samples. Transform then applies log, demeaning, differencing and seasonal adjustment.
 * After that it builds the smoothed copy and chart, the optional summary, and the autocorrelation
 * and partial autocorrelation plots, ending with the case count line. The helpers turn the option
 * form into listing lines and chart requests. A failed logarithm ends the run before anything
 * after Transform, including the case count line.
 */
#include <algorithm>
#include <cmath>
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
#include "stats/distributions/sampling_distributions.h"
#include "stats/nonparametric/nonparametric_options.h"
#include "stats/nonparametric/sample_reading.h"
#include "stats/summary/summary_listing.h"
#include "stats/timeseries/autocorrelation.h"
#include "stats/timeseries/chart_choices.h"
#include "stats/timeseries/series_chart.h"
#include "stats/timeseries/series_transforms.h"
#include "stats/timeseries/timeseries_procedures.h"

namespace vorlant {
namespace {

constexpr int kAutocorrelationPlot = 169;  // "†  Plot of autocorrelations"
constexpr int kPartialPlot = 170;          // "†  Plot of partial autocorrelations"
constexpr int kTransformation = 178;       // "†Transformation : "
constexpr int kLogFailed = 179;            // "†*** Unable to take natural log of the series ***"
constexpr int kLogged = 180;               // "Natural logged"
constexpr int kDemeaned = 181;             // "Demeaned"
constexpr int kTooManyDifferences = 182;   // "†*** Too many differencing ***"
constexpr int kDifferenced = 183;          // "differenced ("
constexpr int kSeasonFailed = 184;         // "†*** unable to desseasonize series ***"
constexpr int kSeasonallyAdjusted = 185;   // "Seasonally adjusted (lag = "
constexpr int kPlotHeading = 475;          // "†    Lag   corr.   S.E.    P    -1 ...  +1"
constexpr int kLaterTransformIndent = 17;

// The transformation lines: the first after "Transformation : ", the others indented.
class TransformationLines {
public:
    // Holds the listing by reference, so it must not outlive the listing passed in.
    explicit TransformationLines(Listing& listing) : listing_(listing) {}
    void Add(const std::string& text) {
        listing_.Add(
            (first_ ? CatalogueText(kTransformation) : std::string(kLaterTransformIndent, ' ')) +
            text);
        // After the first line, each later line gets 17 spaces of indent instead of the heading,
        // so the steps stack under the first.
        first_ = false;
    }

private:
    Listing& listing_;
    bool first_ = true;
};

// Log, mean, differences, seasons in that order, each with its line or its message;
// false after a failed logarithm, which ends the analysis.
bool Transform(const OptionForm& options, std::vector<double>& series, Listing& listing) {
    TransformationLines lines(listing);
    if (options.Checked("TakeLog")) {
        // On failure the message is added first and the "logged" transformation line still follows
        // it, before the run stops.
        const bool logged = TakeLogarithms(series);
        if (!logged) listing.Add(CatalogueText(kLogFailed));
        lines.Add(CatalogueText(kLogged));
        if (!logged) return false;
    }
    if (options.Checked("RemoveMean")) {
        lines.Add(CatalogueText(kDemeaned));
        RemoveMean(series);
    }
    if (options.Checked("TakeDifference")) {
        const int passes = options.Number("NbDifferences");
        // A failed differencing or seasonal adjustment adds only its message and does not stop the
        // analysis; later steps still run on the series.
        if (Difference(series, passes)) {
            lines.Add(CatalogueText(kDifferenced) + std::to_string(passes) + ")");
        } else {
            listing.Add(CatalogueText(kTooManyDifferences));
        }
    }
    if (options.Checked("Seasonality")) {
        const int lag = options.Number("NbSeasons");
        if (SeasonalDifference(series, lag)) {
            lines.Add(CatalogueText(kSeasonallyAdjusted) + std::to_string(lag) + ")");
        } else {
            listing.Add(CatalogueText(kSeasonFailed));
        }
    }
    return true;
}

std::string ScaleLine() {
    // Builds 32 spaces, a "+", then eight four-dash segments: seven closed by "+" and the last by
    // "-+".
    std::string line(32, ' ');
    line += "+";
    for (int tick = 0; tick < 7; ++tick) line += RepeatChar("\u2014", 4) + "+";
    return line + RepeatChar("\u2014", 4) + "-+";
}

// `errors` must hold at least as many entries as `coefficients`, since it is indexed by the same
// k.
void AddPlot(Listing& listing, int title, std::span<const double> coefficients,
             std::span<const double> errors, int cases) {
    listing.Add(CatalogueText(title));
    listing.Add(CatalogueText(kPlotHeading));
    listing.Add(ScaleLine());
    for (std::size_t k = 0; k < coefficients.size(); ++k) {
        const double coefficient = coefficients[k];
        const double error = errors[k];
        // Two-sided p value: twice the t tail of |r| / SE with `cases` degrees of freedom.
        const double p = 2 * StudentTTail(std::fabs(coefficient) / error, cases);
        // Lags are numbered from 1, so coefficient k is printed as lag k + 1.
        listing.Add(IntText(static_cast<long long>(k + 1), 6) + FormatNumber(coefficient, 8, 3) +
                    FormatNumber(error, 7, 3) + FormatNumber(p, 7, 3) + "     " +
                    CorrelationBar(coefficient, error));
    }
}

// " - fixed samples = 2 (mean)"; empty for the observed data.
std::string UnitText(const OptionForm& options) {
    static constexpr const char* kUnits[] = {"", "fixed samples", "moving samples"};
    static constexpr const char* kStatistics[] = {"mean", "median"};
    const int unit = options.Index("OnWhat");
    // The bounds check keeps kUnits indexed only at 1 or 2. Observed data (0) or any other index
    // gives no text.
    if (unit < 1 || unit > 2) return {};
    // Any BinStat index other than 1 is treated as the mean.
    const int statistic = options.Index("BinStat") == 1 ? 1 : 0;
    return std::string(" - ") + kUnits[unit] + " = " + std::to_string(options.Number("BinSize")) +
           " (" + kStatistics[statistic] + ")";
}

std::string SmoothingText(const OptionForm& options, SmoothingKind kind) {
    switch (kind) {
        case SmoothingKind::kMovingAverage:
            // The span list is shown as typed (trimmed), not as parsed, so words that
            // SmoothBySpans rejects still appear here.
            return " (moving average = " + Trim(options.Text("SmoothString")) + ")";
        case SmoothingKind::kRunningMedian:
            return " (running median = " + Trim(options.Text("SmoothString")) + ")";
        case SmoothingKind::kExponential:
            return " (exponential smoothing, alpha = " + Trim(options.Text("Alpha")) + ")";
        case SmoothingKind::kNone: break;
    }
    return {};
}

ControlBarRequest ControlBars(const OptionForm& options) {
    ControlBarRequest bars;
    bars.shown = options.Checked("ControlBars");
    bars.zones = options.Checked("ShowZone");
    // Clamped to 0..3 so the cast always names one of the four Computation items, even for an
    // out-of-range index.
    bars.base = static_cast<ControlBase>(std::clamp(options.Index("Base"), 0, 3));
    bars.first = options.Number("BarMin");
    bars.last = options.Number("BarMax");
    bars.mean = FieldNumber(options, "DefinedMean");
    bars.deviation = FieldNumber(options, "DefinedSD");
    bars.upper_limit = FieldNumber(options, "SpecifiedUSL");
    bars.lower_limit = FieldNumber(options, "SpecifiedLSL");
    bars.confidence = ChosenConfidence(options);
    return bars;
}

void AddSeriesChart(ProcedureRun& run, const std::vector<double>& series,
                    const std::vector<double>& smoothed, SmoothingKind kind) {
    ChartBook* charts = run.services.charts;
    // Without a chart book, no chart is built and no message is given.
    if (charts == nullptr) return;
    const OptionForm& options = run.options;
    SeriesChartRequest request;
    request.display_name = VariableDisplayName(run.dictionary(), run.variable);
    // `.at` throws if run.variable does not index the dictionary's variables.
    request.name = run.dictionary().variables.at(static_cast<std::size_t>(run.variable)).name;
    request.unit_text = UnitText(options);
    request.smoothing = kind;
    request.smoothing_text = SmoothingText(options, kind);
    request.demeaned = options.Checked("RemoveMean");
    request.bars = ControlBars(options);
    AddChartPage(charts, SeriesChartPage(series, smoothed, request));
}

}  // namespace

void ComputeTimeSeries(ProcedureRun& run) {
    const OptionForm& options = run.options;
    Listing& listing = run.listing();
    AnalysisContext& context = run.context();
    // Only the first valid_cases values of the column are read.
    std::vector<double> series = ReadColumn(*context.cases, static_cast<int>(context.valid_cases));
    AggregateSamples(series, static_cast<SampleUnit>(options.Index("OnWhat")),
                     options.Number("BinSize"),
                     static_cast<SampleStatistic>(options.Index("BinStat")));
    // Transform has already listed its failure message, so returning here skips the chart,
    // statistics, plots and case count line.
    if (!Transform(options, series, listing)) return;
    // n counts the series after aggregation and transformation, so later steps see the reduced
    // length.
    const int n = static_cast<int>(series.size());
    const SmoothingKind kind = ChosenSmoothing(options);
    const std::vector<double> smoothed = SmoothedCopy(options, kind, series, n, run.ui());
    if (options.Checked("GraphPlot2")) AddSeriesChart(run, series, smoothed, kind);
    if (options.Checked("DescStat") && n > 0) {
        // The summary works on a copy, so `series` stays as read for the autocorrelations below.
        std::vector<double> values = series;
        const int decimals =
            run.dictionary().variables.at(static_cast<std::size_t>(run.variable)).decimals;
        SummaryBlock(values, decimals, listing);
    }
    const bool acf = options.Checked("ACF");
    const bool pacf = options.Checked("PACF");
    if (acf || pacf) {
        // The lag count never exceeds the number of cases.
        const int lags = std::min(options.Number("NBLag"), n);
        const std::vector<double> r = Autocorrelations(series, lags);
        if (acf) AddPlot(listing, kAutocorrelationPlot, r, AutocorrelationErrors(r, n), n);
        if (pacf) {
            const std::vector<double> partial = PartialAutocorrelations(r);
            // Every partial autocorrelation gets the same standard error sqrt(1/n); for n = 100
            // that is 0.1.
            const std::vector<double> errors(partial.size(), std::sqrt(1.0 / n));
            AddPlot(listing, kPartialPlot, partial, errors, n);
        }
    }
    // Uses the transformed count n, not the number of valid cases read.
    AddCaseCountLine(context, n);
}

}  // namespace vorlant
