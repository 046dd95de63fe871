/*
 * Appends the listing blocks that several procedures share, as lines of catalogue labels and
 * numbers formatted to fixed widths so that columns line up. SummaryBlock runs Moments, which
 * leaves the values sorted, and then takes the median of the same span, so SortAscending stops at
 * its order check. PercentileTable expects values already sorted. DescriptiveLine finishes a copy
 * of a record, so the caller's record can go on accumulating.
 */
#include "stats/summary/summary_listing.h"

#include <algorithm>
#include <cmath>

#include "core/text/catalogue.h"
#include "core/text/listing_text.h"
#include "platform/base/missing_values.h"

namespace vorlant {
namespace {

// Numbers of texts looked up through CatalogueText.
constexpr int kMissingForEveryCase = 23;
constexpr int kMean = 70;
constexpr int kStdErr = 71;
constexpr int kMedian = 72;
constexpr int kMode = 73;
constexpr int kStdDev = 74;
constexpr int kVariance = 75;
constexpr int kKurtosis = 76;
constexpr int kKurtosisError = 77;
constexpr int kSkewness = 78;
constexpr int kSkewnessError = 79;
constexpr int kRange = 80;
constexpr int kMinimum = 81;
constexpr int kMaximum = 82;
constexpr int kSum = 83;
constexpr int kValid = 84;
constexpr int kPercentileHeading = 85;
constexpr int kSeveralModes = 1030;

constexpr int kLeastSummaryDecimals = 3;
constexpr int kEntrySeparatorWidth = 8;
constexpr int kEntriesPerLine = 3;

// Maximum minus minimum, blank when the extremes lie too far apart for a double.
double Range(const StatisticsRecord& record) {
    // The subtraction is done in long double, so extremes of opposite sign near the double limit
    // do not overflow before Printable judges the result.
    return Printable(static_cast<long double>(record.maximum) - record.minimum);
}

}  // namespace

MomentsResult SummaryBlock(std::span<double> values, int decimals, Listing& listing) {
    const MomentsResult moments = Moments(values);
    const StatisticsRecord& record = moments.record;
    // Decimals of 1 become 3; decimals of 5 stay 5.
    const int d = std::max(decimals, kLeastSummaryDecimals);
    const double n = record.n;
    const double deviation = moments.StandardDeviation();
    // The standard error of the mean is the standard deviation over sqrt(n): 2 with n = 16 gives
    // 0.5. It is blank when either input is missing.
    const double error = n > 0 && deviation != SYSMIS ? deviation / std::sqrt(n) : SYSMIS;
    // These errors depend on n alone: n = 24 gives 1 for kurtosis and 0.5 for skewness.
    const double kurtosis_error = n > 0 ? std::sqrt(24 / n) : SYSMIS;
    const double skewness_error = n > 0 ? std::sqrt(6 / n) : SYSMIS;

    listing.Add(CatalogueText(kMean) + FormatNumber(moments.Mean(), 12, d) +
                CatalogueText(kStdErr) + FormatNumber(error, 11, d) + CatalogueText(kKurtosis) +
                FormatNumber(moments.kurtosis, 11, d));
    // The values are already sorted by Moments, so Median only checks their order.
    listing.Add(CatalogueText(kMedian) + FormatNumber(Median(values), 12, d) +
                CatalogueText(kStdDev) + FormatNumber(deviation, 12, d) +
                CatalogueText(kKurtosisError) + FormatNumber(kurtosis_error, 9, d));
    // The mark takes the first blank of the next text, so the columns stay in place.
    std::string variance_text = CatalogueText(kVariance);
    // Replacing the first character keeps the line's length, so the columns that follow do not
    // shift.
    if (moments.several_modes && !variance_text.empty()) variance_text.front() = '*';
    listing.Add(CatalogueText(kMode) + FormatNumber(moments.mode, 15, d) + variance_text +
                FormatNumber(moments.Variance(), 11, d) + CatalogueText(kSkewness) +
                FormatNumber(moments.skewness, 10, d));
    listing.Add(CatalogueText(kMinimum) + FormatNumber(record.minimum, 12, d) +
                CatalogueText(kSum) + FormatNumber(Printable(record.sum), 14, d) +
                CatalogueText(kSkewnessError) + FormatNumber(skewness_error, 9, d));
    listing.Add(CatalogueText(kMaximum) + FormatNumber(record.maximum, 12, d) +
                CatalogueText(kRange) + FormatNumber(Range(record), 12, d) + CatalogueText(kValid) +
                FormatNumber(n, 13, d));
    // The note under the block explains the star.
    if (moments.several_modes) {
        listing.Add("");
        listing.Add(CatalogueText(kSeveralModes));
    }
    return moments;
}

void PercentileTable(std::span<const double> sorted, int k, int decimals, Listing& listing) {
    const std::string separator(kEntrySeparatorWidth, ' ');
    const std::string heading = CatalogueText(kPercentileHeading);
    listing.Add("");
    listing.Add(heading + separator + heading + separator + heading);
    listing.Add("");
    // With k below 1 only the headings are printed.
    if (k < 1) return;
    // Positions are worked out in whole numbers: c (N + 1) / k is what
    // c (100 / k) (N + 1) / 100 stands for, without the rounding of the fractions.
    const auto n = static_cast<long long>(sorted.size());
    std::string line;
    int on_line = 0;
    for (int c = 1; c < k; ++c) {
        const double p = 100.0 / k * c;
        // With k = 4, n = 9 and c = 1: scaled = 10, j = 2 and fraction 2/4, so the entry lies
        // halfway between the second and third values, labelled 25.00. The product is formed in
        // long long.
        const long long scaled = static_cast<long long>(c) * (n + 1);
        const long long j = scaled / k;
        std::string entry = FormatNumber(p, 7, 2);
        // A position before the first value or at or after the last prints a dot: n = 2, k = 10, c
        // = 1 gives j = 0.
        if (j <= 0 || j >= n) {
            entry += "       .    ";
        } else {
            const double fraction = static_cast<double>(scaled % k) / k;
            const double low = sorted[static_cast<std::size_t>(j - 1)];
            const double high = sorted[static_cast<std::size_t>(j)];
            entry += FormatNumber(std::lerp(low, high, fraction), 12, decimals);
        }
        line += entry;
        // Entries are separated by 8 blanks, three to a line; a partly filled last line is flushed
        // after the loop.
        if (++on_line == kEntriesPerLine) {
            listing.Add(line);
            line.clear();
            on_line = 0;
        } else {
            line += separator;
        }
    }
    if (on_line > 0) listing.Add(line);
}

std::string DescriptiveLine(const StatisticsRecord& record, int decimals) {
    // No counted cases leaves nothing to print but the missing text.
    if (record.n <= 0) return CatalogueText(kMissingForEveryCase);
    // A copy is finished, so the caller's record keeps its sum of squared deviations.
    StatisticsRecord finished = record;
    FinishVariance(finished);
    return FormatNumber(Printable(finished.mean), 11, decimals) +
           FormatNumber(StandardDeviation(finished), 11, decimals) +
           FormatNumber(finished.minimum, 10, decimals) +
           FormatNumber(finished.maximum, 10, decimals) +
           FormatNumber(Printable(finished.sum), 12, decimals) + FormatNumber(finished.n, 7, 0);
}

}  // namespace vorlant
