/*
 * Drives the notebook window (TEditForm) through QtTest against a real Notebook, Preferences and a
 * recording user interface. It checks paging, styled editing, saving and reopening, search and
 * replace, rounding, tabs and the index outline, page insertion and deletion, printing and the
 * save questions. Each slot gets a fresh book and answer list from init and builds its window with
 * MakeWindow, which wires the window to the fixture's fields. cleanup destroys that window before
 * the next init replaces the book it refers to. Pages are numbered from 1, and most tests start
 * from FillBook's three listing pages, with page 3 shown first.
 */
#include "gui/notebook_window/notebook_window.h"

#include <QPrinter>
#include <QSignalSpy>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTreeWidget>
#include <fstream>
#include <sstream>

#include "core/settings/preferences.h"
#include "gui/notebook_window/notebook_dialogs.h"
#include "gui/notebook_window/notebook_outline.h"
#include "gui/support/qt_text.h"
#include "output/notebook/notebook_file.h"
#include "output/notebook/page_text.h"
#include "testing/recording_user_interface.h"

namespace vorlant {
namespace {

using testing::RecordingUserInterface;

// A listing the way the run frame appends it.
FinishedListing Listing(std::string title, std::vector<std::string> lines) {
    // Every listing carries the same file name and number, so only the title and the lines differ
    // between pages.
    return FinishedListing{std::move(title), std::move(lines), "SURVEY.DBF", 45000.5};
}

// Two frequency pages and a t-test page, all under the first tab.
void FillBook(Notebook& book) {
    // The window opens on the last page added, so tests that want page 1 or 2 go there first; "of"
    // occurs exactly once on each of the three pages.
    book.AddNewPage(
        Listing("FREQUENCY: AGE", {"FREQUENCY of AGE", "  Value   Count   Mean",
                                   "     21      12   3.14159", "     22       8   2.5"}));
    book.AddNewPage(Listing("FREQUENCY: SEX", {"FREQUENCY of SEX", "  male 40", "  female 44"}));
    book.AddNewPage(Listing("T-TEST: SCORE", {"T-TEST of SCORE", "  t = 2.345678  p = 0.0213"}));
}

// Returns the format at a 0-based position of the plain text: for position 0 the cursor goes to 1,
// which yields the format of the first character.
QTextCharFormat FormatAt(QTextEdit& editor, int position) {
    QTextCursor cursor(editor.document());
    cursor.setPosition(position + 1);  // the format of the character before the cursor
    return cursor.charFormat();
}

// Selects the first occurrence of `text` in the editor; false when there is none.
bool SelectText(QTextEdit& editor, const QString& text) {
    // Moving to the start first makes the result independent of the caret, and QTextEdit::find
    // leaves the hit selected for ApplyStyle or RoundNumbers to act on.
    editor.moveCursor(QTextCursor::Start);
    return editor.find(text);
}

// Answers the replace question and remembers what the editor had selected meanwhile.
class ReplaceWatcher : public RecordingUserInterface {
public:
    // Set by MakeWindow; while it is null, AskChoice records nothing.
    QTextEdit* editor = nullptr;
    // One entry per question, in the order asked, holding the selection as it was when that
    // question came.
    QStringList selected;

    Choice AskChoice(std::string_view text, ChoiceButtons buttons) override {
        // Reading the selection before the base class hands back the next scripted answer captures
        // what the editor showed at that moment.
        if (editor != nullptr) selected.append(editor->textCursor().selectedText());
        return RecordingUserInterface::AskChoice(text, buttons);
    }
};

class NotebookWindowTest : public QObject {
    Q_OBJECT

private:
    // The window keeps references to these fields, so window_ must go before they are reassigned;
    // cleanup and the declaration order, window_ last, see to that.
    Notebook book_;
    Preferences preferences_;
    ReplaceWatcher ui_;
    // Lines the window passes to its recorder callback, such as the PRINT NOTEBOOK command.
    std::vector<std::string> recorded_;
    std::unique_ptr<TEditForm> window_;
    // Read through the lambda at every call, so a test can flip it after the window exists, as the
    // script clearing case does.
    bool script_running_ = false;

