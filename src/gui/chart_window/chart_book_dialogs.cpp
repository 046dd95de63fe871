/*
 * Builds the chart window's dialogs for preferences, chart order, export and printing. Each
 * constructor creates its widgets, keeps as members the ones it reads back, and ends with
 * AddOkCancel. The caller shows the dialog and reads the outcome through Preferences, Order or
 * Request, which only read the widgets. Several combo boxes are filled from the tables below or
 * from fixed lists, and their index is mapped back through the same table, so a list and its table
 * must keep the same order.
 */
#include "gui/chart_window/chart_book_dialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "core/text/catalogue_numbers.h"
#include "gui/chart_window/chart_dialog_widgets.h"
#include "gui/support/dialog_parts.h"
#include "gui/support/qt_text.h"

namespace vorlant {
namespace {

// Item data role that holds each chart's 1-based position from before reordering, apart from the
// text shown.
constexpr int kPageRole = Qt::UserRole + 1;
// Upper bound of the marker size box; its lower bound 0 is shown as "Automatic".
constexpr int kMaximumMarkerSize = 30;

// The export types: the name shown, the format (none: a chart file of our own).
struct ExportType {
    const char* name;
    std::optional<ChartExportFormat> format;
};

// TExportChartDlg lists these names in this order and Request indexes the table by the chosen row,
// so an entry's place decides the format. The name also serves as the file dialog's filter.
const ExportType kExportTypes[] = {
    {"PNG picture (*.png)", ChartExportFormat::kPng},
    {"SVG picture (*.svg)", ChartExportFormat::kSvg},
    {"PDF document (*.pdf)", ChartExportFormat::kPdf},
    {"JPEG picture (*.jpg)", ChartExportFormat::kJpeg},
    {"Bitmap (*.bmp)", ChartExportFormat::kBmp},
    {"Tab separated values (*.txt)", ChartExportFormat::kText},
    {"Spreadsheet (*.xlsx)", ChartExportFormat::kXlsx},
    {"HTML table (*.html)", ChartExportFormat::kHtml},
    {"XML (*.xml)", ChartExportFormat::kXml},
    {"Vorlant chart file (*.chx)", std::nullopt},
};

// In the same order as the items of the legend combo box in LinesPage; that box's index is
// converted through this table in both directions.
constexpr LegendLocation kLocations[] = {LegendLocation::kRight, LegendLocation::kLeft,
                                         LegendLocation::kTop, LegendLocation::kBottom};

}  // namespace

// ---- Chart preferences

TGrPreferences::TGrPreferences(const ChartPreferences& preferences, QWidget* parent)
    : QDialog(parent), start_(preferences) {
    // The three pages create every editor that Preferences reads later. start_ keeps the values
    // the dialog opened with, along with any field that no page shows.
    setWindowTitle(QStringLiteral("Chart Preferences"));
    auto* tabs = new QTabWidget(this);
    tabs->addTab(ColoursPage(), QStringLiteral("&Colors"));
    tabs->addTab(LinesPage(), QStringLiteral("&Lines"));
    tabs->addTab(FontsPage(), QStringLiteral("&Fonts"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    AddOkCancel(*this, *layout);
}

QWidget* TGrPreferences::ColoursPage() {
    auto* page = new QWidget(this);
    background_ = new ColourButton(start_.background, page);
    frame_ = new ColourButton(start_.frame, page);
    legend_ = new ColourButton(start_.legend, page);
    background_->setObjectName(QStringLiteral("background"));
    auto* chart = new QGroupBox(QStringLiteral("Chart"), page);
    auto* chart_layout = new QFormLayout(chart);
    chart_layout->addRow(QStringLiteral("&Background:"), background_);
    chart_layout->addRow(QStringLiteral("F&rame:"), frame_);
    chart_layout->addRow(QStringLiteral("&Legend:"), legend_);
    auto* series = new QGroupBox(QStringLiteral("Series"), page);
    auto* series_layout = new QGridLayout(series);
    // Series buttons go in columns of 8 rows, each a number label beside its button: n = 10
    // (series 11) gets row 2, with the label in column 2 and the button in column 3.
    for (int n = 0; n < kSeriesColourCount; ++n) {
        auto index = static_cast<std::size_t>(n);
        series_[index] = new ColourButton(start_.series[index], series);
        series_[index]->setObjectName(QStringLiteral("serie%1").arg(n + 1));
        int row = n % 8;
        int column = n / 8 * 2;
        series_layout->addWidget(new QLabel(QString::number(n + 1), series), row, column);
        series_layout->addWidget(series_[index], row, column + 1);
    }
    auto* layout = new QHBoxLayout(page);
    layout->addWidget(chart, 0, Qt::AlignTop);
    layout->addWidget(series);
    return page;
}

// names and pens line up with pens_ by index, and Preferences writes back through a pointer table
// in the same order.
QWidget* TGrPreferences::LinesPage() {
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout;
    const QString names[] = {QStringLiteral("Normal curves"), QStringLiteral("Control bars"),
                             QStringLiteral("Smoothed lines"), QStringLiteral("Trend lines")};
    const ChartPen* pens[] = {&start_.normal_pen, &start_.control_bar_pen, &start_.smooth_pen,
                              &start_.trend_pen};
    grid->addWidget(new QLabel(QStringLiteral("Color"), page), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Width"), page), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Type"), page), 0, 3);
    for (std::size_t i = 0; i < pens_.size(); ++i) {
        PenControls& controls = pens_[i];
        controls.colour = new ColourButton(pens[i]->colour, page);
        controls.width = SpinBox(pens[i]->width, 1, catalogue::kIoErrorNumber, page);
        controls.style = new QComboBox(page);
        // The box index is cast to and from PenStyle, so these entries must stay in the order of
        // PenStyle's values.
        for (PenStyle style : {PenStyle::kSolid, PenStyle::kDashed, PenStyle::kDotted,
                               PenStyle::kDashDot, PenStyle::kDashDashDot}) {
            controls.style->addItem(ToQString(PenStyleName(style)));
        }
        controls.style->setCurrentIndex(static_cast<int>(pens[i]->style));
        int row = static_cast<int>(i) + 1;
        grid->addWidget(new QLabel(names[i], page), row, 0);
        grid->addWidget(controls.colour, row, 1);
        grid->addWidget(controls.width, row, 2);
        grid->addWidget(controls.style, row, 3);
    }
    location_ = new QComboBox(page);
    location_->setObjectName(QStringLiteral("location"));
    location_->addItems({QStringLiteral("Right"), QStringLiteral("Left"), QStringLiteral("Top"),
                         QStringLiteral("Bottom")});
    // The place of the saved location in kLocations becomes the combo index.
    auto found = std::find(std::begin(kLocations), std::end(kLocations), start_.location);
    location_->setCurrentIndex(static_cast<int>(found - std::begin(kLocations)));
    marker_size_ = SpinBox(start_.marker_size, 0, kMaximumMarkerSize, page);
    marker_size_->setObjectName(QStringLiteral("markerSize"));
    marker_size_->setSpecialValueText(QStringLiteral("Automatic"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Legend of new &charts:"), location_);
    form->addRow(QStringLiteral("&Marker size:"), marker_size_);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(grid);
    layout->addSpacing(12);
    layout->addLayout(form);
    layout->addStretch();
    return page;
}

QWidget* TGrPreferences::FontsPage() {
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    // The six captions follow the order of fonts_ and of preferences.fonts.
    const QString names[] = {QStringLiteral("Chart title:"), QStringLiteral("Left title:"),
                             QStringLiteral("Right title:"), QStringLiteral("Bottom title:"),
                             QStringLiteral("Axis labels:"), QStringLiteral("Legend:")};
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
        fonts_[i] = new FontButton(start_.fonts[i], page);
        form->addRow(names[i], fonts_[i]);
    }
    return page;
}

ChartPreferences TGrPreferences::Preferences() const {
    // Starting from a copy of start_ keeps every field the dialog does not edit.
    ChartPreferences preferences = start_;
    preferences.background = background_->Value();
    preferences.frame = frame_->Value();
    preferences.legend = legend_->Value();
    for (std::size_t i = 0; i < series_.size(); ++i) preferences.series[i] = series_[i]->Value();
    ChartPen* pens[] = {&preferences.normal_pen, &preferences.control_bar_pen,
                        &preferences.smooth_pen, &preferences.trend_pen};
    for (std::size_t i = 0; i < pens_.size(); ++i) {
        *pens[i] = ChartPen{pens_[i].colour->Value(), pens_[i].width->value(),
                            static_cast<PenStyle>(pens_[i].style->currentIndex())};
    }
    for (std::size_t i = 0; i < fonts_.size(); ++i) preferences.fonts[i] = fonts_[i]->Value();
    // The combo index maps back through kLocations, so row 2 gives LegendLocation::kTop.
    preferences.location = kLocations[static_cast<std::size_t>(location_->currentIndex())];
    preferences.marker_size = marker_size_->value();
    return preferences;
}

// ---- Chart order

TChartOrderDialog::TChartOrderDialog(const std::vector<std::string>& names, QWidget* parent)
    : QDialog(parent), list_(new QListWidget(this)) {
    setWindowTitle(QStringLiteral("Chart order"));
    list_->setObjectName(QStringLiteral("pages"));
    // Rows can be dragged as well as moved with the buttons. Both change only the order, and each
    // row carries its kPageRole value along.
    list_->setDragDropMode(QAbstractItemView::InternalMove);
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The label keeps the original number, so the third chart still shows "3. " after it is
        // moved.
        auto* item = new QListWidgetItem(
            QString::number(i + 1) + QStringLiteral(". ") + ToQString(names[i]), list_);
        item->setData(kPageRole, static_cast<int>(i) + 1);
    }
    list_->setCurrentRow(0);
    list_->setMinimumWidth(list_->sizeHintForColumn(0) + 24);
    auto* up = new QPushButton(QStringLiteral("Move &up"), this);
    auto* down = new QPushButton(QStringLiteral("Move &down"), this);
    connect(up, &QPushButton::clicked, this, [this] { Move(-1); });
    connect(down, &QPushButton::clicked, this, [this] { Move(1); });
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(up);
    buttons->addWidget(down);
    buttons->addStretch();
    auto* row = new QHBoxLayout;
    row->addWidget(list_);
    row->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    AddOkCancel(*this, *layout);
}

// Moves the selected row by `step` (-1 up, 1 down), and does nothing with no selection or at
// either end. The item is taken out, reinserted and reselected, so repeated clicks keep moving the
// same chart.
void TChartOrderDialog::Move(int step) {
    int row = list_->currentRow();
    int target = row + step;
    if (row < 0 || target < 0 || target >= list_->count()) return;
    QListWidgetItem* item = list_->takeItem(row);
    list_->insertItem(target, item);
    list_->setCurrentRow(target);
}

// Returns the original numbers in the list's current order: moving the third of three charts up
// once gives 1, 3, 2.
std::vector<int> TChartOrderDialog::Order() const {
    std::vector<int> order;
    for (int row = 0; row < list_->count(); ++row) {
        order.push_back(list_->item(row)->data(kPageRole).toInt());
    }
    return order;
}

// ---- Export

TExportChartDlg::TExportChartDlg(const QString& folder, QWidget* parent)
    : QDialog(parent),
      all_(new QRadioButton(QStringLiteral("&All charts (one file each, the name as prefix)"),
                            this)),
      path_(new QLineEdit(this)),
      type_(new QComboBox(this)),
      folder_(folder) {
    setWindowTitle(QStringLiteral("Export charts"));
    path_->setObjectName(QStringLiteral("path"));
    type_->setObjectName(QStringLiteral("type"));
    all_->setObjectName(QStringLiteral("all"));
    auto* current = new QRadioButton(QStringLiteral("&Current chart"), this);
    current->setChecked(true);
    for (const ExportType& type : kExportTypes) type_->addItem(QString::fromLatin1(type.name));
    auto* browse = new QPushButton(QStringLiteral("&Browse..."), this);
    connect(browse, &QPushButton::clicked, this, &TExportChartDlg::Browse);
    auto* which = new QGroupBox(QStringLiteral("Export"), this);
    auto* which_layout = new QVBoxLayout(which);
    which_layout->addWidget(current);
    which_layout->addWidget(all_);
    auto* file = new QHBoxLayout;
    file->addWidget(path_, 1);
    file->addWidget(browse);
    auto* file_label = new QLabel(QStringLiteral("&File:"), this);
    file_label->setBuddy(path_);
    auto* form = new QFormLayout;
    form->addRow(file_label, file);
    form->addRow(QStringLiteral("&Type:"), type_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(which);
    layout->addLayout(form);
    AddOkCancel(*this, *layout);
    setMinimumWidth(460);
}

void TExportChartDlg::Browse() {
    // Opens at the typed path, or at the constructor's folder when the field is empty. The filter
    // is the shown type text, whose pattern in parentheses the file dialog uses.
    QString start = path_->text().isEmpty() ? folder_ : path_->text();
    QString filter = type_->currentText();
    QString chosen = QFileDialog::getSaveFileName(this, windowTitle(), start, filter);
    if (!chosen.isEmpty()) path_->setText(chosen);
}

ChartExportRequest TExportChartDlg::Request() const {
    ChartExportRequest request;
    request.all = all_->isChecked();
    request.path = QStringToPath(path_->text().trimmed());
    // A nullopt format stands for the table's last entry, the program's own chart file.
    request.format = kExportTypes[static_cast<std::size_t>(type_->currentIndex())].format;
    return request;
}

// ---- Printing

ChartPrintDialog::ChartPrintDialog(int current, int count, int per_sheet, QWidget* parent)
    : QDialog(parent),
      current_(new QRadioButton(QStringLiteral("&Current chart"), this)),
      all_(new QRadioButton(QStringLiteral("&All charts"), this)),
      first_(SpinBox(1, 1, std::max(count, 1), this)),
      last_(SpinBox(std::max(count, 1), 1, std::max(count, 1), this)),
      per_sheet_(new QComboBox(this)),
      current_page_(current) {
    // The spin boxes run from 1 to the chart count, or from 1 to 1 when there are no charts.
    setWindowTitle(CatalogueQText(catalogue::kPrintCharts));
    // The Pages button is not kept; Request treats it as the case where neither of the other two
    // is checked.
    auto* range = new QRadioButton(QStringLiteral("&Pages"), this);
    current_->setChecked(true);
    per_sheet_->addItems(
        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("8")});
    // Selects the matching entry; a value that is not in the list leaves the first entry, "1",
    // selected.
    per_sheet_->setCurrentText(QString::number(per_sheet));
    auto* pages = new QGroupBox(QStringLiteral("Print"), this);
    auto* grid = new QGridLayout(pages);
    grid->addWidget(current_, 0, 0, 1, 4);
    grid->addWidget(all_, 1, 0, 1, 4);
    grid->addWidget(range, 2, 0);
    grid->addWidget(new QLabel(QStringLiteral("from"), this), 2, 1);
    grid->addWidget(first_, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("to"), this), 2, 3);
    grid->addWidget(last_, 2, 4);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Charts per &sheet:"), per_sheet_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pages);
    layout->addLayout(form);
    AddOkCancel(*this, *layout);
}

ChartPrintRequest ChartPrintDialog::Request() const {
    ChartPrintRequest request;
    request.per_sheet = per_sheet_->currentText().toInt();
    if (all_->isChecked()) {
        request.all = true;
        request.first = 1;
        // All charts run from 1 to the spin boxes' maximum, which is the chart count (at least 1).
        request.last = last_->maximum();
    } else if (current_->isChecked()) {
        // A current_page_ below 1 is raised to 1.
        request.first = request.last = std::max(current_page_, 1);
    } else {
        // The two ends are put in order, so "from 5 to 2" prints charts 2 to 5.
        request.first = std::min(first_->value(), last_->value());
        request.last = std::max(first_->value(), last_->value());
    }
    return request;
}

}  // namespace vorlant
