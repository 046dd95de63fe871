#pragma once

#include <QFont>
#include <QStringList>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/settings/preferences.h"
#include "gui/notebook_window/notebook_dialogs.h"
#include "gui/support/document_view.h"
#include "output/notebook/notebook.h"
#include "output/notebook/search.h"

class QAction;
class QColor;
class QLabel;
class QPrinter;
class QStackedWidget;
class QTabBar;
class QTextEdit;
class QToolButton;

namespace vorlant {

class NotebookOutline;

// What the notebook window works on, handed in by the main window from the Session.
struct NotebookWindowParts {
    Notebook& notebook;
    const Preferences& preferences;
    UserInterface& ui;
    // While a script runs, New notebook drops unsaved changes without asking.
    std::function<bool()> script_running;
    // The open data file's name, the name of pages inserted by hand.
    std::function<std::string()> data_file_name;
    // Where a finished action's command line goes for recording; empty when nothing
    // records.
    std::function<void(std::string_view line)> record;
};

// The notebook's own menu items, which the main window places in its File > Notebook,
// Edit (Round, Font, Tabs, Pages) menus and tool bar. They act only on this window.
struct NotebookActions {
    QAction* new_notebook = nullptr;
    QAction* open = nullptr;
    QAction* save = nullptr;
    QAction* save_as = nullptr;
    QAction* round = nullptr;
    QAction* normal = nullptr;
    QAction* bold = nullptr;
    QAction* italic = nullptr;
    QAction* underline = nullptr;
    QAction* strikeout = nullptr;
    QAction* highlight = nullptr;
    QAction* colour = nullptr;
    QAction* new_tab = nullptr;
    QAction* edit_tab = nullptr;
    QAction* delete_tab = nullptr;
    QAction* new_page = nullptr;
    QAction* delete_pages = nullptr;
    QAction* delete_current_page = nullptr;
    QAction* previous_page = nullptr;
    QAction* next_page = nullptr;
};

// The file types of Save As: the notebook's own file and the two exports.
enum class NotebookFileType { kNotebook, kText, kRichText };

// The character formatting of the Font menu.
enum class TextStyle { kNormal, kBold, kItalic, kUnderline, kStrikeout, kHighlight };

// `TEditForm`, the notebook window: one rich-text editor showing the current page, the
// page indicator with previous and next buttons, and the tabs with the Index tab's
// outline. It edits the session's notebook document; every change of pages and tabs is
// made by the document, the window shows it.
class TEditForm : public QWidget, public DocumentView {
    Q_OBJECT

public:
    explicit TEditForm(NotebookWindowParts parts, QWidget* parent = nullptr);
    ~TEditForm() override;

    // ---- DocumentView
    DocumentHints Hints() const override;
    void NewDocument() override { ClearNoteBook(); }
    void OpenDocument() override;
    void SaveDocument() override { Save(); }
    bool CanSaveOrPrint() const override { return true; }
    // Prints the pages the printer's range names (all, a range or the current page).
    void PrintDocument(QPrinter& printer) override;
    bool CanEdit(EditCommand command) const override;
    void Edit(EditCommand command) override;
    // `CloseNoteBook`: the saving question at program exit.
    bool CloseDocument() override;

    const NotebookActions& Actions() const { return actions_; }
    QTextEdit* Editor() const { return editor_; }
    NotebookOutline* Outline() const { return outline_; }
    QTabBar* TabBar() const { return tab_bar_; }
    QString PageIndicatorText() const;

    // Shows the book as it now stands (after a run appended a page, after a script
    // changed it); cheap when nothing changed, so the main window may call it after
    // every command. When something did, the edits of the page shown are stored first.
    void Refresh();
    // `ShowPage`: loads the current page into the editor (or the outline on the Index).
    void ShowPage();
    // `SavePage`: stores the edited editor text back into its page, as rich text.
    void SavePage();

    // ---- Pages and tabs
    void GoToPage(int number);
    void NextPage();
    void PreviousPage();
    void SelectTab(int index);
    // False (after a beep) when 100 named tabs exist.
    bool NewTab(const QString& name, int after_page);
    void EditTab(const QString& name, int after_page);
    // False (after a beep) for the first tab.
    bool DeleteTab();
    void InsertPage(bool before_current);
    void DeletePages(int first, int last);

    // ---- Formatting and rounding of the editor's text
    void ApplyStyle(TextStyle style);
    void ApplyColour(const QColor& colour);
    // Round numbers in the selection or on the whole current page.
    void RoundNumbers(int decimals, bool selection_only);

    // ---- Search and Replace; the search shows the hit or the not-found message.
    bool Search(const NotebookSearch& search);
    bool SearchAgain();
    // Returns the number of replacements.
    int Replace(const NotebookReplace& replace);

    // ---- Files
    // `OpenNotebook`: reads a notebook file (after the saving question for the book
    // shown), records OPEN "name"; and puts the file on the history.
    bool OpenFile(const std::filesystem::path& path);
    // Save1Click: to the book's file, through Save As when it is untitled.
    bool Save();
    // Saveas1Click: asks for a file name and a type.
    bool SaveAs();
    // Writes the book as `type`; a notebook file names the book, an export does not.
    bool SaveTo(const std::filesystem::path& path, NotebookFileType type);
    // New notebook (`ClearNoteBook`); false when the user kept the book.
    bool ClearNoteBook();

    // ---- Printing
    // Pages `first` to `last` in the preferred mode; plain-text printing records its
    // command (`all` for every page).
    void PrintPages(QPrinter& printer, int first, int last, bool all);

    // The editor's font: the editor font's name at NotebookFontSize.
    QFont EditorFont() const;

signals:
    void CaptionChanged(const QString& caption);
    // The current page's description for the main window's status bar.
    void StatusChanged(const QString& text);
    // Which Edit commands apply changed (a selection came or went, a page changed).
    void CommandsChanged();
    // A notebook file was opened or saved: it goes on the "NOTEBOOK FILES" history.
    void FileUsed(const QString& path);

protected:
    // Leaving the editor stores its page, so what runs meanwhile sees the edits.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether the editor, the tabs and the indicator show the book as it stands.
    bool ShowsTheBook() const;
    void CreateActions();
    void BuildLayout();
    void RebuildTabBar();
    void ShowIndicator();
    void UpdateCaption();
    void SelectMatch(const TextMatch& match);
    // The caret's place counted in characters of the page's text.
    std::size_t CaretCharacter() const;
    bool FindFrom(int first_page, std::size_t from);
    void ShowHitPage(int page);
    int LocateShownPage() const;

    // Dialog-driven entries of the menu items.
    void AskRound();
    void AskSearch();
    void AskReplace();
    void AskNewTab();
    void AskEditTab();
    void AskInsertPage();
    void AskDeletePages();
    void AskColour();
    QString ListingFolder() const;

    NotebookWindowParts parts_;
    NotebookActions actions_;
    QToolButton* previous_button_ = nullptr;
    QToolButton* next_button_ = nullptr;
    QLabel* indicator_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    QTextEdit* editor_ = nullptr;
    NotebookOutline* outline_ = nullptr;
    QTabBar* tab_bar_ = nullptr;

    // The page the editor holds and what identifies it, so edits find their page even
    // when pages moved meanwhile.
    int shown_page_ = 0;
    NBKPage shown_identity_;

    NotebookSearch last_search_;
    std::optional<PageMatch> last_hit_;
    bool searched_ = false;
    NotebookReplace last_replace_;
    QStringList search_history_;
    int round_decimals_ = 1;
};

}  // namespace vorlant