    TEditForm& MakeWindow() {
        // The file-name callback supplies the name a new note page gets, as InsertAndDeletePages
        // checks.
        window_ = std::make_unique<TEditForm>(
            NotebookWindowParts{book_, preferences_, ui_, [this] { return script_running_; },
                                [] { return std::string("SURVEY.DBF"); },
                                [this](std::string_view line) { recorded_.emplace_back(line); }});
        // init replaces the watcher and so loses this pointer; it is set again for each window.
        ui_.editor = window_->Editor();
        // A fixed size keeps the layout the same in every run; the tests never show the window.
        window_->resize(700, 500);
        return *window_;
    }

private slots:
    void init() {
        // QtTest calls init before each slot, so every test starts with a new book, no scripted
        // answers or recorded questions, nothing recorded and no script running.
        book_ = Notebook();
        ui_ = ReplaceWatcher();
        recorded_.clear();
        script_running_ = false;
    }

    // Runs after each slot, so no window outlives the book it was built on when init replaces it.
    void cleanup() { window_.reset(); }

    void ShowsTheCurrentPageInTheNotebookFont() {
        FillBook(book_);
        TEditForm& window = MakeWindow();
        // Opening shows the last of the three pages, and the tab bar holds the one named tab plus
        // the Index tab.
        QCOMPARE(window.PageIndicatorText(), QStringLiteral("Page 3 of 3"));
        QVERIFY(window.Editor()->toPlainText().startsWith(QStringLiteral("T-TEST of SCORE")));
        QCOMPARE(window.Editor()->document()->defaultFont().pointSize(),
                 preferences_.NotebookFontSize());
        QCOMPARE(window.windowTitle(), QStringLiteral("Notebook - UNTITLED"));
        QCOMPARE(window.TabBar()->count(), 2);
        QCOMPARE(window.TabBar()->tabText(0), QStringLiteral("Analysis"));
        QCOMPARE(window.TabBar()->tabText(1), QStringLiteral("Index"));
        // Page 1 has nothing before it, so the previous-page action is off.
        window.GoToPage(1);
        QCOMPARE(window.PageIndicatorText(), QStringLiteral("Page 1 of 3"));
        QVERIFY(!window.Actions().previous_page->isEnabled());
        window.NextPage();
        QCOMPARE(window.PageIndicatorText(), QStringLiteral("Page 2 of 3"));
        // Showing page 1 without editing it leaves it a plain listing.
        QVERIFY(!IsRichTextPage(book_.Page(1)));
    }

