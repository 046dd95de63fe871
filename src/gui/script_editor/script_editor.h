#pragma once

#include <QWidget>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "gui/script_editor/find_replace_dialog.h"
#include "gui/support/document_view.h"
#include "script/document/script_file.h"
#include "script/interpreter/script_run.h"

class QPlainTextEdit;

namespace vorlant {

class ScriptDocument;
class ScriptHighlighter;
class Session;

// The script editor (`TScriptEditor`): the window over the session's script document. A
// plain-text editor in the editor font with the script language coloured; New, Open,
// Save and Save as (.SCR, and .SCZ whose text stays hidden); running the whole script,
// the selection or from the cursor's line through the session's interpreter, with the
// cursor following the run and left on a failing statement, and Escape's stop question;
// Go to line, Find, Find next, Replace and Replace all; printing. The recorder writes into
// the same document; ShowDocument brings the editor up to date.
class TScriptEditor : public QWidget, public DocumentView {
    Q_OBJECT

public:
    explicit TScriptEditor(Session& session, QWidget* parent = nullptr);
    ~TScriptEditor() override;

    QPlainTextEdit* Editor() const { return text_; }
    ScriptDocument& Document() const;

    // "Script - " and the file name, or "Script - UNTITLED".
    QString Caption() const;
    bool Modified() const;
    // An encrypted script: it runs, but its text is not shown, saved or printed.
    bool Hidden() const;

    // The editor shows the document as it now stands (after the recorder, a file or a
    // run changed it), with the cursor at the document's insertion point.
    void ShowDocument();

    // ---- Files
    // New: asks the saving question first, then empties the editor, untitled.
    void NewScript();
    // Open: asks for a file in the script folder, then OpenScriptFile.
    void OpenScript();
    // `OpenScriptFile`: reads the script into the editor and adds it to the recent
    // scripts; false (reported) when it cannot be read.
    bool OpenScriptFile(const std::filesystem::path& path);
    // Save: Save as for an untitled script, nothing for a hidden one.
    bool SaveScript();
    // Save as: asks for the name under "Save " name " as"; ".SCR" is added to a name
    // without extension, ".SCZ" hides the text.
    bool SaveScriptAs();
    bool SaveScriptTo(const std::filesystem::path& path);
    // The saving question "Save changes in current script file?" when the script was
    // changed; Cancel (false) also sets the run's interrupted flag.
    bool CloseScript();

    // ---- Running
    bool Running() const { return running_; }
    // Runs in `mode` (the editor's Run commands, and mode kAtStart at program start).
    RunResult RunScript(RunMode mode);
    // The lines a mode covers, from the cursor and the selection.
    RunRequest RunRange(RunMode mode) const;
    // The run follows: the script running (a called one shows its own text) and the line
    // of the statement about to run.
    void Follow(const ScriptDocument& script, int line);

    // ---- Go to line, Find and Replace
    void GoToLine();
    // The answer of the Go to line box: a number (held to the script), anything else
    // ignored.
    void GoToLineText(const QString& text);
    void Find();
    void FindAgain();
    void Replace();
    // The dialog's buttons; false when the text was not found (reported).
    bool FindNext(const SearchRequest& request);
    bool ReplaceOne(const SearchRequest& request);
    int ReplaceAll(const SearchRequest& request);
    FindReplaceDialog* SearchDialog();

    // The editor font.
    void ApplyPreferences();

    // ---- DocumentView
    DocumentHints Hints() const override;
    void NewDocument() override { NewScript(); }
    void OpenDocument() override { OpenScript(); }
    void SaveDocument() override { SaveScript(); }
    bool CanSaveOrPrint() const override { return !Hidden(); }
    void PrintDocument(QPrinter& printer) override;
    bool CanEdit(EditCommand command) const override;
    void Edit(EditCommand command) override;
    bool CloseDocument() override { return CloseScript(); }

signals:
    // A file was opened or saved (for the recent scripts).
    void FileUsed(const QString& path);
    // The caption changed, or a hidden script came or went.
    void DocumentShown();
    // Escape's stop question was answered Yes: the window closes.
    void CloseRequested();
    // QUIT ran in a script: the program ends.
    void QuitRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void TextEdited();
    void ShowLines(const std::vector<std::string>& lines, bool hidden);
    void PlaceCursor(int line);
    void ReportFileResult(const std::filesystem::path& path, const ScriptFileResult& result);
    void NotFound(const QString& text) const;
    QString StartFolder() const;

    Session& session_;
    QPlainTextEdit* text_ = nullptr;
    ScriptHighlighter* highlighter_ = nullptr;
    FindReplaceDialog* search_ = nullptr;
    std::optional<SearchRequest> last_search_;
    bool showing_ = false;  // the editor is being filled from the document
    bool running_ = false;
};

// Prints script lines in the editor font under a print-job title (the editor's print
// command and PRINT SCRIPT).
void PrintScriptLines(QPrinter& printer, const QString& title,
                      const std::vector<std::string>& lines, const QFont& font);

}  // namespace vorlant
