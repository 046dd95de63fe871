/*
 * Tests reading, parsing, formatting and saving notebook files. Each page starts with a form-feed
 * line holding kind, creation day number and source name separated by tabs, and TAB: lines mark
 * tabs. ParseNotebookText takes the current time as its second argument for pages whose header has
 * none. Saving keeps the previous file as .BAK. The tests check round trips down to the bytes, and
 * that failed reads and writes leave files and book as they were.
 */
#include "output/notebook/notebook_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "output/notebook/page_text.h"
#include "platform/rtf/rtf_codec.h"
#include "platform/text/date_time.h"
#include "testing/rich_text_printer.h"
#include "testing/scoped_program_locale.h"
#include "testing/temporary_folder.h"

namespace vorlant {
namespace {

// The fixture folder path is set by the build through VORLANT_TEST_FIXTURES.
const std::filesystem::path kFixtures = VORLANT_TEST_FIXTURES;

std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

std::vector<std::string> TabNames(const Notebook& book) {
    // Tab names and start pages are collected in order, so a whole tab layout can be compared in
    // one expectation.
    std::vector<std::string> names;
    for (const NotebookTab& tab : book.Tabs()) names.push_back(tab.name);
    return names;
}

std::vector<int> Starts(const Notebook& book) {
    std::vector<int> starts;
    for (const NotebookTab& tab : book.Tabs()) starts.push_back(tab.start_page);
    return starts;
}

// tests/fixtures/notebook/hand_written.vnb was typed after the documented layout:
// Windows-1252, CR LF, two tabs, five pages, one of them edited (RTF) and one whose
// header holds only its kind. Day numbers: 5 March 2024 is day 45356 (counted from 30
// December 1899), 07:08:09 is 25689 / 86400 of a day.
TEST(NotebookFileTest, HandWrittenFileReadsBack) {
    Notebook book;
    // The fourth page's header holds only its kind, so its time is taken while reading. The two
    // clock readings bracket that moment.
    double before = NowAsDayNumber();
    ASSERT_EQ(ReadNotebookFile(kFixtures / "notebook" / "hand_written.vnb", book), IoResult::kOk);
    double after = NowAsDayNumber();

    EXPECT_EQ(TabNames(book), (std::vector<std::string>{"Frequencies", "Crosstab"}));
    EXPECT_EQ(Starts(book), (std::vector<int>{1, 3}));
    ASSERT_EQ(book.PageCount(), 5);

    const NBKPage& age = book.Page(1);
    EXPECT_EQ(age.kind, "FREQUENCIES: AGE   Age in years");
    EXPECT_NEAR(age.created, 45356 + 25689 / 86400.0, 1e-9);
    EXPECT_EQ(age.name, "SURVEY.DBF");
    // The file's Windows-1252 bytes come back as UTF-8 text, as the dashes of the last line show.
    EXPECT_EQ(age.content, (std::vector<std::string>{
                               "FREQUENCIES: AGE   Age in years",
                               "",
                               "      Value      Count    Percent",
                               "         18          3     37.500",
                               "\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014"
                               "\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014\u2014",
                           }));
    EXPECT_EQ(book.Page(2).created, 45356.5);
    EXPECT_EQ(book.Page(2).content[1], "Cat\u00e9gorie   Count");
    EXPECT_EQ(book.Page(3).kind, "CROSSTAB: A by B");
    EXPECT_EQ(book.Page(3).created, 45357);
    EXPECT_EQ(book.Page(3).name, "DONN\u00c9ES.DBF");

    const NBKPage& note = book.Page(4);
    EXPECT_EQ(note.kind, "NOTE");
    EXPECT_GE(note.created, before);
    EXPECT_LE(note.created, after);
    EXPECT_EQ(note.name, "");
    EXPECT_EQ(note.content, (std::vector<std::string>{"a note typed by hand"}));

    const NBKPage& edited = book.Page(5);
    EXPECT_EQ(edited.created, 45358.25);
    // The fifth page is stored as RTF and reads back as a rich page whose plain text is a single
    // line.
    EXPECT_TRUE(IsRichTextPage(edited));
    EXPECT_EQ(PagePlainLines(edited), (std::vector<std::string>{"Mean of caf\u00e9"}));

    // Reading selects page 1, records the path as the file name and leaves the book unmodified.
    EXPECT_FALSE(book.Modified());
    EXPECT_EQ(book.CurrentPage(), 1);
    EXPECT_EQ(book.FileName(), (kFixtures / "notebook" / "hand_written.vnb").string());
}

TEST(NotebookFileTest, HeaderLineForms) {
    struct Case {
        std::string header;
        std::string kind;
        double created;
        std::string name;
    };
    // Pages whose header holds only a kind take kNow, the time passed to ParseNotebookText.
    constexpr double kNow = 50000.5;
    const double morning = 45356 + 25689 / 86400.0;
    // A time is either a day number or a date with an optional time, and an empty or unreadable
    // time gives 0. The name keeps any further tabs and is cut to 80 characters, and an empty kind
    // is kept empty.
    const Case cases[] = {
        {"KIND", "KIND", kNow, ""},
        {"KIND\t45356.5\tNAME", "KIND", 45356.5, "NAME"},
        {"KIND\t2024-03-05 07:08:09\tNAME", "KIND", morning, "NAME"},
        {"KIND\t2024-03-05\tNAME\twith tab", "KIND", 45356, "NAME\twith tab"},
        {"KIND\tgarbage\tNAME", "KIND", 0, "NAME"},
        {"KIND\t\t", "KIND", 0, ""},
        {"KIND\t2024-03-05 07:08:09", "KIND", morning, ""},
        {"KIND\t45356.5", "KIND", 0, ""},  // without a second tab only a date is read
        {"KIND\t1\t" + std::string(100, 'n'), "KIND", 1, std::string(80, 'n')},
        {"\tempty kind\t", "", 0, ""},
    };
    for (const Case& c : cases) {
        // Each header becomes a one-page text with CR LF line ends and one content line.
        Notebook book = ParseNotebookText("\f" + c.header + "\r\ncontent\r\n", kNow);
        ASSERT_EQ(book.PageCount(), 1) << c.header;
        EXPECT_EQ(book.Page(1).kind, c.kind) << c.header;
        EXPECT_NEAR(book.Page(1).created, c.created, 1e-9) << c.header;
        EXPECT_EQ(book.Page(1).name, c.name) << c.header;
        EXPECT_EQ(book.Page(1).content, (std::vector<std::string>{"content"})) << c.header;
    }
}

TEST(NotebookFileTest, TimesFollowTheLocalesDecimalSeparator) {
    // The locale is restored when comma goes out of scope at the end of the test.
    const auto comma = testing::ScopedProgramLocale::WithDecimalSeparator(',');
    Notebook book = ParseNotebookText("\fK\t45356,25\tN\n", 0);
    EXPECT_EQ(book.Page(1).created, 45356.25);
    // Formatting writes the time back with the comma. A book without tab markers still gets its
    // default tab line first.
    EXPECT_EQ(FormatNotebookText(book), "\fTAB:Analysis\r\n\fK\t45356,25\tN\r\n");
}

TEST(NotebookFileTest, TabMarkers) {
    struct Case {
        std::string text;
        std::vector<std::string> names;
        std::vector<int> starts;
    };
    const Case cases[] = {
        // Pages without a leading marker stay on the first tab of a new book.
        {"\fA\n\fTAB:Second\n\fB\n", {"Analysis", "Second"}, {1, 2}},
        // Two markers before the first page: the first renames, the second is empty.
        {"\fTAB:One\n\fTAB:Two\n\fA\n", {"One", "Two"}, {1, 1}},
        // A marker after the last page keeps an empty tab at the end.
        {"\fTAB:One\n\fA\n\fTAB:Later\n", {"One", "Later"}, {1, 2}},
        {"", {"Analysis"}, {1}},
    };
    for (const Case& c : cases) {
        Notebook book = ParseNotebookText(c.text, 0);
        EXPECT_EQ(TabNames(book), c.names) << c.text;
        EXPECT_EQ(Starts(book), c.starts) << c.text;
    }
    std::string many;
    // Builds 120 tabs with one page each, more than the limit on named tabs.
    for (int i = 0; i < 120; ++i) many += "\fTAB:T" + std::to_string(i) + "\n\fP\n";
    Notebook book = ParseNotebookText(many, 0);
    // Markers beyond kMaxNamedTabs are dropped, so the tab count stops at the limit while all 120
    // pages are kept.
    EXPECT_EQ(book.TabCount(), kMaxNamedTabs);
    EXPECT_EQ(book.PageCount(), 120);
    EXPECT_EQ(book.TabLastPage(kMaxNamedTabs - 1), 120);  // later pages join the last tab
}

TEST(NotebookFileTest, TextBeforeTheFirstPageIsKept) {
    // Lines before the first form feed become a NOTE page created at the time passed in, 7. The
    // leading empty line is not kept.
    Notebook book = ParseNotebookText("\r\nstray line\r\nmore\r\n\fA\t1\tN\r\nx\r\n", 7);
    ASSERT_EQ(book.PageCount(), 2);
    EXPECT_EQ(book.Page(1).kind, "NOTE");
    EXPECT_EQ(book.Page(1).created, 7);
    EXPECT_EQ(book.Page(1).content, (std::vector<std::string>{"stray line", "more"}));
    EXPECT_EQ(book.Page(2).content, (std::vector<std::string>{"x"}));
}

// A book with everything the format has to carry: several tabs (one empty, one past
// the last page), an edited page with styles, and listing pages that would break a
// naive writer.
Notebook Awkward() {
    Notebook book;
    book.AddNewPage({"FREQUENCIES: AGE",
                     {"FREQUENCIES: AGE", "", "  1.50  caf\u00e9"},
                     "SURVEY.DBF",
                     45356 + 25689 / 86400.0});
    // A tab in the kind and a content line starting with a form feed both clash with the file's
    // separators. The round trip below expects the tab to come back as a space.
    book.AddNewPage({"KIND\tWITH TAB", {"\fstarts with a form feed", "after"}, "N\u00c9", 1.5});
    // Both new tabs start at page 2, so Empty holds no pages.
    book.NewTab("Empty", 2);
    book.NewTab("Second", 2);
    book.SelectTab(2);
    book.AddNewPage({"OTHER", {"\u03b1 \u2264 \u03b2", "plain"}, "X.DBF", 2});
    RichDocument styled;
    CharacterStyle bold;
    bold.bold = true;
    styled.Append("Mean", bold);
    styled.Append(" of {all}\n");
    book.AddNewPage({"EDITED", {}, "X.DBF", 3});
    book.SetPageContent(4, RichTextContent(styled));
    book.NewTab("Past the end", 4);
    return book;
}

TEST(NotebookFileTest, SaveThenOpenGivesTheSameBook) {
    testing::TemporaryFolder folder;
    std::filesystem::path path = folder.path() / "BOOK.VNB";
    Notebook book = Awkward();
    std::vector<int> progress;
    // With four pages the callback receives 25, 50, 75 and 100.
    ASSERT_EQ(SaveNotebookFile(book, path, [&](int percent) { progress.push_back(percent); }),
              IoResult::kOk);
    EXPECT_EQ(progress, (std::vector<int>{25, 50, 75, 100}));
    // Saving clears the modified flag and takes the new path as the book's file name.
    EXPECT_FALSE(book.Modified());
    EXPECT_EQ(book.FileName(), path.string());

    Notebook read;
    ASSERT_EQ(ReadNotebookFile(path, read), IoResult::kOk);
    EXPECT_EQ(read.Tabs(), book.Tabs());
    ASSERT_EQ(read.PageCount(), book.PageCount());
    for (int number = 1; number <= book.PageCount(); ++number) {
        const NBKPage& original = book.Page(number);
        const NBKPage& copy = read.Page(number);
        EXPECT_EQ(copy.kind, number == 2 ? "KIND WITH TAB" : original.kind);
        EXPECT_EQ(copy.name, original.name);
        EXPECT_NEAR(copy.created, original.created, 1e-9);
        EXPECT_EQ(PagePlainLines(copy), PagePlainLines(original)) << number;
        // Both the plain and the rich view must match. The next check makes sure page 1 did not
        // turn into rich text.
        EXPECT_EQ(PageRichDocument(copy), PageRichDocument(original)) << number;
    }
    EXPECT_EQ(read.Page(1).content, book.Page(1).content);  // plain pages stay plain

    // On disk: Windows-1252 and CR LF only.
    std::string bytes = FileBytes(path);
    EXPECT_NE(bytes.find("caf\xe9"), std::string::npos);
    EXPECT_EQ(bytes.find("\xc3\xa9"), std::string::npos);
    // Every LF in the file must follow a CR.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n') {
            EXPECT_EQ(bytes[i - 1], '\r') << i;
        }
    }

