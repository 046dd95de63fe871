#pragma once

#include <QRectF>
#include <vector>

#include "output/charts/chart_book.h"
#include "output/charts/chart_preferences.h"

class QPrinter;

namespace vorlant {

// Printing chart pages, 1, 2, 4 or 8 to a sheet.

// The places of the charts on one sheet: the whole sheet for one chart, two above each
// other, a grid of two by two, or two columns of four. Any other count is taken as 1.
std::vector<QRectF> SheetCells(const QRectF& sheet, int per_sheet);

// Prints pages `first` to `last` of the book, `per_sheet` on each sheet, as the job
// "Vorlant chart ".
void PrintChartPages(QPrinter& printer, const ChartBook& book, int first, int last, int per_sheet,
                     const ChartPreferences& preferences);

}  // namespace vorlant
