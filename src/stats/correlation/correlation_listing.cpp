/*
 * Writes the CORRELATION listing from a PearsonMatrix. AddPearsonListing cuts the matrix into
 * blocks of at most 40 row by 40 column variables and hands each to a PearsonWriter. The writer
 * prints the optional cross-product lines, then splits the block's columns into panels sized to
 * the listing width, separated by a rule. Each panel has a heading of column names, then a
 * coefficient line per row with, depending on the options, count, probability and interval lines,
 * and ends with a legend. Every cell is 11 characters wide, so the lines of a panel stay aligned.
 */
#include "stats/correlation/correlation_listing.h"

#include <algorithm>
#include <cstddef>

#include "core/text/catalogue.h"
#include "core/text/listing_text.h"
#include "platform/base/missing_values.h"

namespace vorlant {
namespace {

constexpr int kCrossProductsHeading = 361;  // "†Variables  Cases  Cross-Prod Dev  Variance-Covar†"
constexpr int kPValueLegend = 362;          // "(Coefficient / (Case) / Probability "
constexpr int kLevelLegend = 363;           // "Probability "
constexpr int kLegendEnd = 364;             // ""
constexpr int kIntervalLegend = 365;        // ""
constexpr int kIntervalLegendEnd = 366;     // "% confidence interval ]"
constexpr int kOneTail = 879;               // "1-tail"
constexpr int kTwoTails = 880;              // "2-tails"

// Rows and columns per block; with 100 variables the blocks start at 0, 40 and 80, and the last
// one runs from 80 to 100.
constexpr std::size_t kBlock = 40;
// Each cell adds up to 11 characters: an 8-wide coefficient plus a 3-character mark, "    (" plus
// 5 digits plus ")", "    P=" plus 5 characters, or "    [" plus a 6-wide bound.
constexpr int kCellWidth = 11;
const std::string kIndent(10, ' ');
const std::string kBlankCell(kCellWidth, ' ');
// Repeated `width_` times to separate one panel from the next inside a block.
const std::string kRuleCharacter = "\u2014";

// Half-open ranges: rows first_row to end_row - 1 and columns first_column to end_column - 1.
struct BlockRange {
    std::size_t first_row, end_row, first_column, end_column;
};

// Keeps only references to its arguments, so it must not outlive them; AddPearsonListing creates
// it and drops it within one call.
class PearsonWriter {
public:
    PearsonWriter(Listing& listing, const PearsonMatrix& matrix,
                  const std::vector<std::string>& row_names,
                  const std::vector<std::string>& column_names, const MatrixOptions& options,
                  int width)
        : listing_(listing),
          matrix_(matrix),
          row_names_(row_names),
          column_names_(column_names),
          options_(options),
          width_(width) {}

    // A width of 80 gives 80 / 11 - 1 = 6 columns per panel, so a 40-column block prints panels
    // starting at columns 0, 6, …, 36, the last holding only 4 columns.
    void Block(const BlockRange& block) {
        if (options_.cross_products) CrossProducts(block);
        listing_.Add("");
        const auto per_panel = static_cast<std::size_t>(PanelColumns(width_));
        for (std::size_t first = block.first_column; first < block.end_column; first += per_panel) {
            if (first > block.first_column) listing_.Add(RepeatChar(kRuleCharacter, width_));
            Panel(block, first, std::min(first + per_panel, block.end_column));
        }
    }

private:
    PearsonCell Describe(std::size_t row, std::size_t column) const {
        return DescribeCell(matrix_.Cell(row, column), options_.tails, options_.confidence_level);
    }

    // One line per cell, with fields of 9, 9, 9, 17 and 17 characters. Diagonal cells are skipped,
    // and in square mode the cells below the diagonal are skipped too, because they mirror the
    // cells above it.
    void CrossProducts(const BlockRange& block) {
        listing_.Add(CatalogueText(kCrossProductsHeading));
        for (std::size_t row = block.first_row; row < block.end_row; ++row) {
            for (std::size_t column = block.first_column; column < block.end_column; ++column) {
                if (matrix_.SameVariable(row, column)) continue;
                if (options_.square && column < row) continue;
                const PearsonCell cell = Describe(row, column);
                listing_.Add(PadRight(row_names_[row], 9) + PadRight(column_names_[column], 9) +
                             IntText(static_cast<long long>(cell.n), 9) +
                             FormatNumber(cell.cross_products, 17, 4) +
                             FormatNumber(cell.covariance, 17, 4));
            }
        }
    }