    // Saving what was read writes the same bytes again.
    std::filesystem::path again = folder.path() / "AGAIN.VNB";
    ASSERT_EQ(SaveNotebookFile(read, again), IoResult::kOk);
    // Saving is deterministic, so saving what was read reproduces the first file byte for byte.
    EXPECT_EQ(FileBytes(again), bytes);
}

TEST(NotebookFileTest, SaveKeepsThePreviousFileAsBak) {
    testing::TemporaryFolder folder;
    std::filesystem::path path = folder.path() / "BOOK.VNB";
    std::filesystem::path backup = folder.path() / "BOOK.BAK";
    // The extension is replaced by .BAK, or .BAK is appended when there is none.
    EXPECT_EQ(BackupPathOf(path), backup);
    EXPECT_EQ(BackupPathOf("/x/NOEXT"), std::filesystem::path("/x/NOEXT.BAK"));

    Notebook book;
    book.AddNewPage({"FIRST", {"one"}, "", 1});
    ASSERT_EQ(SaveNotebookFile(book, path), IoResult::kOk);
    // The first save has no earlier file, so no backup appears.
    EXPECT_FALSE(std::filesystem::exists(backup));
    std::string first = FileBytes(path);

    book.AddNewPage({"SECOND", {"two"}, "", 2});
    ASSERT_EQ(SaveNotebookFile(book, path), IoResult::kOk);
    EXPECT_EQ(FileBytes(backup), first);
    std::string second = FileBytes(path);

    book.AddNewPage({"THIRD", {"three"}, "", 3});
    ASSERT_EQ(SaveNotebookFile(book, path), IoResult::kOk);
    EXPECT_EQ(FileBytes(backup), second);  // the older backup was replaced

    // Saving under the backup's own name must not rename the file onto itself.
    ASSERT_EQ(SaveNotebookFile(book, backup), IoResult::kOk);
    Notebook read;
    // The save under the backup's own name still wrote the whole three-page book.
    ASSERT_EQ(ReadNotebookFile(backup, read), IoResult::kOk);
    EXPECT_EQ(read.PageCount(), 3);

    // Nothing but the notebook and its backup is left in the folder.
    int files = 0;
    // Counting the entries shows that no temporary or extra file stays behind.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        ++files;
    }
    EXPECT_EQ(files, 2);
}

