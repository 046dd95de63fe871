/*
 * Provides the notebook window as a widget. It shows either the book's current page in a rich-text
 * editor or, on the Index tab, an outline, with a tab bar at the bottom. The editor holds a
 * working copy of one page, recorded in shown_page_ and shown_identity_. SavePage writes that copy
 * back into the book, and most operations that change the book or leave the page call it first.
 * RebuildTabBar and ShowPage, or Refresh, then redraw everything from the book. Search and replace
 * work on the book in code-point offsets and convert them to the editor's UTF-16 positions. File,
 * print and formatting operations are reached through actions and small dialogs.
 */
#include "gui/notebook_window/notebook_window.h"

#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QEvent>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPrinter>
#include <QStackedWidget>
#include <QTabBar>
#include <QTextCursor>
#include <QTextEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/text/catalogue.h"
#include "core/ui/io_error.h"
#include "gui/notebook_window/notebook_outline.h"
#include "gui/notebook_window/notebook_printing.h"
#include "gui/notebook_window/rich_text_bridge.h"
#include "gui/support/qt_text.h"
#include "output/notebook/notebook_export.h"
#include "output/notebook/notebook_file.h"
#include "output/notebook/page_text.h"
#include "output/notebook/rounding.h"
#include "output/notebook/saving_question.h"
#include "platform/text/date_time.h"

