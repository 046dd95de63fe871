/*
 * Edits the session's script document in a plain text editor and keeps the two in step: typing
 * writes the whole text and the cursor's line back to the document, while ShowDocument and
 * ShowLines copy the document into the editor under the showing_ flag so those writes do not echo
 * back. An encrypted script is shown as empty read-only text, and most commands refuse it. Running
 * sets running_, which makes the text read-only and turns Escape into a stop question. Files go
 * through the session, failures are shown as errors, and searching uses a FindReplaceDialog made
 * on first use.
 */
#include "gui/script_editor/script_editor.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocument>
#include <QVBoxLayout>

#include "core/settings/preferences.h"
#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "core/ui/io_error.h"
#include "core/ui/user_interface.h"
#include "gui/script_editor/script_syntax.h"
#include "gui/support/qt_text.h"
#include "script/document/script_document.h"
#include "shell/session/session.h"

namespace vorlant {
namespace {

// Catalogue numbers of the editor's texts, fetched with CatalogueText or CatalogueQText.
constexpr int kTextGoToLine = 634;
constexpr int kTextEnterLineNumber = 635;
constexpr int kTextSearchString = 636;
constexpr int kTextNotFound = 637;
constexpr int kTextSave = 641;
constexpr int kTextAs = 642;
constexpr int kTextUntitled = 643;
constexpr int kTextSaveChanges = 644;
constexpr int kTextReplacements = 645;
constexpr int kTextNewScript = 646;
constexpr int kTextOpenScript = 647;
constexpr int kTextSaveScript = 648;
constexpr int kTextPrintScript = 649;
constexpr int kTextPrintScriptMenu = 650;

QTextDocument::FindFlags Flags(const SearchRequest& request) {
    QTextDocument::FindFlags flags;
    if (request.match_case) flags |= QTextDocument::FindCaseSensitively;
    if (request.whole_word) flags |= QTextDocument::FindWholeWords;
    return flags;
}

QString Joined(const std::vector<std::string>& lines) {
    QStringList joined;
    for (const std::string& line : lines) joined << ToQString(line);
    return joined.join(QLatin1Char('\n'));
}

}  // namespace

// The lines are printed through a temporary QTextDocument in `font`; the title becomes the
// printer's document name.
void PrintScriptLines(QPrinter& printer, const QString& title,
                      const std::vector<std::string>& lines, const QFont& font) {
    QTextDocument document;
    document.setDefaultFont(font);
    document.setPlainText(Joined(lines));
    printer.setDocName(title);
    document.print(&printer);
}

TScriptEditor::TScriptEditor(Session& session, QWidget* parent)
    : QWidget(parent), session_(session) {
    text_ = new QPlainTextEdit(this);
    text_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The filter lets eventFilter catch Escape while a script runs.
    text_->installEventFilter(this);
    highlighter_ = new ScriptHighlighter(text_->document());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(text_);
    connect(text_, &QPlainTextEdit::textChanged, this, &TScriptEditor::TextEdited);
    // Moving the cursor records its 1-based line as the document's insertion line, except while
    // the editor fills itself or the script is hidden.
    connect(text_, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        if (!showing_ && !Hidden()) {
            Document().SetInsertionLine(text_->textCursor().blockNumber() + 1);
        }
    });
    // The font is set before the first ShowDocument fills the text.
    ApplyPreferences();
    ShowDocument();
}

TScriptEditor::~TScriptEditor() = default;

ScriptDocument& TScriptEditor::Document() const {
    return session_.script();
}

QString TScriptEditor::Caption() const {
    return ToQString(Document().Caption());
}

bool TScriptEditor::Modified() const {
    return Document().Modified();
}

bool TScriptEditor::Hidden() const {
    return Document().Encrypted();
}

// The user typed: the document takes the editor's text.
void TScriptEditor::TextEdited() {
    // Each edit hands over the whole text, not a difference; the showing_ and Hidden checks keep
    // programmatic fills and the blank view of an encrypted script from overwriting the document.
    if (showing_ || Hidden()) return;
    Document().SetText(ToStdString(text_->toPlainText()));
    Document().SetInsertionLine(text_->textCursor().blockNumber() + 1);
}

// showing_ is raised around the fill so the textChanged and cursor slots do not write it back to
// the document.
void TScriptEditor::ShowLines(const std::vector<std::string>& lines, bool hidden) {
    showing_ = true;
    text_->setPlainText(hidden ? QString() : Joined(lines));
    text_->setReadOnly(hidden || running_);
    showing_ = false;
}

