/*
 * Computes a two-rater repeated-measures analysis of variance from paired ratings and prints it as
 * a summary table. RepeatedMeasureAnova makes one pass that accumulates sums in long double, plus
 * a second pass over the differences. From these it derives the sums of squares, mean squares, F
 * ratios and intraclass correlation into a RepeatedMeasureTable. AddRepeatedMeasureListing then
 * only formats the fields that table holds.
 */
#include "stats/correlation/repeated_measure.h"

#include <string>

#include "core/text/listing_text.h"
#include "platform/base/missing_values.h"

namespace vorlant {
namespace {

// The number of raters is a double so that the divisions and degrees of freedom below stay in
// floating point.
constexpr double kRaters = 2;

double Quotient(double numerator, double denominator) {
    // A zero denominator yields SYSMIS, the missing-value marker, instead of performing the
    // division.
    return denominator != 0 ? numerator / denominator : SYSMIS;
}

}  // namespace

RepeatedMeasureTable RepeatedMeasureAnova(std::span<const double> first,
                                          std::span<const double> second) {
    RepeatedMeasureTable table;
    // Each index of first is paired with the same index of second, so second must hold at least as
    // many ratings as first.
    const double n = static_cast<double>(first.size());
    table.ratees = n;
    long double totals[2] = {0, 0};
    long double squares = 0;
    long double row_squares = 0;
    for (std::size_t i = 0; i < first.size(); ++i) {
        totals[0] += first[i];
        totals[1] += second[i];
        squares += static_cast<long double>(first[i]) * first[i] +
                   static_cast<long double>(second[i]) * second[i];
        const long double row = static_cast<long double>(first[i]) + second[i];
        row_squares += row * row;
    }
    const long double grand = totals[0] + totals[1];
    // Worked example with first {1,2,3} and second {2,3,4}: the totals are 6 and 9 and grand is
    // 15, so the correction is 225/6 = 37.5. rater_squares is 117/3 = 39, giving ss_raters = 1.5.
    // The row sums 3, 5 and 7 square to 83, and 83/2 - 37.5 = 4 for ss_ratees. squares is 43, so
    // ss_total is 5.5.
    const long double correction = grand * grand / (n * kRaters);
    const long double rater_squares = (totals[0] * totals[0] + totals[1] * totals[1]) / n;
    table.rater_means[0] = static_cast<double>(totals[0] / n);
    table.rater_means[1] = static_cast<double>(totals[1] / n);
    table.ss_ratees = static_cast<double>(row_squares / kRaters - correction);
    table.ss_raters = static_cast<double>(rater_squares - correction);
    // With two raters the interaction is half the spread of the differences, which is
    // exactly 0 when they differ by a constant; the textbook sums would leave rounding.
    const long double mean_difference = (totals[0] - totals[1]) / n;
    long double interaction = 0;
    for (std::size_t i = 0; i < first.size(); ++i) {
        // In the example every difference is -1, which equals the mean difference, so the
        // interaction is 0 and ss_total splits as 4 + 1.5 + 0.
        const long double deviation = first[i] - second[i] - mean_difference;
        interaction += deviation * deviation;
    }
    table.ss_interaction = static_cast<double>(interaction / kRaters);
    table.ss_total = static_cast<double>(squares - correction);
    table.ms_ratees = table.ss_ratees / (n - 1);
    table.ms_raters = table.ss_raters / (kRaters - 1);
    table.ms_interaction = table.ss_interaction / ((n - 1) * (kRaters - 1));
    // Raters who agree exactly, or differ by a constant, leave nothing to divide by.
    table.f_ratees = Quotient(table.ms_ratees, table.ms_interaction);
    table.f_raters = Quotient(table.ms_raters, table.ms_interaction);
    table.intraclass = Quotient(table.ms_ratees - table.ms_interaction,
                                table.ms_ratees + (kRaters - 1) * table.ms_interaction);
    return table;
}

void AddRepeatedMeasureListing(Listing& listing, const RepeatedMeasureTable& table) {
    listing.Add("");
    // With fewer than two ratees only the message is printed, since the n - 1 degrees of freedom
    // below would be zero or negative.
    if (table.ratees < 2) {
        listing.Add("*** At least two ratees are needed ***");
        return;
    }
    for (int rater = 0; rater < 2; ++rater) {
        listing.Add("Mean for rater" + std::to_string(rater + 1) + " =" +
                    FormatNumber(table.rater_means[rater], 10, 2));
    }
    const auto n = static_cast<long long>(table.ratees);
    listing.Add("");
    listing.Add("               Analysis of Variance Summary Table");
    listing.Add("Source of Variance                    SS        df        MS       F");
    // Each field is 10 characters wide with 2 decimals. Degrees of freedom are n - 1 for ratees
    // and for the interaction, 1 for raters and 2n - 1 in total. The interaction row has no F
    // column.
    listing.Add("Between Ratees                " + FormatNumber(table.ss_ratees, 10, 2) +
                IntText(n - 1, 10) + FormatNumber(table.ms_ratees, 10, 2) +
                FormatNumber(table.f_ratees, 10, 2));
    listing.Add("Between Raters                " + FormatNumber(table.ss_raters, 10, 2) +
                IntText(1, 10) + FormatNumber(table.ms_raters, 10, 2) +
                FormatNumber(table.f_raters, 10, 2));
    listing.Add("Ratees x Raters Interaction   " + FormatNumber(table.ss_interaction, 10, 2) +
                IntText(n - 1, 10) + FormatNumber(table.ms_interaction, 10, 2));
    listing.Add("Total                         " + FormatNumber(table.ss_total, 10, 2) +
                IntText(2 * n - 1, 10));
    listing.Add("");
    listing.Add("Intraclass Correlation =" + FormatNumber(table.intraclass, 10, 2));
    listing.Add("");
}

}  // namespace vorlant