namespace vorlant {
namespace {

constexpr int kNewHintText = 551;
constexpr int kOpenHintText = 560;
constexpr int kPrintHintText = 565;
constexpr int kPrintItemText = 566;
constexpr int kSaveHintText = 571;
// Which operation a file error report names.
constexpr int kReadDetail = 1;
constexpr int kWriteDetail = 2;

// TypeOf compares the filter chosen in the save dialog with these exact strings, so they must stay
// identical to the ones passed to getSaveFileName.
const QString kNotebookFilter = QStringLiteral("Notebook files (*.vnb *.VNB)");
const QString kTextFilter = QStringLiteral("Text files (*.txt *.TXT)");
const QString kRichTextFilter = QStringLiteral("Rich text files (*.rtf *.RTF)");

// Characters (code points) of `text` up to UTF-16 position `position`, and back.
std::size_t CharactersBefore(const QString& text, int position) {
    // Counts the code points in the first `position` UTF-16 units, so a surrogate pair counts as
    // one character. For "a😀b", position 3 gives 2.
    return static_cast<std::size_t>(text.left(position).toUcs4().size());
}

int Utf16Position(const QString& text, std::size_t characters) {
    int position = 0;
    // Walks forward one character at a time, stepping two units over a high surrogate. For "a😀b",
    // 2 characters give position 3.
    for (std::size_t counted = 0; counted < characters && position < text.size(); ++counted) {
        position += text.at(position).isHighSurrogate() ? 2 : 1;
    }
    // The clamp covers a high surrogate in the last unit, which would otherwise step one past the
    // end.
    return std::min(position, static_cast<int>(text.size()));
}

bool SamePage(const NBKPage& a, const NBKPage& b) {
    // A page is identified by its kind, name and creation date but not its content, so a page
    // whose text was edited or that was moved to another number is still recognised.
    return a.kind == b.kind && a.name == b.name && a.created == b.created;
}

NotebookFileType TypeOf(const std::filesystem::path& path, const QString& filter) {
    // The extension wins over the chosen filter and is compared case-insensitively, so "out.TXT"
    // saved under the notebook filter is written as text. The filter decides only when there is no
    // extension, and the notebook format is the fallback.
    QString extension = PathToQString(path.extension()).toLower();
    if (extension == QStringLiteral(".txt")) return NotebookFileType::kText;
    if (extension == QStringLiteral(".rtf")) return NotebookFileType::kRichText;
    if (extension.isEmpty() && filter == kTextFilter) return NotebookFileType::kText;
    if (extension.isEmpty() && filter == kRichTextFilter) return NotebookFileType::kRichText;
    return NotebookFileType::kNotebook;
}

std::filesystem::path WithExtension(std::filesystem::path path, NotebookFileType type) {
    // An extension the user typed is kept. Only a bare name gets the extension for the chosen
    // type.
    if (!path.extension().empty()) return path;
    switch (type) {
        case NotebookFileType::kNotebook: path += ".VNB"; break;
        case NotebookFileType::kText: path += ".TXT"; break;
        case NotebookFileType::kRichText: path += ".RTF"; break;
    }
    return path;
}

}  // namespace

TEditForm::TEditForm(NotebookWindowParts parts, QWidget* parent)
    : QWidget(parent), parts_(std::move(parts)) {
    // The actions must exist before BuildLayout, because the strip's buttons take them as default
    // actions. The tab bar is filled before the first page is shown.
    CreateActions();
    BuildLayout();
    RebuildTabBar();
    ShowPage();
}

TEditForm::~TEditForm() = default;

void TEditForm::CreateActions() {
    // An action with a shortcut is added to this widget with a widget-with-children context, so
    // Ctrl+PgUp and Ctrl+PgDown work only while focus is inside the notebook window.
    auto make = [this](const QString& text, auto slot, const QKeySequence& keys = {}) {
        auto* action = new QAction(text, this);
        if (!keys.isEmpty()) {
            action->setShortcut(keys);
            action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            addAction(action);
        }
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    actions_.new_notebook = make(QStringLiteral("&New..."), [this] { ClearNoteBook(); });
    actions_.open = make(QStringLiteral("&Open..."), [this] { OpenDocument(); });
    actions_.save = make(QStringLiteral("&Save"), [this] { Save(); });
    actions_.save_as = make(QStringLiteral("Save &As..."), [this] { SaveAs(); });
    actions_.round = make(QStringLiteral("&Round..."), [this] { AskRound(); });
    actions_.normal = make(QStringLiteral("&Normal"), [this] { ApplyStyle(TextStyle::kNormal); });
    actions_.bold = make(QStringLiteral("&Bold"), [this] { ApplyStyle(TextStyle::kBold); });
    actions_.italic = make(QStringLiteral("&Italic"), [this] { ApplyStyle(TextStyle::kItalic); });
    actions_.underline =
        make(QStringLiteral("&Underline"), [this] { ApplyStyle(TextStyle::kUnderline); });
    actions_.strikeout =
        make(QStringLiteral("&Strikeout"), [this] { ApplyStyle(TextStyle::kStrikeout); });
    actions_.highlight =
        make(QStringLiteral("&Highlight"), [this] { ApplyStyle(TextStyle::kHighlight); });
    actions_.colour = make(QStringLiteral("&Color..."), [this] { AskColour(); });
    actions_.new_tab = make(QStringLiteral("&New..."), [this] { AskNewTab(); });
    actions_.edit_tab = make(QStringLiteral("&Edit..."), [this] { AskEditTab(); });
    actions_.delete_tab = make(QStringLiteral("&Delete"), [this] { DeleteTab(); });
    actions_.new_page = make(QStringLiteral("&New..."), [this] { AskInsertPage(); });
    actions_.delete_pages = make(QStringLiteral("&Delete..."), [this] { AskDeletePages(); });
    actions_.delete_current_page = make(QStringLiteral("Delete &Current Page"), [this] {
        // With no current page, DeletePages receives 0 and does nothing.
        DeletePages(parts_.notebook.CurrentPage(), parts_.notebook.CurrentPage());
    });
    actions_.previous_page = make(
        QStringLiteral("&Previous page"), [this] { PreviousPage(); },
        QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    actions_.next_page = make(
        QStringLiteral("Ne&xt page"), [this] { NextPage(); },
        QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    // The strip's buttons show "<" and ">"; the menus the full names.
    actions_.previous_page->setIconText(QStringLiteral("<"));
    actions_.next_page->setIconText(QStringLiteral(">"));
    actions_.previous_page->setToolTip(QStringLiteral("Previous page (Ctrl+PgUp)"));
    actions_.next_page->setToolTip(QStringLiteral("Next page (Ctrl+PgDown)"));
}

void TEditForm::BuildLayout() {
    previous_button_ = new QToolButton(this);
    previous_button_->setDefaultAction(actions_.previous_page);
    next_button_ = new QToolButton(this);
    next_button_->setDefaultAction(actions_.next_page);
    indicator_ = new QLabel(this);
    indicator_->setObjectName(QStringLiteral("pageIndicator"));
    indicator_->setMinimumWidth(120);

    editor_ = new QTextEdit(this);
    editor_->setObjectName(QStringLiteral("editor"));
    editor_->setLineWrapMode(QTextEdit::NoWrap);
    editor_->setFont(EditorFont());
    // Tab stops are eight spaces of the editor font wide.
    editor_->setTabStopDistance(QFontMetricsF(EditorFont()).horizontalAdvance(u' ') * 8);
    connect(editor_->document(), &QTextDocument::modificationChanged, this, [this](bool changed) {
        // The book is marked modified as soon as the editor's document first changes. Changes
        // while no page is shown, such as during loading in ShowPage, are ignored.
        if (changed && shown_page_ > 0) parts_.notebook.SetModified();
    });
    connect(editor_, &QTextEdit::copyAvailable, this, &TEditForm::CommandsChanged);
    // The filter lets eventFilter save the page whenever the editor loses focus.
    editor_->installEventFilter(this);

    outline_ = new NotebookOutline(this);
    outline_->setObjectName(QStringLiteral("outline"));
    connect(outline_, &NotebookOutline::PageMoveRequested, this,
            [this](int from, int tab, int slot) {
                parts_.notebook.MovePage(from, tab, slot);
                // A move can change where tabs start, so the tab bar is rebuilt before the page is
                // redrawn.
                RebuildTabBar();
                ShowPage();
            });
    connect(outline_, &NotebookOutline::PageChosen, this, [this](int page) {
        // The page's tab is selected before going to the page, so a page chosen from the Index tab
        // opens in its own tab.
        SelectTab(parts_.notebook.TabOfPage(page));
        GoToPage(page);
    });

    stack_ = new QStackedWidget(this);
    stack_->addWidget(editor_);
    stack_->addWidget(outline_);

    tab_bar_ = new QTabBar(this);
    tab_bar_->setObjectName(QStringLiteral("tabs"));
    tab_bar_->setShape(QTabBar::RoundedSouth);
    tab_bar_->setExpanding(false);
    tab_bar_->setDrawBase(false);
    connect(tab_bar_, &QTabBar::currentChanged, this, [this](int index) {
        // The guard skips the current tab and the "no tab" index -1. Changes made by this code
        // itself happen with signals blocked, so only user clicks reach SelectTab.
        if (index >= 0 && index != parts_.notebook.CurrentTab()) SelectTab(index);
    });

    auto* strip = new QHBoxLayout;
    strip->setContentsMargins(4, 2, 4, 2);
    strip->addWidget(previous_button_);
    strip->addWidget(next_button_);
    strip->addSpacing(8);
    strip->addWidget(indicator_);
    strip->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(strip);
    layout->addWidget(stack_, 1);
    layout->addWidget(tab_bar_);
}

QFont TEditForm::EditorFont() const {
    Font font = parts_.preferences.EditorFont();
    // A positive NotebookFontSize overrides the editor font's size, and all styles are cleared, so
    // bold or italic comes only from the page's own formatting.
    if (parts_.preferences.NotebookFontSize() > 0)
        font.size = parts_.preferences.NotebookFontSize();
    font.bold = font.italic = font.underline = font.strike_out = false;
    return ToQFont(font);
}

DocumentHints TEditForm::Hints() const {
    return DocumentHints{CatalogueQText(kNewHintText), CatalogueQText(kOpenHintText),
                         CatalogueQText(kSaveHintText), CatalogueQText(kPrintHintText),
                         CatalogueQText(kPrintItemText)};
}

bool TEditForm::CanEdit(EditCommand command) const {
    // Cut, copy, paste, delete and select all need the editor in front with a real page loaded.
    // Find and replace need only that the book has pages, even on the Index tab.
    bool editing = stack_->currentWidget() == editor_ && shown_page_ > 0;
    switch (command) {
        case EditCommand::kFind:
        case EditCommand::kFindAgain:
        case EditCommand::kReplace: return parts_.notebook.PageCount() > 0;
        case EditCommand::kCut:
        case EditCommand::kCopy:
        case EditCommand::kDelete: return editing && editor_->textCursor().hasSelection();
        case EditCommand::kPaste:
        case EditCommand::kSelectAll: return editing;
    }
    return false;
}

void TEditForm::Edit(EditCommand command) {
    switch (command) {
        case EditCommand::kCut: editor_->cut(); break;
        case EditCommand::kCopy: editor_->copy(); break;
        case EditCommand::kPaste: editor_->paste(); break;
        case EditCommand::kDelete: editor_->textCursor().removeSelectedText(); break;
        case EditCommand::kSelectAll: editor_->selectAll(); break;
        case EditCommand::kFind: AskSearch(); break;
        case EditCommand::kFindAgain: SearchAgain(); break;
        case EditCommand::kReplace: AskReplace(); break;
    }
    // Any command can change the selection or the text, so listeners are told to re-check which
    // commands are enabled.
    emit CommandsChanged();
}

bool TEditForm::CloseDocument() {
    // The editor's text is stored in the book first, so the save question is asked about the
    // current content.
    SavePage();
    return CloseNoteBook(parts_.notebook, parts_.ui, [this] { return Save(); });
}

// ---- Showing pages

QString TEditForm::PageIndicatorText() const {
    return indicator_->text();
}

bool TEditForm::ShowsTheBook() const {
    const Notebook& book = parts_.notebook;
    // The bar must hold one tab per book tab plus the Index tab at the end.
    if (tab_bar_->count() != book.TabCount() + 1) return false;
    for (int index = 0; index < book.TabCount(); ++index) {
        if (tab_bar_->tabText(index) != ToQString(book.Tab(index).name)) return false;
    }
    // A negative current tab is shown as index 0, the same mapping RebuildTabBar and ShowPage use.
    if (tab_bar_->currentIndex() != std::max(book.CurrentTab(), 0)) return false;
    if (indicator_->text() != ToQString(book.PageIndicator())) return false;
    if (book.IndexTabCurrent()) return stack_->currentWidget() == outline_;
    // On a page, the editor must hold the current page, and that page must still be found under
    // the same number.
    return stack_->currentWidget() == editor_ && shown_page_ == book.CurrentPage() &&
           (shown_page_ == 0 || LocateShownPage() == shown_page_);
}

void TEditForm::Refresh() {
    // When the display already matches the book, only the caption can be stale. Otherwise the
    // editor's edits are stored before everything is redrawn.
    if (ShowsTheBook()) {
        UpdateCaption();
        return;
    }
    SavePage();
    RebuildTabBar();
    ShowPage();
}

bool TEditForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == editor_ && event->type() == QEvent::FocusOut) SavePage();
    return QWidget::eventFilter(watched, event);
}

void TEditForm::RebuildTabBar() {
    const Notebook& book = parts_.notebook;
    QStringList names;
    for (const NotebookTab& tab : book.Tabs()) names.append(ToQString(tab.name));
    names.append(ToQString(IndexTabName()));
    // Existing tabs are renamed, surplus ones removed and missing ones added, rather than clearing
    // the bar. Signals stay blocked throughout, so the reshuffle never calls SelectTab.
    bool blocked = tab_bar_->blockSignals(true);
    while (tab_bar_->count() > names.size()) tab_bar_->removeTab(tab_bar_->count() - 1);
    for (int i = 0; i < names.size(); ++i) {
        if (i < tab_bar_->count()) {
            tab_bar_->setTabText(i, names[i]);
        } else {
            tab_bar_->addTab(names[i]);
        }
    }
    tab_bar_->setCurrentIndex(std::max(book.CurrentTab(), 0));
    tab_bar_->blockSignals(blocked);
}

void TEditForm::ShowPage() {
    const Notebook& book = parts_.notebook;
    bool blocked = tab_bar_->blockSignals(true);
    tab_bar_->setCurrentIndex(std::max(book.CurrentTab(), 0));
    tab_bar_->blockSignals(blocked);
    if (book.IndexTabCurrent()) {
        outline_->Rebuild(book);
        stack_->setCurrentWidget(outline_);
    } else {
        stack_->setCurrentWidget(editor_);
        int number = book.CurrentPage();
        // shown_page_ stays 0 while the document is loaded, so the modificationChanged handler
        // does not mark the book modified during the load.
        shown_page_ = 0;
        if (number > 0) {
            LoadRichDocument(*editor_->document(), PageRichDocument(book.Page(number)),
                             EditorFont());
            shown_page_ = number;
            shown_identity_ = book.Page(number);
            // Only the identity fields are needed to find the page again, so the content is
            // dropped from the copy.
            shown_identity_.content.clear();
        } else {
            editor_->clear();
            editor_->document()->setModified(false);
        }
        // Without a page, the editor is read-only, and ApplyStyle and ApplyColour then do nothing.
        editor_->setReadOnly(shown_page_ == 0);
        editor_->moveCursor(QTextCursor::Start);
    }
    ShowIndicator();
    UpdateCaption();
    emit CommandsChanged();
}

void TEditForm::ShowIndicator() {
    const Notebook& book = parts_.notebook;
    indicator_->setText(ToQString(book.PageIndicator()));
    int current = book.CurrentPage();
    // "Previous" needs a page before the current one, and "Next" needs a current page that is not
    // the last.
    actions_.previous_page->setEnabled(current > 1);
    actions_.next_page->setEnabled(current > 0 && current < book.PageCount());
    emit StatusChanged(current > 0 ? ToQString(book.PageStatus(current)) : QString());
}

void TEditForm::UpdateCaption() {
    QString caption = ToQString(parts_.notebook.Caption());
    // The signal fires only when the caption actually changes.
    if (windowTitle() != caption) {
        setWindowTitle(caption);
        emit CaptionChanged(caption);
    }
}

int TEditForm::LocateShownPage() const {
    const Notebook& book = parts_.notebook;
    // The page is first looked for under its old number and then by scanning the whole book, so a
    // page moved elsewhere is still found. A result of 0 means it no longer exists.
    if (shown_page_ <= book.PageCount() && SamePage(book.Page(shown_page_), shown_identity_)) {
        return shown_page_;
    }
    for (int number = 1; number <= book.PageCount(); ++number) {
        if (SamePage(book.Page(number), shown_identity_)) return number;
    }
    return 0;
}

void TEditForm::SavePage() {
    if (shown_page_ == 0 || !editor_->document()->isModified()) return;
    // A page that can no longer be found is skipped, as a page that cannot be stored is.
    if (int number = LocateShownPage(); number > 0) {
        // The editor's document is converted back to the notebook's rich-text content before it
        // replaces the page's content.
        parts_.notebook.SetPageContent(number,
                                       RichTextContent(SaveRichDocument(*editor_->document())));
    }
    // The modified flag is cleared even when the page was not found, so the same text is not
    // written again later.
    editor_->document()->setModified(false);
}

void TEditForm::GoToPage(int number) {
    // The editor's page is stored before the book moves, while shown_page_ still names it.
    SavePage();
    parts_.notebook.GoToPage(number);
    RebuildTabBar();
    ShowPage();
}

void TEditForm::NextPage() {
    GoToPage(parts_.notebook.CurrentPage() + 1);
}

void TEditForm::PreviousPage() {
    // Never asks for a page below 1, so "previous" from the Index tab or from page 1 goes to page
    // 1.
    GoToPage(std::max(parts_.notebook.CurrentPage() - 1, 1));
}

void TEditForm::SelectTab(int index) {
    SavePage();
    parts_.notebook.SelectTab(index);
    // Tab names are unchanged, so the bar is not rebuilt. ShowPage only moves its current index.
    ShowPage();
}

// ---- Tabs and pages

bool TEditForm::NewTab(const QString& name, int after_page) {
    SavePage();
    // When the book refuses the tab, the user hears a beep and nothing is redrawn.
    if (!parts_.notebook.NewTab(ToStdString(name), after_page)) {
        QApplication::beep();
        return false;
    }
    Refresh();
    return true;
}

void TEditForm::EditTab(const QString& name, int after_page) {
    int tab = parts_.notebook.CurrentTab();
    // Acts only on a real tab, not on the Index tab or when there is no tab.
    if (tab < 0 || tab >= parts_.notebook.TabCount()) return;
    SavePage();
    parts_.notebook.EditTab(tab, ToStdString(name), after_page);
    Refresh();
}

bool TEditForm::DeleteTab() {
    SavePage();
    if (!parts_.notebook.RemoveTab(parts_.notebook.CurrentTab())) {
        QApplication::beep();
        return false;
    }
    Refresh();
    return true;
}

void TEditForm::InsertPage(bool before_current) {
    SavePage();
    // The new page is named after the data file when a callback for it is set, and is unnamed
    // otherwise. It is dated today.
    std::string name = parts_.data_file_name ? parts_.data_file_name() : std::string();
    parts_.notebook.InsertPage(before_current, std::move(name), NowAsDayNumber());
    Refresh();
}

void TEditForm::DeletePages(int first, int last) {
    // Page numbers start at 1, so a request starting at 0 (no current page) is ignored.
    if (first < 1) return;
    SavePage();
    // After a successful deletion no page counts as shown, so Refresh neither stores the stale
    // editor text nor treats it as up to date.
    if (parts_.notebook.DeletePages(first, last)) shown_page_ = 0;
    Refresh();
}

// ---- Formatting and rounding

void TEditForm::ApplyStyle(TextStyle style) {
    if (editor_->isReadOnly()) return;
    QTextCharFormat current = editor_->textCursor().charFormat();
    QTextCharFormat change;
    switch (style) {
        case TextStyle::kNormal:
            change.setFontWeight(QFont::Normal);
            change.setFontItalic(false);
            change.setFontUnderline(false);
            change.setFontStrikeOut(false);
            break;
        case TextStyle::kBold:
            // Weights from DemiBold up count as bold, so the toggle turns them back to normal and
            // anything lighter to bold.
            change.setFontWeight(current.fontWeight() >= QFont::DemiBold ? QFont::Normal
                                                                         : QFont::Bold);
            break;
        case TextStyle::kItalic: change.setFontItalic(!current.fontItalic()); break;
        case TextStyle::kUnderline: change.setFontUnderline(!current.fontUnderline()); break;
        case TextStyle::kStrikeout: change.setFontStrikeOut(!current.fontStrikeOut()); break;
        // Highlight is not toggled, and it always sets a yellow background.
        case TextStyle::kHighlight: change.setBackground(QColor(255, 255, 0)); break;
    }
    // Merging applies the change to the selection, or to text typed next at the caret when nothing
    // is selected.
    editor_->mergeCurrentCharFormat(change);
}

void TEditForm::ApplyColour(const QColor& colour) {
    // Cancelling the colour dialog returns an invalid colour, which is ignored here.
    if (editor_->isReadOnly() || !colour.isValid()) return;
    QTextCharFormat change;
    change.setForeground(colour);
    editor_->mergeCurrentCharFormat(change);
}

void TEditForm::RoundNumbers(int decimals, bool selection_only) {
    if (shown_page_ == 0) return;
    QTextCursor selection = editor_->textCursor();
    // Without a selection, or when the whole page is asked for, the page is rounded inside the
    // book and then reloaded into the editor.
    if (!selection_only || !selection.hasSelection()) {
        SavePage();
        vorlant::RoundPageNumbers(parts_.notebook, parts_.notebook.CurrentPage(), decimals);
        ShowPage();
        return;
    }
    int start = selection.selectionStart();
    int end = selection.selectionEnd();
    // The selection bounds are UTF-16 positions, the same unit that mid() uses.
    QString original = editor_->document()->toPlainText().mid(start, end - start);
    QString rounded = ToQString(vorlant::RoundNumbers(ToStdString(original), decimals));
    QTextCursor cursor(editor_->document());
    cursor.beginEditBlock();
    // When the rounded text is as long as the original, it is written over character by character.
    // For example, if two five-character strings differ only at index 3, only position start+3 is
    // rewritten. A change of length replaces the whole selection, which then takes the format at
    // its start.
    if (rounded.size() == original.size()) {
        // Only the changed characters are written, each keeping its own style.
        for (int i = 0; i < original.size(); ++i) {
            if (original[i] == rounded[i]) continue;
            cursor.setPosition(start + i);
            cursor.setPosition(start + i + 1, QTextCursor::KeepAnchor);
            // With exactly one character selected, the cursor's format is that character's, and
            // the replacement reuses it.
            QTextCharFormat format = cursor.charFormat();
            cursor.insertText(QString(rounded[i]), format);
        }
    } else {
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.insertText(rounded);
    }
    // The whole rounding is a single undo step.
    cursor.endEditBlock();
    parts_.notebook.SetModified();
}

// ---- Search and Replace

std::size_t TEditForm::CaretCharacter() const {
    // Converts the caret's UTF-16 position to the code-point offset that the notebook search
    // expects.
    return CharactersBefore(editor_->document()->toPlainText(), editor_->textCursor().position());
}

void TEditForm::SelectMatch(const TextMatch& match) {
    QString text = editor_->document()->toPlainText();
    QTextCursor cursor(editor_->document());
    // The match offsets are code points and are converted to UTF-16 positions before the cursor is
    // placed.
    cursor.setPosition(Utf16Position(text, match.offset));
    cursor.setPosition(Utf16Position(text, match.offset + match.length), QTextCursor::KeepAnchor);
    editor_->setTextCursor(cursor);
    editor_->ensureCursorVisible();
}

void TEditForm::ShowHitPage(int page) {
    Notebook& book = parts_.notebook;
    // On the Index tab, the tab holding the hit is selected first, so the page shows in its own
    // tab.
    if (book.IndexTabCurrent()) book.SelectTab(book.TabOfPage(page));
    // The page is reloaded only when the editor is not already showing it, which keeps the caret
    // and any unsaved state otherwise.
    if (page != shown_page_ || stack_->currentWidget() != editor_) {
        book.GoToPage(page);
        ShowPage();
    }
}

bool TEditForm::FindFrom(int first_page, std::size_t from) {
    // The editor's text is stored first, so the search sees it.
    SavePage();
    std::string pattern = ToStdString(last_search_.text);
    std::optional<PageMatch> hit = SearchNotebook(parts_.notebook, pattern, last_search_.options,
                                                  first_page, from, last_search_.all_pages);
    // A miss is stored too, which makes SearchAgain continue from the caret instead of after an
    // old hit.
    last_hit_ = hit;
    if (!hit) {
        parts_.ui.ShowInformation(SearchNotFoundText(pattern));
        return false;
    }
    ShowHitPage(hit->page);
    SelectMatch(hit->match);
    return true;
}

bool TEditForm::Search(const NotebookSearch& search) {
    last_search_ = search;
    searched_ = true;
    AddToHistory(search_history_, search.text);
    Notebook& book = parts_.notebook;
    // From the Index tab or with no current page, the search starts at page 1.
    int current = std::max(book.CurrentPage(), 1);
    if (search.from_start) return FindFrom(search.all_pages ? 1 : current, 0);
    bool at_caret = shown_page_ == current && stack_->currentWidget() == editor_;
    // The caret is used only when the editor shows the current page. Otherwise the search starts
    // at the top of that page.
    return FindFrom(current, at_caret ? CaretCharacter() : 0);
}

bool TEditForm::SearchAgain() {
    if (!searched_) {
        AskSearch();
        // With no earlier search, the dialog is opened instead, and the result tells whether it
        // found something.
        return last_hit_.has_value();
    }
    if (last_hit_) {
        // The search continues after the previous match: a hit at offset 10 of length 4 continues
        // from offset 14 on that page.
        return FindFrom(last_hit_->page, last_hit_->match.offset + last_hit_->match.length);
    }
    return FindFrom(std::max(parts_.notebook.CurrentPage(), 1), CaretCharacter());
}

int TEditForm::Replace(const NotebookReplace& replace) {
    last_replace_ = replace;
    AddToHistory(search_history_, replace.text);
    SavePage();
    Notebook& book = parts_.notebook;
    // Page 0 asks for the whole notebook. Page scope with no current page replaces nothing.
    int page = replace.whole_notebook ? 0 : book.CurrentPage();
    if (page < 0 || (page == 0 && !replace.whole_notebook)) return 0;
    std::string pattern = ToStdString(replace.text);
    std::string replacement = ToStdString(replace.replacement);
    // The editor shows the page as it was before this page's replacements, so a hit is
    // found there by taking off what the earlier replacements added.
    const auto growth = static_cast<std::ptrdiff_t>(replace.replacement.toUcs4().size()) -
                        static_cast<std::ptrdiff_t>(replace.text.toUcs4().size());
    int shifted_page = 0;
    std::ptrdiff_t shift = 0;
    ReplaceConfirmation confirm;
    if (replace.confirm) {
        confirm = [&](const PageMatch& hit) {
            // The shift restarts at 0 on each new page, and the page is then loaded into the
            // editor as it stands.
            if (hit.page != shifted_page) {
                shifted_page = hit.page;
                shift = 0;
                ShowHitPage(hit.page);
            }
            TextMatch shown = hit.match;
            shown.offset =
                static_cast<std::size_t>(static_cast<std::ptrdiff_t>(shown.offset) - shift);
            SelectMatch(shown);
            Choice answer = AskReplaceThisInstance(parts_.ui);
            // Each accepted replacement moves later hits on the same page by `growth` code points.
            // Replacing "cat" with "tiger" gives growth 2, so a second hit reported at 22 is shown
            // at 20.
            if (answer == Choice::kYes || answer == Choice::kAll) shift += growth;
            return answer;
        };
    }
    int replaced = ReplaceInNotebook(book, pattern, replacement, replace.options, page, confirm);
    // No page counts as shown any more, so SavePage cannot write the editor's pre-replacement text
    // back over the replaced page. ShowPage then reloads from the book.
    shown_page_ = 0;
    ShowPage();
    return replaced;
}

// ---- Files

QString TEditForm::ListingFolder() const {
    return ToQString(parts_.preferences.ListingDirectory());
}

bool TEditForm::OpenFile(const std::filesystem::path& path) {
    // The file is read first, so an unreadable one leaves the book shown as it is.
    Notebook read;
    IoResult result = ReadNotebookFile(path, read);
    if (result != IoResult::kOk) {
        ReportIOError(parts_.ui, result, kReadDetail);
        return false;
    }
    // If the user cancels clearing the current book, the book just read is discarded.
    if (!ClearNoteBook()) return false;
    parts_.notebook = std::move(read);
    // shown_page_ is reset before Refresh, so the old book's editor text is not stored into the
    // new book.
    shown_page_ = 0;
    Refresh();
    // The open is recorded as a command only when a recorder is set.
    if (parts_.record) parts_.record(OpenNotebookCommand(path.string()));
    emit FileUsed(PathToQString(path));
    return true;
}

bool TEditForm::Save() {
    // A book without a file name goes through Save As.
    if (parts_.notebook.FileName().empty()) return SaveAs();
    return SaveTo(parts_.notebook.FileName(), NotebookFileType::kNotebook);
}

bool TEditForm::SaveAs() {
    QString filter = kNotebookFilter;
    QString start = parts_.notebook.FileName().empty() ? ListingFolder()
                                                       : ToQString(parts_.notebook.FileName());
    QString chosen =
        QFileDialog::getSaveFileName(this, QStringLiteral("Save notebook as"), start,
                                     kNotebookFilter + QStringLiteral(";;") + kTextFilter +
                                         QStringLiteral(";;") + kRichTextFilter,
                                     &filter);
    if (chosen.isEmpty()) return false;
    std::filesystem::path path = QStringToPath(chosen);
    NotebookFileType type = TypeOf(path, filter);
    return SaveTo(WithExtension(path, type), type);
}

bool TEditForm::SaveTo(const std::filesystem::path& path, NotebookFileType type) {
    SavePage();
    Notebook& book = parts_.notebook;
    IoResult result = IoResult::kOk;
    switch (type) {
        case NotebookFileType::kNotebook:
            result =
                SaveNotebookFile(book, path, [this](int percent) { parts_.ui.SetGauge(percent); });
            parts_.ui.SetGauge(0);
            break;
        case NotebookFileType::kText: result = WriteTextExport(book, path); break;
        case NotebookFileType::kRichText: {
            Font font = FromQFont(EditorFont());
            result = WriteRtfExport(book, path, RtfFont{font.name, font.size});
            break;
        }
    }
    if (result != IoResult::kOk) {
        ReportIOError(parts_.ui, result, kWriteDetail);
        return false;
    }
    UpdateCaption();
    // Only saving in the notebook format reports the path through FileUsed. Text and RTF exports
    // do not.
    if (type == NotebookFileType::kNotebook) emit FileUsed(PathToQString(path));
    return true;
}

bool TEditForm::ClearNoteBook() {
    SavePage();
    // Whether a script is running is passed on to the clearing logic in the book layer.
    bool script = parts_.script_running && parts_.script_running();
    if (!vorlant::ClearNoteBook(parts_.notebook, parts_.ui, script, [this] { return Save(); })) {
        return false;
    }
    shown_page_ = 0;
    // The old hit refers to the previous book, so SearchAgain must not continue from it.
    last_hit_.reset();
    Refresh();
    return true;
}

// ---- Printing

void TEditForm::PrintDocument(QPrinter& printer) {
    SavePage();
    const Notebook& book = parts_.notebook;
    if (book.PageCount() == 0) return;
    int current = std::max(book.CurrentPage(), 1);
    switch (printer.printRange()) {
        case QPrinter::PageRange:
            // The dialog's range is clamped to the book's pages. A selection prints the current
            // page, and only "all pages" is flagged as such.
            PrintPages(printer, std::max(printer.fromPage(), 1),
                       std::min(printer.toPage(), book.PageCount()), false);
            break;
        case QPrinter::CurrentPage:
        case QPrinter::Selection: PrintPages(printer, current, current, false); break;
        case QPrinter::AllPages: PrintPages(printer, 1, book.PageCount(), true); break;
    }
}

void TEditForm::PrintPages(QPrinter& printer, int first, int last, bool all) {
    SavePage();
    const Notebook& book = parts_.notebook;
    // Rich-text printing returns before the recording step, so only plain-text prints are recorded
    // as commands.
    if (parts_.preferences.PMode() == NotebookPrintMode::kRichText) {
        PrintRichPages(printer, book, first, last, EditorFont());
        return;
    }
    PrintPlainPages(printer, book, first, last, parts_.preferences, EditorFont());
    if (parts_.record) parts_.record(PrintNotebookCommand(all, first, last));
}

// ---- Dialogs behind the menu items

void TEditForm::OpenDocument() {
    QString chosen = QFileDialog::getOpenFileName(this, QStringLiteral("Open notebook"),
                                                  ListingFolder(), kNotebookFilter);
    // Cancelling the dialog gives an empty name and opens nothing.
    if (!chosen.isEmpty()) OpenFile(QStringToPath(chosen));
}

void TEditForm::AskRound() {
    if (shown_page_ == 0) return;
    TRoundDlg dialog(round_decimals_, editor_->textCursor().hasSelection(), this);
    if (dialog.exec() != QDialog::Accepted) return;
    // The chosen number of decimals is remembered for the next time the dialog opens.
    round_decimals_ = dialog.Decimals();
    RoundNumbers(dialog.Decimals(), dialog.SelectedText());
}

void TEditForm::AskSearch() {
    NotebookSearch start = last_search_;
    // Selected text pre-fills the search field, replacing the previous search text.
    if (editor_->textCursor().hasSelection()) start.text = editor_->textCursor().selectedText();
    TSearchTDlg dialog(start, search_history_, this);
    if (dialog.exec() == QDialog::Accepted) Search(dialog.Search());
}

void TEditForm::AskReplace() {
    TReplaceTDlg dialog(last_replace_, search_history_, this);
    if (dialog.exec() == QDialog::Accepted) Replace(dialog.Replace());
}

void TEditForm::AskNewTab() {
    // A new tab is suggested to start after the current page.
    TabEditDialog dialog(QString(), parts_.notebook.CurrentPage(), parts_.notebook.PageCount(),
                         this);
    if (dialog.exec() == QDialog::Accepted) NewTab(dialog.Label(), dialog.AfterPage());
}

void TEditForm::AskEditTab() {
    const Notebook& book = parts_.notebook;
    int tab = book.CurrentTab();
    if (tab < 0 || tab >= book.TabCount()) return;
    // The dialog asks for the page the tab starts after, so a tab starting at page 5 shows 4.
    TabEditDialog dialog(ToQString(book.Tab(tab).name), book.Tab(tab).start_page - 1,
                         book.PageCount(), this);
    if (dialog.exec() == QDialog::Accepted) EditTab(dialog.Label(), dialog.AfterPage());
}

void TEditForm::AskInsertPage() {
    InsertPageDialog dialog(this);
    if (dialog.exec() == QDialog::Accepted) InsertPage(dialog.Before());
}

void TEditForm::AskDeletePages() {
    const Notebook& book = parts_.notebook;
    // With no pages there is nothing to delete, so the dialog is not shown.
    if (book.PageCount() == 0) return;
    PageDeletionDialog dialog(book.CurrentPage(), book.PageCount(), this);
    if (dialog.exec() == QDialog::Accepted) DeletePages(dialog.First(), dialog.Last());
}

void TEditForm::AskColour() {
    QColor colour = QColorDialog::getColor(editor_->textColor(), this);
    ApplyColour(colour);
}

}  // namespace vorlant