void TScriptEditor::ShowDocument() {
    const ScriptDocument& document = Document();
    // The editor's text is parsed into lines as a file would be and compared with the document;
    // only a difference refills the editor, since setPlainText also clears the undo history.
    bool same =
        ScriptDocument::FromText(ToStdString(text_->toPlainText())).Lines() == document.Lines();
    if (document.Encrypted() || !same) ShowLines(document.Lines(), document.Encrypted());
    text_->setReadOnly(document.Encrypted() || running_);
    if (!document.Encrypted()) PlaceCursor(document.InsertionLine());
    setWindowTitle(Caption());
    emit DocumentShown();
}

void TScriptEditor::PlaceCursor(int line) {
    showing_ = true;
    QTextDocument* document = text_->document();
    QTextCursor cursor(document);
    if (line > document->blockCount()) {
        cursor.movePosition(QTextCursor::End);
    } else {
        cursor = QTextCursor(document->findBlockByNumber(std::max(0, line - 1)));
    }
    text_->setTextCursor(cursor);
    text_->ensureCursorVisible();
    showing_ = false;
}

void TScriptEditor::ReportFileResult(const std::filesystem::path& path,
                                     const ScriptFileResult& result) {
    // An I/O failure is reported by its text, any other failure by the archive's error.
    std::string why =
        result.io_result != IoResult::kOk ? IoResultText(result.io_result) : result.archive_error;
    session_.ui().ShowError(path.string() + ": " + why);
}

// The current file's folder, or for an untitled script the preference's script directory.
QString TScriptEditor::StartFolder() const {
    if (!Document().Untitled()) return PathToQString(Document().FileName().parent_path());
    return ToQString(session_.preferences().ScriptDirectory());
}

void TScriptEditor::NewScript() {
    // A Cancel or a failed save in CloseScript leaves the current script as it is.
    if (!CloseScript()) return;
    Document().Clear();
    session_.recorder().DocumentChanged();
    ShowDocument();
}

void TScriptEditor::OpenScript() {
    QString chosen = QFileDialog::getOpenFileName(
        this, CatalogueQText(kTextOpenScript), StartFolder(),
        QStringLiteral("Script files (*.scr *.SCR *.scz *.SCZ);;All files (*)"));
    // The file is chosen before the current script is closed, so cancelling the file dialog asks
    // nothing.
    if (!chosen.isEmpty() && CloseScript()) OpenScriptFile(QStringToPath(chosen));
}

bool TScriptEditor::OpenScriptFile(const std::filesystem::path& path) {
    ScriptFileResult result = session_.OpenScriptFile(path);
    if (!result.Ok()) {
        ReportFileResult(path, result);
        return false;
    }
    Document().SetInsertionLine(1);
    ShowDocument();
    emit FileUsed(PathToQString(Document().FileName()));
    return true;
}

bool TScriptEditor::SaveScript() {
    // An encrypted script cannot be saved from the editor; the result is false.
    if (Hidden()) return false;
    if (Document().Untitled()) return SaveScriptAs();
    return SaveScriptTo(Document().FileName());
}

bool TScriptEditor::SaveScriptAs() {
    if (Hidden()) return false;
    QString name = Document().Untitled() ? CatalogueQText(kTextUntitled)
                                         : PathToQString(Document().FileName().filename());
    // The dialog starts in the start folder for an untitled script and on the file itself
    // otherwise.
    QString start = Document().Untitled() ? StartFolder() : PathToQString(Document().FileName());
    QString chosen = QFileDialog::getSaveFileName(
        this, CatalogueQText(kTextSave) + name + CatalogueQText(kTextAs), start,
        QStringLiteral("Script files (*.scr *.SCR);;Hidden scripts (*.scz *.SCZ)"));
    return !chosen.isEmpty() && SaveScriptTo(QStringToPath(chosen));
}

bool TScriptEditor::SaveScriptTo(const std::filesystem::path& chosen) {
    // ScriptFilePath may change the chosen name; its result is what gets saved, reported on
    // failure and emitted with FileUsed.
    std::filesystem::path path = ScriptFilePath(chosen);
    ScriptFileResult result = session_.SaveScriptFile(path);
    if (!result.Ok()) {
        ReportFileResult(path, result);
        return false;
    }
    ShowDocument();
    emit FileUsed(PathToQString(path));
    return true;
}

