/*
 * Hosts the program's document windows in an MDI work area and drives them from menus, a toolbar
 * and a status bar. It also connects the session's callbacks (script screen, data file opener,
 * printer, script follower) to this window. Each document window is kept in a slot holding its
 * kind, its subwindow and its view. The active view is found by matching the work area's current
 * subwindow against these slots, and every toolbar and edit command goes to that view. RefreshAll
 * recomputes enabled states, titles and counts from the session and the active view. It runs when
 * a subwindow is activated, when the Edit menu opens and after preferences change. Closing a
 * tracked subwindow minimises it instead, and the destructor sets exited_ and clears every
 * callback that captures this window.
 */
#include "gui/main_window/frame_form.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QProgressBar>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <cmath>
#include <map>

#include "core/settings/preferences.h"
#include "core/settings/settings_files.h"
#include "gui/chart_window/chart_window.h"
#include "gui/data_window/data_window.h"
#include "gui/main_window/window_placement.h"
#include "gui/notebook_window/notebook_window.h"
#include "gui/script_boxes/qt_script_screen.h"
#include "gui/script_editor/script_editor.h"
#include "gui/support/document_view.h"
#include "gui/support/qt_text.h"
#include "gui/user_interface/qt_user_interface.h"
#include "output/charts/chart_preferences.h"
#include "output/painter/chart_painter.h"
#include "shell/desktop/data_file_access.h"
#include "shell/session/session.h"
#include "stats/registry/procedure_registry.h"
#include "transform/fileops/duplicate_finder.h"