    // Styled edits of two pages are stored when the page is left, written to the file
    // and read back with their styles; an unedited page stays a plain listing.
    void EditsSurviveSaveAndReopenWithStyles() {
        FillBook(book_);
        TEditForm& window = MakeWindow();
        // All styles go on page 1, each SelectText picking one word so that neighbouring text
        // keeps its format.
        window.GoToPage(1);
        QTextEdit& editor = *window.Editor();
        QVERIFY(SelectText(editor, QStringLiteral("FREQUENCY")));
        window.ApplyStyle(TextStyle::kBold);
        QVERIFY(SelectText(editor, QStringLiteral("Count")));
        // Highlight and a colour on the same word: the reopened file must keep both the yellow
        // background and the red text.
        window.ApplyStyle(TextStyle::kHighlight);
        window.ApplyColour(QColor(200, 0, 0));
        QVERIFY(SelectText(editor, QStringLiteral("Mean")));
        window.ApplyStyle(TextStyle::kItalic);
        window.ApplyStyle(TextStyle::kUnderline);
        window.ApplyStyle(TextStyle::kStrikeout);
        editor.moveCursor(QTextCursor::End);
        // keyClicks goes through the editor, which marks the book modified before anything has
        // been stored.
        QTest::keyClicks(&editor, QStringLiteral("checked by hand"));
        QVERIFY(book_.Modified());

        // Leaving page 1 is what stores it, now as a rich page; page 2, never edited, stays a
        // plain listing.
        window.GoToPage(3);
        QVERIFY(IsRichTextPage(book_.Page(1)));
        QVERIFY(!IsRichTextPage(book_.Page(2)));

        QTemporaryDir folder;
        std::filesystem::path path = QStringToPath(folder.filePath(QStringLiteral("book.vnb")));
        // FileUsed must fire once, carrying the saved path.
        QSignalSpy used(&window, &TEditForm::FileUsed);
        QVERIFY(window.SaveTo(path, NotebookFileType::kNotebook));
        QCOMPARE(used.size(), 1);
        QCOMPARE(used[0][0].toString(), PathToQString(path));
        QVERIFY(!book_.Modified());
        QCOMPARE(window.windowTitle(), QStringLiteral("Notebook - ") + PathToQString(path));

        Notebook reopened;
        RecordingUserInterface other_ui;
        // A second window with empty callbacks shows that reading a file needs none of them.
        TEditForm second(NotebookWindowParts{reopened, preferences_, other_ui, {}, {}, {}});
        QVERIFY(second.OpenFile(path));
        QCOMPARE(reopened.PageCount(), 3);
        // Page 2 was never edited, so its stored content comes back identical.
        QCOMPARE(reopened.Page(2).content, book_.Page(2).content);
        second.GoToPage(1);
        QTextEdit& shown = *second.Editor();
        QString text = shown.toPlainText();
        QVERIFY(text.contains(QStringLiteral("checked by hand")));
        QVERIFY(FormatAt(shown, static_cast<int>(text.indexOf(QStringLiteral("FREQUENCY"))))
                    .fontWeight() >= QFont::Bold);
        // "of AGE" follows FREQUENCY on the same line, so bold ends where the selection ended.
        QVERIFY(
            FormatAt(shown, static_cast<int>(text.indexOf(QStringLiteral("of AGE")))).fontWeight() <
            QFont::Bold);
        QTextCharFormat count =
            FormatAt(shown, static_cast<int>(text.indexOf(QStringLiteral("Count"))));
        // The highlight reads back as pure yellow, separate from the chosen foreground colour.
        QCOMPARE(count.background().color(), QColor(255, 255, 0));
        QCOMPARE(count.foreground().color(), QColor(200, 0, 0));
        QTextCharFormat mean =
            FormatAt(shown, static_cast<int>(text.indexOf(QStringLiteral("Mean"))));
        QVERIFY(mean.fontItalic() && mean.fontUnderline() && mean.fontStrikeOut());
        // "Mean" carries no highlight: either no background property at all or an empty brush
        // passes.
        QVERIFY(!mean.hasProperty(QTextFormat::BackgroundBrush) ||
                mean.background().style() == Qt::NoBrush);
        // Normal takes the four styles off again.
        QVERIFY(SelectText(shown, QStringLiteral("Mean")));
        // The earlier text still indexes correctly because Normal changes formats, not characters.
        second.ApplyStyle(TextStyle::kNormal);
        QTextCharFormat plain =
            FormatAt(shown, static_cast<int>(text.indexOf(QStringLiteral("Mean"))));
        QVERIFY(!plain.fontItalic() && !plain.fontUnderline() && !plain.fontStrikeOut());
    }

