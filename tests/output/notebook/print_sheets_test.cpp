#include "output/notebook/print_sheets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "output/notebook/page_text.h"

namespace vorlant {
namespace {

std::string Rule(int width) {
    std::string rule;
    for (int i = 0; i < width; ++i) rule += "\u2014";
    return rule;
}

Notebook Pages(const std::vector<std::vector<std::string>>& contents) {
    Notebook book;
    for (const auto& content : contents) book.AddNewPage({"K", content, "F", 45356});
    return book;
}

PlainPrintSettings Small(SheetBreaks mode) {
    PlainPrintSettings settings;
    settings.header_left = "$P";
    settings.mode = mode;
    settings.left_margin = 2;
    settings.sheet_columns = 12;  // printable width 10
    settings.sheet_rows = 11;     // ten lines a sheet
    return settings;
}

// A two-line page prints as five lines: header, empty line, its lines, rule.
std::vector<std::string> Printed(int number, const std::vector<std::string>& lines) {
    std::vector<std::string> printed = {"  " + std::to_string(number), "  "};
    for (const std::string& line : lines) printed.push_back("  " + line);
    printed.push_back("  " + Rule(10));
    return printed;
}

std::vector<std::string> Join(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST(PrintSheetsTest, PrintModeDecidesWherePagesStart) {
    Notebook book = Pages({{"a1", "a2"}, {"b1", "b2"}, {"c1"}});
    const auto page1 = Printed(1, {"a1", "a2"});
    const auto page2 = Printed(2, {"b1", "b2"});
    const auto page3 = Printed(3, {"c1"});
    struct Case {
        SheetBreaks mode;
        int rows;
        std::vector<std::vector<std::string>> sheets;
    };
    const Case cases[] = {
        // Economy: pages follow each other; the sheet of ten lines is full after two.
        {SheetBreaks::kEconomy, 11, {Join(page1, page2), page3}},
        // Smart: 5 used + 2 lines + 3 = 10 is not below 10: a fresh sheet; then 5 + 1 + 3
        // = 9 is.
        {SheetBreaks::kSmart, 11, {page1, Join(page2, page3)}},
        // Smart on eleven lines: 5 + 2 + 3 = 10 < 11 fits; then 10 + 1 + 3 does not.
        {SheetBreaks::kSmart, 12, {Join(page1, page2), page3}},
        {SheetBreaks::kOneAnalysis, 40, {page1, page2, page3}},
    };
    for (const Case& c : cases) {
        PlainPrintSettings settings = Small(c.mode);
        settings.sheet_rows = c.rows;
        PlainPrintJob job = PrintPlainText(book, 1, 3, settings);
        EXPECT_EQ(job.title, "Vorlant Notebook 1");
        ASSERT_EQ(job.sheets.size(), c.sheets.size()) << static_cast<int>(c.mode) << c.rows;
        for (std::size_t i = 0; i < c.sheets.size(); ++i) {
            EXPECT_EQ(job.sheets[i].lines, c.sheets[i]) << static_cast<int>(c.mode) << c.rows;
        }
    }
}

TEST(PrintSheetsTest, WidePageIsPrintedInStripsOnAFreshSheet) {
    Notebook book = Pages({{"x"}, {"0123456789ABCDEFGHIJ+-", "short"}});
    PlainPrintSettings settings = Small(SheetBreaks::kEconomy);
    settings.sheet_rows = 100;
    PlainPrintJob job = PrintPlainText(book, 1, 2, settings);
    ASSERT_EQ(job.sheets.size(), 2u);
    EXPECT_EQ(job.sheets[0].lines, Printed(1, {"x"}));
    std::vector<std::string> strips = Printed(2, {"0123456789", "short"});
    strips = Join(strips, Printed(2, {"ABCDEFGHIJ", ""}));
    strips = Join(strips, Printed(2, {"+-", ""}));
    EXPECT_EQ(job.sheets[1].lines, strips);
}

// A line thousands of strips long, with letters of two and three bytes: each strip
// holds the next ten characters, the strips put back together give the line, and the
// short line beside it prints once and then as empty lines. (Cutting strips once walked
// the line from its start for every strip; bench/notebook_print_bench.cpp measures it.)
TEST(PrintSheetsTest, VeryLongLineIsCutIntoConsecutiveStrips) {
    std::string line;
    for (int i = 0; i < 40000; ++i) line += i % 7 == 0 ? "\u00e9" : i % 11 == 0 ? "\u2014" : "x";
    line += "end";
    Notebook book = Pages({{line, "short"}});
    PlainPrintSettings settings = Small(SheetBreaks::kEconomy);
    settings.header_left = "";
    settings.sheet_rows = 1000000;
    PlainPrintJob job = PrintPlainText(book, 1, 1, settings);
    ASSERT_EQ(job.sheets.size(), 1u);
    const std::vector<std::string>& printed = job.sheets[0].lines;
    const std::size_t strips = 4001;  // 40003 characters in strips of ten
    ASSERT_EQ(printed.size(), strips * 5);
    std::string joined;
    for (std::size_t strip = 0; strip < strips; ++strip) {
        const std::string& piece = printed[strip * 5 + 2];
        ASSERT_EQ(piece.substr(0, 2), "  ");
        std::size_t characters = 0;
        for (unsigned char c : piece.substr(2)) characters += (c & 0xC0) != 0x80 ? 1 : 0;
        EXPECT_EQ(characters, strip + 1 < strips ? 10u : 3u) << "strip " << strip;
        joined += piece.substr(2);
        EXPECT_EQ(printed[strip * 5 + 3], strip == 0 ? "  short" : "  ") << "strip " << strip;
    }
    EXPECT_EQ(joined, line);
}

TEST(PrintSheetsTest, LongPagesFlowOverSheetsAndRangesAreClamped) {
    std::vector<std::string> long_page;
    for (int i = 0; i < 12; ++i) long_page.push_back("line " + std::to_string(i));
    Notebook book = Pages({{"a"}, long_page});
    PlainPrintJob job = PrintPlainText(book, 2, 99, Small(SheetBreaks::kOneAnalysis));
    EXPECT_EQ(job.title, "Vorlant Notebook 2");
    ASSERT_EQ(job.sheets.size(), 2u);  // 2 + 12 + 1 = 15 lines on sheets of ten
    EXPECT_EQ(job.sheets[0].lines.size(), 10u);
    EXPECT_EQ(job.sheets[1].lines.size(), 5u);
    EXPECT_EQ(job.sheets[1].lines.back(), "  " + Rule(10));
    EXPECT_TRUE(PrintPlainText(book, 3, 5, Small(SheetBreaks::kOneAnalysis)).sheets.empty());
}

TEST(PrintSheetsTest, EditedPagesPrintTheirText) {
    Notebook book;
    book.AddNewPage({"NOTE", {}, "F", 1});
    RichDocument edited;
    CharacterStyle bold;
    bold.bold = true;
    edited.Append("bold", bold);
    edited.Append(" text\n");
    book.SetPageContent(1, RichTextContent(edited));
    PlainPrintJob job = PrintPlainText(book, 1, 1, Small(SheetBreaks::kOneAnalysis));
    ASSERT_EQ(job.sheets.size(), 1u);
    EXPECT_EQ(job.sheets[0].lines, Printed(1, {"bold text"}));
}

// The header texts are expanded for each page and laid out in the printable width;
// every header line, the one after "$/" too, comes after the margin. 5 March 2024 is
// day 45356, counted by hand from 30 December 1899.
TEST(PrintSheetsTest, HeaderIsExpandedForEachPage) {
    Notebook book;
    book.AddNewPage({"K", {"text"}, "OTHER.DBF", 45000});
    book.AddNewPage({"K", {"text"}, "SURVEY.DBF", 45356.25});
    PlainPrintSettings settings = Small(SheetBreaks::kOneAnalysis);
    settings.sheet_columns = 22;  // printable width 20
    settings.header_left = "Page $P$/$D";
    settings.header_right = "$F";
    PlainPrintJob job = PrintPlainText(book, 2, 2, settings);
    ASSERT_EQ(job.sheets.size(), 1u);
    std::vector<std::string> expected = {"  Page 2   SURVEY.DBF", "  2024-03-05", "  ", "  text",
                                         "  " + Rule(20)};
    EXPECT_EQ(job.sheets[0].lines, expected);
}

TEST(PrintSheetsTest, SettingsFromPreferencesAndRecordedCommand) {
    PlainPrintSettings settings = PlainPrintSettingsFrom(Preferences(), 100, 70);
    EXPECT_EQ(settings.mode, SheetBreaks::kEconomy);  // the preferences' defaults
    EXPECT_EQ(settings.left_margin, 0);
    EXPECT_EQ(settings.header_left, "");
    EXPECT_EQ(settings.sheet_columns, 100);
    EXPECT_EQ(settings.sheet_rows, 70);
    EXPECT_EQ(PrintNotebookCommand(true, 1, 9), "PRINT NOTEBOOK;");
    EXPECT_EQ(PrintNotebookCommand(false, 2, 5), "PRINT NOTEBOOK FROM=2 TO=5;");
}

}  // namespace
}  // namespace vorlant
