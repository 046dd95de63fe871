// The main window's commands: start-up, the data file and its backups, preferences,
// printing, exit.

#include <QApplication>
#include <QFileDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QScreen>
#include <functional>

#include "core/settings/preferences.h"
#include "core/settings/settings_files.h"
#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "core/ui/io_error.h"
#include "exchange/dispatch/exchange_dispatch.h"
#include "gui/data_window/data_window.h"
#include "gui/data_window/view_dialog.h"
#include "gui/dialogs/menu_editor.h"
#include "gui/dialogs/preferences_dialog.h"
#include "gui/main_window/frame_form.h"
#include "gui/main_window/window_placement.h"
#include "gui/notebook_window/notebook_window.h"
#include "gui/script_editor/script_editor.h"
#include "gui/support/document_view.h"
#include "gui/support/qt_text.h"
#include "gui/user_interface/qt_user_interface.h"
#include "shell/desktop/custom_menu.h"
#include "shell/desktop/data_file_access.h"
#include "shell/session/session.h"
#include "transform/recode/quick_transform.h"

namespace vorlant {
namespace {

// Used by both Backup and Restore.
const QString kArchiveFilter = QStringLiteral("Archive files (*.zip *.ZIP)");
constexpr int kTextImportData = 603;  // "Import data"

// Offered by Import; each entry lists the upper- and lower-case spellings.
const QString kImportFilters = QStringLiteral(
    "Triple-S (*.sss *.SSS *.xml *.XML);;SPSS/PC+ (*.sys *.SYS *.vor *.VOR);;"
    "Comma delimited (*.csv *.CSV);;Tab delimited (*.tab *.TAB);;Text (*.dat *.DAT);;"
    "All files (*)");

// The export filters in the order of their numbers, each with the extension a name
// without one receives.
struct ExportFilter {
    const char* filter;
    // Added to a chosen name that contains no dot.
    const char* extension;
};
// The order matters: ExportClick finds the selected filter's position in a list built from this
// array and uses it to index back into the array.
constexpr ExportFilter kExportFilters[] = {
    {"Vorlant/DOS (*.VOR)", ".VOR"},
    {"SPSS/PC+ (*.SYS)", ".SYS"},
    {"xBase (*.DBF)", ".DBF"},
    {"Paradox (*.DB)", ".DB"},
    {"Excel (*.XLS)", ".XLS"},
    {"Lotus 123 v1 (*.WKS)", ".WKS"},
    {"Lotus 123 v2 (*.WK1)", ".WK1"},
    {"Lotus 123 v3-v5 (*.WK?)", ".WK3"},
    {"Quattro Pro (*.WB2)", ".WB2"},
    {"Symphony (*.WR1 *.WRK)", ".WR1"},
    {"Comma delimited (*.CSV)", ".CSV"},
    {"Tab delimited (*.TAB)", ".TAB"},
    {"XML (*.XML)", ".XML"},
    {"Triple-S v1.2 (*.SSS)", ".SSS"},
};

}  // namespace

// Every menu command goes through here. The notebook page is saved first, then the command runs,
// then the script editor shows what was recorded, and finally everything is refreshed.
void TFrameForm::Carry(MenuCommand command) {
    // What runs now sees the notebook page being edited as it stands.
    if (notebook_ != nullptr) notebook_->SavePage();
    CarryCommand(command);
    // Whatever the command recorded shows in the script editor.
    script_editor_->ShowDocument();
    RefreshAll();
}

// Commands not listed reach the default case and do nothing.
void TFrameForm::CarryCommand(MenuCommand command) {
    switch (command) {
        case MenuCommand::kDataOpen: OpenDataFileClick(); break;
        case MenuCommand::kDataClose: CloseDataFile(); break;
        case MenuCommand::kDataImport: ImportClick(); break;
        case MenuCommand::kDataExport: ExportClick(); break;
        case MenuCommand::kSessionRevert: RevertClick(); break;
        case MenuCommand::kSessionUpdate: UpdateClick(); break;
        case MenuCommand::kArchiveBackup: BackupClick(); break;
        case MenuCommand::kArchiveRestore: RestoreClick(); break;
        case MenuCommand::kScriptNew:
            // The script window comes to the front before New and Open, so the user sees the
            // result.
            BringDocumentToFront(DocumentWindow::kScript);
            script_editor_->NewScript();
            break;
        case MenuCommand::kScriptOpen:
            BringDocumentToFront(DocumentWindow::kScript);
            script_editor_->OpenScript();
            break;
        case MenuCommand::kScriptSave: script_editor_->SaveScript(); break;
        case MenuCommand::kScriptSaveAs: script_editor_->SaveScriptAs(); break;
        case MenuCommand::kPreferences: PreferencesClick(); break;
        case MenuCommand::kPrinterSetup: PrinterSetupClick(); break;
        case MenuCommand::kPrint: PrintClick(); break;
        case MenuCommand::kExit: close(); break;
        case MenuCommand::kCut: Edit(EditCommand::kCut); break;
        case MenuCommand::kCopy: Edit(EditCommand::kCopy); break;
        case MenuCommand::kPaste: Edit(EditCommand::kPaste); break;
        case MenuCommand::kDelete: Edit(EditCommand::kDelete); break;
        case MenuCommand::kSelectAll: Edit(EditCommand::kSelectAll); break;
        case MenuCommand::kFind: Edit(EditCommand::kFind); break;
        case MenuCommand::kFindAgain: Edit(EditCommand::kFindAgain); break;
        case MenuCommand::kReplace: Edit(EditCommand::kReplace); break;
        case MenuCommand::kChooseXY: ChooseVariablesClick(); break;
        case MenuCommand::kRecord: RecordScriptClick(); break;
        case MenuCommand::kRun: script_editor_->RunScript(RunMode::kAll); break;
        case MenuCommand::kRunSelection: script_editor_->RunScript(RunMode::kSelection); break;
        case MenuCommand::kRunFromLine: script_editor_->RunScript(RunMode::kFromCursor); break;
        case MenuCommand::kTile: work_area_->tileSubWindows(); break;
        case MenuCommand::kCascade: work_area_->cascadeSubWindows(); break;
        case MenuCommand::kAbout: AboutClick(); break;
        case MenuCommand::kCompute: ComputeClick(ComputeKind::kNumeric); break;
        case MenuCommand::kComputeString: ComputeClick(ComputeKind::kString); break;
        case MenuCommand::kRecode: RecodeClick(); break;
        case MenuCommand::kRank: RankClick(); break;
        case MenuCommand::kDummy: DummyClick(); break;
        case MenuCommand::kNumRecode: NumRecodeClick(); break;
        case MenuCommand::kRemoveMean:
        case MenuCommand::kStudentize:
        case MenuCommand::kAddConstant:
        case MenuCommand::kNaturalLog:
        case MenuCommand::kSquareRoot:
        case MenuCommand::kInverse:
        case MenuCommand::kExponential:
        case MenuCommand::kReverse:
            // Maps each command to its offset from kRemoveMean. The MenuCommand values from
            // kRemoveMean to kReverse must therefore be consecutive and in the same order as the
            // QuickTransform values.
            QuickTransformClick(static_cast<QuickTransform>(
                static_cast<int>(command) - static_cast<int>(MenuCommand::kRemoveMean)));
            break;
        case MenuCommand::kFilterRecords: ViewClick(ViewDialogKind::kFilter); break;
        case MenuCommand::kSortRecords: ViewClick(ViewDialogKind::kSort); break;
        case MenuCommand::kDeleteRecord: DeleteRecordClick(); break;
        case MenuCommand::kFastDelete: FastDeleteClick(); break;
        case MenuCommand::kPackFile: PackClick(); break;
        case MenuCommand::kAppendRecords: AppendRecordsClick(); break;
        case MenuCommand::kAppendVariables: AppendVariablesClick(); break;
        case MenuCommand::kAggregate: AggregateClick(); break;
        case MenuCommand::kFindDuplicates: FindDuplicatesClick(); break;
        default: break;
    }
}

// The order matters. The window is maximised before the document windows are placed, because
// default placement uses the work area's size. The custom menu is applied before HideMenus. The
// start document is opened only after all windows are in place, so a start script finds them
// ready.
void TFrameForm::FirstActivation(const StartArguments& arguments) {
    if (QScreen* display = screen()) setGeometry(display->availableGeometry());
    showMaximized();
    PlaceDocumentWindows();
    ShowCounts();
    if (session_.preferences().AutoRecord()) SetRecording(true);
    RefreshCustomMenu();
    HideMenus();
    StartDocument(arguments);
    RefreshAll();
}

// With SaveDesktop on, each window takes its stored placement; if ReadFormPlace returns none, the
// window stays where it is. With SaveDesktop off, each window gets a default rectangle computed
// from the viewport size. Every window is shown either way.
void TFrameForm::PlaceDocumentWindows() {
    bool stored = session_.preferences().SaveDesktop();
    QSize area = work_area_->viewport()->size();
    for (const DocumentSlot& slot : documents_) {
        DocumentPlacementKey key = PlacementKey(slot.kind);
        std::optional<WindowPlacement> placement =
            stored ? session_.settings().ReadFormPlace(key.key, key.default_placement)
                   : std::nullopt;
        if (placement) {
            ApplyPlacement(*slot.window, *placement);
        } else if (!stored) {
            slot.window->showNormal();
            slot.window->setGeometry(DefaultDocumentRect(slot.kind, area));
        }
        slot.window->show();
    }
    // Raised one after another, so the notebook ends on top, with the data window and then the
    // script behind it.
    for (DocumentWindow shown :
         {DocumentWindow::kScript, DocumentWindow::kData, DocumentWindow::kNotebook}) {
        BringDocumentToFront(shown);
    }
}

void TFrameForm::WritePlacements() {
    for (DocumentWindow kind : {DocumentWindow::kNotebook, DocumentWindow::kData,
                                DocumentWindow::kCharts, DocumentWindow::kScript}) {
        // Windows without a slot are skipped, and write failures are ignored.
        if (const DocumentSlot* slot = Slot(kind)) {
            (void)session_.settings().WriteFormPlace(PlacementKey(kind).key,
                                                     PlacementOf(*slot->window));
        }
    }
}

void TFrameForm::StartDocument(const StartArguments& arguments) {
    std::error_code error;
    // The error_code overload of exists means a failed check counts as "not found" instead of
    // throwing.
    switch (ClassifyStartDocument(arguments.document)) {
        case StartDocument::kNone: break;
        case StartDocument::kDataFile: {
            std::filesystem::path path(arguments.document);
            if (std::filesystem::exists(path, error)) {
                OpenDataFile(path);
            } else {
                ui_.ShowError(CatalogueText(catalogue::kFileNotFound));
            }
            break;
        }
        case StartDocument::kScript: {
            // The script's path comes from StartScriptPath, not straight from the argument.
            std::filesystem::path script = StartScriptPath(arguments.document);
            if (!std::filesystem::exists(script, error)) {
                ui_.ShowError("Cannot run " + arguments.document);
                break;
            }
            if (!script_editor_->OpenScriptFile(script)) break;
            BringDocumentToFront(DocumentWindow::kScript);
            // Runs only when the script was found and opened.
            script_editor_->RunScript(RunMode::kAtStart);
            break;
        }
    }
}

// Gives the exchange and backup code a way to reopen files through OpenDataFile, which also
// updates the history, the backup and the windows. It captures this, so it is valid only while the
// main window lives.
DataFileOpener TFrameForm::Opener() {
    return [this](const std::filesystem::path& path) { return OpenDataFile(path); };
}

bool TFrameForm::OpenDataFile(const std::filesystem::path& path) {
    const Preferences& preferences = session_.preferences();
    data_window_->ReleaseFile();  // the open file closes first
    bool opened = session_.OpenDataFile(path, DesktopOpenOptions(preferences));
    // Set from preferences even when the open fails.
    shared_access_ = preferences.FileAccess() == DataFileAccess::kShared;
    if (opened) {
        data_history_.Add(path.string());
        // The history entry and the backup are made only for a file that opened.
        backup_.Make(session_);
    }
    // While a script runs, neither the script editor nor the data window is brought forward.
    if (!session_.context().script_running) {
        script_editor_->ShowDocument();
        // The user opened it to see it; a script places its windows itself.
        if (opened) BringDocumentToFront(DocumentWindow::kData);
    }
    RefreshAll();
    return opened;
}

// Order: the window lets go of the file, the file is closed, then its backup is deleted.
void TFrameForm::CloseDataFile() {
    data_window_->ReleaseFile();
    session_.data_file().Close();
    backup_.Delete();
    RefreshAll();
}

void TFrameForm::OpenDataFileClick() {
    QString chosen = QFileDialog::getOpenFileName(
        this, QStringLiteral("Open data file"), ToQString(session_.preferences().DataDirectory()),
        QStringLiteral("Data files (*.dbf *.DBF);;All files (*)"));
    if (!chosen.isEmpty()) OpenDataFile(QStringToPath(chosen));
}

// The open file's folder, or the preferred data directory when no file is open.
QString TFrameForm::DataFolder() const {
    const DataFile& file = session_.data_file();
    return file.IsOpen() ? PathToQString(file.Path().parent_path())
                         : ToQString(session_.preferences().DataDirectory());
}

void TFrameForm::ImportClick() {
    QString chosen = QFileDialog::getOpenFileName(this, ToQString(CatalogueText(kTextImportData)),
                                                  DataFolder(), kImportFilters);
    if (chosen.isEmpty()) return;
    std::filesystem::path source = QStringToPath(chosen);
    ImportOptions options;
    options.confirm_overwrite = true;
    // The window lets go of the file first, because the import may open a new one through Opener.
    data_window_->ReleaseFile();
    // The IMPORT line is recorded only when the import reports kDone.
    if (ImportDataFile(ImportServices{session_.data_file(), ui_, Opener()}, source, options) ==
        ExchangeOutcome::kDone) {
        session_.recorder().RecordLine(ExchangeCommandLine("IMPORT", source));
    }
    RefreshAll();
}

void TFrameForm::ExportClick() {
    DataFile& file = session_.data_file();
    QStringList filters;
    for (const ExportFilter& each : kExportFilters) filters << QString::fromLatin1(each.filter);
    // Starts on the first filter; the dialog updates it to the user's choice.
    QString selected = filters.front();
    QString chosen = QFileDialog::getSaveFileName(this, QStringLiteral("Export data"), DataFolder(),
                                                  filters.join(QStringLiteral(";;")), &selected);
    if (chosen.isEmpty()) return;
    std::filesystem::path target = QStringToPath(chosen);
    // Example: "survey" with "Excel (*.XLS)" selected becomes "survey.XLS", while "survey.v2" is
    // kept as typed. If the selected filter is not found, indexOf gives -1, and max picks entry 0
    // (.VOR).
    if (target.filename().string().find('.') == std::string::npos) {
        target += kExportFilters[std::max<qsizetype>(0, filters.indexOf(selected))].extension;
    }
    if (ExportDataFile(file, ui_, target) == ExchangeOutcome::kDone) {
        session_.recorder().RecordLine(ExchangeCommandLine("EXPORT", target));
    }
    RefreshAll();
}

void TFrameForm::RevertClick() {
    data_window_->ReleaseFile();
    // The backup object does the work and reopens the file through Opener; the window has let go
    // of the file first.
    backup_.Revert(session_, Opener());
}

void TFrameForm::UpdateClick() {
    data_window_->ReleaseFile();
    backup_.Update(session_, Opener());
}

void TFrameForm::BackupClick() {
    // Unlike most commands, Backup does nothing and shows no error when no file is open.
    if (!session_.data_file().IsOpen()) return;
    QString chosen = QFileDialog::getSaveFileName(
        this, QStringLiteral("Backup"),
        PathToQString(ProposedArchiveName(session_.data_file().Path())), kArchiveFilter);
    if (chosen.isEmpty()) return;
    data_window_->ReleaseFile();
    BackupDataFile(session_, QStringToPath(chosen), Opener());
}

void TFrameForm::RestoreClick() {
    QString archive = QFileDialog::getOpenFileName(
        this, QStringLiteral("Restore"), ToQString(session_.preferences().DataDirectory()),
        kArchiveFilter);
    if (archive.isEmpty()) return;
    QString destination = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Restore into"), ToQString(session_.preferences().DataDirectory()));
    // Cancelling either dialog returns before the data window lets go of the file.
    if (destination.isEmpty()) return;
    data_window_->ReleaseFile();
    RestoreDataFile(session_, QStringToPath(archive), QStringToPath(destination), Opener());
}

// On OK the dialog has already written into preferences. Here they are saved to the settings and
// applied. A save failure is reported, but ApplyPreferences still runs, so the new values take
// effect for this session.
void TFrameForm::PreferencesClick() {
    Preferences& preferences = session_.preferences();
    TPreferences dialog(
        preferences, [this] { EditCustomMenu(); }, this);
    if (dialog.exec() != QDialog::Accepted) return;
    if (IoResult result = preferences.Save(session_.settings()); result != IoResult::kOk) {
        ReportIOError(ui_, result, 0);
    }
    ApplyPreferences();
}

void TFrameForm::RefreshCustomMenu() {
    // The stored marks take effect only when the menu style is custom.
    ApplyCustomMenu(*menuBar(), CustomMenu::Read(session_.settings()),
                    session_.preferences().Menu() == MenuStyle::kCustom);
}

// Lists the menu bar depth first: top menus are at depth 0 and their items one level deeper. The
// walk stops at the action named HelpAbout, so that action and everything after it are left out.
// Items with no mark stored are listed as shown.
void TFrameForm::EditCustomMenu() {
    CustomMenu custom = CustomMenu::Read(session_.settings());
    std::vector<MenuEditorItem> items;
    bool reached_end = false;
    // A std::function lets the lambda call itself for submenus.
    std::function<void(const QList<QAction*>&, int)> collect = [&](const QList<QAction*>& actions,
                                                                   int depth) {
        for (QAction* action : actions) {
            // Checked for each action, so reaching HelpAbout in a submenu also ends every
            // enclosing loop.
            if (reached_end) return;
            std::string name = ToStdString(action->objectName());
            if (name == "HelpAbout") {
                reached_end = true;
                return;
            }
            // Unnamed items and separators are skipped together with their submenus, because
            // continue comes before the recursion.
            if (name.empty() || action->isSeparator()) continue;
            items.push_back({name, action->text(), depth, custom.Shown(name).value_or(true)});
            if (action->menu() != nullptr) collect(action->menu()->actions(), depth + 1);
        }
    };
    collect(menuBar()->actions(), 0);
    TMenuEditor editor(std::move(items), this);
    if (editor.exec() != QDialog::Accepted) return;
    std::vector<std::pair<std::string, bool>> marks;
    for (const MenuEditorItem& item : editor.Items()) marks.emplace_back(item.name, item.shown);
    // A write failure is reported, but the menu is still refreshed from whatever the settings now
    // hold.
    if (IoResult result = CustomMenu::Write(session_.settings(), marks); result != IoResult::kOk) {
        ReportIOError(ui_, result, 0);
    }
    RefreshCustomMenu();
    HideMenus();
}

// Shows the no-open-file error when needed; callers only have to return on false.
bool TFrameForm::RequireDataFile() {
    if (session_.data_file().IsOpen()) return true;
    ui_.ShowError(CatalogueText(catalogue::kNoOpenFile));
    return false;
}

void TFrameForm::ChooseVariablesClick() {
    if (!RequireDataFile()) return;
    ui_.ChooseVariables(session_.data_file().dictionary(), session_.selection());
    // The counts on screen follow the new selection.
    ShowCounts();
}

void TFrameForm::RunProcedureClick(std::string_view dispatcher) {
    // The dispatcher name is passed on unchanged; afterwards the recorded line is shown and the
    // windows are refreshed.
    session_.Dispatch(dispatcher);
    script_editor_->ShowDocument();
    RefreshAll();
}

void TFrameForm::PrintFromScript(const PrintRequest& request) {
    if (request.document != PrintedDocument::kScript) {
        PrintDocumentFromScript(request);
        return;
    }
    // Script lines are printed in the editor font from preferences.
    PrintScriptLines(printer_, ToQString(request.title), request.lines,
                     ToQFont(session_.preferences().EditorFont()));
}

void TFrameForm::PrinterSetupClick() {
    QPageSetupDialog dialog(&printer_, this);
    dialog.exec();
}

void TFrameForm::PrintClick() {
    DocumentView* view = ActiveView();
    // Nothing happens without an active view that can print.
    if (view == nullptr || !view->CanSaveOrPrint()) return;
    QPrintDialog dialog(&printer_, this);
    // printer_ is a member, so the settings from Printer setup and from earlier print dialogs
    // carry over to the next print.
    if (dialog.exec() == QDialog::Accepted) view->PrintDocument(printer_);
}

void TFrameForm::AboutClick() {
    QMessageBox::about(this, QStringLiteral("About Vorlant"),
                       QStringLiteral("<b>Vorlant v") + QStringLiteral(VORLANT_VERSION) +
                           QStringLiteral("</b><p>A statistics package: data files, "
                                          "procedures, notebook, charts and scripts.</p>"));
}

// Writes the histories and the language, deletes the backup, and closes the data file. It then
// stores the window placements and asks the notebook, script and chart documents to close. The
// first document that refuses makes Exit refresh and return false.
bool TFrameForm::Exit() {
    TIniMem& settings = session_.settings();
    // Write failures are ignored, so they never stop the exit.
    for (FileHistory* history :
         {&data_history_, &notebook_history_, &script_history_, &chart_history_}) {
        (void)history->Write(settings);
    }
    (void)settings.WriteInt(kOptionsSection, kLanguageKey, language_);
    backup_.Delete();
    data_window_->ReleaseFile();
    session_.data_file().Close();
    // Placements are written while every window still exists, before the documents are closed.
    if (session_.preferences().SaveDesktop()) WritePlacements();
    for (DocumentWindow kind :
         {DocumentWindow::kNotebook, DocumentWindow::kScript, DocumentWindow::kCharts}) {
        const DocumentSlot* slot = Slot(kind);
        if (slot != nullptr && !slot->view->CloseDocument()) {
            RefreshAll();
            return false;
        }
    }
    return true;
}

}  // namespace vorlant
