#pragma once

#include <QImage>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <string_view>

#include "core/settings/ini_mem.h"
#include "core/settings/preferences.h"
#include "gui/chart_window/chart_book_dialogs.h"
#include "gui/chart_window/chart_page_settings.h"
#include "gui/support/document_view.h"
#include "output/charts/chart_book.h"

class QAction;
class QComboBox;
class QLabel;
class QPrinter;
class QScrollArea;
class QToolButton;

namespace vorlant {

class ChartCanvas;

// What the chart window works on, handed in by the main window from the Session.
struct ChartWindowParts {
    ChartBook& charts;
    // The settings store: "CHART PREFERENCES" is read each time a page is drawn and
    // written by the Chart Preferences dialog.
    TIniMem& settings;
    const Preferences& preferences;
    UserInterface& ui;
    // Where a finished action's command line goes for recording; empty when nothing
    // records.
    std::function<void(std::string_view line)> record;
};

// The chart window's menu items, which the main window places in its File > Chart and
// Chart menus; the window's own right-click menu holds them too.
struct ChartActions {
    QAction* new_charts = nullptr;
    QAction* open = nullptr;
    QAction* append = nullptr;
    QAction* save = nullptr;
    QAction* save_as = nullptr;
    QAction* export_charts = nullptr;
    QAction* titles = nullptr;
    QAction* axis = nullptr;
    QAction* legend = nullptr;
    QAction* view_3d = nullptr;
    QAction* specific = nullptr;
    QAction* global = nullptr;
    QAction* zoom_in = nullptr;
    QAction* zoom_reset = nullptr;
    QAction* clear = nullptr;
    QAction* erase = nullptr;
    QAction* print = nullptr;
    QAction* copy_bitmap = nullptr;
    QAction* copy_metafile = nullptr;
    QAction* copy_data = nullptr;
    QAction* reorder = nullptr;
    QAction* previous = nullptr;
    QAction* next = nullptr;
};

// `TTestGr`, the chart window: the current page of the session's chart book drawn by the
// chart painter, "<" and ">" with the page list (`ListGraph`) and the page indicator,
// the mouse position, and every operation on pages and the book.
class TTestGr : public QWidget, public DocumentView {
    Q_OBJECT

public:
    explicit TTestGr(ChartWindowParts parts, QWidget* parent = nullptr);
    ~TTestGr() override;

    // ---- DocumentView
    DocumentHints Hints() const override;
    // New charts: the saving question, then an empty untitled book.
    void NewDocument() override { NewCharts(); }
    void OpenDocument() override;
    void SaveDocument() override { Save(); }
    bool CanSaveOrPrint() const override { return true; }
    // Prints the pages the printer's range names, as many to a sheet as the
    // preferences say.
    void PrintDocument(QPrinter& printer) override;
    bool CanEdit(EditCommand command) const override;
    void Edit(EditCommand command) override;
    bool CloseDocument() override;

    const ChartActions& Actions() const { return actions_; }
    ChartCanvas* Canvas() const { return canvas_; }
    QComboBox* PageList() const { return page_list_; }
    QString PageIndicatorText() const;
    QString PositionText() const;

    // Shows the book as it now stands (after procedures added pages, after a script);
    // cheap when nothing changed, so the main window may call it after every command.
    void Refresh();
    // `ShowGpage`: rebuilds the current page's drawing from its description.
    void ShowGpage();
    void GoToPage(int number);

    // ---- The current page's dialogs, applied without asking. The page is marked
    // changed and drawn again.
    void ApplyTitles(const TitleSettings& settings);
    void ApplyAxes(const std::array<AxisSettings, 3>& settings);
    void ApplyLegend(const LegendSettings& settings);
    void ApplyThreeD(const ThreeDSettings& settings);
    void ApplySpecific(const SpecificSettings& settings);
    // The Chart Preferences dialog's OK: written to the settings and drawn.
    void ApplyPreferences(const ChartPreferences& preferences);
    // The chart preferences as the settings hold them now.
    ChartPreferences CurrentPreferences() const;
    // The current page's model as it is drawn.
    ChartModel CurrentModel() const;

    // ---- The book
    // The saving question 698 / 717; false when the book must be kept (Cancel or a
    // failed save).
    bool AskToSave();
    bool NewCharts();
    // Open charts: the saving question, then the file's pages in place of the book's,
    // which takes the file's name; with `append` (Append from) the pages follow the
    // book's and the book keeps its name. Records OPEN "name"; and puts the file on the
    // history.
    bool OpenFile(const std::filesystem::path& path, bool append);
    bool Save();
    bool SaveAs();
    bool SaveTo(const std::filesystem::path& path);
    void ClearCharts();
    void EraseCurrent();
    bool Reorder(const std::vector<int>& order);
    void ZoomIn();
    void ZoomReset();
    double Zoom() const { return zoom_; }

    // ---- Output
    // Pages `first` to `last`, `per_sheet` on a sheet; records PRINT CHART.
    void PrintCharts(QPrinter& printer, int first, int last, int per_sheet, bool all);
    // Writes the current chart or all charts; false (reported) on failure.
    bool ExportCharts(const ChartExportRequest& request);
    void CopyBitmap();
    void CopyMetafile();
    void CopyData();
    // The current chart as a picture; a null image without one.
    QImage CurrentChartImage(QSize size = QSize(800, 600)) const;

signals:
    void CaptionChanged(const QString& caption);
    void CommandsChanged();
    // A chart file was opened or saved: it goes on the "CHART FILES" history.
    void FileUsed(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Whether the page list and the drawing show the book as it stands.
    bool ShowsTheBook() const;
    // Rebuilds the page list and the drawing.
    void Reshow();
    void CreateActions();
    void BuildLayout();
    void UpdateState();
    void LayOutCanvas();
    void ChangePage(const std::function<void(ChartPage&)>& change);
    QString ListingFolder() const;

    void AskTitles();
    void AskAxes();
    void AskLegend();
    void AskThreeD();
    void AskSpecific();
    void AskPreferences();
    void AskReorder();
    void AskExport();
    void AskPrint();
    void AskOpen(bool append);

    ChartWindowParts parts_;
    ChartActions actions_;
    QToolButton* previous_button_ = nullptr;
    QToolButton* next_button_ = nullptr;
    QComboBox* page_list_ = nullptr;
    QLabel* indicator_ = nullptr;
    QLabel* position_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    ChartCanvas* canvas_ = nullptr;
    double zoom_ = 1.0;
    // What the drawing was made from: the page's number, record and titles.
    int shown_page_ = 0;
    ChartPageRecord shown_record_;
    std::vector<std::string> shown_titles_;
};

}  // namespace vorlant
