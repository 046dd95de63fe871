#pragma once

#include <QMainWindow>
#include <QPrinter>
#include <QStringList>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "gui/main_window/main_menu.h"
#include "gui/support/document_view.h"
#include "gui/support/frame_host.h"
#include "shell/archives/archives.h"
#include "shell/desktop/file_history.h"
#include "shell/desktop/start_arguments.h"

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QProgressBar;
class QToolBar;
class QToolButton;

namespace vorlant {

class RecordListOrder;

class QtScriptScreen;
class QtUserInterface;
class Session;
class TDataForm;
class TEditForm;
class TScriptEditor;
class TTestGr;
struct PrintRequest;
enum class ComputeKind;
enum class QuickTransform;
enum class ViewDialogKind;

// The main window (`TFrameForm`): the work area holding the document windows for the
// whole run, the main menu with the commands that exist, the tool bar whose hints follow
// the active window, the status bar with the X/Y counts and the progress gauge, the file
// histories, the session backup with Revert and Update, archive Backup and Restore, the
// custom and short menus, script recording, start-up's last steps and the orderly exit.
// It is the desktop's FrameHost. The document windows join through AddDocumentWindow;
// the data window, the notebook and the chart window offer their own menu items
// (document_windows.cpp).
class TFrameForm : public QMainWindow, public FrameHost {
    Q_OBJECT

public:
    // `run_folder` is the run's private folder (the session backup lives there). The
    // window becomes the session's script screen, data file opener, printer and script
    // follower for as long as it lives.
    TFrameForm(Session& session, QtUserInterface& ui, std::filesystem::path run_folder,
               QWidget* parent = nullptr);
    ~TFrameForm() override;

    // Start-up's steps at the first activation: maximised, the document windows placed
    // (stored placements with SaveDesktop), the counts shown, recording with AutoRecord,
    // the custom menu, then the command line's data file or script.
    void FirstActivation(const StartArguments& arguments);

    // ---- Document windows
    // Puts a document window into the work area for the whole run; closing it asks its
    // saving question and minimises it.
    void AddDocumentWindow(DocumentWindow kind, QWidget* widget, DocumentView* view);
    QMdiSubWindow* DocumentSubWindow(DocumentWindow kind) const;
    TScriptEditor& ScriptEditor() { return *script_editor_; }
    TEditForm& NotebookWindow() { return *notebook_; }
    TTestGr& ChartWindow() { return *charts_; }
    TDataForm& DataWindow() { return *data_window_; }
    QMdiArea& WorkArea() { return *work_area_; }

    // ---- Data file
    // `OpenDataFile` from the desktop: opened as the preferences say, added to the data
    // history, and packed into the session backup.
    bool OpenDataFile(const std::filesystem::path& path);
    void CloseDataFile();
    SessionBackup& Backup() { return backup_; }
    FileHistory& DataHistory() { return data_history_; }
    FileHistory& ScriptHistory() { return script_history_; }

    // ---- Exit: histories, language, session backup, data file, placements, then each
    // document window's saving question; false (the program goes on) for a Cancel.
    bool Exit();

    // ---- Recording (`RecordScriptClick`): the session's recorder switched; a hidden
    // script keeps it off with a beep.
    bool Recording() const;
    void RecordScriptClick();
    void SetRecording(bool on);

    // ---- Refreshing
    // `RefreshAll`: tool bar, menus and buttons, captions, counts, the Record button.
    void RefreshAll();
    // `RefreshCustomMenu` from MENU.DEF, and `HideMenus` for the active window.
    void RefreshCustomMenu();
    void HideMenus();
    // The menu editor of the custom menu.
    void EditCustomMenu();

    // The status bar's panel for the current notebook page's description.
    void SetPageDescription(const QString& text);

    QAction* MenuAction(std::string_view name) const;
    QLabel* CountsPanel() const { return counts_; }
    QProgressBar* Gauge() const { return gauge_; }
    QToolButton* RecordButton() const { return record_button_; }
    QToolBar* ToolBar() const { return tool_bar_; }

    // ---- FrameHost
    QWidget* DialogParent() override { return this; }
    void SetGauge(int percent) override;
    void ShowStatusText(const QString& text) override;
    void BringDocumentToFront(DocumentWindow window) override;
    int ChooserFilter() const override;
    void SelectionChanged() override;
    void ArrangeDocument(const WindowCommand& command) override;
    void ArrangeDocuments(WindowLayout layout) override;
    void ApplyPreferences() override;
    QImage CurrentChartImage() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct DocumentSlot {
        DocumentWindow kind;
        QMdiSubWindow* window;
        DocumentView* view;
    };

