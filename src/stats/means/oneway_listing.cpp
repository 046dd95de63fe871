/*
 * Writes the ONEWAY listing as fixed-width lines of catalogue text and numbers formatted to set
 * widths. The blocks are the analysis of variance table with R-square and Levene's test, the
 * two-group effect sizes, the per-group descriptives with t intervals, and the post hoc table.
 * Each block only reads the statistics passed in; ComputeOneway decides which blocks are written
 * and in what order.
 */
#include "stats/means/oneway_listing.h"

#include <cmath>
#include <string>

#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "core/text/listing_text.h"
#include "platform/base/missing_values.h"
#include "stats/distributions/correlation.h"
#include "stats/distributions/sampling_distributions.h"
#include "stats/means/effect_size.h"

namespace vorlant {
namespace {

constexpr int kAnovaHeading1 = 42;
constexpr int kAnovaHeading2 = 43;
constexpr int kBetweenGroups = 44;
constexpr int kWithinGroups = 45;
constexpr int kTotal = 46;
constexpr int kDescriptivesHeading = 47;               // "††  Group  Count ... Std Err  "
constexpr int kDescriptivesHeadingEnd = 48;            // " Pct C.I. for Mean"
// Indexed by PostHocTest's underlying value, so its order must follow the enum: kNone, least
// significant difference, Newman-Keuls, Tukey, Scheffé.
constexpr int kTestNames[] = {0, 193, 194, 195, 196};  // by PostHocTest
constexpr int kComparisonsLead = 198;
constexpr int kComparisonsTitle = 199;  // " Multiple Comparisons†"
constexpr int kDifference = 200;
constexpr int kIntervalLead = 201;
constexpr int kConfInterval = 202;  // "% conf interval"
constexpr int kSignificance = 203;  // "        Sig.†"
constexpr int kComparisonTo = 204;  // " to"
constexpr int kMeanTo = 207;        // " to"
constexpr int kEffectSize = 208;    // "††  Effect size"
constexpr int kRSquare = 346;

std::string DescriptiveNumbers(const StatisticsRecord& record, int decimals, int confidence) {
    // The standard error is the standard deviation over √n. The interval is mean ± t·se, with t at
    // 1 - (1 - confidence/100)/2 on n - 1 degrees of freedom, so 95 per cent uses the 0.975 point.
    const double variance = GroupVariance(record);
    const double sd = std::sqrt(variance);
    const double se = sd / std::sqrt(record.n);
    const double mean = Printable(record.mean);
    std::string line = FormatNumber(record.n, 6, 0) + FormatNumber(mean, 10, decimals) +
                       FormatNumber(sd, 10, decimals) + FormatNumber(se, 10, decimals);
    // A zero variance leaves out the interval columns, so such a line ends after the standard
    // error.
    if (variance != 0) {
        const double t =
            StudentTQuantile(1 - (1 - confidence / 100.0) / 2, static_cast<int>(record.n - 1));
        line += FormatNumber(mean - t * se, 10, decimals) + CatalogueText(kMeanTo) +
                FormatNumber(mean + t * se, 10, decimals);
    }
    return line;
}

}  // namespace

void AddAnovaTable(Listing& listing, const GroupTable& table, const LeveneResult& levene,
                   int decimals) {
    const OnewaySums& sums = table.sums;
    const double between = Printable(sums.between);
    const double within = Printable(sums.within);
    // For example, three groups of 30 cases in all give 2 between, 27 within and 29 total degrees
    // of freedom.
    const double error_df = sums.cases - sums.groups;
    const int effect_df = sums.groups - 1;
    listing.Add("\r\n" + CatalogueText(kAnovaHeading1));
    listing.Add(CatalogueText(kAnovaHeading2));
    std::string between_line = CatalogueText(kBetweenGroups) + IntText(effect_df, 12) +
                               FormatNumber(between, 16, decimals) +
                               FormatNumber(between / effect_df, 15, decimals);
    // F and its probability are printed only when F exists; otherwise the line ends at the mean
    // square.
    if (table.f != SYSMIS) {
        between_line += FormatNumber(table.f, 13, 4) +
                        FormatNumber(FProbability(table.f, effect_df, error_df), 7, 4);
    }
    listing.Add(between_line);
    listing.Add("");
    // With no within-groups degrees of freedom, the sum and the mean square print as 0 instead of
    // being divided by zero.
    const bool no_error = error_df == 0;
    listing.Add(CatalogueText(kWithinGroups) + FormatNumber(error_df, 12, 0) +
                FormatNumber(no_error ? 0 : within, 16, decimals) +
                FormatNumber(no_error ? 0 : within / error_df, 15, decimals) + "\r\n");
    listing.Add(CatalogueText(kTotal) + FormatNumber(sums.cases - 1, 12, 0) +
                FormatNumber(Printable(sums.total), 16, decimals));
    // R-square is the between sum of squares over the total sum of squares.
    listing.Add("\r\n\r\n" + CatalogueText(kRSquare) +
                FormatNumber(Printable(sums.between / sums.total), 6, 4));
    listing.Add(CatalogueText(catalogue::kLeveneTest) + Trim(FormatNumber(levene.f, 8, 3)) +
                "   P = " + Trim(FormatNumber(levene.probability, 8, 3)));
}

void AddOnewayEffectSize(Listing& listing, double r, int n, int confidence) {
    listing.Add(CatalogueText(kEffectSize) + FormatNumber(confidence, 3, 1) +
                CatalogueText(catalogue::kConfidenceIntervalPercent));
    // The heading is written even when r is missing, but then no r or d lines follow it.
    if (r == SYSMIS) return;
    const ConfidenceLimits limits = CorrelationConfidenceInterval(r, n, confidence);
    listing.Add("  r = " + EffectInterval(r, limits.lower, limits.upper));
    // CohenD converts r and each of its two limits separately.
    listing.Add("  d = " + EffectInterval(CohenD(r), CohenD(limits.lower), CohenD(limits.upper)));
}

void AddGroupDescriptives(Listing& listing, const GroupTable& table, const FrequencySubject& x,
                          int decimals, int confidence) {
    listing.Add(CatalogueText(kDescriptivesHeading) + PadLeft(std::to_string(confidence), 3) +
                CatalogueText(kDescriptivesHeadingEnd));
    listing.Add("");
    for (const StatisticsRecord& group : table.groups) {
        const std::string name = x.Name() + " = " + x.CategoryName(group.group);
        // A leading space plus the name padded to 18 fills 19 columns, the same width the total
        // row is padded to below.
        listing.Add(std::string(" ").append(PadRight(name, 18)) +
                    DescriptiveNumbers(group, decimals, confidence));
    }
    listing.Add("");
    listing.Add(PadRight(CatalogueText(catalogue::kTotalLabel), 19) +
                DescriptiveNumbers(table.all, decimals, confidence));
}

void AddMultipleComparisons(Listing& listing, PostHocTest test,
                            std::span<const StatisticsRecord> groups_by_mean,
                            const std::vector<Comparison>& comparisons, const FrequencySubject& x,
                            int decimals, int confidence) {
    // Newman-Keuls has no interval, so its heading and rows leave out the interval columns.
    const bool interval = test != PostHocTest::kNewmanKeuls;
    listing.Add("");
    listing.Add(CatalogueText(kComparisonsLead) +
                CatalogueText(kTestNames[static_cast<int>(test)]) +
                CatalogueText(kComparisonsTitle));
    std::string heading =
        std::string(9, ' ') + PadCentre(x.Name(), 12) + CatalogueText(kDifference);
    if (interval) {
        heading += CatalogueText(kIntervalLead) + FormatNumber(confidence, 3, 0) +
                   CatalogueText(kConfInterval);
    }
    listing.Add(heading + CatalogueText(kSignificance));
    for (const Comparison& row : comparisons) {
        // first and second are indices into the by-mean order, so groups_by_mean must be the same
        // vector MultipleComparisons received.
        const double first = groups_by_mean[static_cast<std::size_t>(row.first)].group;
        const double second = groups_by_mean[static_cast<std::size_t>(row.second)].group;
        std::string line = std::string(" ").append(PadCentre(x.CategoryName(first), 14)) + " " +
                           PadCentre(x.CategoryName(second), 14) +
                           FormatNumber(row.difference, 11, decimals);
        if (interval) {
            line += FormatNumber(row.lower, 14, decimals) + CatalogueText(kComparisonTo) +
                    FormatNumber(row.upper, 10, decimals);
        }
        // Significance always prints with four decimals.
        listing.Add(line + FormatNumber(row.significance, 10, 4));
    }
}

}  // namespace vorlant
