/*
 * Writes the RELIABILITY listing from a ReliabilityScale whose cases are already added.
 * AddReliabilityListing first names every item whose sum of squares is not positive and stops if
 * there is any. Otherwise it prints the item names and runs the ReliabilityWriter sections the
 * options select, in a fixed order: item statistics, correlation and covariance matrices,
 * item-total, split-half, then alpha. Each section reads the scale's accumulators and prints
 * fixed-width fields with four decimals, with undefined values arriving as SYSMIS.
 */
#include "stats/correlation/reliability_listing.h"

#include <cmath>
#include <cstddef>
#include <functional>

#include "core/text/catalogue.h"
#include "core/text/listing_text.h"
#include "platform/base/missing_values.h"
#include "stats/correlation/correlation_listing.h"

namespace vorlant {
namespace {

// Catalogue ids looked up with CatalogueText; the trailing comments show each text.
constexpr int kNoVariance = 477;             // " HAS NO VARIANCE ***"
constexpr int kItemStatisticsTitle = 478;    // "† Item statistics†"
constexpr int kItemStatisticsHeading = 479;  // "   MEAN     STD DEV   MEAN CORR     N†"
constexpr int kTotalLabel = 480;             // "†       Total"
constexpr int kSummaryHeading = 481;  // "††   MEAN     MINIMUM     MAXIMUM    VARIANCE†"
constexpr int kItemMeans = 482;       // "Item mean "
constexpr int kItemVariances = 483;   // "Item variance "
constexpr int kInterItemCorrelations = 484;  // "Inter-item corr."
constexpr int kInterItemCovariances = 485;   // "Inter-item covar."
constexpr int kCorrelationMatrix = 486;      // " Correlation matrix"
constexpr int kCovarianceMatrix = 487;       // " Variance-covariance matrix"
constexpr int kItemTotalTitle = 488;         // "† Item-total statistics†"
constexpr int kItemTotalHeading1 = 489;      // "   MEAN IF   VAR. IF   ITEM-TOTAL   ALPHA IF"
constexpr int kItemTotalHeading2 = 490;      // "   DELETED   DELETED   CORREL.   DELETED†"
constexpr int kSplitHalfTitle = 491;         // "† Split-half reliability†"
constexpr int kOneScale = 492;               // "    *** Unable to compute split half ... ***"
constexpr int kSplitHalfHeading = 493;       // "   MEAN   VARIANCE   STD. DEV.   NB OF ITEMS†"
constexpr int kPart = 494;                   // "    Part "
constexpr int kScale = 495;                  // "    Scale"
constexpr int kSplitHalfCorrelation = 496;   // "    Split-half correlation = "
constexpr int kSpearmanBrown = 497;          // "            Spearman-Brown = "
constexpr int kGuttman = 498;                // "        Guttman split-half = "
constexpr int kConsistencyTitle = 499;       // "† Reliability statistics"
constexpr int kMeanCorrelation = 500;        // "†   Mean inter-item correlation = "
constexpr int kAlpha = 501;                  // "              Cronbach's Alpha = "
constexpr int kStandardizedAlpha = 502;      // "       Standardized Item Alpha = "
constexpr int kNoReliability = 503;          // "†*** Unable to compute reliability ... ***"

// Every number in the listing is printed with this many decimals.
constexpr int kDecimals = 4;

// Sample variance with denominator n − 1; one case or fewer gives SYSMIS.
double Variance(double sum_of_squares, double n) {
    return n > 1 ? sum_of_squares / (n - 1) : SYSMIS;
}

// Standard deviation that passes SYSMIS through and gives SYSMIS for a negative variance instead
// of a NaN.
double Root(double variance) {
    return variance == SYSMIS || variance < 0 ? SYSMIS : std::sqrt(variance);
}

// Prints the optional sections of one scale. It keeps references to the listing, scale and names,
// so all three must outlive it. k_ is the item count, read once at construction.
class ReliabilityWriter {
public:
    ReliabilityWriter(Listing& listing, const ReliabilityScale& scale,
                      const std::vector<std::string>& names)
        : listing_(listing), scale_(scale), names_(names), k_(scale.Items()) {}