// True when the caller may go on: nothing to save, No, or a successful save after Yes; Cancel
// marks the session context interrupted and returns false.
bool TScriptEditor::CloseScript() {
    if (!Modified()) return true;
    switch (session_.ui().AskChoice(CatalogueText(kTextSaveChanges), ChoiceButtons::kYesNoCancel)) {
        case Choice::kYes: return SaveScript();
        case Choice::kNo: return true;
        default: session_.context().interrupted = true; return false;
    }
}

RunRequest TScriptEditor::RunRange(RunMode mode) const {
    QTextCursor cursor = text_->textCursor();
    QTextDocument* document = text_->document();
    RunRequest request{mode};
    switch (mode) {
        // Without a selection, start and end are both the cursor, so the range is the cursor's
        // line alone.
        case RunMode::kSelection: {
            QTextBlock first = document->findBlock(cursor.selectionStart());
            QTextBlock last = document->findBlock(cursor.selectionEnd());
            request.first_line = first.blockNumber() + 1;
            request.last_line = last.blockNumber() + 1;
            request.ends_at_first_column = cursor.hasSelection() &&
                                           last.blockNumber() > first.blockNumber() &&
                                           cursor.selectionEnd() == last.position();
            break;
        }
        case RunMode::kFromCursor: request.first_line = cursor.blockNumber() + 1; break;
        default: break;
    }
    return request;
}

RunResult TScriptEditor::RunScript(RunMode mode) {
    // A run already in progress makes this return a default RunResult without running.
    if (running_) return RunResult{};
    RunRequest request = RunRange(mode);
    running_ = true;
    text_->setReadOnly(true);
    RunResult result = session_.RunScript(request);
    running_ = false;
    // ShowDocument refreshes text the run may have changed and, with running_ cleared, makes it
    // writable again.
    ShowDocument();
    PlaceCursor(result.cursor_line);
    if (result.error && !Hidden()) {
        // The failing statement's line is selected, so the user sees what to mend.
        QTextCursor cursor = text_->textCursor();
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        text_->setTextCursor(cursor);
    }
    if (result.quit) emit QuitRequested();
    return result;
}

void TScriptEditor::Follow(const ScriptDocument& script, int line) {
    // A script other than the session's own is shown with its lines and caption under the showing_
    // guard, so the session's document is not written.
    if (&script != &Document()) {
        ShowLines(script.Lines(), script.Encrypted());
        setWindowTitle(ToQString(script.Caption()));
    }
    if (!script.Encrypted()) PlaceCursor(line);
}

void TScriptEditor::GoToLine() {
    // The prompt names the last line number, at least 1 even for an empty script.
    int count = std::max(1, Document().LineCount());
    bool ok = false;
    QString answer = QInputDialog::getText(
        this, CatalogueQText(kTextGoToLine),
        CatalogueQText(kTextEnterLineNumber) + QString::number(count) + QStringLiteral(")"),
        QLineEdit::Normal, QStringLiteral("1"), &ok);
    if (ok) GoToLineText(answer);
}

void TScriptEditor::GoToLineText(const QString& text) {
    bool number = false;
    int line = text.trimmed().toInt(&number);
    if (!number || Hidden()) return;
    PlaceCursor(std::clamp(line, 1, std::max(1, text_->document()->blockCount())));
    // PlaceCursor silences the cursor slot, so the insertion line is set here.
    Document().SetInsertionLine(text_->textCursor().blockNumber() + 1);
}

// Made on first use as the editor's child; each signal reads the dialog's request as it stands at
// the click.
FindReplaceDialog* TScriptEditor::SearchDialog() {
    if (search_ == nullptr) {
        search_ = new FindReplaceDialog(this);
        connect(search_, &FindReplaceDialog::FindNextRequested, this,
                [this] { FindNext(search_->Request()); });
        connect(search_, &FindReplaceDialog::ReplaceRequested, this,
                [this] { ReplaceOne(search_->Request()); });
        connect(search_, &FindReplaceDialog::ReplaceAllRequested, this,
                [this] { ReplaceAll(search_->Request()); });
    }
    return search_;
}

void TScriptEditor::Find() {
    SearchDialog()->Open(false, text_->textCursor().selectedText());
}

void TScriptEditor::FindAgain() {
    // Repeats the last request without the dialog, or opens Find when nothing has been searched
    // yet.
    if (last_search_) {
        FindNext(*last_search_);
    } else {
        Find();
    }
}

void TScriptEditor::Replace() {
    SearchDialog()->Open(true, text_->textCursor().selectedText());
}

void TScriptEditor::NotFound(const QString& text) const {
    session_.ui().ShowInformation(CatalogueText(kTextSearchString) + ToStdString(text) +
                                  CatalogueText(kTextNotFound));
}

