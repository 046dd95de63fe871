/*
 * Hosts a chart book in a window: a strip with previous and next buttons, a page list, a page
 * indicator and a position label sits above a scrollable canvas that draws the current page's
 * chart model. Every command is a QAction that calls one member. Page dialogs read their settings
 * from the current page, and on acceptance ChangePage edits the page, marks the book modified and
 * redraws everything through Reshow. Page number 0 means there is no current page, and most
 * commands return early on it. Files, printing, export and clipboard copies go through the book,
 * the print helpers and the chart export functions, with errors reported through the user
 * interface.
 */
#include "gui/chart_window/chart_window.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "core/text/listing_text.h"
#include "core/ui/io_error.h"
#include "core/ui/user_interface.h"
#include "gui/chart_window/chart_canvas.h"
#include "gui/chart_window/chart_page_dialogs.h"
#include "gui/chart_window/chart_printing.h"
#include "gui/support/qt_text.h"
#include "output/charts/chart_file.h"
#include "output/charts/chart_table.h"
#include "platform/ini/ini_document.h"
#include "script/recorder/recorded_commands.h"

namespace vorlant {
namespace {

// Catalogue text numbers for the prompts and menu texts used below.
constexpr int kSaveChangesText = 698;
constexpr int kClearChartsText = 701;
constexpr int kSaveChartsText = 702;
constexpr int kOpenChartsText = 704;
constexpr int kPrintChartsItemText = 705;
constexpr int kSaveUntitledText = 717;
// Which operation a file error report names.

constexpr double kZoomStep = 1.25;
// Zoom in multiplies by kZoomStep up to this cap. Starting from 1, six steps reach about 3.81, and
// the tenth step (about 9.31) is capped at 8.
constexpr double kLargestZoom = 8;

const QString kChartFilter = QStringLiteral("chart file (*.chx)");

// The command a recorded script holds after chart files were opened: OPEN "name";
std::string OpenChartsCommand(const std::filesystem::path& path) {
    std::string command = "OPEN \"";
    command += path.string();
    command += "\";";
    return command;
}

std::filesystem::path WithExtension(std::filesystem::path path, std::string_view extension) {
    // Adds the extension only when the path has none, so a name typed with any other extension
    // keeps that extension.
    if (path.extension().empty()) path += std::string(extension);
    return path;
}

}  // namespace

TTestGr::TTestGr(ChartWindowParts parts, QWidget* parent)
    : QWidget(parent), parts_(std::move(parts)) {
    // Actions have to exist before the layout, which hands the previous and next actions to
    // buttons; Reshow then fills the page list and shows the current page.
    CreateActions();
    BuildLayout();
    Reshow();
}

TTestGr::~TTestGr() = default;

void TTestGr::CreateActions() {
    // Each action is owned by the window and runs its lambda when triggered.
    auto make = [this](const QString& text, auto slot) {
        auto* action = new QAction(text, this);
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    actions_.new_charts = make(QStringLiteral("&New..."), [this] { NewCharts(); });
    actions_.open = make(QStringLiteral("&Open..."), [this] { AskOpen(false); });
    actions_.append = make(QStringLiteral("&Append from..."), [this] { AskOpen(true); });
    actions_.save = make(QStringLiteral("&Save"), [this] { Save(); });
    actions_.save_as = make(QStringLiteral("Save &as..."), [this] { SaveAs(); });
    actions_.export_charts = make(QStringLiteral("&Export..."), [this] { AskExport(); });
    actions_.titles = make(QStringLiteral("&Titles..."), [this] { AskTitles(); });
    actions_.axis = make(QStringLiteral("&Axis..."), [this] { AskAxes(); });
    actions_.legend = make(QStringLiteral("&Legend && Labels..."), [this] { AskLegend(); });
    actions_.view_3d = make(QStringLiteral("&3D View..."), [this] { AskThreeD(); });
    actions_.specific = make(QStringLiteral("&Specific options..."), [this] { AskSpecific(); });
    actions_.global = make(QStringLiteral("&Global options..."), [this] { AskPreferences(); });
    actions_.zoom_in = make(QStringLiteral("Zoom &in"), [this] { ZoomIn(); });
    actions_.zoom_reset = make(QStringLiteral("Zoom &Reset"), [this] { ZoomReset(); });
    actions_.clear = make(CatalogueQText(kClearChartsText), [this] { ClearCharts(); });
    actions_.erase = make(QStringLiteral("&Erase current graph"), [this] { EraseCurrent(); });
    actions_.print = make(CatalogueQText(kPrintChartsItemText), [this] { AskPrint(); });
    actions_.copy_bitmap = make(QStringLiteral("Copy as &Bitmap"), [this] { CopyBitmap(); });
    actions_.copy_metafile = make(QStringLiteral("Copy as &Metafile"), [this] { CopyMetafile(); });
    actions_.copy_data =
        make(QStringLiteral("Copy as &Tab separated values"), [this] { CopyData(); });
    actions_.reorder = make(QStringLiteral("&Reorder chart..."), [this] { AskReorder(); });
    // Previous and next move relative to the book's current page; UpdateState disables them at the
    // ends of the book.
    actions_.previous =
        make(QStringLiteral("<"), [this] { GoToPage(parts_.charts.current_page() - 1); });
    actions_.next =
        make(QStringLiteral(">"), [this] { GoToPage(parts_.charts.current_page() + 1); });
    actions_.previous->setToolTip(QStringLiteral("Previous chart"));
    actions_.next->setToolTip(QStringLiteral("Next chart"));
    actions_.copy_metafile->setToolTip(QStringLiteral("Copies the chart as an SVG picture"));
}

void TTestGr::BuildLayout() {
    previous_button_ = new QToolButton(this);
    previous_button_->setDefaultAction(actions_.previous);
    next_button_ = new QToolButton(this);
    next_button_->setDefaultAction(actions_.next);
    page_list_ = new QComboBox(this);
    page_list_->setObjectName(QStringLiteral("ListGraph"));
    page_list_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    page_list_->setMinimumContentsLength(32);
    // The list is zero-based, so list index i is page i + 1.
    connect(page_list_, &QComboBox::activated, this, [this](int index) { GoToPage(index + 1); });
    indicator_ = new QLabel(this);
    indicator_->setObjectName(QStringLiteral("pageIndicator"));
    indicator_->setMinimumWidth(70);
    position_ = new QLabel(this);
    position_->setObjectName(QStringLiteral("position"));
    position_->setMinimumWidth(200);

    canvas_ = new ChartCanvas(this);
    canvas_->setObjectName(QStringLiteral("Chart1"));
    canvas_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(canvas_, &ChartCanvas::PositionChanged, position_, &QLabel::setText);
    connect(canvas_, &QWidget::customContextMenuRequested, this, [this](const QPoint& point) {
        QMenu menu(this);
        menu.addActions(
            {actions_.titles, actions_.axis, actions_.legend, actions_.view_3d, actions_.specific});
        menu.addSeparator();
        menu.addActions({actions_.copy_bitmap, actions_.copy_metafile, actions_.copy_data});
        menu.addSeparator();
        menu.addActions({actions_.zoom_in, actions_.zoom_reset, actions_.reorder, actions_.erase,
                         actions_.clear, actions_.print});
        menu.exec(canvas_->mapToGlobal(point));
    });
    scroll_ = new QScrollArea(this);
    scroll_->setWidget(canvas_);
    scroll_->setFrameShape(QFrame::NoFrame);
    // The filter sees viewport resizes so the canvas can follow the window at the current zoom.
    scroll_->viewport()->installEventFilter(this);

    auto* strip = new QHBoxLayout;
    strip->setContentsMargins(4, 2, 4, 2);
    strip->addWidget(previous_button_);
    strip->addWidget(next_button_);
    strip->addWidget(page_list_, 1);
    strip->addSpacing(8);
    strip->addWidget(indicator_);
    strip->addStretch();
    strip->addWidget(position_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(strip);
    layout->addWidget(scroll_, 1);
    LayOutCanvas();
}

bool TTestGr::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scroll_->viewport() && event->type() == QEvent::Resize) LayOutCanvas();
    // The resize is only observed; every event still goes on to the base handler.
    return QWidget::eventFilter(watched, event);
}

void TTestGr::LayOutCanvas() {
    // At 100 % the chart fills the window; zoomed, it is larger and scrolls.
    QSize viewport = scroll_->viewport()->size();
    // Example: an 800 by 600 viewport at zoom 1.25 gives a 1000 by 750 canvas; neither side drops
    // below 1 pixel.
    canvas_->resize(std::max(1, static_cast<int>(viewport.width() * zoom_)),
                    std::max(1, static_cast<int>(viewport.height() * zoom_)));
}

DocumentHints TTestGr::Hints() const {
    return DocumentHints{CatalogueQText(kClearChartsText), CatalogueQText(kOpenChartsText),
                         CatalogueQText(kSaveChartsText), CatalogueQText(catalogue::kPrintCharts),
                         CatalogueQText(kPrintChartsItemText)};
}

bool TTestGr::CanEdit(EditCommand command) const {
    // Copy is the only edit command offered, and only while there is a current page.
    return command == EditCommand::kCopy && parts_.charts.current_page() > 0;
}

void TTestGr::Edit(EditCommand command) {
    if (command == EditCommand::kCopy) CopyBitmap();
}

bool TTestGr::CloseDocument() {
    // Closing goes ahead only if unsaved changes are saved or discarded.
    return AskToSave();
}

// ---- Showing pages

QString TTestGr::PageIndicatorText() const {
    return indicator_->text();
}

QString TTestGr::PositionText() const {
    return position_->text();
}

ChartPreferences TTestGr::CurrentPreferences() const {
    // Preferences are read again from the settings store on every call, so changes written
    // elsewhere take effect on the next redraw.
    return ReadChartPreferences(parts_.settings.Load());
}

ChartModel TTestGr::CurrentModel() const {
    const ChartBook& charts = parts_.charts;
    // Without a current page the model is empty.
    if (charts.current_page() == 0) return ChartModel();
    return BuildChartModel(charts.page(charts.current_page()), CurrentPreferences());
}

bool TTestGr::ShowsTheBook() const {
    const ChartBook& charts = parts_.charts;
    int current = charts.current_page();
    // Compares what the window last showed with the book: the same current page, the same page
    // names, and for a real page the same record bytes and titles. Any difference calls for a full
    // reshow.
    if (current != shown_page_ || page_list_->count() != charts.page_count()) return false;
    std::vector<std::string> names = charts.PageNames();
    for (int index = 0; index < page_list_->count(); ++index) {
        if (page_list_->itemText(index) != ToQString(names[static_cast<std::size_t>(index)])) {
            return false;
        }
    }
    return current == 0 || (charts.page(current).record.bytes() == shown_record_.bytes() &&
                            charts.page(current).titles == shown_titles_);
}

void TTestGr::Refresh() {
    // Redraws only when the book changed since the last show; otherwise it just updates the
    // enabled states and the caption.
    if (ShowsTheBook()) {
        UpdateState();
        return;
    }
    Reshow();
}

void TTestGr::Reshow() {
    QStringList names;
    for (const std::string& name : parts_.charts.PageNames()) names.append(ToQString(name));
    // Signals are blocked while the list is refilled so the change does not trigger page
    // navigation; the previous blocking state is then restored.
    bool blocked = page_list_->blockSignals(true);
    page_list_->clear();
    page_list_->addItems(names);
    page_list_->blockSignals(blocked);
    ShowGpage();
}

void TTestGr::ShowGpage() {
    const ChartBook& charts = parts_.charts;
    int current = charts.current_page();
    shown_page_ = current;
    // The shown record and titles are copied so that ShowsTheBook can later spot edits made to the
    // page elsewhere.
    if (current > 0) {
        ChartPreferences preferences = CurrentPreferences();
        canvas_->SetModel(BuildChartModel(charts.page(current), preferences), preferences);
        shown_record_ = charts.page(current).record;
        shown_titles_ = charts.page(current).titles;
    } else {
        canvas_->SetModel(std::nullopt, ChartPreferences());
    }
    bool blocked = page_list_->blockSignals(true);
    // With no page, current is 0, so index -1 clears the list's selection.
    page_list_->setCurrentIndex(current - 1);
    page_list_->blockSignals(blocked);
    UpdateState();
}

void TTestGr::UpdateState() {
    const ChartBook& charts = parts_.charts;
    int current = charts.current_page();
    bool has_page = current > 0;
    indicator_->setText(ToQString(charts.PageIndicator()));
    actions_.previous->setEnabled(current > 1);
    actions_.next->setEnabled(has_page && current < charts.page_count());
    for (QAction* action :
         {actions_.titles, actions_.axis, actions_.legend, actions_.view_3d, actions_.zoom_in,
          actions_.zoom_reset, actions_.erase, actions_.copy_bitmap, actions_.copy_metafile,
          actions_.copy_data, actions_.export_charts, actions_.print}) {
        action->setEnabled(has_page);
    }
    // The Specific options action also depends on whether the page's chart type has such options.
    actions_.specific->setEnabled(has_page && HasSpecificOptions(charts.page(current).type()));
    actions_.reorder->setEnabled(charts.page_count() > 1);
    actions_.clear->setEnabled(charts.page_count() > 0);
    QString caption = ToQString(charts.Caption());
    // CaptionChanged is emitted only when the text actually differs, while CommandsChanged is
    // emitted on every update.
    if (windowTitle() != caption) {
        setWindowTitle(caption);
        emit CaptionChanged(caption);
    }
    emit CommandsChanged();
}

void TTestGr::GoToPage(int number) {
    // An empty book ignores navigation; otherwise the number is passed unchanged to the book's
    // SetCurrentPage.
    if (parts_.charts.page_count() == 0) return;
    parts_.charts.SetCurrentPage(number);
    ShowGpage();
}

// ---- Page dialogs

void TTestGr::ChangePage(const std::function<void(ChartPage&)>& change) {
    ChartBook& charts = parts_.charts;
    // Runs the change on the current page, marks the book modified, and rebuilds both the page
    // list and the chart.
    if (charts.current_page() == 0) return;
    change(charts.page(charts.current_page()));
    charts.set_modified(true);
    Reshow();
}

void TTestGr::ApplyTitles(const TitleSettings& settings) {
    if (parts_.charts.current_page() == 0) return;
    // Titles affect both the page and the preferences. The page edit runs first, then the fonts
    // are written to the settings store and the page is shown again.
    ChartPreferences preferences = CurrentPreferences();
    ChangePage([&](ChartPage& page) { vorlant::ApplyTitles(settings, page, preferences); });
    ApplyPreferences(preferences);
}

void TTestGr::ApplyAxes(const std::array<AxisSettings, 3>& settings) {
    // The model is built before the change, so each side maps to the axis as the page is currently
    // drawn.
    ChartModel model = CurrentModel();
    ChangePage([&](ChartPage& page) {
        // The order matches AskAxes and the dialog's pages: bottom, left, right.
        const AxisSide sides[] = {AxisSide::kBottom, AxisSide::kLeft, AxisSide::kRight};
        for (std::size_t i = 0; i < 3; ++i) ApplyAxisSettings(settings[i], model, sides[i], page);
    });
}

void TTestGr::ApplyLegend(const LegendSettings& settings) {
    ChangePage([&](ChartPage& page) { ApplyLegendSettings(settings, page); });
}

void TTestGr::ApplyThreeD(const ThreeDSettings& settings) {
    ChangePage([&](ChartPage& page) { ApplyThreeDSettings(settings, page); });
}

void TTestGr::ApplySpecific(const SpecificSettings& settings) {
    ChangePage([&](ChartPage& page) { ApplySpecificSettings(settings, page); });
}

void TTestGr::ApplyPreferences(const ChartPreferences& preferences) {
    IoResult result = parts_.settings.Update(
        [&preferences](IniDocument& document) { WriteChartPreferences(preferences, document); });
    // A failed write of the settings is reported, but the page is still redrawn.
    if (result != IoResult::kOk) ReportIOError(parts_.ui, result, catalogue::kTooManyOpenFiles);
    ShowGpage();
}

void TTestGr::AskTitles() {
    ChartBook& charts = parts_.charts;
    if (charts.current_page() == 0) return;
    TLabelDlg dialog(TitlesOf(charts.page(charts.current_page()), CurrentPreferences()), this);
    if (dialog.exec() == QDialog::Accepted) ApplyTitles(dialog.Settings());
}

void TTestGr::AskAxes() {
    ChartBook& charts = parts_.charts;
    if (charts.current_page() == 0) return;
    const ChartPage& page = charts.page(charts.current_page());
    ChartModel model = CurrentModel();
    std::array<AxisSettings, 3> settings = {AxisSettingsOf(page, model, AxisSide::kBottom),
                                            AxisSettingsOf(page, model, AxisSide::kLeft),
                                            AxisSettingsOf(page, model, AxisSide::kRight)};
    // The dialog is told whether the model shows a right axis.
    TAxisDlg3 dialog(settings, model.right_axis.visible, this);
    if (dialog.exec() == QDialog::Accepted) ApplyAxes(dialog.Settings());
}

void TTestGr::AskLegend() {
    ChartBook& charts = parts_.charts;
    if (charts.current_page() == 0) return;
    TLegendDlg dialog(LegendSettingsOf(charts.page(charts.current_page()), CurrentModel()), this);
    if (dialog.exec() == QDialog::Accepted) ApplyLegend(dialog.Settings());
}

void TTestGr::AskThreeD() {
    ChartBook& charts = parts_.charts;
    if (charts.current_page() == 0) return;
    TChange3DDlg dialog(ThreeDSettingsOf(charts.page(charts.current_page())), this);
    if (dialog.exec() == QDialog::Accepted) ApplyThreeD(dialog.Settings());
}

void TTestGr::AskSpecific() {
    ChartBook& charts = parts_.charts;
    if (charts.current_page() == 0) return;
    THistogramDlg dialog(SpecificSettingsOf(charts.page(charts.current_page())), this);
    if (dialog.exec() == QDialog::Accepted) ApplySpecific(dialog.Settings());
}

void TTestGr::AskPreferences() {
    TGrPreferences dialog(CurrentPreferences(), this);
    if (dialog.exec() == QDialog::Accepted) ApplyPreferences(dialog.Preferences());
}

void TTestGr::AskReorder() {
    TChartOrderDialog dialog(parts_.charts.PageNames(), this);
    if (dialog.exec() == QDialog::Accepted) Reorder(dialog.Order());
}

// ---- The book

QString TTestGr::ListingFolder() const {
    return ToQString(parts_.preferences.ListingDirectory());
}

bool TTestGr::AskToSave() {
    const ChartBook& charts = parts_.charts;
    // An unmodified book closes without asking.
    if (!charts.modified()) return true;
    // An untitled book gets its own prompt; otherwise %s in the prompt is replaced by the file's
    // path.
    std::string question =
        charts.file_name().empty()
            ? CatalogueText(kSaveUntitledText)
            : ReplaceAll(CatalogueText(kSaveChangesText), "%s", charts.file_name().string());
    // Yes succeeds only if saving succeeds, and No discards the changes; Cancel and kAll both
    // refuse.
    switch (parts_.ui.AskChoice(question, ChoiceButtons::kYesNoCancel)) {
        case Choice::kYes: return Save();
        case Choice::kNo: return true;
        case Choice::kCancel:
        case Choice::kAll: break;
    }
    return false;
}

bool TTestGr::NewCharts() {
    // Refuses when the user cancels the save prompt; a new book also resets the zoom.
    if (!AskToSave()) return false;
    parts_.charts.New();
    ZoomReset();
    Reshow();
    return true;
}

bool TTestGr::OpenFile(const std::filesystem::path& path, bool append) {
    if (!append) {
        // An unreadable file leaves the book as it is, unasked.
        ChartFileContents contents = ReadChartFile(path);
        if (contents.status == ChartFileStatus::kIoError) {
            ReportIOError(parts_.ui, contents.io_result, catalogue::kPathNotFound);
            return false;
        }
        if (!AskToSave()) return false;
        parts_.charts.New();
    }
    bool opened =
        append ? parts_.charts.Append(path, parts_.ui) : parts_.charts.Open(path, parts_.ui);
    // The view is rebuilt even on failure, because New may already have emptied the book.
    Reshow();
    if (opened) {
        // A successful open is recorded as an OPEN command when a recorder is set, and is
        // announced through FileUsed.
        if (parts_.record) parts_.record(OpenChartsCommand(path));
        emit FileUsed(PathToQString(path));
    }
    return opened;
}

void TTestGr::OpenDocument() {
    AskOpen(false);
}

void TTestGr::AskOpen(bool append) {
    QString chosen = QFileDialog::getOpenFileName(this, CatalogueQText(kOpenChartsText),
                                                  ListingFolder(), kChartFilter);
    if (!chosen.isEmpty()) OpenFile(QStringToPath(chosen), append);
}

bool TTestGr::Save() {
    // An untitled book asks for a file name first.
    if (parts_.charts.file_name().empty()) return SaveAs();
    return SaveTo(parts_.charts.file_name());
}

bool TTestGr::SaveAs() {
    QString start = parts_.charts.file_name().empty() ? ListingFolder()
                                                      : PathToQString(parts_.charts.file_name());
    QString chosen =
        QFileDialog::getSaveFileName(this, CatalogueQText(kSaveChartsText), start, kChartFilter);
    if (chosen.isEmpty()) return false;
    // .chx is added when the chosen name has no extension.
    return SaveTo(WithExtension(QStringToPath(chosen), ".chx"));
}

bool TTestGr::SaveTo(const std::filesystem::path& path) {
    // State is refreshed whether or not the save worked, so the caption follows the book.
    bool saved = parts_.charts.SaveAs(path, parts_.ui);
    UpdateState();
    if (saved) emit FileUsed(PathToQString(path));
    return saved;
}

void TTestGr::ClearCharts() {
    parts_.charts.Clear();
    Reshow();
}

void TTestGr::EraseCurrent() {
    parts_.charts.EraseCurrentPage();
    Reshow();
}

bool TTestGr::Reorder(const std::vector<int>& order) {
    if (!parts_.charts.Reorder(order)) return false;
    Reshow();
    return true;
}

void TTestGr::ZoomIn() {
    // Each step multiplies the zoom; ZoomReset returns it to 1.
    zoom_ = std::min(zoom_ * kZoomStep, kLargestZoom);
    LayOutCanvas();
}

void TTestGr::ZoomReset() {
    zoom_ = 1.0;
    LayOutCanvas();
}

// ---- Output

void TTestGr::PrintDocument(QPrinter& printer) {
    int count = parts_.charts.page_count();
    if (count == 0) return;
    // With no current page, printing the current page falls back to page 1.
    int current = std::max(parts_.charts.current_page(), 1);
    int per_sheet = parts_.preferences.ChartsPerPage();
    // PageRange clamps the chosen range to the book, CurrentPage and Selection both print only the
    // current page, and only AllPages is recorded as a whole-book print.
    switch (printer.printRange()) {
        case QPrinter::PageRange:
            PrintCharts(printer, std::max(printer.fromPage(), 1), std::min(printer.toPage(), count),
                        per_sheet, false);
            break;
        case QPrinter::CurrentPage:
        case QPrinter::Selection: PrintCharts(printer, current, current, per_sheet, false); break;
        case QPrinter::AllPages: PrintCharts(printer, 1, count, per_sheet, true); break;
    }
}

void TTestGr::AskPrint() {
    const ChartBook& charts = parts_.charts;
    if (charts.page_count() == 0) return;
    ChartPrintDialog choices(charts.current_page(), charts.page_count(),
                             parts_.preferences.ChartsPerPage(), this);
    if (choices.exec() != QDialog::Accepted) return;
    ChartPrintRequest request = choices.Request();
    // The chart print dialog has already fixed the pages and the count per sheet; the system
    // dialog then picks the printer, with printing to a file allowed.
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (dialog.exec() != QDialog::Accepted) return;
    PrintCharts(printer, request.first, request.last, request.per_sheet, request.all);
}

void TTestGr::PrintCharts(QPrinter& printer, int first, int last, int per_sheet, bool all) {
    PrintChartPages(printer, parts_.charts, first, last, per_sheet, CurrentPreferences());
    // When a recorder is set, the job is recorded as a print command: without numbers for the
    // whole book, otherwise with the first and last page.
    if (parts_.record) {
        parts_.record(all ? PrintCommandText(PrintedDocument::kChart)
                          : PrintCommandText(PrintedDocument::kChart, first, last));
    }
}

bool TTestGr::ExportCharts(const ChartExportRequest& request) {
    const ChartBook& charts = parts_.charts;
    if (charts.current_page() == 0 || request.path.empty()) return false;
    // A whole-book export covers pages 1 to the page count; otherwise it covers only the current
    // page.
    int first = request.all ? 1 : charts.current_page();
    int last = request.all ? charts.page_count() : charts.current_page();
    // No format means a chart file: the chosen pages are copied out and written together as one
    // .chx file.
    if (!request.format) {
        // Pages are numbered from 1, so page n is pages()[n-1]. For example, first 2 and last 4
        // copies indices 1 to 3.
        std::vector<ChartPage> pages(charts.pages().begin() + (first - 1),
                                     charts.pages().begin() + last);
        ChartFileWrite written = WriteChartFile(WithExtension(request.path, ".chx"), pages);
        if (written.status != ChartFileStatus::kOk) {
            // A page too large for the format has no result of its own: "I/O Error #1".
            IoResult result =
                written.io_result != IoResult::kOk ? written.io_result : static_cast<IoResult>(1);
            ReportIOError(parts_.ui, result, catalogue::kTooManyOpenFiles);
            return false;
        }
        return true;
    }
    ChartPreferences preferences = CurrentPreferences();
    ChartExportFormat format = *request.format;
    for (int number = first; number <= last; ++number) {
        // When exporting all pages, each file is named from the base path and its page number; a
        // single page just gets the format's extension. The first page that fails stops the
        // export.
        std::filesystem::path path =
            request.all ? ChartExportPath(request.path, number, format)
                        : WithExtension(request.path, ChartExportExtension(format));
        if (IoResult result = ExportChartPage(charts.page(number), preferences, format, path);
            result != IoResult::kOk) {
            ReportIOError(parts_.ui, result, catalogue::kTooManyOpenFiles);
            return false;
        }
    }
    return true;
}

void TTestGr::AskExport() {
    TExportChartDlg dialog(ListingFolder(), this);
    if (dialog.exec() == QDialog::Accepted) ExportCharts(dialog.Request());
}

QImage TTestGr::CurrentChartImage(QSize size) const {
    if (parts_.charts.current_page() == 0) return QImage();
    return canvas_->Render(size);
}

void TTestGr::CopyBitmap() {
    if (parts_.charts.current_page() == 0) return;
    // A canvas with no size yet falls back to the default export size.
    QSize size = canvas_->size().isEmpty() ? kDefaultChartExportSize : canvas_->size();
    QGuiApplication::clipboard()->setImage(CurrentChartImage(size));
}

void TTestGr::CopyMetafile() {
    const ChartBook& charts = parts_.charts;
    if (charts.current_page() == 0) return;
    // The SVG is rendered from the page rather than from the canvas; a failed render leaves the
    // clipboard unchanged.
    std::optional<QByteArray> svg = RenderChartPage(charts.page(charts.current_page()),
                                                    CurrentPreferences(), ChartExportFormat::kSvg);
    if (!svg) return;
    // The clipboard takes ownership of the mime data once it is set.
    auto* picture = new QMimeData;
    picture->setData(QStringLiteral("image/svg+xml"), *svg);
    QGuiApplication::clipboard()->setMimeData(picture);
}

void TTestGr::CopyData() {
    if (parts_.charts.current_page() == 0) return;
    // The clipboard text is the current model's data table, turned into tab separated values.
    std::string text = ChartTableToText(BuildChartTable(CurrentModel()));
    QGuiApplication::clipboard()->setText(ToQString(text));
}

}  // namespace vorlant
