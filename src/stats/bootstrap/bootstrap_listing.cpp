/*
 * Writes the listing blocks of the resampling procedures: the sampling header, the failure notes,
 * the descriptive, interval and percentile blocks over the sorted estimates, the rejection table,
 * and the histogram page of the estimates. Texts come from the catalogue by number, and numbers
 * pass through FormatNumber at fixed widths so that they sit under the catalogue headings. Levels,
 * intervals and rejection counts come from bootstrap_intervals. AddEstimateBlocks and
 * EstimatesHistogram expect estimates that the caller has already sorted.
 */
#include "stats/bootstrap/bootstrap_listing.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "core/matrix/case_matrix.h"
#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "core/text/listing_text.h"
#include "platform/base/missing_values.h"
#include "stats/frequencies/frequency_charts.h"
#include "stats/summary/axis_round.h"
#include "stats/summary/statistics_record.h"
#include "stats/summary/summary_listing.h"

namespace vorlant {
namespace {

constexpr int kUserInterrupted = 18;
constexpr int kIntervalsHeading = 374;      // "†Bootstrap Confidence intervals"
constexpr int kBiasCorrected = 375;         // "                 Bias Corrected†"
constexpr int kPowerHeading = 376;          // "† BOOTSTRAP POWER ESTIMATE"
constexpr int kTypeOneHeading = 377;        // "† SUBSAMPLING TYPE I ERROR ESTIMATE"
constexpr int kTwoTailsHeading = 378;       // "†                         2 tails†"
constexpr int kOneTailHeading = 379;        // "†       ...1 tail     1 tail    2 tails"
constexpr int kLowHighHeading = 380;        // "        ...Low       High†"
constexpr int kInvalidEstimator = 514;      // "†*** non valid estimator ***"
constexpr int kUsing = 515;                 // "†  Using "
constexpr int kSubsamplingWith = 516;       // " subsampling with "
constexpr int kSeedIs = 518;                // "  (Seed = "
constexpr int kDescriptiveHeading = 519;    // "†Estimator's descriptive statistics"
constexpr int kAtAlpha = 840;               // "        at alpha ="
constexpr int kSamplingDistribution = 841;  // "Sampling distribution of the "
constexpr std::string_view kObservations = " observations";
// Closes the heading line when no bias-corrected column heading follows it.
constexpr std::string_view kLineBreak = "\r\n";
// Not in the catalogue: the resampling of a nearly always degenerate data set gave up.
constexpr std::string_view kTooManyRedraws =
    "*** Resampling stopped: {} samples without a valid estimate, {} kept ***";

std::string IntervalText(const Interval& interval, int decimals) {
    // A missing bound prints the whole interval as 20 spaces rather than a partial bracket.
    if (interval.lower == SYSMIS || interval.upper == SYSMIS) return std::string(20, ' ');
    return fmt::format("[{},{}]", FormatNumber(interval.lower, 10, decimals),
                       FormatNumber(interval.upper, 10, decimals));
}

void AddIntervals(Listing& listing, std::span<const double> sorted, int width,
                  const IntervalColumns& columns, int decimals) {
    listing.Add(CatalogueText(kIntervalsHeading) +
                (columns.bias_header ? CatalogueText(kBiasCorrected) : std::string(kLineBreak)));
    // Without an observed estimate p0 is 0, which keeps the bias-corrected column off below.
    const double below = columns.observed ? FractionBelow(sorted, *columns.observed) : 0;
    // BiasCorrectedInterval holds only for 0 < p0 < 1, so the column needs both the request and
    // such a p0.
    const bool bias = columns.bias_column && below > 0 && below < 1;
    const int samples = static_cast<int>(sorted.size());
    // Levels whose tails hold no whole estimate for this many samples are dropped, so the
    // percentile bounds of each printed level exist.
    for (int level : IntervalLevels(width, samples)) {
        std::string line = FormatNumber(level, 8, 1) + "%    " +
                           IntervalText(PercentileInterval(sorted, level), decimals);
        if (bias) {
            line += std::string(7, ' ') +
                    IntervalText(BiasCorrectedInterval(sorted, level, below), decimals);
        }
        listing.Add(line);
    }
}

std::string Percent(int count, int samples, int width) {
    // The count over samples as a percentage with one decimal: 37 of 1000 gives 3.7 followed by
    // '%'.
    return FormatNumber(100.0 * count / samples, width, 1) + "%";
}

}  // namespace

void AddSamplingLines(Listing& listing, int samples, int size, long long seed,
                      std::string_view item, double observed, int decimals) {
    listing.Add(CatalogueText(kUsing) + IntText(samples, 3) + CatalogueText(kSubsamplingWith) +
                IntText(size, 1) + std::string(kObservations) + CatalogueText(kSeedIs) +
                IntText(seed, 0) + ")" + std::string(kLineBreak) + "  " + std::string(item) +
                " = " + FormatNumber(observed, 8, decimals));
}

void AddInvalidEstimator(Listing& listing) {
    listing.Add(CatalogueText(kInvalidEstimator));
}

void AddUserInterrupted(Listing& listing) {
    listing.Add(CatalogueText(kUserInterrupted));
}

void AddRedrawsExhausted(Listing& listing, int discarded, int kept) {
    // A blank line sets the message apart from the lines before it.
    listing.Add("");
    // Passed through fmt::runtime, so its two {} fields are checked only when formatted, not at
    // compile time.
    listing.Add(fmt::format(fmt::runtime(kTooManyRedraws), discarded, kept));
}

void AddEstimateBlocks(Listing& listing, std::span<double> sorted,
                       const EstimateStatistics& statistics, const IntervalColumns& columns,
                       int decimals) {
    if (statistics.descriptive) {
        listing.Add(CatalogueText(kDescriptiveHeading));
        SummaryBlock(sorted, decimals, listing);
    }
    if (statistics.intervals) AddIntervals(listing, sorted, statistics.width, columns, decimals);
    if (statistics.percentiles) PercentileTable(sorted, statistics.tiles, decimals, listing);
}

void AddRejectionBlock(Listing& listing, std::span<const Estimate> estimates, double chosen_alpha,
                       bool two_tailed, bool type_one_error) {
    listing.Add(CatalogueText(type_one_error ? kTypeOneHeading : kPowerHeading));
    // Two tails print one percentage, low plus high rejections; one tail prints low, high and the
    // count below alpha / 2.
    if (two_tailed) {
        listing.Add(CatalogueText(kTwoTailsHeading));
    } else {
        listing.Add(CatalogueText(kOneTailHeading));
        listing.Add(CatalogueText(kLowHighHeading));
    }
    const int samples = static_cast<int>(estimates.size());
    for (double alpha : AlphaLevels(chosen_alpha)) {
        const RejectionCounts counts = CountRejections(estimates, alpha);
        // The alpha is trimmed and padded back to 6 characters, so the percentages start in the
        // same column whatever its digits.
        std::string line =
            CatalogueText(kAtAlpha) + PadRight(Trim(FormatNumberZero(alpha, 6, 4)), 6);
        if (two_tailed) {
            line += Percent(counts.low + counts.high, samples, 11);
        } else {
            line += Percent(counts.low, samples, 10) + Percent(counts.high, samples, 10) +
                    Percent(counts.two, samples, 10);
        }
        listing.Add(line);
    }
}

std::optional<ChartPage> EstimatesHistogram(std::span<const double> sorted, int bars,
                                            bool normal_curve, const std::string& subject) {
    StatisticsRecord record;
    // Mean and variance come from a record fed every estimate; the variance may come back as
    // SYSMIS, which is checked next.
    for (double value : sorted) Accumulate(record, value);
    FinishVariance(record);
    const double variance = Printable(record.deviations);
    // No estimates, or estimates that are all equal, give nothing to spread over bars, so no page
    // is made.
    if (sorted.empty() || variance == SYSMIS || variance <= 0) return std::nullopt;
    const double minimum = sorted.front();
    const double maximum = sorted.back();
    double lo = minimum;
    double hi = maximum;
    // Rounds lo and hi in place for this bar count; the raw minimum and maximum are kept for the
    // parameter row.
    AxisRound(lo, hi, bars);
    CaseMatrix values(static_cast<int>(sorted.size()), 1);
    // CaseMatrix rows and columns count from 1, the span from 0.
    for (int row = 1; row <= values.rows(); ++row) {
        values.Set(row, 1, sorted[static_cast<std::size_t>(row - 1)]);
    }
    ChartPage page = NewChartPage(ChartType::kHistogram,
                                  {CatalogueText(catalogue::kFrequencyText), "",
                                   CatalogueText(kSamplingDistribution) + subject, ""},
                                  std::move(values));
    page.record.set_flags(2);
    page.record.set_point_count(bars);
    // Each bar spans (hi − lo) / bars: a rounded range of 0 to 1 with 10 bars gives bars 0.1 wide.
    page.record.SetHorizontalAxis(lo, hi, (hi - lo) / bars);
    page.record.set_option_b(normal_curve ? 1 : 0);
    page.data2 = CaseMatrix(1, 5);
    // One row of mean, variance, count, minimum and maximum, in this order, as the second data
    // matrix of the page.
    const double parameters[] = {Printable(record.mean), variance, record.n, minimum, maximum};
    for (int column = 1; column <= 5; ++column) page.data2.Set(1, column, parameters[column - 1]);
    return page;
}

}  // namespace vorlant
