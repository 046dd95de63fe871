#include "stats/association/pair_counts.h"

#include <vector>

namespace vorlant {
namespace {

// t(t - 1)/2 pairs tied within a group of t, and its tie sum t(t - 1)(t - 2)/3.
void AddTies(std::int64_t t, std::int64_t& pairs, long double& triples) {
    pairs += t * (t - 1) / 2;
    const auto size = static_cast<long double>(t);
    triples += size * (size - 1) * (size - 2) / 3;
}

}  // namespace

KendallAccumulators CountPairs(const CountGrid& grid) {
    const int rows = grid.rows;
    const int columns = grid.columns;
    // later[r][c]: the cases of rows > r and columns > c; earlier[r][c]: rows < r and
    // columns > c. One spare row and column of zeros bound both.
    const auto width = static_cast<std::size_t>(columns + 1);
    std::vector<std::int64_t> later((static_cast<std::size_t>(rows) + 1) * width, 0);
    std::vector<std::int64_t> earlier((static_cast<std::size_t>(rows) + 1) * width, 0);
    auto cell = [width](std::vector<std::int64_t>& sums, int row, int column) -> std::int64_t& {
        return sums[static_cast<std::size_t>(row) * width + static_cast<std::size_t>(column)];
    };
    // Both sums include their own row and column here; the pair loop steps past them.
    for (int r = rows - 1; r >= 0; --r) {
        for (int c = columns - 1; c >= 0; --c) {
            cell(later, r, c) = grid.At(r, c) + cell(later, r + 1, c) + cell(later, r, c + 1) -
                                cell(later, r + 1, c + 1);
        }
    }
    for (int r = 0; r < rows; ++r) {
        for (int c = columns - 1; c >= 0; --c) {
            const std::int64_t above = r > 0 ? cell(earlier, r - 1, c) : 0;
            const std::int64_t above_right = r > 0 ? cell(earlier, r - 1, c + 1) : 0;
            cell(earlier, r, c) = grid.At(r, c) + above + cell(earlier, r, c + 1) - above_right;
        }
    }
    KendallAccumulators counts;
    std::vector<std::int64_t> column_totals(static_cast<std::size_t>(columns), 0);
    for (int r = 0; r < rows; ++r) {
        std::int64_t row_total = 0;
        for (int c = 0; c < columns; ++c) {
            const std::int64_t n = grid.At(r, c);
            if (n == 0) continue;
            row_total += n;
            column_totals[static_cast<std::size_t>(c)] += n;
            counts.concordant += n * cell(later, r + 1, c + 1);
            if (r > 0) counts.discordant += n * cell(earlier, r - 1, c + 1);
        }
        counts.valid_cases += row_total;
        AddTies(row_total, counts.ties_first, counts.tie_triples_first);
    }
    for (std::int64_t total : column_totals) {
        AddTies(total, counts.ties_second, counts.tie_triples_second);
    }
    return counts;
}

}  // namespace vorlant