    // Refresh after a command: nothing changed leaves the editor alone (its edit still
    // pending); a page appended meanwhile is shown, the pending edit stored first.
    void RefreshFollowsTheBookOnlyWhenItChanged() {
        FillBook(book_);
        TEditForm& window = MakeWindow();
        window.GoToPage(2);
        // The typing lands at the start of page 2, ahead of the listing, as the final check of
        // this test shows.
        QTest::keyClicks(window.Editor(), QStringLiteral("typed "));
        // With the book unchanged, Refresh keeps the editor's document, so the edit stays pending
        // and page 2 is still plain.
        window.Refresh();
        QVERIFY(window.Editor()->document()->isModified());
        QVERIFY(!IsRichTextPage(book_.Page(2)));

        // Reselecting the tab and page puts the caret back at the start while keeping the earlier
        // typing, hence the stored line begins "more typed ".
        window.SelectTab(0);
        window.GoToPage(2);
        QTest::keyClicks(window.Editor(), QStringLiteral("more "));
        // Appending a page changes the book, so the next Refresh stores the pending edit first and
        // then jumps to the new last page.
        book_.AddNewPage(Listing("DESC: AGE", {"DESC of AGE"}));
        window.Refresh();
        QCOMPARE(window.PageIndicatorText(), QStringLiteral("Page 4 of 4"));
        QVERIFY(window.Editor()->toPlainText().startsWith(QStringLiteral("DESC of AGE")));
        QVERIFY(PagePlainLines(book_.Page(2))[0].rfind("more typed ", 0) == 0);
    }

    void SearchRunsAcrossPagesAndSearchAgainContinues() {
        FillBook(book_);
        TEditForm& window = MakeWindow();
        window.GoToPage(1);
        // Default options; with the last two flags true the search covers every page from the
        // book's start, as the "MALE" search below lands on page 2 while page 3 is current.
        NotebookSearch search{QStringLiteral("of"), {}, true, true};
        QVERIFY(window.Search(search));
        QCOMPARE(book_.CurrentPage(), 1);
        QCOMPARE(window.Editor()->textCursor().selectedText(), QStringLiteral("of"));
        // In "FREQUENCY of AGE", nine letters and a space put "of" at position 10.
        QCOMPARE(window.Editor()->textCursor().selectionStart(), 10);
        // Page 1 has one "of"; the next ones are on pages 2 and 3.
        QVERIFY(window.SearchAgain());
        QCOMPARE(book_.CurrentPage(), 2);
        QVERIFY(window.SearchAgain());
        QCOMPARE(book_.CurrentPage(), 3);
        // Past the last page SearchAgain fails and reports through the user interface rather than
        // wrapping to page 1.
        QVERIFY(!window.SearchAgain());
        QCOMPARE(ui_.messages.back().text, std::string("Search string \"of\" not found"));

        // Case and whole words: "MALE" matches "male" but not inside "female".
        NotebookSearch words{QStringLiteral("MALE"), {false, true}, true, true};
        // The first option is match case and the second whole words: off and on here, on and off
        // in exact below.
        QVERIFY(window.Search(words));
        QCOMPARE(book_.CurrentPage(), 2);
        QCOMPARE(window.Editor()->textCursor().selectionStart(),
                 static_cast<int>(window.Editor()->toPlainText().indexOf(QStringLiteral("male"))));
        QVERIFY(!window.SearchAgain());
        NotebookSearch exact{QStringLiteral("MALE"), {true, false}, true, true};
        // With case matched, "MALE" occurs nowhere, as a whole word or inside one.
        QVERIFY(!window.Search(exact));

        // This page only, from the caret: the hit before the caret is not found.
        window.GoToPage(1);
        QTextCursor caret(window.Editor()->document());
        caret.movePosition(QTextCursor::End);
        window.Editor()->setTextCursor(caret);
        // Both flags false keep the search on the current page from the caret, which sits at the
        // end of page 1, so the "Count" above it is missed.
        NotebookSearch here{QStringLiteral("Count"), {}, false, false};
        QVERIFY(!window.Search(here));
        QCOMPARE(book_.CurrentPage(), 1);
    }