    // Prints, per item, its mean, standard deviation, the average of its k correlations and N. A
    // Total line for the scale sum follows, whose third column is the mean item-rest correlation,
    // and then the summary table.
    void ItemStatistics() {
        listing_.Add(CatalogueText(kItemStatisticsTitle));
        listing_.Add(CatalogueText(kItemStatisticsHeading));
        const double n = scale_.Cases();
        std::vector<double> means;
        std::vector<double> variances;
        std::vector<double> rest_correlations;
        for (std::size_t i = 0; i < k_; ++i) {
            // The average starts from the item's correlation with its corrected total, so with k =
            // 4 it divides four correlations by count = 4.
            double sum = scale_.WithRest(i).R();
            double count = 1;
            for (std::size_t j = 0; j < k_; ++j) {
                if (j == i) continue;
                sum += scale_.Correlation(i, j);
                ++count;
            }
            const double variance = Variance(scale_.SumOfSquares(i), n);
            means.push_back(scale_.Mean(i));
            variances.push_back(variance);
            rest_correlations.push_back(scale_.WithRest(i).R());
            listing_.Add(PadLeft(names_[i], 12) + FormatNumber(scale_.Mean(i), 14, kDecimals) +
                         FormatNumber(Root(variance), 12, kDecimals) +
                         FormatNumber(sum / count, 12, kDecimals) +
                         IntText(static_cast<long long>(n), 6));
        }
        const PearsonSums& total = scale_.Total();
        // Only the mean of this summary is printed, so its denominator has no effect.
        const ItemSummary rest = Summarise(rest_correlations, 1);
        listing_.Add(
            CatalogueText(kTotalLabel) +
            FormatNumber(static_cast<double>(total.mean_x), 14, kDecimals) +
            FormatNumber(Root(Variance(static_cast<double>(total.sxx), n)), 12, kDecimals) +
            FormatNumber(rest.mean, 12, kDecimals) + IntText(static_cast<long long>(n), 6));
        listing_.Add(CatalogueText(kSummaryHeading));
        const double items = static_cast<double>(k_);
        // Item lines summarise k values with denominator k − 1. Pair lines summarise k(k − 1)/2
        // values with that count less 0.5, for example 2.5 for k = 3.
        const double pairs = items * (items - 1) / 2;
        SummaryLine(kItemMeans, Summarise(means, items - 1));
        SummaryLine(kItemVariances, Summarise(variances, items - 1));
        SummaryLine(kInterItemCorrelations,
                    Summarise(PairValues([this](std::size_t i, std::size_t j) {
                                  return scale_.Correlation(i, j);
                              }),
                              pairs - 0.5));
        SummaryLine(kInterItemCovariances,
                    Summarise(PairValues([this](std::size_t i, std::size_t j) {
                                  return scale_.Covariance(i, j);
                              }),
                              pairs - 0.5));
    }

    // Prints a k × k matrix in panels of PanelColumns(width) columns, each panel repeating every
    // row. With k = 7 and 5 per panel, the panels hold columns 0–4 and 5–6.
    void Matrix(int title, const std::function<double(std::size_t, std::size_t)>& value,
                int width) {
        listing_.Add("");
        listing_.Add(CatalogueText(title));
        const auto per_panel = static_cast<std::size_t>(PanelColumns(width));
        for (std::size_t first = 0; first < k_; first += per_panel) {
            const std::size_t end = std::min(first + per_panel, k_);
            // Eleven blanks line the headings up over the row-name column.
            std::string heading(11, ' ');
            for (std::size_t column = first; column < end; ++column) {
                heading += PadLeft(names_[column], 11);
            }
            listing_.Add("");
            listing_.Add(heading);
            listing_.Add("");
            for (std::size_t row = 0; row < k_; ++row) {
                std::string line = PadLeft(names_[row], 11) + "  ";
                for (std::size_t column = first; column < end; ++column) {
                    line += FormatNumber(value(row, column), 8, kDecimals) + "   ";
                }
                listing_.Add(line);
            }
        }
    }

    // Prints, per item, the scale mean without it (total mean minus its mean), the variance of the
    // other items' total, its correlation with that total, and alpha without it.
    void ItemTotal() {
        listing_.Add(CatalogueText(kItemTotalTitle));
        listing_.Add(CatalogueText(kItemTotalHeading1));
        listing_.Add(CatalogueText(kItemTotalHeading2));
        const double n = scale_.Cases();
        const auto mean_total = static_cast<double>(scale_.Total().mean_x);
        for (std::size_t j = 0; j < k_; ++j) {
            const PearsonSums& rest = scale_.WithRest(j);
            listing_.Add(PadLeft(names_[j], 12) +
                         FormatNumber(mean_total - scale_.Mean(j), 13, kDecimals) +
                         FormatNumber(Variance(static_cast<double>(rest.syy), n), 13, kDecimals) +
                         FormatNumber(rest.R(), 13, kDecimals) +
                         FormatNumber(AlphaIfDeleted(scale_, j), 13, kDecimals));
        }
    }

