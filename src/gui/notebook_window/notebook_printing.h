#pragma once

#include <QFont>

#include "core/settings/preferences.h"
#include "output/notebook/notebook.h"
#include "output/notebook/print_sheets.h"

class QPrinter;

namespace vorlant {

// Printing notebook pages on a printer or into a PDF file.

// Plain-text mode: the sheets of lines the notebook lays out, one sheet per printed
// page, in `font` (the editor's font at NotebookFontSize). The sheet's size in
// characters is the printable area divided by the width and height of "0". Returns the
// job that was printed.
PlainPrintJob PrintPlainPages(QPrinter& printer, const Notebook& book, int first, int last,
                              const Preferences& preferences, const QFont& font);

// Rich-text mode: pages `first` to `last` with their styles, each from a fresh sheet,
// as one job titled "Vorlant Notebook page " and the first page's number.
void PrintRichPages(QPrinter& printer, const Notebook& book, int first, int last,
                    const QFont& font);

}  // namespace vorlant
