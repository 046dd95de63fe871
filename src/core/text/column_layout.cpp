/*
 * Builds fixed-width listing lines. Line walks the declared columns in step with the cells,
 * writing each column's lead blanks and then the cell's field. Width sums the same leads and
 * widths, so a line with a cell for every column is exactly Width() characters long.
 */
#include "core/text/column_layout.h"

#include <stdexcept>

#include "core/text/listing_text.h"

namespace vorlant {
namespace {

// Right alignment falls through to PadLeft after the switch, and so does any value outside the
// three named cases.
std::string Padded(std::string_view text, const ListingColumn& column) {
    switch (column.align) {
        case ColumnAlign::kLeft: return PadRight(text, column.width);
        case ColumnAlign::kCentre: return PadCentre(text, column.width);
        case ColumnAlign::kRight: break;
    }
    return PadLeft(text, column.width);
}

}  // namespace

std::string ColumnLayout::Line(std::initializer_list<ListingCell> cells) const {
    // The check comes before any text is built, because the column iterator must never step past
    // the last column.
    if (cells.size() > columns_.size()) {
        throw std::logic_error("a listing line has more cells than its table has columns");
    }
    std::string line;
    auto column = columns_.begin();
    for (const ListingCell& cell : cells) {
        line.append(static_cast<std::size_t>(column->lead), ' ');
        if (const double* number = std::get_if<double>(&cell)) {
            line += FormatNumber(*number, column->width, column->decimals);
        } else if (const std::string_view* text = std::get_if<std::string_view>(&cell)) {
            line += Padded(*text, *column);
        } else {
            line.append(static_cast<std::size_t>(column->width), ' ');
        }
        ++column;
    }
    return line;
}

int ColumnLayout::Width() const {
    int width = 0;
    for (const ListingColumn& column : columns_) width += column.lead + column.width;
    return width;
}

}  // namespace vorlant
