#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/settings/preferences.h"
#include "output/notebook/notebook.h"

namespace vorlant {

// Plain-text printing of notebook pages, laid out as sheets of text lines: the desktop
// sends them to the printer, the command line writes them.

// The print preferences and the sheet, measured in characters of the printing font.
struct PlainPrintSettings {
    std::string header_left;                   // HeaderLeft
    std::string header_center;                 // HeaderCenter
    std::string header_right;                  // HeaderRight
    SheetBreaks mode = SheetBreaks::kEconomy;  // PrintMode
    int left_margin = 0;                       // LeftMargin: blanks in front of every line
    int sheet_columns = 90;                    // the sheet's width divided by the width of "0"
    int sheet_rows = 66;                       // the sheet's height divided by the height of "0"
};

// The settings from the user's preferences for a sheet of the given size.
PlainPrintSettings PlainPrintSettingsFrom(const Preferences& preferences, int sheet_columns,
                                          int sheet_rows);

struct PrintSheet {
    std::vector<std::string> lines;
    friend bool operator==(const PrintSheet&, const PrintSheet&) = default;
};

struct PlainPrintJob {
    std::string title;  // "Vorlant Notebook " and the first page's number
    std::vector<PrintSheet> sheets;
};

// Pages `first` to `last` (clamped to the book). Each page: its header (the three
// header texts expanded for the page in the printable width), an empty line, its
// lines cut to the printable width (sheet columns less the margin), and a rule of em
// dashes; every line after the margin. A page wider than the printable width is
// printed once per strip of columns and starts on a fresh sheet. A sheet holds one line
// less than its rows.
PlainPrintJob PrintPlainText(const Notebook& book, int first, int last,
                             const PlainPrintSettings& settings);

// The command a recorded script holds after printing in plain-text mode:
// "PRINT NOTEBOOK;" for all pages, else "PRINT NOTEBOOK FROM=a TO=b;".
std::string PrintNotebookCommand(bool all_pages, int first, int last);

}  // namespace vorlant
