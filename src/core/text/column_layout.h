#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vorlant {

enum class ColumnAlign { kLeft, kRight, kCentre };

// One column of a fixed-width listing table. A number is right-aligned by FormatNumber
// in `width` with at most `decimals` decimals; a text is padded to `width` by `align`.
// `lead` blanks come first, outside the field.
struct ListingColumn {
    int width = 0;
    int decimals = 0;
    ColumnAlign align = ColumnAlign::kRight;
    int lead = 0;
};

// What one cell holds: nothing (blanks), a number or a text.
using ListingCell = std::variant<std::monostate, double, std::string_view>;

// The columns of a listing table, declared once, so that every line of the table puts
// its cells in the same places and nobody counts widths by hand.
class ColumnLayout {
public:
    ColumnLayout(std::initializer_list<ListingColumn> columns) : columns_(columns) {}

    // One line: each cell in its column, from the first; a line may have fewer cells
    // than the layout has columns (and ends there), never more.
    std::string Line(std::initializer_list<ListingCell> cells) const;

    // The characters of all columns together.
    int Width() const;

private:
    std::vector<ListingColumn> columns_;
};

}  // namespace vorlant
