/*
 * Lays a data grid out on printer sheets. Column widths in characters become device pixels, and
 * Strips cuts those pixels into runs of columns that fit across one sheet. PrintDataGrid then
 * takes blocks of rows in the outer loop and strips in the inner loop, so each block of rows is
 * printed strip by strip before the next block starts. Every sheet has bold titles on its first
 * line, a gray rule under them, and then the cells in the model's own alignment.
 */
#include "gui/data_window/grid_printing.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "gui/data_window/data_grid_model.h"
#include "gui/support/qt_text.h"

namespace vorlant {
namespace {

// A strip of columns that fits across one sheet: [first, last).
struct Strip {
    int first;
    int last;
};

// Packs columns greedily: a column joins the current strip unless it would overflow the sheet. The
// `column > first` test keeps at least one column in each strip, so a column wider than the sheet
// still gets a strip of its own and is clipped. Example: widths 40, 50 and 30 on a sheet 100 wide
// give [0,2) and then [2,3).
std::vector<Strip> Strips(const std::vector<double>& widths, double sheet_width) {
    std::vector<Strip> strips;
    int first = 0;
    double used = 0;
    for (int column = 0; column < static_cast<int>(widths.size()); ++column) {
        double width = widths[static_cast<std::size_t>(column)];
        if (column > first && used + width > sheet_width) {
            strips.push_back({first, column});
            first = column;
            used = 0;
        }
        used += width;
    }
    // Closes the last open strip. With no widths nothing is pushed, and the result is empty.
    if (first < static_cast<int>(widths.size())) {
        strips.push_back({first, static_cast<int>(widths.size())});
    }
    return strips;
}

}  // namespace

int PrintDataGrid(QPrinter& printer, const DataGridModel& model, const std::vector<int>& widths,
                  const QFont& font) {
    int rows = model.rowCount();
    int columns = model.columnCount();
    // With no columns, or with a printer that cannot be opened, nothing prints and zero sheets are
    // reported.
    if (columns == 0) return 0;
    QPainter painter;
    if (!painter.begin(&printer)) return 0;
    QFont title_font = font;
    title_font.setBold(true);
    QFontMetricsF metrics(font, &printer);
    QFontMetricsF title_metrics(title_font, &printer);
    double padding = metrics.horizontalAdvance(u'0') / 2;
    // One row height serves both fonts: the larger line spacing plus a quarter, so the bold titles
    // and the data rows line up.
    double line = std::max(metrics.lineSpacing(), title_metrics.lineSpacing()) * 1.25;
    QRectF sheet(QPointF(0, 0), printer.pageRect(QPrinter::DevicePixel).size());

    std::vector<double> pixels;
    for (int column = 0; column < columns; ++column) {
        // A column with no width given takes ten characters, and a given width below one counts as
        // one. Example: width 8 with an average character width of 6 and a padding of 3 gives
        // 8·6+2·3 = 54 pixels.
        int characters = column < static_cast<int>(widths.size())
                             ? std::max(widths[static_cast<std::size_t>(column)], 1)
                             : 10;
        pixels.push_back(characters * metrics.averageCharWidth() + 2 * padding);
    }
    std::vector<Strip> strips = Strips(pixels, sheet.width());
    int rows_per_sheet = std::max(1, static_cast<int>(sheet.height() / line) - 1);
    int sheets = 0;
    QPen rule(Qt::gray);
    // The rule grows with the resolution and is never below one pixel: at 600 dpi it is 3 pixels
    // wide.
    rule.setWidthF(std::max(1.0, printer.resolution() / 200.0));

    auto cell_rect = [&](double left, int column, double top) {
        return QRectF(left + padding, top, pixels[static_cast<std::size_t>(column)] - 2 * padding,
                      line);
    };
    // The `max(rows, 1)` bound makes an empty model still print its titles once per strip: the
    // loop runs once with `last_row` at 0.
    for (int first_row = 0; first_row < std::max(rows, 1); first_row += rows_per_sheet) {
        int last_row = std::min(rows, first_row + rows_per_sheet);
        for (const Strip& strip : strips) {
            // A new page is started between sheets only, but `sheets` counts every sheet, the
            // first included.
            if (sheets++ > 0) printer.newPage();
            double left = 0;
            painter.setFont(title_font);
            for (int column = strip.first; column < strip.last; ++column) {
                QString title = model.headerData(column, Qt::Horizontal).toString();
                painter.drawText(cell_rect(left, column, 0), Qt::AlignLeft | Qt::AlignVCenter,
                                 title);
                left += pixels[static_cast<std::size_t>(column)];
            }
            painter.setPen(rule);
            painter.drawLine(QPointF(0, line), QPointF(left, line));
            // Resets the pen after the rule, since the gray rule pen would otherwise colour the
            // cell text.
            painter.setPen(Qt::black);
            painter.setFont(font);
            for (int row = first_row; row < last_row; ++row) {
                double top = line * (row - first_row + 1);
                double x = 0;
                for (int column = strip.first; column < strip.last; ++column) {
                    QModelIndex cell = model.index(row, column);
                    auto alignment = Qt::Alignment(model.data(cell, Qt::TextAlignmentRole).toInt());
                    // A cell with no alignment role reads as 0 and falls back to left, vertically
                    // centred.
                    if (alignment == Qt::Alignment()) alignment = Qt::AlignLeft | Qt::AlignVCenter;
                    painter.drawText(cell_rect(x, column, top), alignment,
                                     ToQString(model.CellText(row, column)));
                    x += pixels[static_cast<std::size_t>(column)];
                }
            }
        }
    }
    painter.end();
    return sheets;
}

}  // namespace vorlant
