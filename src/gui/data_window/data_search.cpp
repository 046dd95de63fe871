/*
 * Matches cell text against a search and walks the grid in search order. Both texts are decoded
 * from UTF-8 into code points, upper-cased when case is ignored, and compared by plain substring
 * search. SearchGrid builds one CellMatcher per call, asks the grid's cell_text callback for each
 * cell in turn and stops at the first match; it never wraps back to the top.
 */
#include "gui/data_window/data_search.h"

#include <algorithm>

#include "platform/text/letter_case.h"
#include "platform/text/utf8.h"

namespace vorlant {
namespace {

std::u32string Characters(std::string_view text, bool upper) {
    std::u32string characters;
    characters.reserve(text.size());
    std::size_t position = 0;
    char32_t code_point = 0;
    while (position < text.size()) {
        // Invalid UTF-8 becomes U+FFFD, so a damaged cell is still searched.
        if (!DecodeUtf8(text, position, code_point)) code_point = 0xFFFD;
        characters.push_back(upper ? UpperCaseOf(code_point) : code_point);
    }
    return characters;
}

bool IsWordBoundary(char32_t character) {
    return character == U' ' || character == U'(' || character == U')' || character == U',' ||
           character == U'.' || character == U':' || character == U';' || character == U'\\';
}

// The search text prepared once for many cells.
class CellMatcher {
public:
    explicit CellMatcher(const DataSearch& search)
        : upper_(!search.case_sensitive),
          whole_word_(search.whole_word),
          pattern_(Characters(search.text, upper_)) {}

    bool operator()(std::string_view cell) const {
        // An empty pattern matches nothing.
        if (pattern_.empty()) return false;
        std::u32string text = Characters(cell, upper_);
        std::size_t at = text.find(pattern_);
        if (at == std::u32string::npos) return false;
        // Only the first occurrence is tested as a word: AB in XAB AB fails because X stands
        // before it.
        if (!whole_word_) return true;
        std::size_t end = at + pattern_.size();
        bool before = at == 0 || IsWordBoundary(text[at - 1]);
        bool after = end == text.size() || IsWordBoundary(text[end]);
        return before && after;
    }

private:
    bool upper_;
    bool whole_word_;
    std::u32string pattern_;
};

}  // namespace

bool CellMatches(std::string_view cell, const DataSearch& search) {
    return CellMatcher(search)(cell);
}

std::optional<GridCell> SearchGrid(const SearchableGrid& grid, const DataSearch& search,
                                   GridCell cursor, bool again) {
    if (grid.rows == 0 || grid.columns == 0 || search.text.empty()) return std::nullopt;
    cursor.column = std::clamp(cursor.column, 0, grid.columns - 1);
    // Find Again always goes on from the cursor, whatever the origin.
    const bool from_top = search.from_top && !again;
    const CellMatcher matcher(search);
    auto matches = [&](std::size_t row, int column) {
        return matcher(grid.cell_text(row, column));
    };

    if (search.current_variable) {
        // Current-variable scope reads only the cursor's column, from the row below the cursor.
        for (std::size_t row = from_top ? 0 : cursor.row + 1; row < grid.rows; ++row) {
            if (matches(row, cursor.column)) return GridCell{row, cursor.column};
        }
        return std::nullopt;
    }

    std::size_t row = 0;
    int first_column = 0;
    if (!from_top) {
        bool last_column = cursor.column == grid.columns - 1;
        // Example with 5 columns: cursor (3, 4) starts at (4, 0), cursor (3, 2) at (3, 3); the
        // cursor cell is skipped.
        row = last_column ? cursor.row + 1 : cursor.row;
        first_column = last_column ? 0 : cursor.column + 1;
    }
    for (; row < grid.rows; ++row, first_column = 0) {
        for (int column = first_column; column < grid.columns; ++column) {
            if (matches(row, column)) return GridCell{row, column};
        }
    }
    return std::nullopt;
}

}  // namespace vorlant