bool TScriptEditor::FindNext(const SearchRequest& request) {
    // The search runs forward from the cursor and does not wrap; a match becomes the selection, so
    // the next search starts after it. The request is remembered for Find Again even when nothing
    // is found.
    if (request.text.isEmpty() || Hidden()) return false;
    last_search_ = request;
    QTextCursor found = text_->document()->find(request.text, text_->textCursor(), Flags(request));
    if (found.isNull()) {
        NotFound(request.text);
        return false;
    }
    text_->setTextCursor(found);
    return true;
}

bool TScriptEditor::ReplaceOne(const SearchRequest& request) {
    if (request.text.isEmpty() || Hidden() || text_->isReadOnly()) return false;
    QTextCursor cursor = text_->textCursor();
    Qt::CaseSensitivity sensitivity = request.match_case ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // Only a selection equal to the search text, case folded unless Match case, is replaced;
    // otherwise the press just finds the next match.
    if (cursor.hasSelection() && cursor.selectedText().compare(request.text, sensitivity) == 0) {
        cursor.insertText(request.replacement);
        text_->setTextCursor(cursor);
    }
    return FindNext(request);
}

int TScriptEditor::ReplaceAll(const SearchRequest& request) {
    if (request.text.isEmpty() || Hidden() || text_->isReadOnly()) return 0;
    last_search_ = request;
    QTextDocument* document = text_->document();
    QTextCursor edit(document);
    // One edit block makes the whole Replace All a single undo step.
    edit.beginEditBlock();
    int count = 0;
    for (QTextCursor found = document->find(request.text, 0, Flags(request)); !found.isNull();
         found = document->find(request.text, found, Flags(request))) {
        found.insertText(request.replacement);
        ++count;
    }
    edit.endEditBlock();
    session_.ui().ShowInformation(std::to_string(count) + CatalogueText(kTextReplacements));
    return count;
}

void TScriptEditor::ApplyPreferences() {
    text_->setFont(ToQFont(session_.preferences().EditorFont()));
}

DocumentHints TScriptEditor::Hints() const {
    return DocumentHints{CatalogueQText(kTextNewScript), CatalogueQText(kTextOpenScript),
                         CatalogueQText(kTextSaveScript), CatalogueQText(kTextPrintScript),
                         CatalogueQText(kTextPrintScriptMenu)};
}

void TScriptEditor::PrintDocument(QPrinter& printer) {
    if (Hidden()) return;
    // Each printed line gets the preference's left margin in spaces, a negative margin counting as
    // none.
    std::string margin(static_cast<std::size_t>(std::max(0, session_.preferences().LeftMargin())),
                       ' ');
    std::vector<std::string> lines;
    for (const std::string& line : Document().Lines()) lines.push_back(margin + line);
    PrintScriptLines(printer,
                     QStringLiteral("Vorlant script - ") + ToQString(Document().DisplayName()),
                     lines, ToQFont(session_.preferences().EditorFont()));
}

bool TScriptEditor::CanEdit(EditCommand command) const {
    // A hidden script disables every edit command; cut, delete and replace also need writable
    // text, and paste also needs something to paste.
    if (Hidden()) return false;
    switch (command) {
        case EditCommand::kCut:
        case EditCommand::kDelete:
        case EditCommand::kReplace: return !text_->isReadOnly();
        case EditCommand::kPaste: return !text_->isReadOnly() && text_->canPaste();
        default: return true;
    }
}

void TScriptEditor::Edit(EditCommand command) {
    if (!CanEdit(command)) return;
    switch (command) {
        case EditCommand::kCut: text_->cut(); break;
        case EditCommand::kCopy: text_->copy(); break;
        case EditCommand::kPaste: text_->paste(); break;
        case EditCommand::kDelete: text_->textCursor().removeSelectedText(); break;
        case EditCommand::kSelectAll: text_->selectAll(); break;
        case EditCommand::kFind: Find(); break;
        case EditCommand::kFindAgain: FindAgain(); break;
        case EditCommand::kReplace: Replace(); break;
    }
}

bool TScriptEditor::eventFilter(QObject* watched, QEvent* event) {
    // Escape in the editor while a script runs asks the stop question; Yes marks the session
    // interrupted and asks for the window to close, and the key is consumed either way.
    if (watched == text_ && event->type() == QEvent::KeyPress && running_ &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        if (session_.ui().AskConfirmation(CatalogueText(catalogue::kConfirmStop))) {
            session_.context().interrupted = true;
            emit CloseRequested();
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace vorlant