    void Panel(const BlockRange& block, std::size_t first, std::size_t end) {
        std::string heading = kIndent;
        for (std::size_t column = first; column < end; ++column) {
            heading += PadLeft(column_names_[column], kCellWidth);
        }
        listing_.Add(heading);
        listing_.Add("");
        const bool p_values = options_.probability == ProbabilityDisplay::kPValueAndCount;
        const bool spaced = p_values || options_.confidence;
        for (std::size_t row = block.first_row; row < block.end_row; ++row) {
            // The row label takes 2 + 11 = 13 characters, so an 8-wide coefficient ends at column
            // 21, the same place as a heading name (10 + 11).
            std::string coefficients = "  " + PadRight(row_names_[row], kCellWidth);
            std::string counts = kIndent;
            std::string probabilities = kIndent;
            std::string lowers = kIndent;
            // The extra space moves each upper bound one place right, so that it sits under the
            // lower bound's digits rather than under its "[".
            std::string uppers = kIndent + " ";
            for (std::size_t column = first; column < end; ++column) {
                const PearsonCell cell = Describe(row, column);
                const bool same = matrix_.SameVariable(row, column);
                // A missing coefficient prints a dot cell and "P= ." even on the diagonal.
                const bool dot = cell.r == SYSMIS;
                coefficients += dot ? "     .     " : FormatNumber(cell.r, 8, 4) + Mark(cell, same);
                counts += "    (" + IntText(static_cast<long long>(cell.n), 5) + ")";
                if (dot) {
                    probabilities += "   P= .    ";
                } else {
                    // Diagonal cells leave the probability blank.
                    probabilities += same ? kBlankCell : "    P=" + FormatNumber(cell.p, 5, 3);
                }
                const bool interval = !same && !dot && cell.lower != SYSMIS;
                lowers += interval ? "    [" + FormatNumber(cell.lower, 6, 4) : kBlankCell;
                uppers += interval ? "    " + FormatNumber(cell.upper, 6, 4) + "]" : kBlankCell;
            }
            listing_.Add(coefficients);
            if (p_values) {
                listing_.Add(counts);
                listing_.Add(probabilities);
            }
            if (options_.confidence) {
                listing_.Add(lowers);
                listing_.Add(uppers);
            }
            // When extra lines follow each row, a blank line separates the rows; otherwise a
            // single blank line closes the panel.
            if (spaced) listing_.Add("");
        }
        if (!spaced) listing_.Add("");
        Legend();
    }

    // Always three characters, so an 8-wide coefficient plus the mark fills the 11-character cell.
    std::string Mark(const PearsonCell& cell, bool same) const {
        if (options_.probability != ProbabilityDisplay::kSignificanceMarks || same) return "   ";
        return SignificanceMark(cell.p);
    }

    void Legend() {
        const std::string tails = TailsText(options_.tails);
        if (options_.probability == ProbabilityDisplay::kPValueAndCount) {
            listing_.Add(CatalogueText(kPValueLegend) + tails + CatalogueText(kLegendEnd) + ")");
        } else if (options_.probability == ProbabilityDisplay::kSignificanceMarks) {
            listing_.Add(CatalogueText(kLevelLegend) + tails + CatalogueText(kLegendEnd) +
                         " :   * - .05   ** - .01   ***. -.001");
        }
        // The confidence level is printed as a whole number, for example 95.
        if (options_.confidence) {
            listing_.Add("[ " + CatalogueText(kIntervalLegend) +
                         std::to_string(options_.confidence_level) +
                         CatalogueText(kIntervalLegendEnd));
        }
    }

    Listing& listing_;
    const PearsonMatrix& matrix_;
    const std::vector<std::string>& row_names_;
    const std::vector<std::string>& column_names_;
    const MatrixOptions& options_;
    int width_;
};

}  // namespace

// The thresholds are strict: p = .01 gives "*  " and p = .05 gives blanks. A missing p also gives
// blanks.
std::string SignificanceMark(double p) {
    if (p == SYSMIS) return "   ";
    if (p < .001) return "***";
    if (p < .01) return "** ";
    if (p < .05) return "*  ";
    return "   ";
}

// Any value other than 1 gives the two-tails text.
std::string TailsText(int tails) {
    return CatalogueText(tails == 1 ? kOneTail : kTwoTails);
}

// One cell's worth of width goes to the row-name margin. A width of 20 gives 20 / 11 - 1 = 0
// columns, which is raised to 1.
int PanelColumns(int width) {
    return std::max(1, width / kCellWidth - 1);
}

void AddPearsonListing(Listing& listing, const PearsonMatrix& matrix,
                       const std::vector<std::string>& row_names,
                       const std::vector<std::string>& column_names, const MatrixOptions& options,
                       int width) {
    PearsonWriter writer(listing, matrix, row_names, column_names, options, width);
    const std::size_t rows = matrix.Rows().size();
    const std::size_t columns = matrix.Columns().size();
    // Blocks come out row block by row block: all column blocks of rows 0–39 first, then those of
    // rows 40–79.
    for (std::size_t row = 0; row < rows; row += kBlock) {
        for (std::size_t column = 0; column < columns; column += kBlock) {
            writer.Block(
                {row, std::min(row + kBlock, rows), column, std::min(column + kBlock, columns)});
        }
    }
}

}  // namespace vorlant