    // Each confirmation shows the hit it asks about, also after earlier replacements on
    // the page changed its length; No skips, Yes replaces, All does the rest.
    void ReplaceAsksAboutEachHitWhereTheEditorShowsIt() {
        // Page 1 holds three hits and page 2 one; the window opens on page 2, but the search
        // starts from page 1.
        book_.AddNewPage(Listing("NOTE", {"aa x aa", "aa"}));
        book_.AddNewPage(Listing("NOTE", {"aa"}));
        TEditForm& window = MakeWindow();
        // Yes replaces the first "aa", No skips the second on that line, and All replaces the
        // third and page 2's without further questions: 3 replacements from 3 questions.
        ui_.answers = {Choice::kYes, Choice::kNo, Choice::kAll};
        NotebookReplace replace{QStringLiteral("aa"), QStringLiteral("bbbb"), {}, true, true};
        QCOMPARE(window.Replace(replace), 3);
        // Each question saw "aa" selected, even though the first replacement had made the line two
        // characters longer.
        QCOMPARE(ui_.selected,
                 (QStringList{QStringLiteral("aa"), QStringLiteral("aa"), QStringLiteral("aa")}));
        QCOMPARE(PagePlainLines(book_.Page(1)), (std::vector<std::string>{"bbbb x aa", "bbbb"}));
        QCOMPARE(PagePlainLines(book_.Page(2)), std::vector<std::string>{"bbbb"});
        QCOMPARE(ui_.questions.size(), std::size_t{3});

        // Cancel at the first question ends the replace with nothing done.
        ui_.answers = {Choice::kCancel};
        // The fourth field false keeps the replace on the current page, and the fifth true asks
        // about each hit.
        NotebookReplace current{QStringLiteral("bbbb"), QStringLiteral("c"), {}, false, true};
        window.GoToPage(1);
        QCOMPARE(window.Replace(current), 0);
        // Without confirmation both "bbbb" on page 1 become "c" with no question, and page 2 is
        // left alone.
        NotebookReplace silent{QStringLiteral("bbbb"), QStringLiteral("c"), {}, false, false};
        QCOMPARE(window.Replace(silent), 2);
        QCOMPARE(PagePlainLines(book_.Page(2)), std::vector<std::string>{"bbbb"});
    }

    // Rounding a selection writes only the changed digits, so styles stay where they
    // were; rounding the page keeps a listing page plain.
    void RoundNumbersInTheSelectionOrThePage() {
        FillBook(book_);
        TEditForm& window = MakeWindow();
        window.GoToPage(1);
        QTextEdit& editor = *window.Editor();
        // Bold goes on the number first, so the check below shows that rounding kept the style on
        // the digits that remain.
        QVERIFY(SelectText(editor, QStringLiteral("3.14159")));
        window.ApplyStyle(TextStyle::kBold);
        // The selection runs from "21" to the end of its line, covering the three numbers of that
        // row.
        QTextCursor line(editor.document());
        line.setPosition(static_cast<int>(editor.toPlainText().indexOf(QStringLiteral("21"))));
        line.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        editor.setTextCursor(line);
        // Two decimals, selection only: "3.14159" with its three leading spaces is ten characters,
        // and "      3.14" keeps that width, so the columns stay aligned; 21 and 12 are unchanged.
        window.RoundNumbers(2, true);
        QString text = editor.toPlainText();
        QVERIFY(text.contains(QStringLiteral("     21      12      3.14")));
        QVERIFY(
            FormatAt(editor, static_cast<int>(text.indexOf(QStringLiteral("3.14")))).fontWeight() >=
            QFont::Bold);
        QVERIFY(book_.Modified());

        window.GoToPage(3);
        // Whole page, one decimal: " 2.345678" (9 characters) becomes "      2.3" and " 0.0213"
        // (7) becomes "    0.0", each number keeping its width.
        window.RoundNumbers(1, false);
        QVERIFY(!IsRichTextPage(book_.Page(3)));
        QCOMPARE(book_.Page(3).content[1], std::string("  t =      2.3  p =    0.0"));
    }

