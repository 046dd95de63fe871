/*
 * Tests finding and replacing text. FindText reports a match within one text as an offset and
 * length in characters. SearchNotebook searches a page's text, which is either plain lines joined
 * with line ends or an edited page's rich text, and goes on to later pages from a given page and
 * offset. ReplaceInNotebook replaces hits on one page or on all pages, either outright or by
 * asking a callback at each hit; plain pages stay plain and rich pages keep their styles.
 */
#include "output/notebook/search.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "output/notebook/page_text.h"
#include "testing/recording_user_interface.h"
#include "testing/rich_text_printer.h"

namespace vorlant {
namespace {

TEST(SearchTest, FindTextHonoursCaseAndWholeWords) {
    struct Case {
        std::string text;
        std::string pattern;
        bool case_sensitive;
        bool whole_word;
        std::size_t from;
        std::optional<TextMatch> match;
    };
    // For whole words, underscores and digits count as word characters, so mean_x and mean2 are
    // skipped but "(1.5)" matches. Without case sensitivity É matches é, and an empty pattern
    // never matches.
    const Case cases[] = {
        {"The MEAN value", "mean", false, false, 0, TextMatch{4, 4}},
        {"The MEAN value", "mean", true, false, 0, std::nullopt},
        {"meaning mean", "mean", false, true, 0, TextMatch{8, 4}},
        {"meaning mean", "mean", false, false, 0, TextMatch{0, 4}},
        {"mean_x mean2 mean", "mean", false, true, 0, TextMatch{13, 4}},
        {"mean mean", "mean", false, false, 1, TextMatch{5, 4}},
        {"CAF\u00c9 au lait", "caf\u00e9", false, true, 0, TextMatch{0, 4}},
        {"CAF\u00c9", "caf\u00e9", true, false, 0, std::nullopt},
        {"\u00e9\u00e9x", "x", true, false, 0, TextMatch{2, 1}},  // characters, not bytes
        {"abc", "", false, false, 0, std::nullopt},
        {"ab", "abc", false, false, 0, std::nullopt},
        {"(1.5)", "1.5", false, true, 0, TextMatch{1, 3}},
    };
    for (const Case& c : cases) {
        SearchOptions options{c.case_sensitive, c.whole_word};
        EXPECT_EQ(FindText(c.text, c.pattern, options, c.from), c.match)
            << c.text << " / " << c.pattern;
    }
}

Notebook ThreePages() {
    Notebook book;
    book.AddNewPage({"P1", {"FREQUENCIES: AGE", "mean 12"}, "", 1});
    book.AddNewPage({"P2", {"nothing here"}, "", 2});
    RichDocument edited;
    CharacterStyle bold;
    bold.bold = true;
    edited.Append("Mean", bold);
    edited.Append(" of the mean\n");
    book.AddNewPage({"P3", {}, "", 3});
    book.SetPageContent(3, RichTextContent(edited));
    return book;
}

TEST(SearchTest, SearchRunsPageByPageAndAgainFromTheHit) {
    Notebook book = ThreePages();
    SearchOptions options;
    // Offsets count characters in the page text, where lines are joined with a line end, so this
    // hit follows "FREQUENCIES: AGE" and its line end: 17 characters.
    std::optional<PageMatch> hit = SearchNotebook(book, "mean", options, 1, 0, true);
    EXPECT_EQ(hit, (PageMatch{1, {17, 4}}));  // after "FREQUENCIES: AGE\n"
    // Starting four characters past the hit finds nothing more on page 1, finds nothing on page 2,
    // and goes on to page 3 from its start.
    hit = SearchNotebook(book, "mean", options, hit->page, hit->match.offset + 4, true);
    EXPECT_EQ(hit, (PageMatch{3, {0, 4}}));  // the edited page is searched in its text
    hit = SearchNotebook(book, "mean", options, hit->page, hit->match.offset + 4, true);
    EXPECT_EQ(hit, (PageMatch{3, {12, 4}}));
    // The search does not wrap to page 1 after the last page. With the last argument false it
    // stays on the given page, and page 0 finds nothing.
    EXPECT_FALSE(SearchNotebook(book, "mean", options, 3, 16, true));
    EXPECT_FALSE(SearchNotebook(book, "mean", options, 2, 0, false));  // this page only
    EXPECT_FALSE(SearchNotebook(book, "mean", options, 0, 0, true));
    EXPECT_EQ(SearchNotFoundText("median"), "Search string \"median\" not found");
}

TEST(SearchTest, ReplaceWithoutConfirmationReplacesEveryHit) {
    Notebook book = ThreePages();
    book.Open("B.VNB");
    // Page 0 means every page; the default options also match the capitalised "Mean" on the rich
    // page.
    EXPECT_EQ(ReplaceInNotebook(book, "mean", "average", {}, 0), 3);
    EXPECT_EQ(book.Page(1).content, (std::vector<std::string>{"FREQUENCIES: AGE", "average 12"}));
    EXPECT_FALSE(IsRichTextPage(book.Page(1)));
    // The edited page stays rich; the replacement takes the style of what it replaced.
    RichDocument expected;
    CharacterStyle bold;
    bold.bold = true;
    expected.Append("average", bold);
    expected.Append(" of the average\n");
    EXPECT_EQ(PageRichDocument(book.Page(3)), expected);
    EXPECT_TRUE(book.Modified());
}

TEST(SearchTest, ReplaceOnOnePageAndWithoutLooping) {
    Notebook book;
    book.AddNewPage({"A", {"aaa"}, "", 1});
    book.AddNewPage({"B", {"aaa"}, "", 2});
    // The search goes on after each inserted text, so "aaa" takes three replacements rather than
    // running on; page 1 is not touched.
    EXPECT_EQ(ReplaceInNotebook(book, "a", "aa", {}, 2), 3);
    EXPECT_EQ(book.Page(1).content, (std::vector<std::string>{"aaa"}));
    EXPECT_EQ(book.Page(2).content, (std::vector<std::string>{"aaaaaa"}));
    book.Open("B.VNB");
    // With no hit the book is not changed, so the mark cleared by Open stays clear.
    EXPECT_EQ(ReplaceInNotebook(book, "zzz", "y", {}, 0), 0);
    EXPECT_FALSE(book.Modified());
}

TEST(SearchTest, ConfirmationAnswersDecideEachHit) {
    struct Case {
        std::deque<Choice> answers;
        int replaced;
        std::vector<std::string> page1;
        std::vector<std::string> page2;
        std::size_t questions;
    };
    // With case-sensitive whole words, an inserted X is never found again. Yes and No decide one
    // hit, All replaces the rest without asking, and Cancel stops but keeps earlier replacements.
    // In the first case the hits at 0, 2 and 4 get Yes, No and Yes, and page 2 gets No.
    const Case cases[] = {
        {{Choice::kYes, Choice::kNo, Choice::kYes, Choice::kNo}, 2, {"X x X"}, {"x"}, 4},
        {{Choice::kNo, Choice::kAll}, 3, {"x X X"}, {"X"}, 2},
        {{Choice::kYes, Choice::kCancel}, 1, {"X x x"}, {"x"}, 2},
    };
    for (const Case& c : cases) {
        Notebook book;
        book.AddNewPage({"A", {"x x x"}, "", 1});
        book.AddNewPage({"B", {"x"}, "", 2});
        testing::RecordingUserInterface ui;
        ui.answers = c.answers;
        std::vector<PageMatch> asked;
        int replaced =
            ReplaceInNotebook(book, "x", "X", {true, true}, 0, [&](const PageMatch& hit) {
                asked.push_back(hit);
                return AskReplaceThisInstance(ui);
            });
        EXPECT_EQ(replaced, c.replaced);
        EXPECT_EQ(book.Page(1).content, c.page1);
        EXPECT_EQ(book.Page(2).content, c.page2);
        ASSERT_EQ(ui.questions.size(), c.questions);
        EXPECT_EQ(ui.questions.front(), "Replace this instance?");
        EXPECT_EQ(asked.front(), (PageMatch{1, {0, 1}}));
    }
}

}  // namespace
}  // namespace vorlant
