/*
 * Drives a TScriptEditor, built on a fresh Session and RecordingUserInterface before every slot,
 * through saving and opening, close and new questions, searching, highlighting, running and
 * recording. The recording interface keeps each message and question the editor shows and hands
 * back answers queued in ui.answers, so a test sets the user's reply before the call that asks and
 * checks the wording afterwards. Text reaches the editor only through Type, which replaces the
 * whole widget text. cleanup destroys the editor before the session it was constructed on.
 */
#include "gui/script_editor/script_editor.h"

#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <filesystem>
#include <map>

#include "gui/script_editor/script_syntax.h"
#include "gui/support/qt_text.h"
#include "platform/files/safe_file.h"
#include "script/document/script_document.h"
#include "shell/session/session.h"
#include "testing/recording_user_interface.h"
#include "testing/temporary_folder.h"

namespace vorlant {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
using testing::RecordingUserInterface;
using testing::TemporaryFolder;

// The return value of ReadWholeFile is not checked; callers compare the returned bytes directly,
// so a failed read shows up as a mismatch there.
std::string Bytes(const fs::path& path) {
    std::string bytes;
    ReadWholeFile(path, bytes);
    return bytes;
}

// Whether the highlighter made text [start, start + length) of a block bold.
bool Bold(const QTextBlock& block, int start, int length) {
    // Start and length must match exactly, so a bold run that covers more or less than the word
    // counts as not bold; this is what lets the highlighter test tell a whole four-letter keyword
    // from a longer or shorter run.
    for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
        if (range.start == start && range.length == length &&
            range.format.fontWeight() == QFont::Bold) {
            return true;
        }
    }
    return false;
}

// Only ranges that begin at column 0 are looked at, and their length is ignored: the check says
// whether a line starts in italics, as a comment line does.
bool Italic(const QTextBlock& block) {
    for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
        if (range.start == 0 && range.format.fontItalic()) return true;
    }
    return false;
}

class ScriptEditorTest : public QObject {
    Q_OBJECT

private:
    // Reassigned in init, so messages, questions and queued answers never carry from one slot into
    // the next.
    RecordingUserInterface ui;
    // Built on ui, so everything the session reports lands in the recorder above.
    std::unique_ptr<Session> session;
    std::unique_ptr<TScriptEditor> editor;
    // A new temporary folder for each slot; cleanup does not reset it, so the previous one lives
    // until init replaces it.
    std::unique_ptr<TemporaryFolder> folder;

    // Setting the text through the widget lets the editor see a change: Modified() is true after
    // it.
    void Type(const QString& text) { editor->Editor()->setPlainText(text); }

private slots:
    // Qt Test calls init before and cleanup after every private slot.
    void init() {
        ui = RecordingUserInterface();
        session = std::make_unique<Session>(ui);
        editor = std::make_unique<TScriptEditor>(*session);
        folder = std::make_unique<TemporaryFolder>();
    }
    void cleanup() {
        // The editor was constructed on *session, so it must go before the session.
        editor.reset();
        session.reset();
    }

    void SavingNamesTheEditorAndOpeningAddsToTheRecentScripts() {
        QCOMPARE(editor->Caption(), QStringLiteral("Script - UNTITLED"));
        QStringList used;
        connect(editor.get(), &TScriptEditor::FileUsed, this,
                [&](const QString& path) { used << path; });
        Type(QStringLiteral("LIST ALL;\n"));
        QVERIFY(editor->Modified());
        QVERIFY(editor->SaveScriptTo(*folder / "tour"));  // ".SCR" is added
        fs::path saved = *folder / "tour.SCR";
        QCOMPARE(editor->Document().FileName(), saved);
        QCOMPARE(editor->Caption(), QStringLiteral("Script - ") + PathToQString(saved));
        QVERIFY(!editor->Modified());
        // One typed line ending in a newline is saved with a CR LF line ending.
        QCOMPARE(Bytes(saved), std::string("LIST ALL;\r\n"));

        editor->NewScript();
        QCOMPARE(editor->Caption(), QStringLiteral("Script - UNTITLED"));
        QVERIFY(editor->Document().Lines().empty());
        QVERIFY(editor->OpenScriptFile(saved));
        // The saved line comes back without a trailing empty line.
        QCOMPARE(editor->Editor()->toPlainText(), QStringLiteral("LIST ALL;"));
        // Two FileUsed signals by this point, across the save and the open.
        QCOMPARE(used.size(), 2);
        // Opening a missing file fails, shows one message naming the file, and leaves the loaded
        // text as it was.
        QVERIFY(!editor->OpenScriptFile(*folder / "gone.scr"));
        QCOMPARE(ui.messages.size(), 1u);
        QVERIFY(ui.messages[0].text.find("gone.scr") != std::string::npos);
        QCOMPARE(editor->Editor()->toPlainText(), QStringLiteral("LIST ALL;"));  // kept
    }