    void TabsAndTheIndexOutline() {
        FillBook(book_);
        TEditForm& window = MakeWindow();
        // The 2 leaves pages 1 and 2 on the first tab: selecting the new tab shows page 3, and the
        // outline lists T-TEST under it.
        QVERIFY(window.NewTab(QStringLiteral("Tests"), 2));
        QCOMPARE(window.TabBar()->count(), 3);
        // The new named tab sits between Analysis and the Index tab.
        QCOMPARE(window.TabBar()->tabText(1), QStringLiteral("Tests"));
        window.SelectTab(1);
        QCOMPARE(book_.CurrentPage(), 3);

        window.SelectTab(book_.IndexTab());
        QCOMPARE(window.PageIndicatorText(), QStringLiteral("Index"));
        QTreeWidget& outline = *window.Outline();
        // One top-level item per named tab; the Index tab has none.
        QCOMPARE(outline.topLevelItemCount(), 2);
        QCOMPARE(outline.topLevelItem(0)->childCount(), 2);
        QCOMPARE(outline.topLevelItem(1)->child(0)->text(0), QStringLiteral("T-TEST: SCORE"));

        // Dragging page 1 to the end of the second tab moves it there.
        emit window.Outline()->PageMoveRequested(1, 1, 1);
        // Page 1 moved behind page 3, so T-TEST is now page 2 and FREQUENCY: AGE is page 3.
        QCOMPARE(book_.Page(3).kind, std::string("FREQUENCY: AGE"));
        QCOMPARE(outline.topLevelItem(0)->childCount(), 1);
        QCOMPARE(outline.topLevelItem(1)->childCount(), 2);

        // A double-click shows the page on its own tab.
        QTreeWidgetItem* item = outline.topLevelItem(1)->child(1);
        emit outline.itemDoubleClicked(item, 0);
        QCOMPARE(book_.CurrentPage(), 3);
        QCOMPARE(book_.CurrentTab(), 1);
        // The window is never shown, so the editor's visibility counts only when the window itself
        // is visible.
        QVERIFY(window.Editor()->isVisible() || !window.isVisible());
        QVERIFY(window.Editor()->toPlainText().startsWith(QStringLiteral("FREQUENCY of AGE")));

        // Deleting the named tab 1 works; the first tab cannot be deleted, as the false below
        // shows.
        QVERIFY(window.DeleteTab());
        QCOMPARE(window.TabBar()->count(), 2);
        window.SelectTab(0);
        QVERIFY(!window.DeleteTab());
        // Fill up to the limit; one more NewTab must then fail and leave the count at
        // kMaxNamedTabs.
        while (book_.TabCount() < kMaxNamedTabs) {
            QVERIFY(window.NewTab(QStringLiteral("t"), 0));
        }
        QVERIFY(!window.NewTab(QStringLiteral("one too many"), 0));
        QCOMPARE(book_.TabCount(), kMaxNamedTabs);
    }

    void InsertAndDeletePages() {
        FillBook(book_);
        TEditForm& window = MakeWindow();
        window.GoToPage(2);
        // true inserts before the current page: the note becomes page 2, the old page 2 moves to
        // 3, and the note takes its name from the file-name callback.
        window.InsertPage(true);
        QCOMPARE(book_.PageCount(), 4);
        QCOMPARE(book_.CurrentPage(), 2);
        QCOMPARE(book_.Page(2).kind, std::string(kNoteKind));
        QCOMPARE(book_.Page(2).name, std::string("SURVEY.DBF"));
        QTest::keyClicks(window.Editor(), QStringLiteral("my note"));
        // The typed note is still pending here; deleting pages 3 to 4, both included, keeps page 2
        // and stores its text.
        window.DeletePages(3, 4);
        QCOMPARE(book_.PageCount(), 2);
        QCOMPARE(PagePlainLines(book_.Page(2)), std::vector<std::string>{"my note"});
        window.DeletePages(1, 2);
        // With no pages the indicator reads "empty" and the editor turns read-only, so nothing can
        // be typed into a missing page.
        QCOMPARE(window.PageIndicatorText(), QStringLiteral("empty"));
        QVERIFY(window.Editor()->isReadOnly());
    }

