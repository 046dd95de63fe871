// The data window, the notebook and the chart window in the main window: made from the
// session's parts, joined to the work area, their menu items offered to the main menu,
// and kept up to date with the session.

#include <QAction>
#include <QLabel>
#include <QPrinter>

#include "core/dictionary/variable_info.h"
#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "gui/chart_window/chart_window.h"
#include "gui/data_window/data_window.h"
#include "gui/data_window/view_dialog.h"
#include "gui/main_window/frame_form.h"
#include "gui/notebook_window/notebook_window.h"
#include "gui/script_editor/script_editor.h"
#include "gui/support/qt_text.h"
#include "gui/user_interface/qt_user_interface.h"
#include "shell/session/session.h"

namespace vorlant {

// Builds the chart, data and notebook windows. Each gets the same record callback, which appends a
// line to the session's script recorder. Caption and command changes from all three lead to
// RefreshAll. RefreshDocuments does nothing until all three exist.
void TFrameForm::AddOutputWindows() {
    auto record = [this](std::string_view line) { session_.recorder().RecordLine(line); };

    charts_ = new TTestGr(ChartWindowParts{session_.charts(), session_.settings(),
                                           session_.preferences(), ui_, record});
    // Every file a window opens or saves goes into that window's recent-file history.
    connect(charts_, &TTestGr::FileUsed, this,
            [this](const QString& path) { chart_history_.Add(ToStdString(path)); });
    connect(charts_, &TTestGr::CaptionChanged, this, &TFrameForm::RefreshAll);
    connect(charts_, &TTestGr::CommandsChanged, this, &TFrameForm::RefreshAll);
    AddDocumentWindow(DocumentWindow::kCharts, charts_, charts_);

    // The last part lets the data window open a data file through the main window's Open dialog.
    data_window_ = new TDataForm(
        DataWindowParts{session_.data_file(), session_.preferences(), ui_, record, {}, [this] {
                            OpenDataFileClick();
                        }});
    connect(data_window_, &TDataForm::CaptionChanged, this, &TFrameForm::RefreshAll);
    connect(data_window_, &TDataForm::CommandsChanged, this, &TFrameForm::RefreshAll);
    // Until their dialogs exist these controls say so rather than doing nothing.
    auto not_available = [this](const char* dialog) {
        ui_.ShowInformation(std::string(dialog) + ": " +
                            CatalogueText(catalogue::kNotAvailableYet));
    };
    connect(data_window_, &TDataForm::VariableDefinitionRequested, this,
            [not_available] { not_available("Variable definition"); });
    // A filter asked for from the data window follows the same path as the menu command. ViewClick
    // applies it and records it, the script editor shows the recorded line, and the windows are
    // refreshed.
    connect(data_window_, &TDataForm::FilterRequested, this, [this] {
        ViewClick(ViewDialogKind::kFilter);
        script_editor_->ShowDocument();
        RefreshAll();
    });
    connect(data_window_, &TDataForm::SetsEditRequested, this,
            [not_available] { not_available("Sets of variables"); });
    AddDocumentWindow(DocumentWindow::kData, data_window_, data_window_);

    notebook_ =
        new TEditForm(NotebookWindowParts{session_.notebook(), session_.preferences(), ui_,
                                          [this] { return session_.context().script_running; },
                                          [this] {
                                              DataFile& file = session_.data_file();
                                              return file.IsOpen() ? file.Path().filename().string()
                                                                   : std::string();
                                          },
                                          record});
    connect(notebook_, &TEditForm::FileUsed, this,
            [this](const QString& path) { notebook_history_.Add(ToStdString(path)); });
    // The status bar comes later; the notebook shows its page there once it exists.
    connect(notebook_, &TEditForm::StatusChanged, this, [this](const QString& text) {
        // Changes that arrive before the status bar exists are dropped.
        if (page_panel_ != nullptr) page_panel_->setText(text);
    });
    connect(notebook_, &TEditForm::CaptionChanged, this, &TFrameForm::RefreshAll);
    connect(notebook_, &TEditForm::CommandsChanged, this, &TFrameForm::RefreshAll);
    AddDocumentWindow(DocumentWindow::kNotebook, notebook_, notebook_);

    const NotebookActions& notebook = notebook_->Actions();
    const ChartActions& charts = charts_->Actions();
    // Maps menu item names to the windows' own actions so the main menu can offer them; each key
    // is the name of a menu entry.
    window_actions_ = {
        {"NotebookNew", notebook.new_notebook},
        {"NotebookOpen", notebook.open},
        {"NotebookSave", notebook.save},
        {"NotebookSaveAs", notebook.save_as},
        {"EditRound", notebook.round},
        {"FontNormal", notebook.normal},
        {"FontBold", notebook.bold},
        {"FontItalic", notebook.italic},
        {"FontUnderline", notebook.underline},
        {"FontStrikeout", notebook.strikeout},
        {"FontHighlight", notebook.highlight},
        {"FontColor", notebook.colour},
        {"TabsNew", notebook.new_tab},
        {"TabsEdit", notebook.edit_tab},
        {"TabsDelete", notebook.delete_tab},
        {"PagesNew", notebook.new_page},
        {"PagesDelete", notebook.delete_pages},
        {"ChartNew", charts.new_charts},
        {"ChartOpen", charts.open},
        {"ChartAppend", charts.append},
        {"ChartSave", charts.save},
        {"ChartSaveAs", charts.save_as},
        {"ChartExport", charts.export_charts},
        {"ChartTitles", charts.titles},
        {"ChartAxis", charts.axis},
        {"ChartLegend", charts.legend},
        {"Chart3DView", charts.view_3d},
        {"ChartSpecific", charts.specific},
        {"ChartGlobal", charts.global},
        {"ChartZoomIn", charts.zoom_in},
        {"ChartZoomReset", charts.zoom_reset},
        {"DataGoTo", data_window_->GoToAction()},
    };
}

void TFrameForm::RefreshDocuments() {
    // A window's refresh may ask for RefreshAll again; once is enough.
    if (refreshing_documents_ || notebook_ == nullptr || charts_ == nullptr ||
        data_window_ == nullptr) {
        return;
    }
    refreshing_documents_ = true;
    notebook_->Refresh();
    charts_->Refresh();
    data_window_->Refresh();
    // Round, the font styles, tabs and pages act on the notebook while it is active.
    bool notebook_active = ActiveKind() == DocumentWindow::kNotebook;
    const NotebookActions& notebook = notebook_->Actions();
    for (QAction* action :
         {notebook.round, notebook.normal, notebook.bold, notebook.italic, notebook.underline,
          notebook.strikeout, notebook.highlight, notebook.colour, notebook.new_tab,
          notebook.edit_tab, notebook.delete_tab, notebook.new_page, notebook.delete_pages}) {
        action->setEnabled(notebook_active);
    }
    refreshing_documents_ = false;
}

// Example: from 0 to 0 on a five-page notebook prints pages 1 to 5 with all set; from 2 to 3
// prints pages 2 and 3 only.
void TFrameForm::PrintDocumentFromScript(const PrintRequest& request) {
    // A range of 0 to 0 prints everything.
    bool all = request.from == 0 && request.to == 0;
    switch (request.document) {
        case PrintedDocument::kNotebook: {
            int last = all ? session_.notebook().PageCount() : request.to;
            notebook_->PrintPages(printer_, all ? 1 : request.from, last, all);
            break;
        }
        case PrintedDocument::kChart: {
            int last = all ? session_.charts().page_count() : request.to;
            // The number of charts on each sheet comes from preferences.
            charts_->PrintCharts(printer_, all ? 1 : request.from, last,
                                 session_.preferences().ChartsPerPage(), all);
            break;
        }
        case PrintedDocument::kData: data_window_->PrintDocument(printer_); break;
        // Scripts are printed by PrintFromScript, which handles them before calling here.
        case PrintedDocument::kScript: break;
    }
}

// Example: tab 0, or no data window, gives 0 (all variables); tab 3 gives kFirstSetFilter + 2.
int TFrameForm::ChooserFilter() const {
    // The chooser opens on the set the data window shows, or on all variables.
    int tab = data_window_ != nullptr ? data_window_->CurrentSetTab() : 0;
    return tab > 0 ? kFirstSetFilter + tab - 1 : 0;
}

}  // namespace vorlant