namespace vorlant {
namespace {

// Catalogue entry whose text captions the record button while recording is on.
constexpr int kTextRecord = 740;
// Dynamic property that marks the window-list items FillWindowList adds, so it can later remove
// only those and keep the menu's fixed entries.
const char* const kWindowItemProperty = "vorlantWindowItem";
// Pixel size of the picture CurrentChartImage renders.
constexpr QSize kChartPicture(800, 600);

// Resolves an icon name to an SVG resource, e.g. "save" gives ":/icons/save.svg".
QIcon Icon(const char* name) {
    return QIcon(QStringLiteral(":/icons/") + QLatin1String(name) + QStringLiteral(".svg"));
}

// Converts a percentage of a length to pixels, rounding to nearest with halves away from zero,
// e.g. Percent(25, 1030) is 257.5, giving 258.
int Percent(int percent, int size) {
    return static_cast<int>(std::lround(percent * static_cast<double>(size) / 100.0));
}

}  // namespace

// Order matters here: BuildToolBar fetches the edit and choose actions by name, so it must follow
// BuildMenus. RefreshAll, called last, needs the tool actions, the record button and the counts
// label to exist.
TFrameForm::TFrameForm(Session& session, QtUserInterface& ui, std::filesystem::path run_folder,
                       QWidget* parent)
    : QMainWindow(parent),
      session_(session),
      ui_(ui),
      backup_(std::move(run_folder)),
      data_history_(std::string(kDataFilesHistory)),
      notebook_history_(std::string(kNotebookFilesHistory)),
      script_history_(std::string(kScriptFilesHistory)),
      chart_history_(std::string(kChartFilesHistory)),
      language_(session.settings().ReadInt(kOptionsSection, kLanguageKey, kDefaultLanguage)) {
    setObjectName(QStringLiteral("FrameForm"));
    setWindowTitle(QStringLiteral("Vorlant v") + QStringLiteral(VORLANT_VERSION));
    setWindowIcon(QIcon(QStringLiteral(":/vorlant.svg")));
    // Each history is loaded from settings before the menus are built; the reopen menus read them
    // again each time they open.
    for (FileHistory* history :
         {&data_history_, &notebook_history_, &script_history_, &chart_history_}) {
        history->Read(session_.settings());
    }

    work_area_ = new QMdiArea(this);
    work_area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    work_area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setCentralWidget(work_area_);
    // On activation the menus are first filtered for the newly active document kind, then the
    // enabled states are refreshed for its view.
    connect(work_area_, &QMdiArea::subWindowActivated, this, [this] {
        HideMenus();
        RefreshAll();
    });

    script_editor_ = new TScriptEditor(session_);
    connect(script_editor_, &TScriptEditor::FileUsed, this,
            [this](const QString& path) { script_history_.Add(ToStdString(path)); });
    connect(script_editor_, &TScriptEditor::DocumentShown, this, [this] { RefreshAll(); });
    // The editor is never really closed; its subwindow is only minimised, matching what
    // eventFilter does for a window close.
    connect(script_editor_, &TScriptEditor::CloseRequested, this, [this] {
        if (QMdiSubWindow* window = DocumentSubWindow(DocumentWindow::kScript)) {
            window->showMinimized();
        }
    });
    // Queued, so the close runs from the event loop after the editor's signal emission has
    // returned, rather than inside it.
    connect(script_editor_, &TScriptEditor::QuitRequested, this, &TFrameForm::close,
            Qt::QueuedConnection);
    // The script editor is both the subwindow's widget and the view that receives document
    // commands.
    AddDocumentWindow(DocumentWindow::kScript, script_editor_, script_editor_);
    AddOutputWindows();

    // This window owns the screen; the session gets only a raw pointer, which the destructor
    // resets to null.
    screen_ = std::make_unique<QtScriptScreen>(ui_, *this);
    session_.SetScriptScreen(screen_.get());
    session_.SetDataFileOpener(
        [this](const std::filesystem::path& path) { return OpenDataFile(path); });
    session_.SetPrinter([this](const PrintRequest& request) { PrintFromScript(request); });
    session_.SetScriptFollower(
        [this](const ScriptDocument& script, int line) { script_editor_->Follow(script, line); });

    BuildMenus();
    BuildToolBar();
    BuildStatusBar();
    ui_.SetHost(this);
    ui_.SetChooseHandler([this] { ChooseVariablesClick(); });
    // The current access mode is remembered so that ApplyPreferences can tell when it changes.
    shared_access_ = session_.preferences().FileAccess() == DataFileAccess::kShared;
    ApplyPreferences();
    RefreshAll();
}

TFrameForm::~TFrameForm() {
    // Tearing the windows down activates others; nothing may react any more.
    exited_ = true;
    disconnect(work_area_, nullptr, this, nullptr);
    // Each of these callbacks captures this window, so they are emptied before it is destroyed.
    session_.SetScriptFollower({});
    session_.SetPrinter({});
    session_.SetDataFileOpener({});
    session_.SetScriptScreen(nullptr);
    ui_.SetChooseHandler({});
    ui_.SetHost(nullptr);
}

// With delete-on-close off, the subwindow and its widget survive a close. The event filter turns a
// close into a minimise after the view's own close check.
void TFrameForm::AddDocumentWindow(DocumentWindow kind, QWidget* widget, DocumentView* view) {
    QMdiSubWindow* window = work_area_->addSubWindow(widget);
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    window->setWindowTitle(widget->windowTitle());
    window->installEventFilter(this);
    documents_.push_back({kind, window, view});
}

QMdiSubWindow* TFrameForm::DocumentSubWindow(DocumentWindow kind) const {
    const DocumentSlot* slot = Slot(kind);
    return slot != nullptr ? slot->window : nullptr;
}

// Linear search returning the first slot of that kind, or null if no window of that kind was ever
// added.
const TFrameForm::DocumentSlot* TFrameForm::Slot(DocumentWindow kind) const {
    for (const DocumentSlot& slot : documents_) {
        if (slot.kind == kind) return &slot;
    }
    return nullptr;
}

// Yields nullopt when no subwindow is current or the current one is not tracked in documents_.
std::optional<DocumentWindow> TFrameForm::ActiveKind() const {
    QMdiSubWindow* current = work_area_->currentSubWindow();
    for (const DocumentSlot& slot : documents_) {
        if (slot.window == current) return slot.kind;
    }
    return std::nullopt;
}

DocumentView* TFrameForm::ActiveView() const {
    std::optional<DocumentWindow> kind = ActiveKind();
    // Slot cannot be null here, because the kind was just taken from a slot in documents_.
    return kind ? Slot(*kind)->view : nullptr;
}

// Looks an action up by object name anywhere under the menu bar. Callers check for null, since an
// entry may be missing from the table.
QAction* TFrameForm::MenuAction(std::string_view name) const {
    return FindMenuAction(*menuBar(), name);
}

// Entries are processed in table order, and submenus are recorded by name so that later entries
// can attach to them. A parent must therefore come before its children.
void TFrameForm::BuildMenus() {
    std::map<std::string_view, QMenu*> menus;
    for (const MenuEntry& entry : MainMenuEntries()) {
        QMenu* parent = nullptr;
        if (!entry.parent.empty()) {
            auto found = menus.find(entry.parent);
            // An entry whose parent submenu was skipped or not yet created is dropped, and so are
            // all its descendants.
            if (found == menus.end()) continue;  // its menu is absent
            parent = found->second;
        }
        QString caption = ToQString(entry.caption);
        QString name = ToQString(entry.name);
        // Names both the menu and its menu action, so the submenu can be found by name either way.
        auto add_menu = [&] {
            QMenu* menu =
                parent != nullptr ? parent->addMenu(caption) : menuBar()->addMenu(caption);
            menu->setObjectName(name);
            menu->menuAction()->setObjectName(name);
            return menu;
        };
        switch (entry.command) {
            case MenuCommand::kSubmenu: menus[entry.name] = add_menu(); break;
            case MenuCommand::kSeparator: parent->addSeparator()->setObjectName(name); break;
            case MenuCommand::kProcedures: FillProcedureMenu(add_menu(), entry.name); break;
            case MenuCommand::kDataReopen:
            case MenuCommand::kScriptReopen:
            case MenuCommand::kNotebookReopen:
            case MenuCommand::kChartReopen: {
                QMenu* menu = add_menu();
                MenuCommand command = entry.command;
                // Reopen menus are rebuilt every time they are about to show, so they list the
                // current history, including files added since start-up.
                connect(menu, &QMenu::aboutToShow, this, [this, menu, command] {
                    switch (command) {
                        case MenuCommand::kDataReopen:
                            FillHistoryMenu(
                                menu, data_history_,
                                [this](const std::filesystem::path& path) { OpenDataFile(path); });
                            break;
                        case MenuCommand::kNotebookReopen:
                            FillHistoryMenu(menu, notebook_history_,
                                            [this](const std::filesystem::path& path) {
                                                notebook_->OpenFile(path);
                                                BringDocumentToFront(DocumentWindow::kNotebook);
                                            });
                            break;
                        case MenuCommand::kChartReopen:
                            FillHistoryMenu(menu, chart_history_,
                                            [this](const std::filesystem::path& path) {
                                                charts_->OpenFile(path, false);
                                                BringDocumentToFront(DocumentWindow::kCharts);
                                            });
                            break;
                        default:
                            FillHistoryMenu(menu, script_history_,
                                            [this](const std::filesystem::path& path) {
                                                // If the editor's CloseScript returns false, the
                                                // current script stays open and nothing is opened.
                                                if (!script_editor_->CloseScript()) return;
                                                script_editor_->OpenScriptFile(path);
                                                BringDocumentToFront(DocumentWindow::kScript);
                                            });
                            break;
                    }
                });
                break;
            }
            case MenuCommand::kWindowAction:
                // Only names present in window_actions_ are placed; other entries of this kind add
                // nothing.
                if (auto found = window_actions_.find(entry.name); found != window_actions_.end()) {
                    QAction* action = found->second;
                    action->setText(caption);
                    action->setObjectName(name);
                    if (!entry.shortcut.empty()) {
                        action->setShortcut(QKeySequence(ToQString(entry.shortcut)));
                    }
                    parent->addAction(action);
                    // Whatever the window recorded shows in the script editor.
                    connect(action, &QAction::triggered, this,
                            [this] { script_editor_->ShowDocument(); });
                }
                break;
            // The separator marks where the dynamic window items begin; the whole parent menu is
            // refilled each time it opens.
            case MenuCommand::kWindowList:
                parent->addSeparator()->setObjectName(name);
                connect(parent, &QMenu::aboutToShow, this,
                        [this, parent] { FillWindowList(parent); });
                break;
            default: {
                QAction* action = parent->addAction(caption);
                action->setObjectName(name);
                if (!entry.shortcut.empty()) {
                    action->setShortcut(QKeySequence(ToQString(entry.shortcut)));
                }
                // A hidden action cannot fire its shortcut, so the key moves to a window-level
                // QShortcut that calls Carry with the same command.
                if (StartsHidden(entry.name)) {
                    HideUntilCustomised(*action);
                    // A hidden action's shortcut is dead; the key lives on the window.
                    if (!entry.shortcut.empty()) {
                        action->setShortcut({});
                        auto* key = new QShortcut(QKeySequence(ToQString(entry.shortcut)), this);
                        MenuCommand command = entry.command;
                        connect(key, &QShortcut::activated, this,
                                [this, command] { Carry(command); });
                    }
                }
                // No triggered connection is made for these, so the disabled item can never run
                // anything.
                if (entry.command == MenuCommand::kNotAvailable) {
                    // Kept in its place, disabled, so the menu says what is still missing.
                    QString hint = NotAvailableHint(entry.caption);
                    action->setEnabled(false);
                    action->setToolTip(hint);
                    action->setStatusTip(hint);
                    parent->setToolTipsVisible(true);
                    break;
                }
                MenuCommand command = entry.command;
                connect(action, &QAction::triggered, this, [this, command] { Carry(command); });
                break;
            }
        }
    }
    // operator[] yields null when no EditMenu was created, and then nothing is connected.
    if (QMenu* edit = menus["EditMenu"]) {
        connect(edit, &QMenu::aboutToShow, this, [this] { RefreshAll(); });
    }
}

// A procedure still to be built keeps its place, disabled, so that the menu shows the
// whole program and says what is missing.
void TFrameForm::FillProcedureMenu(QMenu* menu, std::string_view submenu) {
    menu->setToolTipsVisible(true);
    // Each row becomes one action named after its dispatcher; the click runs that dispatcher
    // through RunProcedureClick.
    for (const ProcedureRow* row : MenuRows(submenu)) {
        QAction* action = menu->addAction(ToQString(row->menu.caption));
        action->setObjectName(ToQString(row->dispatcher));
        QString hint = ToQString(row->menu.hint);
        // An unavailable row gets the suffix in its hint and is disabled, but keeps its place and
        // its connection.
        if (!row->Available()) hint += QStringLiteral(" (not available yet)");
        action->setEnabled(row->Available());
        action->setToolTip(hint);
        action->setStatusTip(hint);
        if (row->menu.hidden) HideUntilCustomised(*action);
        std::string_view dispatcher = row->dispatcher;
        connect(action, &QAction::triggered, this,
                [this, dispatcher] { RunProcedureClick(dispatcher); });
    }
}

// The menu is cleared and rebuilt; each action holds its own copy of the path and of the open
// callback. An empty history leaves the menu disabled.
void TFrameForm::FillHistoryMenu(QMenu* menu, FileHistory& history,
                                 std::function<void(const std::filesystem::path&)> open) {
    menu->clear();
    for (const std::string& entry : history.Entries()) {
        QAction* action = menu->addAction(ToQString(entry));
        std::filesystem::path path(entry);
        connect(action, &QAction::triggered, this, [open, path] { open(path); });
    }
    menu->setEnabled(!history.Entries().empty());
}

void TFrameForm::FillWindowList(QMenu* menu) {
    // actions() returns a copy of the list, so removing during the loop is fine. deleteLater
    // defers destruction because this runs inside the menu's aboutToShow.
    for (QAction* action : menu->actions()) {
        if (action->property(kWindowItemProperty).toBool()) {
            menu->removeAction(action);
            action->deleteLater();
        }
    }
    // One checkable item per tracked window, in documents_ order; only the current subwindow's
    // item is checked.
    for (const DocumentSlot& slot : documents_) {
        QAction* action = menu->addAction(slot.window->windowTitle());
        action->setProperty(kWindowItemProperty, true);
        action->setCheckable(true);
        action->setChecked(slot.window == work_area_->currentSubWindow());
        DocumentWindow kind = slot.kind;
        connect(action, &QAction::triggered, this, [this, kind] { BringDocumentToFront(kind); });
    }
}

// New, Open, Save and Print act on the active view. The edit and choose buttons reuse the menu
// actions, so they share the menus' enabled state and handlers.
void TFrameForm::BuildToolBar() {
    tool_bar_ = addToolBar(QStringLiteral("Tools"));
    tool_bar_->setObjectName(QStringLiteral("ToolBar"));
    tool_bar_->setMovable(false);
    tool_bar_->setIconSize(QSize(20, 20));
    tool_new_ = tool_bar_->addAction(Icon("new"), QStringLiteral("New"));
    tool_open_ = tool_bar_->addAction(Icon("open"), QStringLiteral("Open"));
    tool_save_ = tool_bar_->addAction(Icon("save"), QStringLiteral("Save"));
    tool_print_ = tool_bar_->addAction(Icon("print"), QStringLiteral("Print"));
    connect(tool_new_, &QAction::triggered, this, [this] {
        if (DocumentView* view = ActiveView()) view->NewDocument();
    });
    connect(tool_open_, &QAction::triggered, this, [this] {
        if (DocumentView* view = ActiveView()) view->OpenDocument();
    });
    connect(tool_save_, &QAction::triggered, this, [this] {
        if (DocumentView* view = ActiveView(); view != nullptr && view->CanSaveOrPrint()) {
            view->SaveDocument();
        }
    });
    connect(tool_print_, &QAction::triggered, this, &TFrameForm::PrintClick);
    tool_bar_->addSeparator();
    const std::pair<const char*, const char*> kEditButtons[] = {
        {"EditCut", "cut"}, {"EditCopy", "copy"}, {"EditPaste", "paste"}, {"EditDelete", "delete"}};
    for (const auto& [name, icon] : kEditButtons) {
        if (QAction* action = MenuAction(name)) {
            action->setIcon(Icon(icon));
            tool_bar_->addAction(action);
        }
    }
    tool_bar_->addSeparator();
    if (QAction* choose = MenuAction("StatChooseXY")) {
        choose->setIcon(Icon("choose"));
        tool_bar_->addAction(choose);
    }
    record_button_ = new QToolButton(tool_bar_);
    record_button_->setObjectName(QStringLiteral("RecordButton"));
    record_button_->setIcon(Icon("record"));
    record_button_->setCheckable(true);
    record_button_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(record_button_, &QToolButton::clicked, this, &TFrameForm::RecordScriptClick);
    tool_bar_->addWidget(record_button_);
    // Every toolbar child gets the event filter so that tooltips can be swallowed when hints are
    // turned off.
    for (QWidget* button : tool_bar_->findChildren<QWidget*>()) button->installEventFilter(this);
}

void TFrameForm::BuildStatusBar() {
    counts_ = new QLabel(this);
    counts_->setObjectName(QStringLiteral("CountsPanel"));
    counts_->setFrameShape(QFrame::StyledPanel);
    // The minimum width is sized from a sample of four-digit counts, so the panel does not jump as
    // the numbers change.
    counts_->setMinimumWidth(
        counts_->fontMetrics().horizontalAdvance(QStringLiteral("X : 0000     Y : 0000")));
    page_panel_ = new QLabel(this);
    status_ = new QLabel(this);
    gauge_ = new QProgressBar(this);
    gauge_->setObjectName(QStringLiteral("Gauge1"));
    gauge_->setRange(0, 100);
    gauge_->setValue(0);
    gauge_->setFixedWidth(160);
    statusBar()->addWidget(counts_);
    statusBar()->addWidget(page_panel_);
    // Stretch 1 lets the status text take the spare width; the gauge stays on the right as a
    // permanent widget.
    statusBar()->addWidget(status_, 1);
    statusBar()->addPermanentWidget(gauge_);
}

void TFrameForm::Edit(EditCommand command) {
    // The view is asked CanEdit first, so a command it does not support is ignored.
    if (DocumentView* view = ActiveView(); view != nullptr && view->CanEdit(command)) {
        view->Edit(command);
    }
}

void TFrameForm::ShowCounts() {
    const VariableSelection& selection = session_.selection();
    counts_->setText(QStringLiteral("X : ") + QString::number(selection.x_names.size()) +
                     QStringLiteral("     Y : ") + QString::number(selection.y_names.size()));
}

void TFrameForm::RefreshRecordButton() {
    bool recording = Recording();
    record_button_->setChecked(recording);
    // The caption is shown only while recording, so an idle button shows just its icon.
    record_button_->setText(recording ? CatalogueQText(kTextRecord) : QString());
    // The menu item is made checkable here and mirrors the button's state.
    if (QAction* record = MenuAction("ScriptRecord")) {
        record->setCheckable(true);
        record->setChecked(recording);
    }
}

void TFrameForm::RefreshToolHints() {
    DocumentView* view = ActiveView();
    // With no active view, default hints are used and all four tool actions are disabled.
    DocumentHints hints = view != nullptr ? view->Hints() : DocumentHints{};
    bool show = session_.preferences().ShowHints();
    const std::pair<QAction*, QString> kTools[] = {{tool_new_, hints.new_document},
                                                   {tool_open_, hints.open_document},
                                                   {tool_save_, hints.save_document},
                                                   {tool_print_, hints.print_document}};
    for (const auto& [action, hint] : kTools) {
        action->setEnabled(view != nullptr);
        action->setToolTip(hint);
        // Tooltips are always set, but status tips only when hints are on; tooltip events are
        // blocked in eventFilter while hints are off.
        action->setStatusTip(show ? hint : QString());
    }
    if (QAction* print = MenuAction("FilePrint")) {
        // A view may supply its own Print caption; an empty one falls back to the default text.
        print->setText(hints.print_menu.isEmpty() ? QStringLiteral("&Print...") : hints.print_menu);
    }
}

void TFrameForm::RefreshAll() {
    RefreshDocuments();
    for (const DocumentSlot& slot : documents_) {
        // Subwindow titles are copied again from their widgets, since documents change their
        // titles after opening or saving.
        slot.window->setWindowTitle(slot.window->widget()->windowTitle());
    }
    bool open = session_.data_file().IsOpen();
    // These data commands are usable only while a data file is open.
    for (const char* name :
         {"DataClose", "SessionUpdate", "ArchiveBackup", "AppendRecords", "AppendVariables",
          "DataAggregate", "DataPack", "DataFindDuplicates"}) {
        if (QAction* action = MenuAction(name)) action->setEnabled(open);
    }
    // Revert also needs an existing session backup in the run folder.
    if (QAction* revert = MenuAction("SessionRevert")) revert->setEnabled(open && backup_.Exists());
    DocumentView* view = ActiveView();
    bool save_or_print = view != nullptr && view->CanSaveOrPrint();
    if (QAction* print = MenuAction("FilePrint")) print->setEnabled(save_or_print);
    tool_save_->setEnabled(save_or_print);
    tool_print_->setEnabled(save_or_print);
    // The script save commands follow the editor's visibility, not the active window.
    bool script_visible = !script_editor_->Hidden();
    for (const char* name : {"ScriptSave", "ScriptSaveAs"}) {
        if (QAction* action = MenuAction(name)) action->setEnabled(script_visible);
    }
    const std::pair<const char*, EditCommand> kEdits[] = {
        {"EditCut", EditCommand::kCut},
        {"EditCopy", EditCommand::kCopy},
        {"EditPaste", EditCommand::kPaste},
        {"EditDelete", EditCommand::kDelete},
        {"EditSelectAll", EditCommand::kSelectAll},
        {"EditFind", EditCommand::kFind},
        {"EditFindAgain", EditCommand::kFindAgain},
        {"EditReplace", EditCommand::kReplace}};
    for (const auto& [name, command] : kEdits) {
        if (QAction* action = MenuAction(name)) {
            action->setEnabled(view != nullptr && view->CanEdit(command));
        }
    }
    RefreshToolHints();
    RefreshRecordButton();
    ShowCounts();
}

// Short menus are applied for the active document kind, or for none when no tracked window is
// current.
void TFrameForm::HideMenus() {
    ApplyShortMenus(*menuBar(), session_.preferences().ShortMenu(), ActiveKind());
}

bool TFrameForm::Recording() const {
    return session_.recorder().On();
}

void TFrameForm::SetRecording(bool on) {
    session_.recorder().SetOn(on);
    if (on && !Recording()) QApplication::beep();  // a hidden script takes no recording
    RefreshRecordButton();
}

void TFrameForm::RecordScriptClick() {
    SetRecording(!Recording());
}

// Out-of-range values are clamped, e.g. 130 shows 100 and -5 shows 0.
void TFrameForm::SetGauge(int percent) {
    gauge_->setValue(std::clamp(percent, 0, 100));
}

void TFrameForm::ShowStatusText(const QString& text) {
    status_->setText(text);
}

void TFrameForm::SetPageDescription(const QString& text) {
    page_panel_->setText(text);
}

void TFrameForm::SelectionChanged() {
    ShowCounts();
}

void TFrameForm::BringDocumentToFront(DocumentWindow window) {
    const DocumentSlot* slot = Slot(window);
    if (slot == nullptr) return;
    // A minimised window is restored first; showing and activating alone would leave it minimised.
    if (slot->window->isMinimized()) slot->window->showNormal();
    slot->window->show();
    work_area_->setActiveSubWindow(slot->window);
}

// The state is applied first, then position and size as percentages of the work area's viewport.
// For example, left 50 on a 1000-pixel viewport places the window at x 500. A negative left or
// top, or a non-positive width or height, keeps the current value.
void TFrameForm::ArrangeDocument(const WindowCommand& command) {
    const DocumentSlot* slot = Slot(command.window);
    if (slot == nullptr) return;
    QMdiSubWindow* window = slot->window;
    switch (command.state) {
        case WindowState::kMinimized: window->showMinimized(); break;
        case WindowState::kNormal: window->showNormal(); break;
        case WindowState::kMaximized: window->showMaximized(); break;
        case WindowState::kUnchanged: break;
    }
    QSize area = work_area_->viewport()->size();
    QRect geometry = window->geometry();
    if (command.left >= 0) geometry.moveLeft(Percent(command.left, area.width()));
    if (command.top >= 0) geometry.moveTop(Percent(command.top, area.height()));
    if (command.width > 0) geometry.setWidth(Percent(command.width, area.width()));
    if (command.height > 0) geometry.setHeight(Percent(command.height, area.height()));
    // Geometry is set only on a normal window; on a minimised or maximised one the computed
    // rectangle is dropped.
    if (!window->isMinimized() && !window->isMaximized()) window->setGeometry(geometry);
    // Unless silent, the main window and the document are also shown and activated.
    if (!command.silent) {
        if (isMinimized()) showNormal();
        show();
        window->show();
        work_area_->setActiveSubWindow(window);
    }
}

// Any layout other than kTile cascades.
void TFrameForm::ArrangeDocuments(WindowLayout layout) {
    if (layout == WindowLayout::kTile) {
        work_area_->tileSubWindows();
    } else {
        work_area_->cascadeSubWindows();
    }
}

void TFrameForm::ApplyPreferences() {
    const Preferences& preferences = session_.preferences();
    tool_bar_->setVisible(preferences.ShowToolbar());
    statusBar()->setVisible(preferences.ShowStatusBar());
    script_editor_->ApplyPreferences();
    bool shared = preferences.FileAccess() == DataFileAccess::kShared;
    // A changed access mode matters only while a file is open. The data window releases the file
    // before the session closes it, and then it is reopened from the same path.
    if (shared != shared_access_ && session_.data_file().IsOpen()) {
        // The file is opened again the new way; the session backup stays as it was.
        std::filesystem::path path = session_.data_file().Path();
        data_window_->ReleaseFile();
        session_.data_file().Close();
        session_.OpenDataFile(path, DesktopOpenOptions(preferences));
    }
    shared_access_ = shared;
    RefreshCustomMenu();
    HideMenus();
    RefreshAll();
}

QImage TFrameForm::CurrentChartImage() {
    ChartBook& charts = session_.charts();
    // With no pages, or current page 0, the result is a null image.
    if (charts.page_count() == 0 || charts.current_page() == 0) return QImage();
    QImage image(kChartPicture, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    // The chart is drawn onto a white background at the fixed picture size, using chart
    // preferences freshly loaded from settings.
    ChartPainter(ReadChartPreferences(session_.settings().Load()))
        .Paint(painter, QRectF(QPointF(0, 0), QSizeF(kChartPicture)),
               charts.page(charts.current_page()));
    return image;
}

void TFrameForm::closeEvent(QCloseEvent* event) {
    // Once exited_ is set, later closes are accepted without calling Exit again; a refused Exit
    // keeps the window open.
    if (exited_ || Exit()) {
        exited_ = true;
        event->accept();
    } else {
        event->ignore();
    }
}

bool TFrameForm::eventFilter(QObject* watched, QEvent* event) {
    // Swallowing tooltip events is what hides every filtered widget's tooltip while hints are off.
    if (event->type() == QEvent::ToolTip && !session_.preferences().ShowHints()) return true;
    // After exit, closes pass through unchanged, so the windows can really close during shutdown.
    if (event->type() == QEvent::Close && !exited_) {
        for (const DocumentSlot& slot : documents_) {
            if (slot.window != watched) continue;
            // Document windows live for the whole run: closing one minimises it, after
            // its saving question.
            event->ignore();
            // If the view's CloseDocument returns false, the window stays as it is; the close
            // event is consumed either way.
            if (slot.view->CloseDocument()) slot.window->showMinimized();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace vorlant
