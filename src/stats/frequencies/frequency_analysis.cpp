/*
 * Turns one read data column into listing sections and chart pages. RunFrequencyAnalysis builds a
 * FrequencyTable from the values and sorts it. It then prints the table through AddTable, the
 * statistics through AddStatistics or plain Moments, and the percentiles. The charts and the
 * valid-cases line follow. The data column and the subject are shared by every step and changed in
 * place, so the steps must keep this order: the renumbering comes before the table, and the
 * moments come before the percentiles and the value charts.
 */
#include "stats/frequencies/frequency_analysis.h"

#include <cmath>

#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "core/ui/user_interface.h"
#include "output/charts/chart_book.h"
#include "stats/distributions/sampling_distributions.h"
#include "stats/frequencies/frequency_charts.h"
#include "stats/summary/summary_listing.h"

namespace vorlant {
namespace {

constexpr int kTooManyValues = 764;
constexpr int kStringStatistics = 765;
constexpr int kTooManyForCumulative = 772;

// Above this many values the table is not printed.
constexpr int kMostPrintedValues = 2500;

void AddTable(Listing& listing, const FrequencyTable& table, const FrequencySubject& subject,
              const FrequencyData& data) {
    if (table.size() > kMostPrintedValues) {
        listing.Add("");
        listing.Add(CatalogueText(kTooManyValues));
    } else if (data.responses) {
        AddResponseTable(listing, table, subject, data.counts);
    } else {
        AddFrequencyTable(listing, table, subject, data.counts);
    }
}

// The summary statistics and the confidence interval of the mean.
MomentsResult AddStatistics(std::vector<double>& values, const FrequencySubject& subject,
                            const FrequencyOptions& options, Listing& listing) {
    // SummaryBlock prints the summary with the subject's decimals and returns the moments, which
    // the caller reuses for the charts.
    const MomentsResult moments = SummaryBlock(values, subject.Decimals(), listing);
    const int width = options.confidence_width;
    if (options.confidence_interval && width > 0) {
        const StatisticsRecord& record = moments.record;
        // For a width of 95 the probability is 1 - (1 - 0.95) / 2 = 0.975, with n - 1 degrees of
        // freedom; n is truncated to int.
        const double t =
            StudentTQuantile(1 - (1 - width / 100.0) / 2, static_cast<int>(record.n) - 1);
        // In extended precision, so that bounds a double can hold are printed.
        const long double half = t * std::sqrt(record.deviations / record.n);
        // The bounds are mean minus and plus half, where half = t * sqrt(deviations / n).
        AddConfidenceLine(listing, width, Printable(record.mean - half),
                          Printable(record.mean + half));
    }
    // The moments are returned whether or not an interval was printed.
    return moments;
}

}  // namespace

void RunFrequencyAnalysis(FrequencyData& data, FrequencySubject& subject,
                          const FrequencyOptions& options, Listing& listing, ChartBook* charts,
                          UserInterface& ui) {
    // A reference, so renumbering and sorting reach the caller's data column, as the header
    // promises.
    std::vector<double>& values = data.values;
    // Without a single valid value nothing is printed, not even the valid-cases line.
    if (values.empty()) return;
    // n counts rows of the data column, so weight copies count as cases.
    const auto n = static_cast<double>(values.size());
    // Set before AddTable, which receives these counts.
    data.counts.valid = n;

    FrequencyTable table(values);
    if (options.sort_by_count) {
        table.SortByCount(options.descending);
    } else {
        // Codes are renumbered only when the table is sorted by value. The returned texts replace
        // the subject's, so later category names match the new codes.
        if (subject.IsString()) {
            subject.SetTexts(table.RenumberAlphabetically(subject.Texts(), values));
        }
        table.SortByValue(options.descending);
    }
    // True when no nominal limit is set or the table fits it. For example, with max_values 50 and
    // 80 distinct values, the table and the bar, pie and Pareto charts are left out.
    const bool nominal = !options.max_nominal || table.size() <= options.max_values;
    if (options.table && nominal) AddTable(listing, table, subject, data);

    ui.ShowStatus(CatalogueText(catalogue::kComputing));
    // The moments also sort the data column for the percentiles and the charts.
    MomentsResult moments;
    // Only a numeric subject gets the summary block. A string subject still goes through Moments,
    // so the data column is in the same state for the steps after it.
    if (options.descriptive && !subject.IsString()) {
        moments = AddStatistics(values, subject, options, listing);
    } else {
        moments = Moments(values);
        // A string subject with descriptives asked gets a message framed by blank lines instead.
        if (options.descriptive) {
            listing.Add("");
            listing.Add(CatalogueText(kStringStatistics));
            listing.Add("");
        }
    }
    // A tile count of 0 or less gives no percentile table, even when percentiles were asked for.
    if (options.percentiles && options.tiles > 0) {
        PercentileTable(values, options.tiles, subject.Decimals(), listing);
    }

    // A variance beyond the double range leaves out the charts of the spread too.
    const bool spread = !subject.IsString() && moments.Variance() > 0;
    if (options.bar_chart && nominal) AddChartPage(charts, BarChartPage(table, subject));
    if (options.histogram && spread) {
        AddChartPage(charts, HistogramPage(values, moments, subject, options.histogram_bars,
                                           options.normal_curve));
    }
    if (options.box_plot && spread) AddChartPage(charts, BoxPlotPage(values, subject));
    if (options.pie_chart && nominal) AddChartPage(charts, PieChartPage(table, subject));
    if (options.pareto_chart && nominal) AddChartPage(charts, ParetoChartPage(table, subject, n));
    // With no chart book the cumulative page is never built, so its error cannot appear either.
    if (options.cumulative_chart && spread && charts != nullptr) {
        if (std::optional<ChartPage> page = CumulativeChartPage(table, subject, n)) {
            AddChartPage(charts, std::move(*page));
        } else {
            // A missing page means the table had too many distinct values; the run goes on with
            // the next chart.
            ui.ShowError(CatalogueText(kTooManyForCumulative));
        }
    }
    if (options.normal_plot && spread) {
        // The standard deviation is positive here, because spread requires a positive variance.
        AddChartPage(charts, NormalPlotPage(values, moments.Mean(), moments.StandardDeviation(),
                                            subject.DisplayName()));
    }

    // Reports n, the rows of the data column, together with the total of missing values.
    AddValidCasesLine(listing, static_cast<std::int64_t>(n), data.counts.missing.Total());
}

}  // namespace vorlant
