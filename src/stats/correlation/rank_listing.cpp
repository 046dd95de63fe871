/*
 * Writes a rank association matrix as listing lines, in panels of as many columns as PanelColumns
 * allows for the width. Each row prints its coefficients. The probability option can add
 * significance marks to them, or add a count line, a probability line and, for Pearson, two
 * interval lines. A closing legend names the tails, but only for measures that print a
 * probability.
 */
#include "stats/correlation/rank_listing.h"

#include <algorithm>
#include <cstddef>

#include "core/text/catalogue.h"
#include "core/text/listing_text.h"
#include "platform/base/missing_values.h"
#include "stats/correlation/correlation_listing.h"

namespace vorlant {
namespace {

constexpr int kPValueLegend = 356;     // "(Coefficient / (no. cases) / "
constexpr int kPValueLegendEnd = 357;  // " probability)"
constexpr int kLevelLegend = 358;      // ""
constexpr int kLevelLegendEnd = 359;   // " probability :   * - .05   ** - .01   ***. - .001"

const std::string kIndent(10, ' ');
const std::string kBlankCell(11, ' ');

}  // namespace

void AddRankListing(Listing& listing, const RankMatrix& matrix, const MatrixOptions& options,
                    int width) {
    const std::size_t columns = matrix.column_names.size();
    // Each panel repeats all row names over its own columns. For example, 25 columns at 10 per
    // panel print three panels of 10, 10 and 5.
    const auto per_panel = static_cast<std::size_t>(PanelColumns(width));
    const bool p_values = options.probability == ProbabilityDisplay::kPValueAndCount;
    const bool marks = options.probability == ProbabilityDisplay::kSignificanceMarks;
    const bool probability_line = PrintsProbability(matrix.measure);
    const bool interval = matrix.measure == RankMeasure::kPearson;
    for (std::size_t first = 0; first < columns; first += per_panel) {
        const std::size_t end = std::min(first + per_panel, columns);
        std::string heading = kIndent;
        for (std::size_t column = first; column < end; ++column) {
            heading += PadLeft(matrix.column_names[column], 11);
        }
        listing.Add("");
        listing.Add(heading);
        listing.Add("");
        for (std::size_t row = 0; row < matrix.row_names.size(); ++row) {
            std::string values = PadRight(matrix.row_names[row], 13);
            std::string counts = kIndent;
            std::string probabilities = kIndent;
            std::string lowers = kIndent;
            std::string uppers = kIndent;
            for (std::size_t column = first; column < end; ++column) {
                const std::size_t index = row * columns + column;
                const RankCell& cell = matrix.cells[index];
                // A variable against itself with a value of exactly 1.0 prints "." like a SYSMIS
                // cell. The same check also drops its probability and interval.
                const bool undefined =
                    cell.value == SYSMIS || (matrix.same_variable[index] && cell.value == 1.0);
                // The stored p is multiplied by the tail count, so 0.02 shows as 0.04 with two
                // tails. Marks are chosen from that scaled value.
                const double p = cell.p == SYSMIS ? SYSMIS : options.tails * cell.p;
                values += undefined ? "   .       "
                                    : FormatNumber(cell.value, 8, 4) +
                                          (marks ? SignificanceMark(p) : std::string("   "));
                counts += "    (" + IntText(cell.n, 5) + ")";
                probabilities += undefined ? "    P= .   " : "    P=" + FormatNumber(p, 5, 3);
                const bool limits = !undefined && cell.lower != SYSMIS;
                lowers += limits ? "    [" + FormatNumber(cell.lower, 6, 4) : kBlankCell;
                uppers += limits ? "    " + FormatNumber(cell.upper, 6, 4) + "]" : kBlankCell;
            }
            listing.Add(values);
            // Without the p-value-and-count option, only the value line is written. The count,
            // probability, interval and empty lines built for the row are dropped.
            if (!p_values) continue;
            listing.Add(counts);
            if (probability_line) listing.Add(probabilities);
            if (interval) {
                listing.Add(lowers);
                listing.Add(uppers);
            }
            listing.Add("");
        }
    }
    // Measures that print no probability end without a legend, whatever the probability option is.
    if (!probability_line) return;
    const std::string tails = TailsText(options.tails);
    if (p_values) {
        listing.Add(CatalogueText(kPValueLegend) + tails + CatalogueText(kPValueLegendEnd));
    } else if (marks) {
        listing.Add("");
        listing.Add(CatalogueText(kLevelLegend) + tails + CatalogueText(kLevelLegendEnd));
    }
}

}  // namespace vorlant
