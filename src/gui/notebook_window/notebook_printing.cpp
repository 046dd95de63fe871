/*
 * Sends a range of notebook pages to a QPrinter in one of two ways. The plain-text path sizes a
 * character grid from the printer's font metrics, has the notebook lay out sheets for that grid,
 * and draws them line by line. The rich-text path joins the styled pages into one QTextDocument,
 * with a forced page break before each page after the first, and lets that document paginate
 * itself.
 */
#include "gui/notebook_window/notebook_printing.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <algorithm>

#include "gui/notebook_window/rich_text_bridge.h"
#include "gui/support/qt_text.h"
#include "output/notebook/page_text.h"

namespace vorlant {

PlainPrintJob PrintPlainPages(QPrinter& printer, const Notebook& book, int first, int last,
                              const Preferences& preferences, const QFont& font) {
    QRectF area = printer.pageRect(QPrinter::DevicePixel);
    // The metrics are taken on the printer device, so the character sizes are in the same device
    // pixels as the page rectangle.
    QFontMetricsF metrics(font, &printer);
    // Both sizes are at least 1, so a font that measures 0 cannot cause a division by zero.
    double character_width = std::max(metrics.horizontalAdvance(u'0'), 1.0);
    double line_height = std::max(metrics.lineSpacing(), 1.0);
    // Fractions are dropped. A 4800 by 6600 pixel area with a 40-pixel "0" and a 55-pixel line
    // spacing gives a grid of 120 columns by 120 rows.
    int columns = static_cast<int>(area.width() / character_width);
    int rows = static_cast<int>(area.height() / line_height);
    PlainPrintJob job =
        PrintPlainText(book, first, last, PlainPrintSettingsFrom(preferences, columns, rows));
    // With nothing laid out, the printer is never opened, so no blank page is produced.
    if (job.sheets.empty()) return job;
    printer.setDocName(ToQString(job.title));
    QPainter painter;
    // If the printer cannot be started, the laid-out job is still returned.
    if (!painter.begin(&printer)) return job;
    painter.setFont(font);
    for (std::size_t sheet = 0; sheet < job.sheets.size(); ++sheet) {
        if (sheet > 0) printer.newPage();
        // Each sheet starts one ascent down, so the top of its first line sits at the top of the
        // printable area.
        double baseline = metrics.ascent();
        for (const std::string& line : job.sheets[sheet].lines) {
            painter.drawText(QPointF(0, baseline), ToQString(line));
            baseline += line_height;
        }
    }
    painter.end();
    return job;
}

void PrintRichPages(QPrinter& printer, const Notebook& book, int first, int last,
                    const QFont& font) {
    // The range is clamped to the book's pages, and an empty range prints nothing.
    first = std::max(first, 1);
    last = std::min(last, book.PageCount());
    if (first > last) return;
    QTextDocument whole;
    whole.setDefaultFont(font);
    QTextCursor end(&whole);
    for (int number = first; number <= last; ++number) {
        QTextDocument page;
        // Each page is loaded into a document of its own first, so its styles come through the
        // same rich-text bridge the editor uses.
        LoadRichDocument(page, PageRichDocument(book.Page(number)), font);
        if (number > first) {
            QTextBlockFormat fresh_sheet;
            fresh_sheet.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            // The block is inserted before every page except the first and is marked to always
            // break before itself. Each notebook page therefore starts on a fresh printed sheet.
            end.insertBlock(fresh_sheet);
        }
        end.insertFragment(QTextDocumentFragment(&page));
    }
    printer.setDocName(QStringLiteral("Vorlant Notebook page ") + QString::number(first));
    // The combined document splits itself into printed pages.
    whole.print(&printer);
}

}  // namespace vorlant