    // Closing with changes asks; Cancel keeps the script and stops a run.
    void TheSavingQuestionCanKeepTheScript() {
        QVERIFY(editor->CloseScript());  // nothing changed: no question
        QVERIFY(ui.questions.empty());
        Type(QStringLiteral("FREQ AGE;"));
        // Cancel is queued before the call, and the recording interface gives it as the answer to
        // the save question.
        ui.answers = {Choice::kCancel};
        QVERIFY(!editor->CloseScript());
        QCOMPARE(ui.questions.back(), std::string("Save changes in current script file?"));
        // The same Cancel sets the session's interrupted flag.
        QVERIFY(session->context().interrupted);
        // No discards the change, so the close goes ahead.
        ui.answers = {Choice::kNo};
        QVERIFY(editor->CloseScript());
        ui.answers = {Choice::kCancel};
        editor->NewScript();  // New asks too, and keeps the text on Cancel
        QCOMPARE(editor->Document().Lines(), Lines{"FREQ AGE;"});
    }

    void GoToLineTakesNumbersOnly() {
        Type(QStringLiteral("A;\nB;\nC;\nD;"));
        // Typed numbers are 1-based and blockNumber is 0-based: "3" lands on block 2.
        editor->GoToLineText(QStringLiteral("3"));
        QCOMPARE(editor->Editor()->textCursor().blockNumber(), 2);
        // Text that is not a number leaves the cursor where it was.
        editor->GoToLineText(QStringLiteral("abc"));
        QCOMPARE(editor->Editor()->textCursor().blockNumber(), 2);
        // A number past the end lands on the last of the four blocks, block 3; "0" below lands on
        // the first.
        editor->GoToLineText(QStringLiteral("99"));
        QCOMPARE(editor->Editor()->textCursor().blockNumber(), 3);
        editor->GoToLineText(QStringLiteral("0"));
        QCOMPARE(editor->Editor()->textCursor().blockNumber(), 0);
    }

    void FindAndReplaceReportInTheCatalogueWords() {
        Type(QStringLiteral("FREQ AGE;\nFREQ SEX;\nLIST AGE;"));
        // The first field is the text to find and the second the replacement; with the third left
        // unset letter case is ignored, so "freq" finds "FREQ".
        SearchRequest request{QStringLiteral("freq"), QStringLiteral("DESC")};
        QVERIFY(editor->FindNext(request));
        QCOMPARE(editor->Editor()->textCursor().selectedText(), QStringLiteral("FREQ"));
        QVERIFY(editor->ReplaceOne(request));  // replaces the first, selects the second
        QCOMPARE(editor->Editor()->textCursor().blockNumber(), 1);
        QVERIFY(!editor->FindNext(SearchRequest{QStringLiteral("WEIGHT"), {}}));
        QCOMPARE(ui.messages.back().text, std::string("Search string 'WEIGHT' not found"));

        QCOMPARE(editor->ReplaceAll(SearchRequest{QStringLiteral("AGE"), QStringLiteral("YEARS")}),
                 2);
        QCOMPARE(ui.messages.back().text, std::string("2 replacement(s)"));
        QCOMPARE(editor->Document().Lines(), (Lines{"DESC YEARS;", "FREQ SEX;", "LIST YEARS;"}));
        // The third field asks for letter case to count.
        SearchRequest exact{QStringLiteral("freq"), {}, true};
        editor->GoToLineText(QStringLiteral("1"));
        QVERIFY(!editor->FindNext(exact));  // letter case counts when asked
    }