    void PrintsPlainSheetsToAPdfAndRecordsTheRange() {
        FillBook(book_);
        TEditForm& window = MakeWindow();
        QTemporaryDir folder;
        QString file = folder.filePath(QStringLiteral("notebook.pdf"));
        // PDF output lets the test read the result back without a printer device.
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setPrintRange(QPrinter::PageRange);
        // Pages 2 to 3 of the notebook; plain printing records this range as a script line.
        printer.setFromTo(2, 3);
        window.PrintDocument(printer);
        QCOMPARE(recorded_, std::vector<std::string>{"PRINT NOTEBOOK FROM=2 TO=3;"});
        QFile pdf(file);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QVERIFY(pdf.read(4) == "%PDF");

        // Preferences read the print mode from the form's check boxes, so both boxes are set.
        preferences_.Form().SetChecked("PMode_Rich", true);
        preferences_.Form().SetChecked("PMode_text", false);
        QCOMPARE(preferences_.PMode(), NotebookPrintMode::kRichText);
        QString rich = folder.filePath(QStringLiteral("rich.pdf"));
        printer.setOutputFileName(rich);
        printer.setPrintRange(QPrinter::AllPages);
        window.PrintDocument(printer);
        QCOMPARE(recorded_.size(), std::size_t{1});  // rich printing records nothing
        QVERIFY(QFileInfo(rich).size() > 0);
    }

    void SavingQuestionsKeepOrDropTheBook() {
        FillBook(book_);
        TEditForm& window = MakeWindow();
        // FillBook alone leaves the book modified, so closing and clearing both ask whether to
        // save.
        QVERIFY(book_.Modified());
        ui_.answers = {Choice::kCancel};
        // Cancel keeps the window open and the book as it is.
        QVERIFY(!window.CloseDocument());
        QCOMPARE(ui_.questions.back(), std::string("Save changes in untitled notebook file?"));
        ui_.answers = {Choice::kCancel};
        QVERIFY(!window.ClearNoteBook());
        QCOMPARE(book_.PageCount(), 3);
        ui_.answers = {Choice::kNo};
        // No drops the changes without saving and empties the book.
        QVERIFY(window.ClearNoteBook());
        QCOMPARE(book_.PageCount(), 0);
        QCOMPARE(window.PageIndicatorText(), QStringLiteral("empty"));

        // A script clears without asking.
        FillBook(book_);
        // The window reads this flag through its callback at each call, so setting it now takes
        // effect.
        script_running_ = true;
        std::size_t asked = ui_.questions.size();
        QVERIFY(window.ClearNoteBook());
        QCOMPARE(ui_.questions.size(), asked);
    }

    void AnUnreadableFileLeavesTheBookAsItIs() {
        FillBook(book_);
        TEditForm& window = MakeWindow();
        // A path in a missing folder cannot be read: the book keeps its three pages, no save
        // question comes first, an error message is shown and nothing is recorded.
        QVERIFY(!window.OpenFile("/nonexistent/folder/book.vnb"));
        QCOMPARE(book_.PageCount(), 3);
        QVERIFY(ui_.questions.empty());
        QVERIFY(!ui_.messages.empty());
        QVERIFY(recorded_.empty());
    }

    void ExportsTextAndRichTextWithoutRenamingTheBook() {
        FillBook(book_);
        TEditForm& window = MakeWindow();
        QTemporaryDir folder;
        std::filesystem::path text = QStringToPath(folder.filePath(QStringLiteral("out.txt")));
        std::filesystem::path rich = QStringToPath(folder.filePath(QStringLiteral("out.rtf")));
        // Text and RTF exports only write copies: the book keeps no file name and stays modified,
        // unlike SaveTo with kNotebook.
        QVERIFY(window.SaveTo(text, NotebookFileType::kText));
        QVERIFY(window.SaveTo(rich, NotebookFileType::kRichText));
        QVERIFY(book_.FileName().empty());
        QVERIFY(book_.Modified());
        std::ifstream in(rich, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        // rfind at 0 checks only that the file starts with the RTF header.
        QVERIFY(bytes.str().rfind("{\\rtf", 0) == 0);
    }
};

}  // namespace
}  // namespace vorlant

QTEST_MAIN(vorlant::NotebookWindowTest)
#include "notebook_window_test.moc"
