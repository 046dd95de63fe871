/*
 * Tests the notebook model: pages sit in one list numbered from 1, each named tab owns the pages
 * from its start page up to the next tab's start, and the Index tab comes after the named tabs.
 * The helpers build books by appending listings and then adding tabs, so each test starts from a
 * known layout of pages and tabs. The cases check how appending, inserting, deleting and moving
 * pages shift the starts of later tabs. They also check that tabs are added, edited and removed
 * within their neighbours' bounds, and how the current tab and page, the modified flag and the
 * shown texts follow.
 */
#include "output/notebook/notebook.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/date_time.h"

namespace vorlant {
namespace {

// Each listing's only line equals its title, so Kinds() shows where every page ended up.
FinishedListing Listing(std::string title) {
    return {title, {title}, "SURVEY.DBF", 45356.5};
}

std::vector<std::string> Kinds(const Notebook& book) {
    std::vector<std::string> kinds;
    for (const NBKPage& page : book.Pages()) kinds.push_back(page.kind);
    return kinds;
}

// Tabs() holds only the named tabs, so the Index has no start here.
std::vector<int> Starts(const Notebook& book) {
    std::vector<int> starts;
    for (const NotebookTab& tab : book.Tabs()) starts.push_back(tab.start_page);
    return starts;
}

std::string Numbered(char letter, int number) {
    std::string name(1, letter);
    name += std::to_string(number);
    return name;
}

// Pages P1..P<count> under one tab, then tabs starting at `starts` (after the first).
Notebook Book(int count, const std::vector<int>& starts) {
    Notebook book;
    for (int i = 1; i <= count; ++i) book.AddNewPage(Listing(Numbered('P', i)));
    // NewTab takes the page after which the tab begins, so start - 1 makes tab T<start> begin at
    // page start; Book(5, {3, 5}) gives the starts 1, 3 and 5.
    for (int start : starts) book.NewTab(Numbered('T', start), start - 1);
    return book;
}

TEST(NotebookTest, NewBookHasAnalysisAndIndexTabs) {
    Notebook book;
    EXPECT_EQ(book.PageCount(), 0);
    ASSERT_EQ(book.TabCount(), 1);
    EXPECT_EQ(book.Tab(0), (NotebookTab{"Analysis", 1}));
    EXPECT_EQ(IndexTabName(), "Index");
    // A tab of -1 and a page of 0 mean nothing is selected yet, because pages are numbered from 1.
    EXPECT_EQ(book.CurrentTab(), -1);
    EXPECT_EQ(book.CurrentPage(), 0);
    EXPECT_EQ(book.Caption(), "Notebook - UNTITLED");
    EXPECT_EQ(book.PageIndicator(), "empty");
    EXPECT_FALSE(book.Modified());
}

// Book P1..P5 with tabs at pages 1, 3 and 5; the new page's place depends on the tab
// that is current when the listing arrives.
TEST(NotebookTest, AppendedListingGoesAfterTheCurrentTabsLastPage) {
    struct Case {
        int current_tab;  // 3 is the Index
        std::vector<std::string> kinds;
        std::vector<int> starts;
        int new_page;
    };
    // Trace for tab 0, which holds P1 and P2: NEW becomes page 3, and the later starts 3 and 5
    // move to 4 and 6. Tab 2 and the Index both end at the last page, so NEW is appended there and
    // no start moves.
    const Case cases[] = {
        {0, {"P1", "P2", "NEW", "P3", "P4", "P5"}, {1, 4, 6}, 3},
        {1, {"P1", "P2", "P3", "P4", "NEW", "P5"}, {1, 3, 6}, 5},
        {2, {"P1", "P2", "P3", "P4", "P5", "NEW"}, {1, 3, 5}, 6},
        {3, {"P1", "P2", "P3", "P4", "P5", "NEW"}, {1, 3, 5}, 6},
    };
    for (const Case& c : cases) {
        Notebook book = Book(5, {3, 5});
        book.SelectTab(c.current_tab);
        book.AddNewPage(Listing("NEW"));
        EXPECT_EQ(Kinds(book), c.kinds) << c.current_tab;
        EXPECT_EQ(Starts(book), c.starts) << c.current_tab;
        EXPECT_EQ(book.CurrentPage(), c.new_page) << c.current_tab;
        // The current tab is kept, so a listing that arrives while the Index is shown leaves the
        // Index current.
        EXPECT_EQ(book.CurrentTab(), c.current_tab);
    }
}

TEST(NotebookTest, AppendingIntoAnEmptyMiddleTabKeepsItsStart) {
    // With the starts 1, 3 and 3, tab 1 begins where tab 2 does and so owns no pages; selecting an
    // empty tab gives page 0.
    Notebook book = Book(3, {3, 3});  // tab 1 is empty, tab 2 holds P3
    book.SelectTab(1);
    EXPECT_EQ(book.CurrentPage(), 0);
    // NEW goes in at the empty tab's own start, page 3, so tab 1 keeps 3 and tab 2 moves on to 4.
    book.AddNewPage(Listing("NEW"));
    EXPECT_EQ(Kinds(book), (std::vector<std::string>{"P1", "P2", "NEW", "P3"}));
    EXPECT_EQ(Starts(book), (std::vector<int>{1, 3, 4}));
}

TEST(NotebookTest, FirstListingSelectsTheFirstTab) {
    Notebook book;
    book.AddNewPage({"FREQUENCIES: AGE", {"line"}, "SURVEY.DBF", 45356.25});
    EXPECT_EQ(book.CurrentTab(), 0);
    EXPECT_EQ(book.CurrentPage(), 1);
    EXPECT_EQ(book.Tab(0).name, "Analysis");  // named tabs keep their name
    // NBKPage holds kind, file name, creation value and content, which is not the FinishedListing
    // field order.
    EXPECT_EQ(book.Page(1), (NBKPage{"FREQUENCIES: AGE", "SURVEY.DBF", 45356.25, {"line"}}));
    EXPECT_TRUE(book.Modified());
}

TEST(NotebookTest, UnnamedTabIsNamedAfterTheKind) {
    struct Case {
        std::string kind;
        std::string name;
    };
    // As these cases show, the name stops before the colon or space, keeps at most twelve
    // characters and lowers all but the first; the two-byte É counts as one character.
    const Case cases[] = {
        {"FREQUENCIES: AGE", "Frequencies"},
        {"CROSSTAB: A by B", "Crosstab"},
        {"RELIABILITY ANALYSIS", "Reliability"},
        {"DESCRIPTIVES", "Descriptives"},             // no end: characters 2 to 12
        {"LISTINGOFDATAXYZ", "Listingofdat"},         // first + 11 characters
        {"\u00c9TUDE: \u00c9T\u00c9", "\u00c9tude"},  // first kept, rest lower case
        {"X", "X"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TabNameFromKind(c.kind), c.name) << c.kind;
        Notebook book = Book(1, {});
        // The unnamed tab starts after page 1, the last page, so it is empty and at the end; the
        // appended listing lands in it and names it.
        ASSERT_TRUE(book.NewTab("", 1));
        book.SelectTab(1);
        book.AddNewPage(Listing(c.kind));
        EXPECT_EQ(book.Tab(1).name, c.name) << c.kind;
    }
}

TEST(NotebookTest, ListingLinesAreSplitAndNamesCut) {
    Notebook book;
    std::string long_name(100, 'n');
    // The name is 100 bytes but 99 characters, because the two-byte é replaces the first two; it
    // is cut to 80 characters, which is 81 bytes.
    long_name.replace(0, 2, "\u00e9");  // a two-byte character counts as one
    // Lines are split at "\n" and at "\r\n": a leading line end gives an empty line before the
    // text, and a trailing one leaves an empty last line.
    book.AddNewPage({"T", {"head", "\r\n*** NO VALID CASES ***", "a\nb\r\n"}, long_name, 1});
    EXPECT_EQ(book.Page(1).content,
              (std::vector<std::string>{"head", "", "*** NO VALID CASES ***", "a", "b", ""}));
    EXPECT_EQ(book.Page(1).name, "\u00e9" + std::string(79, 'n'));
}

TEST(NotebookTest, DeletingPagesMovesLaterTabStartsDown) {
    struct Case {
        int first;
        int last;
        bool removed;
        std::vector<int> starts;
        int current_page;
    };
    // Eight pages, tabs at 1, 6 and 8; page 7 is current.
    const Case cases[] = {
        {3, 5, true, {1, 3, 5}, 4},  {6, 7, true, {1, 6, 6}, 6},  {1, 1, true, {1, 5, 7}, 6},
        {8, 8, true, {1, 6, 8}, 7},  {7, 20, true, {1, 6, 7}, 6}, {0, 0, false, {1, 6, 8}, 7},
        {5, 4, false, {1, 6, 8}, 7},
    };
    // Trace of 3-5: three pages go, so the starts 6 and 8 become 3 and 5, and current page 7
    // becomes 4. In 6-7 page 6 (the old P8) becomes current and tab 1 is left empty. In 7-20 the
    // range is cut at page 8, so page 6, the last left, becomes current. In 8-8 the last tab keeps
    // start 8, past the seven remaining pages. A range from 0, or one that ends before it starts,
    // deletes nothing and returns false.
    for (const Case& c : cases) {
        Notebook book = Book(8, {6, 8});
        book.GoToPage(7);
        EXPECT_EQ(book.DeletePages(c.first, c.last), c.removed) << c.first << "-" << c.last;
        EXPECT_EQ(Starts(book), c.starts) << c.first << "-" << c.last;
        EXPECT_EQ(book.CurrentPage(), c.current_page) << c.first << "-" << c.last;
    }
}

TEST(NotebookTest, RemovedTabGivesItsPagesToThePreviousOne) {
    Notebook book = Book(5, {3, 5});
    EXPECT_FALSE(book.RemoveTab(0));
    EXPECT_FALSE(book.RemoveTab(book.IndexTab()));
    // Tab 1's pages P3 and P4 join tab 0, which now ends at page 4; tab 0 and the Index cannot be
    // removed.
    EXPECT_TRUE(book.RemoveTab(1));
    EXPECT_EQ(Starts(book), (std::vector<int>{1, 5}));
    EXPECT_EQ(book.TabOfPage(4), 0);
    EXPECT_EQ(book.TabLastPage(0), 4);
}

TEST(NotebookTest, HundredFirstTabIsRefused) {
    Notebook book = Book(3, {});
    // The book starts with one tab, so kMaxNamedTabs - 1 more bring it to 100.
    for (int i = 1; i < kMaxNamedTabs; ++i) ASSERT_TRUE(book.NewTab("T", 3));
    ASSERT_EQ(book.TabCount(), 100);
    Notebook before = book;
    EXPECT_FALSE(book.NewTab("one too many", 1));
    EXPECT_EQ(book.Tabs(), before.Tabs());
}

TEST(NotebookTest, NewTabsKeepTheOrderOfTheirStarts) {
    Notebook book = Book(6, {});
    book.SelectTab(book.IndexTab());
    // Each start is again the page after the given one: C at 4 starts at 5, A at 1 starts at 2 and
    // goes before C, and Z at 99 is clamped to 7, one past the six pages.
    ASSERT_TRUE(book.NewTab("C", 4));
    ASSERT_TRUE(book.NewTab("A", 1));
    ASSERT_TRUE(book.NewTab("B", 4));   // same start as C: comes after it
    ASSERT_TRUE(book.NewTab("Z", 99));  // clamped: after the last page
    std::vector<std::string> names;
    for (const NotebookTab& tab : book.Tabs()) names.push_back(tab.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Analysis", "A", "C", "B", "Z"}));
    EXPECT_EQ(Starts(book), (std::vector<int>{1, 2, 5, 5, 7}));
    EXPECT_TRUE(book.IndexTabCurrent());  // the Index stays current as tabs come in front
}

TEST(NotebookTest, EditedTabStaysBetweenItsNeighbours) {
    Notebook book = Book(6, {3, 5});
    // EditTab also takes the page after which the tab begins, and clamps the start between the
    // previous tab's start and the next tab's start.
    book.EditTab(1, "Renamed", 3);
    EXPECT_EQ(book.Tab(1), (NotebookTab{"Renamed", 4}));
    book.EditTab(1, "Renamed", 10);
    EXPECT_EQ(book.Tab(1).start_page, 5);  // not past the next tab
    book.EditTab(2, "Last", 0);
    EXPECT_EQ(book.Tab(2).start_page, 5);  // not before the previous tab
    // The first tab stays at page 1 whatever start is asked for; only its name changes.
    book.EditTab(0, "First", 4);
    EXPECT_EQ(book.Tab(0), (NotebookTab{"First", 1}));
}

TEST(NotebookTest, InsertedNotePageStaysInTheCurrentPagesTab) {
    struct Case {
        int current;
        bool before;
        std::vector<std::string> kinds;
        std::vector<int> starts;
    };
    // P1 P2 | P3 P4 (second tab at 3)
    const Case cases[] = {
        {2, false, {"P1", "P2", "NOTE", "P3", "P4"}, {1, 4}},
        {3, true, {"P1", "P2", "NOTE", "P3", "P4"}, {1, 3}},
        {1, true, {"NOTE", "P1", "P2", "P3", "P4"}, {1, 4}},
        {4, false, {"P1", "P2", "P3", "P4", "NOTE"}, {1, 3}},
    };
    for (const Case& c : cases) {
        Notebook book = Book(4, {3});
        // On P1 P2 | P3 P4, a page inserted after page 2 stays in tab 0 and pushes tab 1 to 4. A
        // page inserted before page 3 takes that number inside tab 1, whose start stays 3.
        book.GoToPage(c.current);
        book.InsertPage(c.before, "SURVEY.DBF", 45000);
        EXPECT_EQ(Kinds(book), c.kinds) << c.current << c.before;
        EXPECT_EQ(Starts(book), c.starts) << c.current << c.before;
        // The new empty page takes the current page's number when inserted before it, or the next
        // number when inserted after it, and becomes current.
        int inserted = c.before ? c.current : c.current + 1;
        EXPECT_EQ(book.CurrentPage(), inserted);
        EXPECT_TRUE(book.Page(inserted).content.empty());
    }
}

TEST(NotebookTest, PageDraggedInTheOutlineMovesWithTheTabStarts) {
    struct Case {
        int from;
        int tab;
        int slot;
        std::vector<std::string> kinds;
        std::vector<int> starts;
    };
    // Tab 0: P1 P2 P3, tab 1: P4 P5, tab 2 empty at 6.
    const Case cases[] = {
        {1, 1, 0, {"P2", "P3", "P1", "P4", "P5"}, {1, 3, 6}},
        {5, 0, 0, {"P5", "P1", "P2", "P3", "P4"}, {1, 5, 6}},
        {1, 0, 3, {"P2", "P3", "P1", "P4", "P5"}, {1, 4, 6}},
        {3, 0, 0, {"P3", "P1", "P2", "P4", "P5"}, {1, 4, 6}},
        {4, 2, 0, {"P1", "P2", "P3", "P5", "P4"}, {1, 4, 5}},
        {3, 1, 9, {"P1", "P2", "P4", "P5", "P3"}, {1, 3, 6}},
        {2, 0, 1, {"P1", "P2", "P3", "P4", "P5"}, {1, 4, 6}},  // its own place
    };
    for (const Case& c : cases) {
        // Slot counts places within the target tab from 0 and is clamped to the tab's end. Moving
        // P1 to tab 1, slot 0 gives P2 P3 P1 P4 P5, and tab 1 now starts at 3. Slot 9 in tab 1
        // puts P3 after P5.
        Notebook book = Book(5, {4, 6});
        book.MovePage(c.from, c.tab, c.slot);
        EXPECT_EQ(Kinds(book), c.kinds) << c.from << " to " << c.tab << "/" << c.slot;
        EXPECT_EQ(Starts(book), c.starts) << c.from << " to " << c.tab << "/" << c.slot;
    }
}

TEST(NotebookTest, OutlineListsEachTabsPages) {
    // The starts are 1, 2 and 4 on three pages, so T4 begins past the last page and lists no
    // pages; the Index is not listed.
    Notebook book = Book(3, {2, 4});
    std::vector<OutlineTab> expected = {{"Analysis", {1}}, {"T2", {2, 3}}, {"T4", {}}};
    EXPECT_EQ(book.Outline(), expected);
}

TEST(NotebookTest, IndicatorCaptionAndStatus) {
    Notebook book = Book(5, {3});
    book.GoToPage(4);
    // GoToPage switches to the tab that holds the page, and SelectTab goes to its tab's first
    // page.
    EXPECT_EQ(book.CurrentTab(), 1);  // the tab follows the page
    EXPECT_EQ(book.PageIndicator(), "Page 4 of 5");
    book.SelectTab(0);
    EXPECT_EQ(book.CurrentPage(), 1);
    book.SelectTab(book.IndexTab());
    EXPECT_EQ(book.PageIndicator(), "Index");
    // Page 9 of 5 stops at page 5 and, with the Index current, does not switch tabs.
    book.GoToPage(9);
    EXPECT_EQ(book.CurrentPage(), 5);
    EXPECT_TRUE(book.IndexTabCurrent());

    book.Open("/home/user/RESULTS.VNB");
    EXPECT_EQ(book.Caption(), "Notebook - /home/user/RESULTS.VNB");
    // 5 March 2024 is day 45356 (counted by hand from 30 December 1899), 07:08:09.
    double created = 45356 + (7 * 3600 + 8 * 60 + 9) / 86400.0;
    book.AddNewPage({"T", {}, "SURVEY.DBF", created});
    // The status shows the file name, then the creation value as date and time: a leading space,
    // and two spaces between date and time.
    EXPECT_EQ(book.PageStatus(6), " SURVEY.DBF - 2024-03-05  07:08:09");
}

TEST(NotebookTest, ModifiedFlagFollowsChanges) {
    Notebook book = Book(2, {});
    // Appending pages marks the book; Open clears the mark, and each later change sets it again.
    EXPECT_TRUE(book.Modified());
    book.Open("A.VNB");
    EXPECT_FALSE(book.Modified());
    book.SetPageContent(1, {"edited"});
    EXPECT_TRUE(book.Modified());
    book.Open("A.VNB");
    book.NewTab("x", 1);
    EXPECT_TRUE(book.Modified());
    book.Open("A.VNB");
    book.SetModified();
    EXPECT_TRUE(book.Modified());

    // Clear restores the new-book state: no pages, only Analysis starting at 1, no file name and
    // no mark.
    book.Clear();
    EXPECT_FALSE(book.Modified());
    EXPECT_EQ(book.PageCount(), 0);
    EXPECT_EQ(book.Tabs(), (std::vector<NotebookTab>{{"Analysis", 1}}));
    EXPECT_EQ(book.FileName(), "");
}

TEST(NotebookTest, LinesSplitAndJoinBackExactly) {
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    // Joining ends every line with "\n", so an empty text has no lines and a final "\n" closes the
    // last line rather than adding an empty one.
    const Case cases[] = {
        {"", {}},
        {"\n", {""}},
        {"a\nb\n", {"a", "b"}},
        {"a\n\n", {"a", ""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SplitLines(c.text), c.lines);
        EXPECT_EQ(JoinLines(c.lines), c.text);
    }
    // "\r\n", "\r" and "\n" each end a line, but "\n\r" is two endings and so gives an empty line.
    EXPECT_EQ(SplitLines("a\r\nb\rc\n\rd"), (std::vector<std::string>{"a", "b", "c", "", "d"}));
}

}  // namespace
}  // namespace vorlant
