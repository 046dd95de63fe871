/*
 * Lays notebook pages out as sheets of plain text lines. PrintPlainText walks the chosen pages and
 * measures each page's longest line in characters to get how many column strips it needs. For each
 * strip it emits the header, an empty line, that strip of every line and a rule. Small lambdas
 * close the current sheet whenever it is full or a page asks for a fresh one.
 * PlainPrintSettingsFrom supplies the settings from preferences, and PrintNotebookCommand gives
 * the script form of a print.
 */
#include "output/notebook/print_sheets.h"

#include <fmt/format.h>

#include <algorithm>

#include "core/settings/print_header.h"
#include "core/text/listing_text.h"
#include "output/notebook/page_text.h"
#include "platform/text/utf8.h"

namespace vorlant {
namespace {

constexpr std::string_view kJobTitle = "Vorlant Notebook ";
constexpr std::string_view kRuleCharacter = "\u2014";

// The header lines of a page, each after the margin.
std::vector<std::string> HeaderLines(const PlainPrintSettings& settings, int number,
                                     const NBKPage& page, int width, const std::string& margin) {
    std::vector<std::string> lines = SplitLines(
        margin + PrintHeader(settings.header_left, settings.header_center, settings.header_right,
                             {number, page.created, page.name}, width, settings.left_margin));
    // An empty header still yields one line, so every strip starts with at least one header row.
    if (lines.empty()) lines.emplace_back();
    return lines;
}

}  // namespace

PlainPrintSettings PlainPrintSettingsFrom(const Preferences& preferences, int sheet_columns,
                                          int sheet_rows) {
    return {preferences.HeaderLeft(),
            preferences.HeaderCenter(),
            preferences.HeaderRight(),
            preferences.PrintMode(),
            preferences.LeftMargin(),
            sheet_columns,
            sheet_rows};
}

PlainPrintJob PrintPlainText(const Notebook& book, int first, int last,
                             const PlainPrintSettings& settings) {
    first = std::max(first, 1);
    last = std::min(last, book.PageCount());
    const int margin_width = std::max(settings.left_margin, 0);
    const int width = std::max(settings.sheet_columns - margin_width, 1);
    // One row of the sheet stays unused and at least one line always fits: 66 rows give 65 lines
    // per sheet, and 0 or 1 rows give 1.
    const std::size_t rows = static_cast<std::size_t>(std::max(settings.sheet_rows - 1, 1));
    const std::string margin(static_cast<std::size_t>(margin_width), ' ');
    const std::string rule = RepeatChar(kRuleCharacter, width);

    PlainPrintJob job{std::string(kJobTitle) + std::to_string(first), {}};
    PrintSheet sheet;
    auto new_sheet = [&] {
        // An empty sheet is never pushed, so a page that asks for a fresh sheet while the current
        // one is still empty adds no blank sheet.
        if (sheet.lines.empty()) return;
        job.sheets.push_back(std::move(sheet));
        sheet = {};
    };
    auto print_as_is = [&](std::string line) {
        // A full sheet is closed before the line is added, so no sheet ever holds more than `rows`
        // lines.
        if (sheet.lines.size() == rows) new_sheet();
        sheet.lines.push_back(std::move(line));
    };
    auto print = [&](std::string_view line) { print_as_is(margin + std::string(line)); };
    for (int number = first; number <= last; ++number) {
        const NBKPage& page = book.Page(number);
        std::vector<std::string> lines = PagePlainLines(page);
        std::size_t longest = 0;
        for (const std::string& line : lines) longest = std::max(longest, Utf8Length(line));
        const std::size_t columns = static_cast<std::size_t>(width);
        // Ceiling division of the longest line by the printable width, at least one: a
        // 200-character line on a width of 80 needs 3 strips, and an empty page needs 1.
        const std::size_t strips = std::max<std::size_t>((longest + columns - 1) / columns, 1);
        // Smart mode counts the header, the empty line and the rule as 3 extra lines. With 65 rows
        // and 40 lines already used, a 22-line page goes to a new sheet because 40 + 22 + 3
        // reaches 65.
        bool fresh_sheet =
            strips > 1 || settings.mode == SheetBreaks::kOneAnalysis ||
            (settings.mode == SheetBreaks::kSmart && sheet.lines.size() + lines.size() + 3 >= rows);
        if (fresh_sheet) new_sheet();
        // Where each line's next strip begins, in bytes: every line is walked once
        // however many strips it makes.
        std::vector<std::size_t> strip_starts(lines.size(), 0);
        for (std::size_t strip = 0; strip < strips; ++strip) {
            for (std::string& header : HeaderLines(settings, number, page, width, margin)) {
                print_as_is(std::move(header));
            }
            print("");
            for (std::size_t i = 0; i < lines.size(); ++i) {
                std::string_view rest = std::string_view(lines[i]).substr(strip_starts[i]);
                // The byte length of the next `columns` characters of what is left, so strips are
                // cut by characters; a line already used up prints as an empty line in later
                // strips.
                std::size_t length = Utf8Offset(rest, columns);
                print(rest.substr(0, length));
                strip_starts[i] += length;
            }
            print(rule);
        }
    }
    // The last, partly filled sheet is kept only when it has lines.
    new_sheet();
    return job;
}

std::string PrintNotebookCommand(bool all_pages, int first, int last) {
    if (all_pages) return "PRINT NOTEBOOK;";
    return fmt::format("PRINT NOTEBOOK FROM={} TO={};", first, last);
}

}  // namespace vorlant
