/*
 * Lays chart pages out on printed sheets. SheetCells splits one sheet into equal cells separated
 * by a small gap, and PrintChartPages paints one book page per cell in order, starting a new sheet
 * when the cells run out.
 */
#include "gui/chart_window/chart_printing.h"

#include <QPainter>
#include <QPrinter>
#include <algorithm>

#include "output/painter/chart_painter.h"

namespace vorlant {
namespace {

// Space between the charts of one sheet, in parts of the sheet's shorter side.
constexpr double kGapShare = 0.02;

}  // namespace

std::vector<QRectF> SheetCells(const QRectF& sheet, int per_sheet) {
    // Cells run row by row. Example: 8 per sheet gives 2 columns by 4 rows; on a 1000 by 1400
    // sheet the gap is 20, so each cell is (1000-20)/2 = 490 wide and (1400-60)/4 = 335 high.
    int columns = per_sheet >= 4 ? 2 : 1;
    int rows = per_sheet == 2 ? 2 : per_sheet == 4 ? 2 : per_sheet == 8 ? 4 : 1;
    double gap = std::min(sheet.width(), sheet.height()) * kGapShare;
    double width = (sheet.width() - gap * (columns - 1)) / columns;
    double height = (sheet.height() - gap * (rows - 1)) / rows;
    std::vector<QRectF> cells;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            cells.emplace_back(sheet.left() + column * (width + gap),
                               sheet.top() + row * (height + gap), width, height);
        }
    }
    return cells;
}

void PrintChartPages(QPrinter& printer, const ChartBook& book, int first, int last, int per_sheet,
                     const ChartPreferences& preferences) {
    // Clamps the range to the book's pages; an empty or inverted range prints nothing and never
    // opens the printer.
    first = std::max(first, 1);
    last = std::min(last, book.page_count());
    if (first > last) return;
    printer.setDocName(QStringLiteral("Vorlant chart "));
    QPainter painter;
    if (!painter.begin(&printer)) return;
    ChartPainter chart_painter(preferences);
    QRectF sheet(QPointF(0, 0), printer.pageRect(QPrinter::DevicePixel).size());
    std::vector<QRectF> cells = SheetCells(sheet, per_sheet);
    std::size_t cell = 0;
    for (int number = first; number <= last; ++number) {
        // A new sheet starts only when another chart needs one, so no blank sheet follows the last
        // chart.
        if (cell == cells.size()) {
            printer.newPage();
            cell = 0;
        }
        chart_painter.Paint(painter, cells[cell++], book.page(number));
    }
    painter.end();
}

}  // namespace vorlant
