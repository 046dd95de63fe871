/*
 * Turns a TwoSampleResult and its TtestLabels into the lines of a t-test listing, appended one by
 * one to a Listing. AddIndependentListing prints the two group lines and the mean difference. It
 * stops with a message when a group is empty or t is SYSMIS; otherwise it hands over to AddTests
 * for Levene's test, the pooled and Welch t tests and their effect sizes. AddPairedListing prints
 * the X and Y lines, then either a could-not-calculate line or one row of difference statistics
 * with the correlation and t, followed by the effect sizes. Fixed texts come from the catalogue by
 * number, and numbers are formatted to fixed widths so that they fall in columns.
 */
#include "stats/means/ttest_listing.h"

#include <algorithm>
#include <cmath>

#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "core/text/listing_text.h"
#include "platform/base/missing_values.h"
#include "stats/distributions/correlation.h"
#include "stats/distributions/sampling_distributions.h"
#include "stats/means/effect_size.h"

namespace vorlant {
namespace {

constexpr int kEmptyGroup = 437;  // "†*** Fewer than two non empty groups ***"
constexpr int kGroupHeading1 = 438;
constexpr int kGroupHeading2 = 439;
constexpr int kMeanDifference = 440;  // "††  Mean difference = "
constexpr int kNoVariance = 441;      // "†*** No variance for independent sample t-test ***"
constexpr int kEqualityOfMeans = 443;
constexpr int kTestHeading = 444;
constexpr int kEqualVariance = 446;    // "†      Equal variance  "
constexpr int kUnequalVariance = 447;  // "      Unequal variance"
constexpr int kEffectSizeHeading = 448;
constexpr int kEffectHeading = 449;
constexpr int kEffectHeadingGap = 450;
constexpr int kPairedEffectHeading = 451;
constexpr int kPairedEffectHeadingGap = 452;
constexpr int kEqualVariancePrefix = 453;  // "      Equal variance  "
constexpr int kVariableHeading1 = 454;
constexpr int kVariableHeading2 = 455;
constexpr int kPairedRule = 461;
constexpr int kOneTailProbability = 963;     // "1-tail prob."
constexpr int kTwoTailProbability = 964;     // "2-tail prob."
constexpr int kPairedHeadingOneTail = 965;   // second heading: 967
constexpr int kPairedHeadingTwoTails = 966;  // second heading: 968

// Label of the paired effect-size lines; the independent listing passes catalogue texts in its
// place.
constexpr const char* kPairedPrefix = "       ";

// One sample: n, mean, standard deviation and standard error; empty without cases.
std::string GroupLine(const StatisticsRecord& finished, int decimals) {
    // No cases gives an empty string, so the caller's label stands alone and sqrt(0) is never
    // divided by.
    if (finished.n <= 0) return {};
    const double sd = StandardDeviation(finished);
    // The columns are n (width 7, no decimals), mean (13), standard deviation (11) and standard
    // error sd / sqrt(n) (10); for example n = 4 and sd = 2 give a standard error of 1.
    return FormatNumber(finished.n, 7, 0) + FormatNumber(Printable(finished.mean), 13, decimals) +
           FormatNumber(sd, 11, decimals) + FormatNumber(sd / std::sqrt(finished.n), 10, decimals);
}

// Closes the effect-size headings: the confidence level followed by the catalogue's percent text.
std::string Confidence(int confidence) {
    return FormatNumber(confidence, 3, 1) + CatalogueText(catalogue::kConfidenceIntervalPercent);
}

void AddTests(Listing& listing, const TwoSampleResult& result, const TtestLabels& labels) {
    const double n1 = result.First().n;
    const double n2 = result.Second().n;
    // Degrees of freedom of the pooled test; groups of 10 and 12 cases give 20.
    const double df = n1 + n2 - 2;
    const int tails = labels.tails;
    // F and P are trimmed, so they follow their labels rather than sit in columns.
    listing.Add(CatalogueText(catalogue::kLeveneTest) + Trim(FormatNumber(result.levene_f, 8, 3)) +
                "   P = " + Trim(FormatNumber(result.levene_probability, 8, 3)));
    listing.Add(CatalogueText(kEqualityOfMeans));
    listing.Add(CatalogueText(kTestHeading) +
                CatalogueText(tails == 1 ? kOneTailProbability : kTwoTailProbability));
    // The printed probability is tails times the one-tailed one, so tails = 2 doubles it; it is
    // not capped here.
    listing.Add(CatalogueText(kEqualVariance) + FormatNumber(result.t, 10, 2) +
                FormatNumber(df, 9, 0) + FormatNumber(tails * StudentTTail(result.t, df), 13, 3));
    listing.Add(CatalogueText(kUnequalVariance) + FormatNumber(result.welch_t, 10, 2) +
                FormatNumber(result.welch_df, 12, 2) +
                FormatNumber(tails * StudentTTail(result.welch_t, result.welch_df), 10, 3));
    listing.Add(CatalogueText(kEffectSizeHeading));
    listing.Add(CatalogueText(kEffectHeading) + CatalogueText(kEffectHeadingGap) +
                Confidence(labels.confidence));
    // Total cases of both groups, passed to both blocks of effect sizes.
    const int n = static_cast<int>(n1 + n2);
    // The equal-variance block uses the pooled t and df; the unequal block below uses Welch's t
    // and df. Each sign flag comes from its own t.
    AddEffectSizeLines(listing, CatalogueText(kEqualVariancePrefix),
                       EffectR(result.t, df, result.t < 0), n, labels.confidence);
    // Blank line between the two effect-size blocks.
    listing.Add("");
    AddEffectSizeLines(listing, CatalogueText(kUnequalVariance),
                       EffectR(result.welch_t, result.welch_df, result.welch_t < 0), n,
                       labels.confidence);
}

}  // namespace

void AddIndependentListing(Listing& listing, const TwoSampleResult& result,
                           const TtestLabels& labels) {
    const StatisticsRecord& first = result.First();
    const StatisticsRecord& second = result.Second();
    // The product is zero when either group has no cases, and then nothing but the message is
    // printed.
    if (first.n * second.n == 0) {
        listing.Add(CatalogueText(kEmptyGroup));
        return;
    }
    // Y's decimals, but never fewer than 3.
    const int decimals = std::max(labels.y_decimals, 3);
    listing.Add(CatalogueText(kGroupHeading1));
    listing.Add(CatalogueText(kGroupHeading2));
    // The first group, then the second: each line is one space, "x_name = label" padded to 24, and
    // the group's statistics.
    for (const auto& [label, record] :
         {std::pair{&labels.first_label, &first}, std::pair{&labels.second_label, &second}}) {
        listing.Add(std::string(" ").append(PadRight(labels.x_name + " = " + *label, 24)) +
                    GroupLine(*record, decimals));
    }
    // First minus second, the same direction as the pooled t.
    const double difference = static_cast<double>(first.mean - second.mean);
    listing.Add(CatalogueText(kMeanDifference) + Trim(FormatNumber(difference, 11, decimals)));
    // t is SYSMIS when either group has no variance; the listing then ends after the mean
    // difference, without Levene's test or any t test.
    if (result.t == SYSMIS) {
        listing.Add(CatalogueText(kNoVariance));
        return;
    }
    AddTests(listing, result, labels);
}

void AddPairedListing(Listing& listing, const TwoSampleResult& result, double r,
                      const TtestLabels& labels) {
    // In paired mode the records are ordered differences, X, Y.
    const auto& [differences, x, y] = result.records;
    // The smaller of the two variables' decimals, each raised to at least 3; X with 2 and Y with 5
    // give min(3, 5) = 3.
    const int decimals = std::min(std::max(labels.x_decimals, 3), std::max(labels.y_decimals, 3));
    listing.Add(CatalogueText(kVariableHeading1));
    listing.Add(CatalogueText(kVariableHeading2));
    listing.Add("      " + PadRight(labels.x_name, 11) + GroupLine(x, decimals));
    listing.Add("      " + PadRight(labels.y_name, 11) + GroupLine(y, decimals));
    listing.Add("\r\n");
    if (result.t == SYSMIS) {
        listing.Add(CatalogueText(catalogue::kUnableToCalculate));
        return;
    }
    const int tails = labels.tails;
    // The heading pair depends on tails, and its second line is catalogue number heading + 2, so
    // both pairs of entries must stay two apart.
    const int heading = tails == 1 ? kPairedHeadingOneTail : kPairedHeadingTwoTails;
    listing.Add(CatalogueText(heading));
    listing.Add(CatalogueText(heading + 2));
    listing.Add(CatalogueText(kPairedRule));
    // Number of differences, that is of the rows counted.
    const double n = differences.n;
    const double sd = StandardDeviation(differences);
    // One row: the mean, sd and standard error of the differences; then r with tails times its
    // probability on n cases; then t, its df n - 1 as an integer and tails times its tail
    // probability.
    listing.Add(FormatNumber(Printable(differences.mean), 10, 4) + FormatNumber(sd, 10, 4) +
                FormatNumber(sd / std::sqrt(n), 10, 4) + "   |" + FormatNumber(r, 6, 3) +
                FormatNumber(tails * CorrelationProbability(r, static_cast<int>(n)), 8, 3) + " |" +
                FormatNumber(result.t, 8, 2) + IntText(static_cast<long long>(n) - 1, 8) +
                FormatNumber(tails * StudentTTail(result.t, n - 1), 10, 3));
    listing.Add(CatalogueText(kEffectSizeHeading));
    listing.Add(CatalogueText(kPairedEffectHeading) + CatalogueText(kPairedEffectHeadingGap) +
                Confidence(labels.confidence));
    // The sign flag y.mean > x.mean follows the rule that makes the paired t negative when Y's
    // mean exceeds X's.
    AddEffectSizeLines(listing, kPairedPrefix, EffectR(result.t, n - 1, y.mean > x.mean),
                       static_cast<int>(n), labels.confidence);
}

}  // namespace vorlant