    void TheHighlighterColoursStatementsCommentsAndLabels() {
        Type(
            QStringLiteral("FREQ AGE\n  SEX;\n* a comment\n:TOP\nfre AGE;\nBOX\nLIST;\nENDBOX\n"
                           "COMP X = 1;"));
        QTextDocument* document = editor->Editor()->document();
        // Block numbers are 0-based, one block per typed line.
        auto block = [&](int number) { return document->findBlockByNumber(number); };
        QVERIFY(Bold(block(0), 0, 4));   // FREQ: an abbreviation of FREQUENCY
        QVERIFY(!Bold(block(1), 2, 3));  // the statement goes on
        QVERIFY(Italic(block(2)));       // comment
        QVERIFY(Bold(block(3), 0, 4));   // label
        QVERIFY(!Bold(block(4), 0, 3));  // three letters must be the whole word
        QVERIFY(Bold(block(5), 0, 3));   // BOX opens a block ...
        QVERIFY(!Bold(block(6), 0, 4));  // ... whose lines are its text
        QVERIFY(Bold(block(7), 0, 6));   // ENDBOX
        // COMP, after ENDBOX, is bold again like an ordinary statement.
        QVERIFY(Bold(block(8), 0, 4));
    }

    void RunRangesFollowTheCursorAndTheSelection() {
        Type(QStringLiteral("A;\nB;\nC;\nD;\nE;"));
        QTextDocument* document = editor->Editor()->document();
        QTextCursor cursor = editor->Editor()->textCursor();
        cursor.setPosition(document->findBlockByNumber(2).position() + 1);
        editor->Editor()->setTextCursor(cursor);
        QCOMPARE(editor->RunRange(RunMode::kFromCursor).first_line, 3);
        QCOMPARE(editor->RunRange(RunMode::kAll).first_line, 1);
        // A selection from line 2 that ends at the first column of line 4 stops before it.
        cursor.setPosition(document->findBlockByNumber(1).position());
        cursor.setPosition(document->findBlockByNumber(3).position(), QTextCursor::KeepAnchor);
        editor->Editor()->setTextCursor(cursor);
        RunRequest selection = editor->RunRange(RunMode::kSelection);
        QCOMPARE(selection.first_line, 2);
        QCOMPARE(selection.last_line, 4);
        QVERIFY(selection.ends_at_first_column);
        cursor.setPosition(document->findBlockByNumber(3).position() + 1, QTextCursor::KeepAnchor);
        editor->Editor()->setTextCursor(cursor);
        QVERIFY(!editor->RunRange(RunMode::kSelection).ends_at_first_column);
    }

    void ARunLeavesTheCursorOnTheFailingStatement() {
        Type(QStringLiteral("DEFINE NUMERIC $N;\nLET $N = 1;\nBOGUS $N;\nLET $N = 2;"));
        RunResult result = editor->RunScript(RunMode::kAll);
        QVERIFY(!result.completed);
        QCOMPARE(ui.messages.back().text, std::string("Unknown command: BOGUS"));
        // The cursor stops on block 2, the failing third line, and the editor is writable again
        // once the run is over.
        QCOMPARE(editor->Editor()->textCursor().blockNumber(), 2);
        QVERIFY(!editor->Editor()->isReadOnly());
    }