    void BuildMenus();
    void BuildToolBar();
    void BuildStatusBar();
    void FillProcedureMenu(QMenu* menu, std::string_view submenu);
    void FillHistoryMenu(QMenu* menu, FileHistory& history,
                         std::function<void(const std::filesystem::path&)> open);
    void FillWindowList(QMenu* menu);
    void Carry(MenuCommand command);
    void CarryCommand(MenuCommand command);
    void Edit(EditCommand command);
    std::optional<DocumentWindow> ActiveKind() const;
    DocumentView* ActiveView() const;
    const DocumentSlot* Slot(DocumentWindow kind) const;
    void PlaceDocumentWindows();
    void WritePlacements();
    void RefreshRecordButton();
    void RefreshToolHints();
    void ShowCounts();

    // The data window, the notebook and the chart window (document_windows.cpp): made,
    // joined to the work area and their menu items offered; and brought up to date with
    // the session after every command (each is cheap when nothing changed).
    void AddOutputWindows();
    void RefreshDocuments();
    void PrintDocumentFromScript(const PrintRequest& request);

    // Command handlers (frame_commands.cpp).
    void OpenDataFileClick();
    // File > Data > Import and Export: a file chooser, then IMPORT or EXPORT of that file,
    // recorded when it succeeded.
    void ImportClick();
    void ExportClick();
    // Where the import and export choosers start: the open data file's folder, else the
    // data folder of the preferences.
    QString DataFolder() const;
    void RevertClick();
    void UpdateClick();
    void BackupClick();
    void RestoreClick();
    void PreferencesClick();
    void ChooseVariablesClick();
    void RunProcedureClick(std::string_view dispatcher);
    void PrinterSetupClick();
    void PrintClick();
    void AboutClick();
    void StartDocument(const StartArguments& arguments);

    // The Data menu's commands on the open data file (data_commands.cpp): COMPUTE and
    // XCOMPUTE through their dialogs, the filter and the sort, Delete Record. Each
    // refuses with "No open file" when none is open.
    void ComputeClick(ComputeKind kind);
    // RECODE, RANK, DUMMY and NUMRECODE of the data window's selected variable.
    void RecodeClick();
    void RankClick();
    void DummyClick();
    void NumRecodeClick();
    // A quick transform of the selected variable; Add constant asks for the constant.
    void QuickTransformClick(QuickTransform transform);
    // The name of the selected variable, or nullopt after "No variable selected".
    std::optional<std::string> SelectedVariable();
    void ViewClick(ViewDialogKind kind);
    void DeleteRecordClick();
    bool RequireDataFile();
    // The File > Data commands that combine files, and the case deletions
    // (file_commands.cpp). Each refuses with "No open file" when none is open.
    void AggregateClick();
    void AppendRecordsClick();
    void AppendVariablesClick();
    void PackClick();
    void FastDeleteClick();
    void FindDuplicatesClick();
    // A data file chosen with the open dialog, starting in the data folder.
    std::optional<std::filesystem::path> ChooseDataFile(const QString& caption);
    void PrintFromScript(const PrintRequest& request);
    DataFileOpener Opener();

    Session& session_;
    QtUserInterface& ui_;
    SessionBackup backup_;
    FileHistory data_history_;
    FileHistory notebook_history_;
    FileHistory script_history_;
    FileHistory chart_history_;
    int language_;
    bool shared_access_ = false;  // how the open data file was opened
    bool exited_ = false;
    QPrinter printer_;
    QStringList recode_history_;  // the rules texts of this session, newest first
    // The duplicates the data window browses, until filter and sort apply again.
    std::unique_ptr<RecordListOrder> duplicates_;

    std::unique_ptr<QtScriptScreen> screen_;
    QMdiArea* work_area_ = nullptr;
    TScriptEditor* script_editor_ = nullptr;
    TEditForm* notebook_ = nullptr;
    TTestGr* charts_ = nullptr;
    TDataForm* data_window_ = nullptr;
    // The document windows' own menu items, by the name of their menu entry.
    std::map<std::string_view, QAction*> window_actions_;
    bool refreshing_documents_ = false;
    std::vector<DocumentSlot> documents_;
    QToolBar* tool_bar_ = nullptr;
    QToolButton* record_button_ = nullptr;
    QAction* tool_new_ = nullptr;
    QAction* tool_open_ = nullptr;
    QAction* tool_save_ = nullptr;
    QAction* tool_print_ = nullptr;
    QLabel* counts_ = nullptr;
    QLabel* page_panel_ = nullptr;
    QLabel* status_ = nullptr;
    QProgressBar* gauge_ = nullptr;
};

}  // namespace vorlant
