/*
 * Tests the plain-text and RTF exports of a notebook. StyledBook builds three pages, replaces the
 * middle one with edited rich text using every character style, and names the book as opened from
 * BOOK.VNB. The plain export puts a line holding only a form feed between pages. On disk it uses
 * CR LF and writes é as the single byte 0xE9. The RTF export is read back by the program's own
 * reader and, where installed, by unrtf.
 */
#include "output/notebook/notebook_export.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "output/notebook/page_text.h"
#include "testing/rich_text_printer.h"
#include "testing/temporary_folder.h"

namespace vorlant {
namespace {

std::string FileBytes(const std::filesystem::path& path) {
    // Reads the whole file as raw bytes so that line ends and encoding can be checked exactly.
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Two listing pages and a page edited with every style of the editor's buttons.
Notebook StyledBook() {
    Notebook book;
    book.AddNewPage({"FREQUENCIES: AGE", {"FREQUENCIES: AGE", "  Value  Count"}, "S.DBF", 1});
    book.AddNewPage({"NOTE", {}, "S.DBF", 2});
    RichDocument edited;
    CharacterStyle style;
    style.bold = true;
    edited.Append("Bolded", style);
    edited.Append(" ");
    style = {};
    style.italic = true;
    edited.Append("Slanted", style);
    edited.Append(" ");
    style = {};
    style.underline = true;
    edited.Append("Lined", style);
    edited.Append(" ");
    style = {};
    style.strikeout = true;
    edited.Append("Struck", style);
    edited.Append("\n");
    style = {};
    style.colour = RgbColour{255, 0, 0};
    edited.Append("Reddened", style);
    edited.Append(" ");
    style = {};
    style.highlight = kHighlightYellow;
    edited.Append("Marked", style);
    // The é checks the character encoding in every export.
    edited.Append(" caf\u00e9\n");
    // Page 2 is the empty NOTE page, and its content becomes the rich document.
    book.SetPageContent(2, RichTextContent(edited));
    book.AddNewPage({"CROSSTAB: A by B", {"CROSSTAB: A by B"}, "S.DBF", 3});
    // Opening under a name sets FileName, so the tests can show that exporting leaves the name and
    // the modified flag alone.
    book.Open("BOOK.VNB");
    return book;
}

TEST(NotebookExportTest, PlainTextHasAFormFeedLineBetweenPages) {
    Notebook book = StyledBook();
    std::vector<std::string> expected = {"FREQUENCIES: AGE",
                                         "  Value  Count",
                                         "\f",
                                         "Bolded Slanted Lined Struck",
                                         "Reddened Marked caf\u00e9",
                                         "\f",
                                         "CROSSTAB: A by B"};
    // Plain text drops the styles, and the edited page's own newline splits it into two lines.
    EXPECT_EQ(ExportPlainLines(book), expected);

    testing::TemporaryFolder folder;
    ASSERT_EQ(WriteTextExport(book, folder.path() / "BOOK.TXT"), IoResult::kOk);
    EXPECT_EQ(FileBytes(folder.path() / "BOOK.TXT"),
              "FREQUENCIES: AGE\r\n  Value  Count\r\n\f\r\nBolded Slanted Lined Struck\r\n"
              "Reddened Marked caf\xe9\r\n\f\r\nCROSSTAB: A by B\r\n");
    // Exporting is no Save.
    EXPECT_EQ(book.FileName(), "BOOK.VNB");
    EXPECT_FALSE(book.Modified());
}

TEST(NotebookExportTest, RichTextKeepsStylesAndSeparatesPages) {
    Notebook book = StyledBook();
    std::optional<RichDocument> read = ReadRtf(ExportRichText(book));
    ASSERT_TRUE(read);
    std::string text = read->PlainText();
    EXPECT_EQ(text,
              "FREQUENCIES: AGE\n  Value  Count\n\f\nBolded Slanted Lined Struck\n"
              "Reddened Marked caf\u00e9\n\f\nCROSSTAB: A by B\n");
    // Every styled run of the edited page comes through as it was.
    for (const StyledRun& run : PageRichDocument(book.Page(2)).runs) {
        // Unstyled runs are skipped. Each styled run must equal, text and style together, some run
        // read back from the export.
        if (run.style == CharacterStyle{}) continue;
        bool found = false;
        for (const StyledRun& exported : read->runs) found = found || exported == run;
        EXPECT_TRUE(found) << run.text;
    }
}

// An independent reader: unrtf (Debian package) turns the export into HTML, where the
// styles become tags. Skipped where unrtf is not installed.
TEST(NotebookExportTest, RtfExportOpensInUnrtfWithItsStyles) {
    // The shell gives a nonzero status when the command is missing, which skips the test rather
    // than failing it.
    if (std::system("command -v unrtf >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "unrtf is not installed";
    }
    testing::TemporaryFolder folder;
    std::filesystem::path rtf = folder.path() / "BOOK.RTF";
    std::filesystem::path html = folder.path() / "BOOK.HTML";
    // The export font is Courier New at size 10, so that name is expected in unrtf's output.
    ASSERT_EQ(WriteRtfExport(StyledBook(), rtf, {"Courier New", 10}), IoResult::kOk);
    // unrtf's error output goes into the HTML file too, so any errors show in the failure message
    // printed with the output.
    std::string command = "unrtf --html '" + rtf.string() + "' > '" + html.string() + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    std::string output = FileBytes(html);
    const char* expected[] = {
        "<b>Bolded</b>",
        "<i>Slanted</i>",
        "<u>Lined</u>",
        "<s>Struck</s>",
        "<font color=\"#ff0000\">Reddened</font>",
        "<span style=\"background:#ffff00\">Marked</span>",
        "caf&eacute;",
        "Courier New",
        "FREQUENCIES: AGE",
        "CROSSTAB: A by B",
        "<hr>",  // the page break between pages
    };
    for (const char* piece : expected) {
        EXPECT_NE(output.find(piece), std::string::npos) << piece << "\n" << output;
    }
}

}  // namespace
}  // namespace vorlant