    void EscapeDuringARunAsksToStop() {
        // The fourth line would fail; the loop at the end checks that no message about BOGUS
        // appeared, which shows the run stopped before it.
        Type(QStringLiteral("TIMER;\nTIMER;\nTIMER;\nBOGUS;"));
        bool closed = false;
        bool read_only_during_run = false;
        connect(editor.get(), &TScriptEditor::CloseRequested, this, [&] { closed = true; });
        // Called as the run reaches each line; it lets the editor follow the run and records
        // whether the widget is read-only at that moment.
        session->SetScriptFollower([&](const ScriptDocument& script, int line) {
            editor->Follow(script, line);
            read_only_during_run = editor->Editor()->isReadOnly();
            if (line != 2) return;
            // The first answer, No, lets the run go on after asking; the second, Yes, stops it.
            ui.answers = {Choice::kNo};
            QTest::keyClick(editor->Editor(), Qt::Key_Escape);
            ui.answers = {Choice::kYes};
            QTest::keyClick(editor->Editor(), Qt::Key_Escape);
        });
        editor->RunScript(RunMode::kAll);
        // The flag holds the value from the last follower call, so the editor was read-only at
        // least then.
        QVERIFY(read_only_during_run);
        QCOMPARE(ui.questions, (std::vector<std::string>{"Are you sure you want to stop?",
                                                         "Are you sure you want to stop?"}));
        // Stopping the run also emitted CloseRequested.
        QVERIFY(closed);
        for (const auto& message : ui.messages) {
            QVERIFY2(message.text.find("BOGUS") == std::string::npos, message.text.c_str());
        }
        // Outside a run Escape asks nothing.
        QTest::keyClick(editor->Editor(), Qt::Key_Escape);
        // Still two questions: the Escape after the run asked nothing.
        QCOMPARE(ui.questions.size(), 2u);
    }

    void TheRecorderAppendsAtTheEndOrAtTheInsertionPoint() {
        Type(QStringLiteral("FIRST;\nLAST;"));
        // With recording on, RecordLine appends at the end of the script document, and
        // ShowDocument copies the document into the widget before the text is compared.
        session->recorder().SetOn(true);
        session->recorder().RecordLine("OPEN \"/data/SURVEY.DBF\";");
        editor->ShowDocument();
        QCOMPARE(editor->Editor()->toPlainText(),
                 QStringLiteral("FIRST;\nLAST;\nOPEN \"/data/SURVEY.DBF\";"));
        editor->GoToLineText(QStringLiteral("2"));
        // AddLine inserts at the cursor's line, pushing LAST; down instead of appending at the
        // end.
        session->recorder().AddLine("LIST AGE");
        session->recorder().AddLine("  /N=1;");
        editor->ShowDocument();
        QCOMPARE(editor->Editor()->toPlainText(),
                 QStringLiteral("FIRST;\nLIST AGE\n  /N=1;\nLAST;\nOPEN \"/data/SURVEY.DBF\";"));
        QCOMPARE(editor->Editor()->textCursor().blockNumber(), 3);  // below what was added
    }

    void AHiddenScriptRunsButIsNeitherShownNorSavedNorPrinted() {
        Type(QStringLiteral("BOGUS;"));
        // Saving under the .scz name makes the script hidden: the file is an archive starting with
        // PK, and the widget is emptied and made read-only.
        QVERIFY(editor->SaveScriptTo(*folder / "secret.scz"));
        QVERIFY(editor->Hidden());
        QVERIFY(Bytes(*folder / "secret.scz").starts_with("PK"));  // an archive, not the text
        QVERIFY(editor->Editor()->toPlainText().isEmpty());
        QVERIFY(editor->Editor()->isReadOnly());
        QVERIFY(!editor->CanSaveOrPrint());
        // A hidden script cannot be saved again as text.
        QVERIFY(!editor->SaveScript());

        // No to the save question lets NewScript discard the hidden script.
        ui.answers = {Choice::kNo};
        editor->NewScript();
        QVERIFY(!editor->Hidden());
        // Opening the archive restores the hidden state: the document holds the line, the widget
        // shows nothing.
        QVERIFY(editor->OpenScriptFile(*folder / "secret.scz"));
        QVERIFY(editor->Hidden());
        QVERIFY(editor->Editor()->toPlainText().isEmpty());
        QCOMPARE(editor->Document().Lines(), Lines{"BOGUS;"});
        session->recorder().SetOn(true);
        QVERIFY(!session->recorder().On());  // nothing is recorded into a hidden script
        // The hidden line still runs, and its failure is reported as usual.
        editor->RunScript(RunMode::kAll);
        QCOMPARE(ui.messages.back().text, std::string("Unknown command: BOGUS"));
    }
};

}  // namespace
}  // namespace vorlant

// QTEST_MAIN supplies main and the Qt application the widgets need; the moc include adds the
// Q_OBJECT code for a class defined in this source file.
QTEST_MAIN(vorlant::ScriptEditorTest)
#include "script_editor_test.moc"
