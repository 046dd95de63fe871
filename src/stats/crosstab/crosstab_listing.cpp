/*
 * Writes the crosstabulation listing: the count table split into panels of X categories, then the
 * chi-square block, the table of association statistics, the agreement measures, and a message for
 * single-category tables. AddContingencyTable works out the panel size and the two orders of cell
 * statistics, and AddPanel prints each panel. Each panel has a legend, a row of X values, then for
 * every Y category a count line and one line per chosen statistic, followed by the column totals
 * and percentages. The other functions each print one block from results computed elsewhere,
 * choosing lines by the flags in CrosstabOptions.
 */
#include "stats/crosstab/crosstab_listing.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "core/text/column_layout.h"
#include "core/text/listing_text.h"
#include "platform/base/missing_values.h"
#include "platform/text/utf8.h"

namespace vorlant {
namespace {

// Item numbers passed to CatalogueText to fetch each heading, legend and statistic name.
constexpr int kChiSquareHeading = 88;
constexpr int kChiSquareRule = 89;
constexpr int kPearsonChiSquare = 90;
constexpr int kSomersHeading = 93;
constexpr int kStatisticsHeading = 94;
constexpr int kStatisticsRule = 95;
constexpr int kPhi = 96;
constexpr int kCramersV = 97;
constexpr int kContingency = 98;
constexpr int kTauA = 99;
constexpr int kTauB = 100;
constexpr int kTauC = 101;
constexpr int kGamma = 102;
constexpr int kCannotCompute = 103;
constexpr int kAgreementHeading = 104;
constexpr int kPercentAgreement = 105;
constexpr int kKappa = 106;
constexpr int kSingleCategory = 109;
constexpr int kRowPercent = 110;
constexpr int kColumnPercent = 111;
constexpr int kTotalPercent = 112;
constexpr int kExpected = 113;
constexpr int kResidual = 114;
constexpr int kStandardizedResidual = 115;
constexpr int kSubjectRowPercent = 116;
constexpr int kSubjectColumnPercent = 117;
constexpr int kSubjectTotalPercent = 118;
constexpr int kScottPi = 123;
constexpr int kFreeMarginals = 124;
constexpr int kNominalLevel = 125;
constexpr int kOrdinalLevel = 126;
constexpr int kKrippendorffR = 127;
constexpr int kKrippendorffRBar = 128;
constexpr int kPearsonCorrelation = 130;
constexpr int kSpearman = 131;
constexpr int kTable = 136;
constexpr int kOf = 137;
constexpr int kCountHeading = 138;
constexpr int kColumnTotals = 139;
constexpr int kLikelihoodRatio = 140;
constexpr int kSmallestExpected = 141;
constexpr int kSmallCells = 142;
constexpr int kSomersSymmetric = 143;
constexpr int kSomersWith = 144;
constexpr int kDependent = 145;
constexpr int kNoAgreement = 149;
constexpr int kAdjustedResidual = 1006;

// Fisher's lines have no catalogue entry of their own.
constexpr const char* kFisherOneTail = " Fisher exact test (1 tail)";
// The padding lines the two values up: 27 characters plus a 24-wide number and 28 plus a 23-wide
// number both end at column 51.
constexpr const char* kFisherTwoTails = "                   (2 tails)";

// The table: a margin of 19 characters, then 10 per category ("    count |").
constexpr int kMarginWidth = 19;
// kCellWidth matches kBlankCell's length: a label cell is a blank, 8 label characters and a bar,
// and a number cell is 8 digits and " |". The margin is 19 characters, to which kBlankMargin adds
// its bar.
constexpr int kCellWidth = 10;
constexpr int kLabelPart = 8;
constexpr const char* kRule = "—————————";

// The chi-square and statistics lines.
const ColumnLayout kPearsonLine{{8, 0, ColumnAlign::kLeft}, {20, 4}, {8, 0}, {15, 4}};
const ColumnLayout kLikelihoodLine{{19, 0, ColumnAlign::kLeft}, {9, 4}, {8, 0}, {15, 4}};
const ColumnLayout kStatisticLine{{33, 0, ColumnAlign::kLeft}, {7, 5}, {20, 4}};

// A cell statistic: its legend and how its value is printed.
struct CellLine {
    // A catalogue item for the legend text, the decimals to print, and the CellValues member that
    // AddPanel reads for every cell.
    int item;
    int decimals;
    double CellValues::*value;
};

// The chosen statistics in the order of the rows' lines, or of the legend, which puts
// the adjusted residual before the percentages of cases.
enum class CellOrder { kRows, kLegend };

// Both orders hold the same lines and differ only in where the adjusted residual goes. With
// on_cases, row_percent and adjusted_residual set, the legend order is adjusted then case row
// percent, and the row order is case row percent then adjusted. The percentages of responses
// appear only when on_cases is false.
std::vector<CellLine> ChosenCells(const CellStatistics& cells, CellOrder order) {
    std::vector<CellLine> lines;
    const bool on_responses = !cells.on_cases;
    if (cells.row_percent && on_responses) {
        lines.push_back({kRowPercent, 1, &CellValues::row_percent});
    }
    if (cells.column_percent && on_responses) {
        lines.push_back({kColumnPercent, 1, &CellValues::column_percent});
    }
    if (cells.total_percent && on_responses) {
        lines.push_back({kTotalPercent, 1, &CellValues::total_percent});
    }
    if (cells.expected) lines.push_back({kExpected, 1, &CellValues::expected});
    if (cells.residual) lines.push_back({kResidual, 1, &CellValues::residual});
    if (cells.standardized_residual) {
        lines.push_back({kStandardizedResidual, 2, &CellValues::standardized_residual});
    }
    const CellLine adjusted{kAdjustedResidual, 2, &CellValues::adjusted_residual};
    if (cells.adjusted_residual && order == CellOrder::kLegend) lines.push_back(adjusted);
    if (cells.on_cases) {
        if (cells.row_percent) {
            lines.push_back({kSubjectRowPercent, 1, &CellValues::subject_row_percent});
        }
        if (cells.column_percent) {
            lines.push_back({kSubjectColumnPercent, 1, &CellValues::subject_column_percent});
        }
        if (cells.total_percent) {
            lines.push_back({kSubjectTotalPercent, 1, &CellValues::subject_total_percent});
        }
    }
    if (cells.adjusted_residual && order == CellOrder::kRows) lines.push_back(adjusted);
    return lines;
}

constexpr std::string_view kBlankCell = "         |";
constexpr std::string_view kBlankMargin = "                   |";

// A label cell: characters [first, first + 8) of the category's label, or blanks.
std::string LabelCell(const std::string& label, std::size_t first) {
    // An empty label gives a fully blank cell, so categories without labels keep the columns
    // aligned.
    if (label.empty()) return std::string(kBlankCell);
    std::string cell = " ";
    cell += PadRight(Utf8Substr(label, first, kLabelPart), kLabelPart);
    cell += '|';
    return cell;
}

std::string NumberCell(double value, int decimals) {
    return FormatNumber(value, kCellWidth - 2, decimals) + " |";
}

double Percent(std::int64_t part, std::int64_t whole) {
    // An empty whole gives 0 instead of a division by zero.
    return whole > 0 ? 100.0 * static_cast<double>(part) / static_cast<double>(whole) : 0;
}

// One panel: the X categories [first, last).
void AddPanel(Listing& listing, const ContingencyTable& table, const FrequencySubject& x,
              const FrequencySubject& y, const std::vector<CellLine>& legend,
              const std::vector<CellLine>& cells, int first, int last) {
    std::vector<std::string> labels;
    for (int i = first; i < last; ++i) labels.push_back(x.Label(table.XValue(i)));
    auto label_cells = [&labels](std::size_t from) {
        std::string text;
        for (const std::string& label : labels) text += LabelCell(label, from);
        return text;
    };
    // Labels are taken once per panel for its X categories. The label_cells lambda joins one
    // 8-character part of each label, starting at the given character.
    listing.Add("");
    listing.Add("  " + x.Name() + "->");
    // The legend: the count's line, then one per cell statistic; the labels' second
    // part goes on the second line.
    std::string heading = CatalogueText(kCountHeading) + label_cells(0);
    // Each pass prints the previous heading and builds the next, so the count line carries the
    // labels' first parts, the first statistic's line carries their second parts, and later lines
    // carry blanks. With no legend the count line is printed alone, and the second parts follow on
    // a line with a blank margin.
    for (std::size_t k = 0; k < legend.size(); ++k) {
        listing.Add(heading);
        heading = PadLeft(CatalogueText(legend[k].item) + " |", kMarginWidth + 1);
        if (k == 0) {
            heading += label_cells(kLabelPart);
        } else {
            for (std::size_t i = 0; i < labels.size(); ++i) heading += kBlankCell;
        }
    }
    listing.Add(heading);
    if (cells.empty()) listing.Add(std::string(kBlankMargin) + label_cells(kLabelPart));
    std::string values = std::string(kBlankMargin);
    // The X category values are formatted with X's decimals, and the Total heading is appended for
    // the margin column.
    for (int i = first; i < last; ++i) values += NumberCell(table.XValue(i), x.Decimals());
    listing.Add(values + PadLeft(CatalogueText(catalogue::kTotalLabel), kCellWidth - 2));
    std::string rule = PadRight(y.Name(), kCellWidth) + kRule;
    for (int i = first; i < last; ++i) rule += std::string("+") + kRule;
    listing.Add(rule + "+" + RepeatChar("—", kCellWidth - 2));

    const std::int64_t n = table.Total();
    for (int j = 0; j < table.YCount(); ++j) {
        std::string counts = std::string(kCellWidth, ' ') +
                             FormatNumber(table.YValue(j), kCellWidth - 2, y.Decimals()) + " |";
        for (int i = first; i < last; ++i) {
            const std::int64_t count = table.Count(i, j);
            // Zero counts print as blank cells rather than 0.
            counts += count == 0 ? std::string(kBlankCell) : IntText(count, kCellWidth - 2) + " |";
        }
        listing.Add(counts + IntText(table.YTotal(j), kCellWidth - 2));
        const std::string label = y.Label(table.YValue(j));
        // The row label is cut to 16 characters; an empty label leaves a blank margin.
        const std::string label_margin = label.empty()
                                             ? std::string(kBlankMargin)
                                             : "  " + PadRight(Utf8Substr(label, 0, 16), 16) + " |";
        // This is the Y total as a percentage of the grand total, shown beside the first statistic
        // line only.
        const std::string margin_percent =
            FormatNumber(Percent(table.YTotal(j), n), kCellWidth - 2, 1);
        // Without cell statistics a blank line still carries the row label and its percentage.
        if (cells.empty()) {
            std::string line = label_margin;
            for (int i = first; i < last; ++i) line += kBlankCell;
            listing.Add(line + margin_percent);
        }
        for (std::size_t k = 0; k < cells.size(); ++k) {
            std::string line = k == 0 ? label_margin : std::string(kBlankMargin);
            for (int i = first; i < last; ++i) {
                // The statistics are computed for every cell on every statistic line, and only the
                // member named by the CellLine is printed.
                const CellValues statistics = CellStatisticsOf(table, i, j);
                line += NumberCell(statistics.*(cells[k].value), cells[k].decimals);
            }
            listing.Add(k == 0 ? line + margin_percent : line);
        }
        // Between Y rows the separator starts after the margin; after the last row it becomes a
        // rule under the Y column.
        std::string below = j + 1 < table.YCount() ? std::string(kMarginWidth, ' ')
                                                   : std::string(kCellWidth, ' ') + kRule;
        for (int i = first; i < last; ++i) below += std::string("+") + kRule;
        listing.Add(below + "+");
    }
    std::string totals = CatalogueText(kColumnTotals);
    for (int i = first; i < last; ++i) totals += IntText(table.XTotal(i), kCellWidth);
    listing.Add(totals + IntText(n, kCellWidth));
    // When the table is empty the X percentages are left out, but the 100.0 for the grand total is
    // still printed.
    std::string percents = PadLeft(CatalogueText(catalogue::kTotalLabel), kMarginWidth - 1);
    if (n > 0) {
        for (int i = first; i < last; ++i) {
            percents += FormatNumber(Percent(table.XTotal(i), n), kCellWidth, 1);
        }
    }
    listing.Add(percents + FormatNumber(100, kCellWidth, 1));
}

void AddStatistic(Listing& listing, int item, double value) {
    // A statistic without a significance leaves the layout's third column empty.
    listing.Add(kStatisticLine.Line({CatalogueText(item), value}));
}

void AddStatistic(Listing& listing, int item, double value, double significance) {
    listing.Add(kStatisticLine.Line({CatalogueText(item), value, significance}));
}

}  // namespace

void AddContingencyTable(Listing& listing, const ContingencyTable& table, const FrequencySubject& x,
                         const FrequencySubject& y, const CellStatistics& cells,
                         int listing_width) {
    // One cell width is kept for the totals column. A width of 80 gives (80 - 19) / 10 - 1 = 5
    // categories per panel, with at least 1 for narrow listings.
    const int per_panel = std::max(1, (listing_width - kMarginWidth) / kCellWidth - 1);
    // With 12 X categories and 5 per panel this gives 11 / 5 + 1 = 3 panels, covering positions
    // 0-5, 5-10 and 10-12. With no categories, -1 / 5 truncates to 0, which still gives one panel.
    const int panels = (table.XCount() - 1) / per_panel + 1;
    const std::vector<CellLine> legend = ChosenCells(cells, CellOrder::kLegend);
    const std::vector<CellLine> rows = ChosenCells(cells, CellOrder::kRows);
    for (int panel = 0; panel < panels; ++panel) {
        // The table and panel numbering is printed only when the table is split across panels.
        if (panels > 1) {
            listing.Add("");
            listing.Add(CatalogueText(kTable) + std::to_string(panel + 1) + CatalogueText(kOf) +
                        std::to_string(panels));
        }
        const int first = panel * per_panel;
        AddPanel(listing, table, x, y, legend, rows, first,
                 std::min(first + per_panel, table.XCount()));
    }
}

void AddChiSquareBlock(Listing& listing, const CrosstabOptions& options, const ChiSquareFamily& chi,
                       const std::optional<FisherResult>& fisher, int cells) {
    listing.Add(CatalogueText(kChiSquareHeading));
    listing.Add(CatalogueText(kChiSquareRule));
    const auto df = static_cast<double>(chi.df);
    if (options.chi_square) {
        listing.Add(
            kPearsonLine.Line({CatalogueText(kPearsonChiSquare), chi.pearson, df, chi.pearson_p}));
    }
    if (options.likelihood_ratio) {
        listing.Add(kLikelihoodLine.Line(
            {CatalogueText(kLikelihoodRatio), chi.likelihood_ratio, df, chi.likelihood_ratio_p}));
    }
    // The Fisher lines are printed only when a result exists and its one-tailed value is not
    // SYSMIS.
    if (fisher && fisher->one_tailed != SYSMIS) {
        listing.Add("");
        listing.Add(kFisherOneTail + FormatNumber(fisher->one_tailed, 24, 4));
        listing.Add(kFisherTwoTails + FormatNumber(fisher->two_tailed, 23, 4));
    }
    listing.Add("");
    listing.Add(CatalogueText(kSmallestExpected) + Trim(FormatNumber(chi.smallest_expected, 7, 3)));
    // cells is the number of cells in the table, so 2 small cells out of 8 print as 25.0%.
    listing.Add(CatalogueText(kSmallCells) + IntText(chi.small_cells, 3) + CatalogueText(kOf) +
                std::to_string(cells) + " (" +
                Trim(FormatNumber(100.0 * chi.small_cells / cells, 5, 1)) + "%)");
    listing.Add("");
}

void AddStatisticsTable(Listing& listing, const CrosstabOptions& options,
                        const AssociationResults& results, const FrequencySubject& x,
                        const FrequencySubject& y) {
    listing.Add(CatalogueText(kStatisticsHeading));
    listing.Add(CatalogueText(kStatisticsRule));
    const OrdinalMeasures& ordinal = results.ordinal;
    if (options.phi) {
        // A two-by-two table reports phi; any other shape reports Cramer's V.
        AddStatistic(listing, results.two_by_two ? kPhi : kCramersV,
                     results.two_by_two ? results.chi.phi : results.chi.cramers_v);
    }
    if (options.contingency) AddStatistic(listing, kContingency, results.chi.contingency);
    if (options.pearson) {
        AddStatistic(listing, kPearsonCorrelation, results.pearson.r, results.pearson.significance);
    }
    if (options.rho) {
        AddStatistic(listing, kSpearman, results.spearman.r, results.spearman.significance);
    }
    if (options.tau_a) AddStatistic(listing, kTauA, ordinal.tau_a, ordinal.significance);
    if (options.tau_b) AddStatistic(listing, kTauB, ordinal.tau_b, ordinal.significance);
    if (options.tau_c) AddStatistic(listing, kTauC, ordinal.tau_c, ordinal.significance);
    // Gamma is printed without a significance.
    if (options.gamma) AddStatistic(listing, kGamma, ordinal.gamma);
    if (options.somers) {
        listing.Add(CatalogueText(kSomersHeading));
        listing.Add(
            kStatisticLine.Line({CatalogueText(kSomersSymmetric), ordinal.somers_symmetric}));
        // The Somers lines print the symmetric value and then each side as the dependent variable,
        // with names padded to 20 characters.
        auto with = [](const FrequencySubject& subject) {
            return CatalogueText(kSomersWith) +
                   PadRight(subject.Name() + CatalogueText(kDependent), 20);
        };
        listing.Add(kStatisticLine.Line({with(x), ordinal.somers_x_dependent}));
        listing.Add(kStatisticLine.Line({with(y), ordinal.somers_y_dependent}));
    }
    listing.Add("");
}

void AddAgreementBlock(Listing& listing, const CrosstabOptions& options,
                       const AgreementMeasures& agreement) {
    // When there are no agreements only the message is printed, and the measures are skipped.
    if (agreement.agreements == 0) {
        listing.Add(CatalogueText(kNoAgreement));
        return;
    }
    listing.Add(CatalogueText(kAgreementHeading));
    auto add = [&listing](int item, double value) {
        listing.Add(CatalogueText(item) + FormatNumber(value, 5, 3));
    };
    // A level heading appears only when at least one measure of that level is chosen. Both levels
    // use the same free-marginals legend.
    if (options.AnyNominalAgreement()) listing.Add(CatalogueText(kNominalLevel));
    if (options.percent_agreement) {
        listing.Add(CatalogueText(kPercentAgreement) +
                    FormatNumber(agreement.percent_agreement, 5, 1) + "%");
    }
    if (options.kappa) add(kKappa, agreement.kappa);
    if (options.scott_pi) add(kScottPi, agreement.scott_pi);
    if (options.nominal_free) add(kFreeMarginals, agreement.nominal_free);
    if (options.AnyOrdinalAgreement()) listing.Add(CatalogueText(kOrdinalLevel));
    if (options.krippendorff_r_bar) add(kKrippendorffRBar, agreement.krippendorff_r_bar);
    if (options.krippendorff_r) add(kKrippendorffR, agreement.krippendorff_r);
    if (options.ordinal_free) add(kFreeMarginals, agreement.ordinal_free);
}

void AddSingleCategoryLines(Listing& listing) {
    // Two catalogue lines: the single-category message and the statement that the statistics
    // cannot be computed.
    listing.Add(CatalogueText(kSingleCategory));
    listing.Add(CatalogueText(kCannotCompute));
}

}  // namespace vorlant
