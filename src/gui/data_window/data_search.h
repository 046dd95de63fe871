#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace vorlant {

// The data window's text search over the cells of the grid, without the grid: rows are
// the cases in the current order, columns the grid's columns, and a cell is searched in
// the text the grid shows for it.

// What the search dialog (`TSearchDlg`) asks.
struct DataSearch {
    std::string text;
    bool case_sensitive = false;
    bool whole_word = false;
    bool current_variable = false;  // scope "Current variable"; else "Entire database"
    bool from_top = false;          // origin "From top of file"; else "From cursor"
};

struct GridCell {
    std::size_t row = 0;
    int column = 0;
    friend bool operator==(const GridCell&, const GridCell&) = default;
};

// The grid's extent and the text of one of its cells.
struct SearchableGrid {
    std::size_t rows = 0;
    int columns = 0;
    std::function<std::string(std::size_t row, int column)> cell_text;
};

// Whether a cell's text matches: the first occurrence of the search text counts, exactly
// or with both in upper case; for a whole word the characters around that occurrence
// must each be a blank, one of ( ) , . : ; or the backslash, or the end of the text.
bool CellMatches(std::string_view cell, const DataSearch& search);

// `SearchText`: the first matching cell from `cursor` on, or nullopt.
// - Find from the top of the file starts at the first row and examines every cell of
//   it (only the current column with the current-variable scope).
// - Otherwise (Find from the cursor, and every Find Again): with the current-variable
//   scope, the rows after the cursor's in the cursor's column; with the entire-database
//   scope, the columns after the cursor's on its row, then whole rows (from the next row
//   at once when the cursor stands in the last column).
// `again` is Find Again.
std::optional<GridCell> SearchGrid(const SearchableGrid& grid, const DataSearch& search,
                                   GridCell cursor, bool again);

}  // namespace vorlant