    void SplitHalf() {
        listing_.Add(CatalogueText(kSplitHalfTitle));
        const std::size_t first = scale_.FirstPart();
        // With every item in one part there is no second half to correlate.
        if (first == 0 || first == k_) {
            listing_.Add(CatalogueText(kOneScale));
            return;
        }
        listing_.Add(CatalogueText(kSplitHalfHeading));
        const double n = scale_.Cases();
        const PearsonSums& halves = scale_.Halves();
        const double variance_a = Variance(static_cast<double>(halves.sxx), n);
        const double variance_b = Variance(static_cast<double>(halves.syy), n);
        const double variance_t = Variance(static_cast<double>(scale_.Total().sxx), n);
        // Prints one part's mean, variance, standard deviation and item count.
        auto part = [&](int number, long double mean, double variance, std::size_t items) {
            listing_.Add(CatalogueText(kPart) + std::to_string(number) +
                         FormatNumber(static_cast<double>(mean), 14, kDecimals) +
                         FormatNumber(variance, 14, kDecimals) +
                         FormatNumber(Root(variance), 14, kDecimals) +
                         IntText(static_cast<long long>(items), 14));
        };
        part(1, halves.mean_x, variance_a, first);
        part(2, halves.mean_y, variance_b, k_ - first);
        listing_.Add(CatalogueText(kScale) +
                     FormatNumber(static_cast<double>(scale_.Total().mean_x), 15, kDecimals) +
                     FormatNumber(variance_t, 14, kDecimals) +
                     FormatNumber(Root(variance_t), 14, kDecimals) +
                     IntText(static_cast<long long>(k_), 14));
        const double r = halves.R();
        // Spearman-Brown steps r up to the full length as 2r / (r + 1), guarded at r = −1; r = 0.6
        // gives 0.75.
        const double brown = r == SYSMIS || r == -1 ? SYSMIS : 2 * r / (r + 1);
        // Guttman's coefficient from the variances: a total of 10 with parts of 3 and 4 gives 2 ×
        // 3 / 10 = 0.6. A zero or undefined total variance gives SYSMIS.
        const double guttman = variance_t == SYSMIS || variance_t == 0
                                   ? SYSMIS
                                   : 2 * (variance_t - variance_a - variance_b) / variance_t;
        listing_.Add("");
        listing_.Add(CatalogueText(kSplitHalfCorrelation) + FormatNumber(r, 7, kDecimals));
        listing_.Add(CatalogueText(kSpearmanBrown) + FormatNumber(brown, 7, kDecimals));
        listing_.Add(CatalogueText(kGuttman) + FormatNumber(guttman, 7, kDecimals));
    }

    // Without a defined mean inter-item correlation neither alpha is printed, only the message.
    void InternalConsistency() {
        listing_.Add(CatalogueText(kConsistencyTitle));
        const double mean_r = MeanInterItemCorrelation(scale_);
        if (mean_r == SYSMIS) {
            listing_.Add(CatalogueText(kNoReliability));
            return;
        }
        listing_.Add(CatalogueText(kMeanCorrelation) + FormatNumber(mean_r, 7, kDecimals));
        listing_.Add(CatalogueText(kAlpha) + FormatNumber(CronbachAlpha(scale_), 7, kDecimals));
        listing_.Add(CatalogueText(kStandardizedAlpha) +
                     FormatNumber(StandardizedAlpha(mean_r, k_), 7, kDecimals));
    }

private:
    // Right-aligns the label to 20 columns, then prints mean, minimum, maximum and variance in
    // 12-wide fields.
    void SummaryLine(int label, const ItemSummary& summary) {
        listing_.Add(PadLeft(CatalogueText(label), 20) + FormatNumber(summary.mean, 12, kDecimals) +
                     FormatNumber(summary.minimum, 12, kDecimals) +
                     FormatNumber(summary.maximum, 12, kDecimals) +
                     FormatNumber(summary.variance, 12, kDecimals));
    }

    // Collects value(i, j) for each pair with i < j, row by row: k(k − 1)/2 values.
    std::vector<double> PairValues(
        const std::function<double(std::size_t, std::size_t)>& value) const {
        std::vector<double> values;
        for (std::size_t i = 0; i < k_; ++i) {
            for (std::size_t j = i + 1; j < k_; ++j) values.push_back(value(i, j));
        }
        return values;
    }

    Listing& listing_;
    const ReliabilityScale& scale_;
    const std::vector<std::string>& names_;
    std::size_t k_;
};

}  // namespace

// Any item whose sum of squares is not positive is named, with one blank line before the first,
// and then the listing stops without any section.
void AddReliabilityListing(Listing& listing, const ReliabilityScale& scale,
                           const std::vector<std::string>& names, const ReliabilityOptions& options,
                           int width) {
    bool constant = false;
    for (std::size_t i = 0; i < scale.Items(); ++i) {
        if (scale.SumOfSquares(i) > 0) continue;
        if (!constant) listing.Add("");
        constant = true;
        listing.Add("  *** " + names[i] + CatalogueText(kNoVariance));
    }
    if (constant) return;
    listing.Add("");
    // The item names come next, one per line, before the sections in their fixed order.
    for (const std::string& name : names) listing.Add(PadLeft(name, 10) + " ");
    ReliabilityWriter writer(listing, scale, names);
    if (options.item_statistics) writer.ItemStatistics();
    if (options.correlations) {
        writer.Matrix(
            kCorrelationMatrix,
            [&scale](std::size_t i, std::size_t j) { return scale.Correlation(i, j); }, width);
    }
    if (options.covariances) {
        writer.Matrix(
            kCovarianceMatrix,
            [&scale](std::size_t i, std::size_t j) { return scale.Covariance(i, j); }, width);
    }
    if (options.item_total) writer.ItemTotal();
    if (options.split_half) writer.SplitHalf();
    if (options.alpha) writer.InternalConsistency();
}

}  // namespace vorlant