// A write that fails half-way (here: the file size limit) leaves the old file and its
// backup as they were, reports the failure and leaves the book's state alone.
TEST(NotebookFileTest, FailedSaveLeavesTheOldFileIntact) {
    testing::TemporaryFolder folder;
    std::filesystem::path path = folder.path() / "BOOK.VNB";
    Notebook book;
    book.AddNewPage({"FIRST", {"one"}, "", 1});
    ASSERT_EQ(SaveNotebookFile(book, path), IoResult::kOk);
    std::string old_bytes = FileBytes(path);

    // 2000 lines of 60 characters are far larger than the 4096-byte limit set below.
    book.AddNewPage({"BIG", std::vector<std::string>(2000, std::string(60, 'x')), "", 2});
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = 4096;
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
    // process.
    auto previous_handler = std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    IoResult result = SaveNotebookFile(book, path);
    // The limit and the handler are restored straight after the save, before any check, so the
    // file reads below are not limited.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous_handler);

    EXPECT_NE(result, IoResult::kOk);
    EXPECT_EQ(FileBytes(path), old_bytes);
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "BOOK.BAK"));
    // The book stays modified, and the failed save leaves no backup.
    EXPECT_TRUE(book.Modified());
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        ++files;
    }
    EXPECT_EQ(files, 1);  // no temporary file left behind
}

TEST(NotebookFileTest, MissingFileIsReportedAndTheBookKept) {
    testing::TemporaryFolder folder;
    Notebook book;
    book.AddNewPage({"KEPT", {}, "", 1});
    // A failed read leaves the book's pages as they were.
    EXPECT_EQ(ReadNotebookFile(folder.path() / "NONE.VNB", book), IoResult::kFileNotFound);
    EXPECT_EQ(book.PageCount(), 1);
    // A save into a folder that does not exist reports kPathNotFound and leaves the file name
    // empty.
    EXPECT_EQ(SaveNotebookFile(book, folder.path() / "no" / "such" / "BOOK.VNB"),
              IoResult::kPathNotFound);
    EXPECT_EQ(book.FileName(), "");
}

TEST(NotebookFileTest, RecordedOpenCommand) {
    // The recorded command quotes the path and ends with a semicolon.
    EXPECT_EQ(OpenNotebookCommand("/data/RESULTS.VNB"), "OPEN \"/data/RESULTS.VNB\";");
}

}  // namespace
}  // namespace vorlant
