#pragma once

#include <QFont>
#include <vector>

class QPrinter;

namespace vorlant {

class DataGridModel;

// Prints the grid's rows and columns from page 1 in `font` (the titles in bold): as many
// rows as fit on a sheet under the titles and as many columns as fit across, further
// columns on sheets of their own. `widths` are the columns' widths in characters.
// Returns the number of sheets printed.
int PrintDataGrid(QPrinter& printer, const DataGridModel& model, const std::vector<int>& widths,
                  const QFont& font);

}  // namespace vorlant
