/*
 * Builds and drives the data window: a strip with variable description, filter and record number
 * above a DataGridView over a DataGridModel, and a tab bar below it that chooses all variables or
 * one variable set. Reload rebuilds the model, tabs and widths and puts the cursor back on the
 * same record and field. Refresh compares a Shape snapshot with the one taken at the last Reload
 * and, when they match and the model was not released, only repaints. Grid signals come back here
 * as key handlers, cell clipboard commands, sorting and searching; each edits through the model
 * and then refreshes the panels.
 */
#include "gui/data_window/data_window.h"

#include <QAction>
#include <QApplication>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPrinter>
#include <QTabBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/datafile/data_file.h"
#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "core/ui/user_interface.h"
#include "gui/data_window/data_dialogs.h"
#include "gui/data_window/data_grid_model.h"
#include "gui/data_window/data_grid_view.h"
#include "gui/data_window/grid_printing.h"
#include "gui/support/qt_text.h"
#include "platform/text/letter_case.h"
#include "platform/text/locale.h"
#include "platform/text/utf8.h"
#include "script/recorder/recorded_commands.h"
#include "transform/fileops/case_deletion.h"

namespace vorlant {
namespace {

// Catalogue numbers, looked up through CatalogueQText and CatalogueText.
constexpr int kNewHintText = 608;
constexpr int kOpenHintText = 611;
constexpr int kPrintHintText = 612;
constexpr int kPrintItemText = 613;
constexpr int kNotFoundText = 621;
constexpr int kVariableNotFoundText = 744;
constexpr int kAllTabText = 790;

// Fields whose data is longer than this are sorted by their first 40 characters.
constexpr int kLongestSortedField = 240;
// The blanks a cell keeps around its text, in characters.
constexpr double kCellPadding = 1.5;

const QString kNoFileCaption = QStringLiteral("Data - NONE");

// Dates and times are never cut: their columns are at least as wide as the program
// writes them.
int WrittenWidth(FieldType type) {
    // Measured on a fixed sample value in the program locale's own formats, in UTF-8 characters
    // rather than bytes.
    const Locale& locale = ProgramLocale();
    constexpr double kSampleDay = 45000.5;
    switch (type) {
        case FieldType::kDate: return static_cast<int>(Utf8Length(locale.ShortDate(kSampleDay)));
        case FieldType::kTime: return static_cast<int>(Utf8Length(locale.Time(kSampleDay)));
        case FieldType::kDateTime:
            // Date and time are written with one blank between them, hence the added 1.
            return static_cast<int>(Utf8Length(locale.ShortDate(kSampleDay)) + 1 +
                                    Utf8Length(locale.Time(kSampleDay)));
        default: return 0;
    }
}

}  // namespace

TDataForm::TDataForm(DataWindowParts parts, QWidget* parent)
    : QWidget(parent), parts_(std::move(parts)) {
    // BuildLayout comes first because Reload reads the grid, model and tab bar it creates.
    BuildLayout();
    Reload();
}

TDataForm::~TDataForm() = default;

void TDataForm::BuildLayout() {
    definition_button_ = new QToolButton(this);
    definition_button_->setText(QStringLiteral("Variable definition"));
    definition_button_->setObjectName(QStringLiteral("variableDefinition"));
    connect(definition_button_, &QToolButton::clicked, this, [this] {
        // FieldOf gives -1 when no cell is current, and then nothing is requested.
        int field = model_->FieldOf(CurrentColumn());
        if (field >= 0) emit VariableDefinitionRequested(field);
    });
    description_ = new QLabel(this);
    description_->setObjectName(QStringLiteral("description"));
    description_->setFrameShape(QFrame::StyledPanel);
    description_->setFrameShadow(QFrame::Sunken);
    description_->setMinimumWidth(220);
    filter_ = new QToolButton(this);
    filter_->setObjectName(QStringLiteral("filter"));
    filter_->setToolTip(QStringLiteral("Cases filter"));
    filter_->setAutoRaise(true);
    filter_->setMinimumWidth(160);
    filter_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(filter_, &QToolButton::clicked, this, [this] {
        // An edit in progress is posted first.
        grid_->PostEdit();
        emit FilterRequested();
    });
    record_number_ = new QLabel(this);
    record_number_->setObjectName(QStringLiteral("recordNumber"));
    record_number_->setToolTip(QStringLiteral("Record number"));
    record_number_->setFrameShape(QFrame::StyledPanel);
    record_number_->setFrameShadow(QFrame::Sunken);
    record_number_->setMinimumWidth(120);
    record_number_->setAlignment(Qt::AlignCenter);

    // The model is set on the view before the connection to selectionModel below, which exists
    // only once a model is set.
    model_ = new DataGridModel(parts_.data_file, parts_.ui, this);
    grid_ = new DataGridView(this);
    grid_->setObjectName(QStringLiteral("DataGrid"));
    grid_->setModel(model_);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid_, &QWidget::customContextMenuRequested, this, &TDataForm::ShowCellMenu);
    connect(grid_, &DataGridView::EnterAfterEdit, this, &TDataForm::EnterAfterEdit);
    connect(grid_, &DataGridView::EnterWithoutEditor, this, &TDataForm::EnterWithoutEditor);
    // Delete without an editor blanks the cell as the Delete command does.
    connect(grid_, &DataGridView::BlankRequested, this, &TDataForm::DeleteCell);
    connect(grid_, &DataGridView::KeyHandled, this, &TDataForm::UpdatePanels);
    connect(grid_, &DataGridView::SortRequested, this, &TDataForm::SortOnField);
    connect(grid_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current, const QModelIndex& previous) {
                // ColumnEntered runs only on a column change; moves along a column update only the
                // panels and commands.
                if (current.column() != previous.column()) ColumnEntered();
                UpdatePanels();
                emit CommandsChanged();
            });
    // The selection model is replaced with the model's reset only when the model is.
    connect(model_, &QAbstractItemModel::modelReset, this, &TDataForm::SizeColumns);

    tabs_ = new QTabBar(this);
    tabs_->setObjectName(QStringLiteral("setTabs"));
    tabs_->setShape(QTabBar::RoundedSouth);
    tabs_->setExpanding(false);
    tabs_->setDrawBase(false);
    tabs_->setToolTip(QStringLiteral("Right click to create or edit sets"));
    tabs_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
        if (index >= 0) ChooseSetTab(index);
    });
    connect(tabs_, &QWidget::customContextMenuRequested, this, [this](const QPoint& point) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("Create or edit sets..."), this,
                       &TDataForm::SetsEditRequested);
        menu.exec(tabs_->mapToGlobal(point));
    });

    go_to_ = new QAction(QStringLiteral("&Go To..."), this);
    // WidgetWithChildrenShortcut keeps Ctrl+G to this form and its children.
    go_to_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    go_to_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(go_to_);
    connect(go_to_, &QAction::triggered, this, &TDataForm::AskGoToVariable);

    auto* strip = new QHBoxLayout;
    strip->setContentsMargins(4, 2, 4, 2);
    strip->addWidget(definition_button_);
    // The description takes twice the filter's share of spare width; the button and record number
    // keep their size.
    strip->addWidget(description_, 2);
    strip->addWidget(filter_, 1);
    strip->addWidget(record_number_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(strip);
    layout->addWidget(grid_, 1);
    layout->addWidget(tabs_);
}

QFont TDataForm::GridFont() const {
    return ToQFont(parts_.preferences.DataGridFont());
}

// ---- DocumentView

DocumentHints TDataForm::Hints() const {
    // The third hint is left empty.
    return DocumentHints{CatalogueQText(kNewHintText), CatalogueQText(kOpenHintText), QString(),
                         CatalogueQText(kPrintHintText), CatalogueQText(kPrintItemText)};
}

void TDataForm::NewDocument() {
    // New and Open go to callbacks the window was given; without one they do nothing.
    if (parts_.new_data_file) parts_.new_data_file();
}

void TDataForm::OpenDocument() {
    if (parts_.open_data_file) parts_.open_data_file();
}

bool TDataForm::CanSaveOrPrint() const {
    return parts_.data_file.IsOpen();
}

void TDataForm::PrintDocument(QPrinter& printer) {
    // Needs an open file and the print-export right; otherwise nothing prints.
    if (!parts_.data_file.IsOpen() || !parts_.data_file.Require(Right::kPrintExport)) return;
    printer.setDocName(windowTitle());
    // Printed through the model with the same character widths the screen uses.
    PrintDataGrid(printer, *model_, ColumnWidths(), GridFont());
    if (parts_.record) parts_.record(PrintCommandText(PrintedDocument::kData));
}

bool TDataForm::CanEdit(EditCommand command) const {
    // Commands that act on a cell need an open file and a current index.
    bool on_cell = parts_.data_file.IsOpen() && grid_->currentIndex().isValid();
    bool editable = on_cell && model_->Editable(CurrentColumn());
    switch (command) {
        case EditCommand::kCopy: return on_cell;
        case EditCommand::kCut:
        case EditCommand::kPaste:
        case EditCommand::kDelete: return editable;
        case EditCommand::kFind:
        case EditCommand::kFindAgain: return parts_.data_file.IsOpen();
        case EditCommand::kSelectAll:
        case EditCommand::kReplace: return false;
    }
    return false;
}

void TDataForm::Edit(EditCommand command) {
    switch (command) {
        case EditCommand::kCut: CutCell(); break;
        case EditCommand::kCopy: CopyCell(); break;
        case EditCommand::kPaste: PasteCell(); break;
        case EditCommand::kDelete: DeleteCell(); break;
        case EditCommand::kFind: AskSearch(); break;
        case EditCommand::kFindAgain:
            // Find Again with no earlier search opens the dialog instead.
            if (searched_) {
                SearchText(last_search_, true);
            } else {
                AskSearch();
            }
            break;
        case EditCommand::kSelectAll:
        case EditCommand::kReplace: break;
    }
}

// ---- Showing the file

void TDataForm::Reload() {
    // Position is kept as a record and a field, since the reload may renumber rows and columns.
    int row = CurrentRow();
    std::uint32_t record = model_->RecordAt(row);
    int field = model_->FieldOf(CurrentColumn());
    grid_->setFont(GridFont());
    QFont titles = GridFont();
    titles.setBold(true);
    grid_->horizontalHeader()->setFont(titles);
    grid_->verticalHeader()->setDefaultSectionSize(
        static_cast<int>(QFontMetricsF(GridFont()).height() * 1.5));
    model_->Reload();
    released_ = false;
    // Snapshot for Refresh to compare against.
    shown_shape_ = CurrentShape();
    RebuildTabs();
    if (parts_.data_file.IsOpen()) {
        // A field no longer shown falls back to column 0.
        int column = std::max(model_->ColumnOf(field), 0);
        int new_row = record != 0 ? model_->RowOf(record) : -1;
        // The record's new row wins; a vanished record keeps the old row clamped to the last, e.g.
        // old row 9 with 5 rows gives row 4. An empty grid gives -1, which GoToCell ignores.
        GoToCell(new_row >= 0 ? new_row : std::min(std::max(row, 0), model_->rowCount() - 1),
                 column);
    }
    definition_button_->setEnabled(parts_.data_file.IsOpen());
    ColumnEntered();
    UpdatePanels();
    UpdateCaption();
}

void TDataForm::ReleaseFile() {
    // The pending edit is posted while the table is still open.
    grid_->PostEdit();
    model_->Release();
    // The next Refresh then reloads even if the shape looks the same.
    released_ = true;
}

TDataForm::Shape TDataForm::CurrentShape() const {
    const DataFile& file = parts_.data_file;
    // A closed file gives a default Shape, so two closed states compare equal.
    if (!file.IsOpen()) return Shape();
    const Table& table = file.table();
    Shape shape{&table,
                file.Path(),
                {},
                table.RecordCount(),
                table.PhysicalRecordCount(),
                table.Order(),
                file.View(),
                file.dictionary().sets};
    // Field names take part, so adding, removing or renaming fields forces a Reload.
    for (const FieldInfo& field : table.Fields()) shape.fields.push_back(field.Name());
    return shape;
}

void TDataForm::Refresh() {
    // Unchanged shape: only cells, titles and panels are repainted, keeping columns, widths and
    // the current cell.
    if (!released_ && CurrentShape() == shown_shape_) {
        grid_->viewport()->update();
        grid_->horizontalHeader()->viewport()->update();
        UpdatePanels();
        UpdateCaption();
        return;
    }
    Reload();
}

void TDataForm::RebuildTabs() {
    // The shown set tab is remembered by name, empty for the all-variables tab, since set
    // positions may change.
    QString shown = tabs_->currentIndex() > 0 ? tabs_->tabText(tabs_->currentIndex()) : QString();
    // Blocked so that removing and adding tabs does not run ChooseSetTab for each one.
    bool blocked = tabs_->blockSignals(true);
    while (tabs_->count() > 0) tabs_->removeTab(0);
    tabs_->addTab(CatalogueQText(kAllTabText));
    int keep = -1;
    if (parts_.data_file.IsOpen()) {
        const VariableSets& sets = parts_.data_file.dictionary().sets;
        for (const VariableSet& set : sets) tabs_->addTab(ToQString(set.name));
        keep = SetTabAfterUpdate(sets, ToStdString(shown));
    }
    tabs_->setCurrentIndex(keep + 1);
    tabs_->blockSignals(blocked);
    // With signals blocked the chosen set is applied here; the all-variables tab needs nothing, as
    // the model's reload already shows every field.
    if (keep >= 0) ChooseSetTab(keep + 1);
}

std::vector<int> TDataForm::ColumnWidths() const {
    std::vector<int> widths;
    if (!parts_.data_file.IsOpen()) return widths;
    // Widths are counted in characters and start from the preferred minimum.
    int minimum = parts_.preferences.MinCellWidth();
    const Dictionary& dictionary = parts_.data_file.dictionary();
    for (int column = 0; column < model_->columnCount(); ++column) {
        int field = model_->FieldOf(column);
        int width =
            field < dictionary.size() ? parts_.data_file.GridColumn(field, minimum).width : minimum;
        // A date or time column is never narrower than its written form.
        widths.push_back(std::max(width, WrittenWidth(parts_.data_file.Field(field).type)));
    }
    return widths;
}

void TDataForm::SizeColumns() {
    // Runs on each model reset, so a new column set is sized at once.
    QFontMetricsF metrics(GridFont());
    QFont titles = GridFont();
    titles.setBold(true);
    QFontMetricsF title_metrics(titles);
    std::vector<int> widths = ColumnWidths();
    // Widths count characters; digits, the widest usual ones, set the measure.
    double character = std::max(metrics.averageCharWidth(), metrics.horizontalAdvance(u'0'));
    for (int column = 0; column < static_cast<int>(widths.size()); ++column) {
        // Example: 8 characters with a 7-pixel character give (8 + 1.5) * 7 = 66.5, set as 66
        // pixels unless the bold title is wider.
        double cell = (widths[static_cast<std::size_t>(column)] + kCellPadding) * character;
        // The title needs its bold text plus three average characters, 1.5 on each side.
        double title =
            title_metrics.horizontalAdvance(model_->headerData(column, Qt::Horizontal).toString()) +
            kCellPadding * 2 * title_metrics.averageCharWidth();
        grid_->setColumnWidth(column, static_cast<int>(std::max(cell, title)));
    }
}

void TDataForm::UpdateCaption() {
    QString caption = parts_.data_file.IsOpen() ? CatalogueQText(catalogue::kDataCaptionLead) +
                                                      PathToQString(parts_.data_file.Path())
                                                : kNoFileCaption;
    // Emits only on a real change.
    if (windowTitle() != caption) {
        setWindowTitle(caption);
        emit CaptionChanged(caption);
    }
}

int TDataForm::CurrentRow() const {
    // -1 while no cell is current; model lookups give nothing for -1.
    return grid_->currentIndex().isValid() ? grid_->currentIndex().row() : -1;
}

int TDataForm::CurrentColumn() const {
    return grid_->currentIndex().isValid() ? grid_->currentIndex().column() : -1;
}

int TDataForm::CurrentField() const {
    int column = CurrentColumn();
    return column < 0 ? -1 : model_->FieldOf(column);
}

void TDataForm::GoToCell(int row, int column) {
    grid_->GoToCell(row, column);
}

void TDataForm::ColumnEntered() {
    // `DataGridColEnter`: the description panel follows the column. The side editors of
    // memo and binary fields are not part of this window yet.
    UpdatePanels();
}

QString TDataForm::DescriptionText() const {
    return description_->text();
}

QString TDataForm::FilterText() const {
    return filter_->text();
}

QString TDataForm::RecordNumberText() const {
    return record_number_->text();
}

void TDataForm::UpdatePanels() {
    DataFile& file = parts_.data_file;
    std::string description;
    int field = model_->FieldOf(CurrentColumn());
    // No current cell, or a field beyond the dictionary, gives an empty description.
    if (file.IsOpen() && field >= 0 && field < file.dictionary().size()) {
        description = file.dictionary().variables[static_cast<std::size_t>(field)].description;
    }
    description_->setText(QStringLiteral(" ") + ToQString(description));
    // An empty description leaves a generic tooltip.
    description_->setToolTip(description.empty() ? QStringLiteral("Variable description")
                                                 : ToQString(description));
    const ViewState& view = file.View();
    // Blank unless a filter is active on an open file.
    filter_->setText(file.IsOpen() && view.filter_active
                         ? CatalogueQText(catalogue::kFilterLead) + ToQString(view.filter)
                         : QString());

    // `UpdateRecNo`: the place in the sorted order, or the record number.
    QString number;
    if (file.IsOpen()) {
        int row = CurrentRow();
        std::uint32_t record = model_->RecordAt(row);
        // Position form needs an active, non-empty sort and an order on the table; otherwise
        // record numbers are shown.
        bool sorted = view.sort_active && !view.sort.empty() && file.table().Order() != nullptr;
        if (sorted) {
            // The third row of 50 reads 3/50.
            number = QString::number(row + 1) + u'/' + QString::number(model_->rowCount());
        } else {
            // Record 17 of 120 reads 17/120; with no current cell RecordAt gives 0 and it reads
            // 0/120.
            number = QString::number(record) + u'/' + QString::number(file.table().RecordCount());
        }
    }
    record_number_->setText(number);
}

// ---- Keys

void TDataForm::EnterAfterEdit() {
    // The cell was posted; the grid moves to the next case, a new one after the last. A
    // refused value keeps the grid on its cell.
    int row = CurrentRow();
    // A missing current column falls back to column 0.
    int column = std::max(CurrentColumn(), 0);
    if (row < 0 || model_->LastEditRefused()) return;
    // On the last row Enter appends a case and moves onto it; if the append fails or the view
    // hides the new case, the cursor stays.
    if (row == model_->rowCount() - 1) {
        int added = model_->AppendRecord();
        if (added >= 0) GoToCell(added, column);
    } else {
        GoToCell(row + 1, column);
    }
    UpdatePanels();
}

void TDataForm::EnterWithoutEditor() {
    int row = CurrentRow();
    // Without an editor Enter never appends: on the last row it does nothing.
    if (row >= 0 && row + 1 < model_->rowCount()) GoToCell(row + 1, CurrentColumn());
}

// ---- Cell clipboard

void TDataForm::CopyCell() {
    int row = CurrentRow();
    if (row < 0) return;
    // An empty number shows no text, so the cell clipboard is emptied.
    cell_clipboard_ = model_->CellText(row, CurrentColumn());
    // Lets the window's menus query CanEdit again.
    emit CommandsChanged();
}

void TDataForm::CutCell() {
    int row = CurrentRow();
    // Read-only and captioned columns are refused before the clipboard changes.
    if (row < 0 || !model_->Editable(CurrentColumn())) return;
    cell_clipboard_ = model_->CellText(row, CurrentColumn());
    model_->BlankCell(row, CurrentColumn());
    UpdatePanels();
    emit CommandsChanged();
}

void TDataForm::PasteCell() {
    int row = CurrentRow();
    if (row < 0) return;
    std::uint32_t record = model_->RecordAt(row);
    int column = CurrentColumn();
    // An empty clipboard writes the field's empty mark through WriteCell's empty-text rule.
    if (model_->WriteCell(row, column, cell_clipboard_)) {
        int moved = model_->RowOf(record);
        // The cursor follows the record, which a sort may have moved; a record the view no longer
        // shows leaves the old row, clamped to the last.
        GoToCell(moved >= 0 ? moved : std::min(row, model_->rowCount() - 1), column);
    }
    UpdatePanels();
}

void TDataForm::DeleteCell() {
    int row = CurrentRow();
    if (row < 0) return;
    model_->BlankCell(row, CurrentColumn());
    UpdatePanels();
}

bool TDataForm::PutBlank(int field) {
    int column = model_->ColumnOf(field);
    // No current row, or a field not in the grid, gives false.
    if (CurrentRow() < 0 || column < 0) return false;
    return model_->BlankCell(CurrentRow(), column);
}

void TDataForm::FillCellMenu(QMenu& menu) {
    // Rebuilt each time: four fixed commands, then one item per label of the current variable.
    menu.clear();
    menu.addAction(QStringLiteral("Cu&t"), this, &TDataForm::CutCell);
    menu.addAction(QStringLiteral("&Copy"), this, &TDataForm::CopyCell);
    menu.addAction(QStringLiteral("&Paste"), this, &TDataForm::PasteCell);
    menu.addAction(QStringLiteral("&Delete"), this, &TDataForm::DeleteCell);
    QAction* separator = menu.addSeparator();
    int field = model_->FieldOf(CurrentColumn());
    const Dictionary& dictionary = parts_.data_file.dictionary();
    if (!parts_.data_file.IsOpen() || field < 0 || field >= dictionary.size()) {
        separator->setVisible(false);
        return;
    }
    // The labels of the variable whose labels it borrows, when it has a link.
    const std::vector<std::string>& labels = dictionary.LabelsOf(field);
    // The separator shows only when labels follow it.
    separator->setVisible(!labels.empty());
    for (const std::string& entry : labels) {
        QAction* item = menu.addAction(ToQString(entry));
        // The entry is captured by value, so the action does not depend on the labels vector after
        // the menu is built.
        connect(item, &QAction::triggered, this, [this, entry] { StoreLabelValue(entry); });
    }
}

bool TDataForm::StoreLabelValue(std::string_view entry) {
    int row = CurrentRow();
    if (row < 0) return false;
    // The value is the text before the first blank: an entry 1 Male stores 1; an entry without a
    // blank is stored whole.
    std::string_view value = entry.substr(0, entry.find(' '));
    std::uint32_t record = model_->RecordAt(row);
    int column = CurrentColumn();
    bool stored = model_->WriteCell(row, column, value);
    if (stored) {
        // The cursor follows the record to its new row; when the view no longer shows it, the
        // cursor is not moved.
        int moved = model_->RowOf(record);
        if (moved >= 0) GoToCell(moved, column);
    }
    UpdatePanels();
    return stored;
}

void TDataForm::ShowCellMenu(const QPoint& point) {
    QModelIndex cell = grid_->indexAt(point);
    if (!cell.isValid()) return;
    // The clicked cell becomes current first, so the commands and labels apply to it.
    grid_->setCurrentIndex(cell);
    QMenu menu(this);
    FillCellMenu(menu);
    menu.exec(grid_->viewport()->mapToGlobal(point));
}

bool TDataForm::DeleteCurrentRecord(bool fast) {
    grid_->PostEdit();
    int row = CurrentRow();
    // Fast delete never asks; otherwise the preference decides.
    bool ask = !fast && parts_.preferences.ConfirmDelCase();
    if (!DeleteCase(parts_.data_file, model_->RecordAt(row), ask)) return false;
    int column = CurrentColumn();
    // Reload cannot find the deleted record, so the row is chosen again below.
    Reload();
    // Fast delete goes on to the preceding case; Delete Record stays on the row.
    int target = fast ? row - 1 : row;
    // Fast delete on row 0 targets -1 and is clamped to row 0; in an empty grid row 0 is invalid
    // and GoToCell ignores it.
    GoToCell(std::clamp(target, 0, std::max(model_->rowCount() - 1, 0)), column);
    UpdatePanels();
    return true;
}

// ---- Sets, sort, search, go to

int TDataForm::CurrentSetTab() const {
    // No current tab counts as the all-variables tab.
    return std::max(tabs_->currentIndex(), 0);
}

void TDataForm::ChooseSetTab(int index) {
    int row = CurrentRow();
    int field = model_->FieldOf(CurrentColumn());
    // Blocked so that setting the index does not re-enter here through currentChanged.
    bool blocked = tabs_->blockSignals(true);
    tabs_->setCurrentIndex(index);
    tabs_->blockSignals(blocked);
    const Dictionary& dictionary = parts_.data_file.dictionary();
    // Tab 0, a closed file or an index past the sets shows every field.
    if (index <= 0 || !parts_.data_file.IsOpen() ||
        index - 1 >= static_cast<int>(dictionary.sets.size())) {
        model_->ShowColumns({}, false);
    } else {
        std::vector<int> fields;
        for (const std::string& name :
             dictionary.sets[static_cast<std::size_t>(index - 1)].members) {
            // Members are looked up by name; unknown names are skipped, so a set grid may have
            // fewer columns than members.
            if (int found = dictionary.Find(name); found >= 0) fields.push_back(found);
        }
        model_->ShowColumns(std::move(fields), true);
    }
    // The row is kept and the old field's column is sought in the new grid, falling back to column
    // 0.
    GoToCell(std::max(row, 0), std::max(model_->ColumnOf(field), 0));
    ColumnEntered();
    emit SetTabChanged(CurrentSetTab());
}

bool TDataForm::SortOnField(int column) {
    DataFile& file = parts_.data_file;
    int field = model_->FieldOf(column);
    // sort_running_ refuses a second sort while SetView runs; memo fields cannot be sorted; column
    // -1, record order, needs only an open file.
    if (sort_running_ || !file.IsOpen() ||
        (column >= 0 && (field < 0 || file.Field(field).type == FieldType::kMemo))) {
        QApplication::beep();
        return false;
    }
    std::string expression = std::string(kRecordOrderKey);
    if (column >= 0) {
        const FieldInfo& info = file.Field(field);
        // A field longer than 240 is sorted by SUBSTR of its first 40 characters, a shorter one by
        // its name.
        expression =
            info.Length() > kLongestSortedField ? "SUBSTR(" + info.Name() + ",1,40)" : info.Name();
    }
    ViewState view = file.View();
    // Repeating the active sort, compared without case, flips the direction; a new expression
    // starts ascending, so two double-clicks on one title give ascending then descending.
    bool same = view.sort_active && EqualsIgnoringCase(view.sort, expression);
    view.descending = same && !view.descending;
    view.sort = expression;
    view.sort_active = true;
    // Saved so the cursor can follow the record into its new row.
    std::uint32_t record = model_->RecordAt(CurrentRow());
    int current_column = CurrentColumn();
    sort_running_ = true;
    bool sorted = file.SetView(view);
    sort_running_ = false;
    // Reload runs whatever SetView returned, so the grid shows the file's current view.
    Reload();
    // RowOf gives -1 when the record left the view, and GoToCell then keeps Reload's placement.
    if (record != 0) GoToCell(model_->RowOf(record), current_column);
    UpdatePanels();
    return sorted;
}

bool TDataForm::SearchText(const DataSearch& search, bool again) {
    if (!parts_.data_file.IsOpen()) return false;
    // Kept for Find Again, found or not.
    last_search_ = search;
    searched_ = true;
    int row = CurrentRow();
    int column = CurrentColumn();
    // Cells are read through CellText, so the search matches what the grid shows, captions
    // included.
    SearchableGrid grid{static_cast<std::size_t>(model_->rowCount()), model_->columnCount(),
                        [this](std::size_t cell_row, int cell_column) {
                            return model_->CellText(static_cast<int>(cell_row), cell_column);
                        }};
    // Painting is held off while the cursor jumps and comes back on before any message.
    grid_->setUpdatesEnabled(false);
    // A missing current cell searches from row 0, column 0.
    std::optional<GridCell> hit = SearchGrid(
        grid, search, GridCell{static_cast<std::size_t>(std::max(row, 0)), std::max(column, 0)},
        again);
    if (hit) GoToCell(static_cast<int>(hit->row), hit->column);
    grid_->setUpdatesEnabled(true);
    if (!hit) {
        parts_.ui.ShowInformation(CatalogueText(kNotFoundText));
        return false;
    }
    UpdatePanels();
    return true;
}

void TDataForm::AskSearch() {
    TSearchDlg dialog(last_search_, search_history_, this);
    if (dialog.exec() != QDialog::Accepted) return;
    DataSearch search = dialog.Search();
    QString text = ToQString(search.text);
    // Each text appears once in the history, newest first.
    search_history_.removeAll(text);
    search_history_.prepend(text);
    SearchText(search, false);
}

bool TDataForm::GoToVariable(std::string_view name) {
    const Dictionary& dictionary = parts_.data_file.dictionary();
    // A closed file counts as an unknown name.
    int field = parts_.data_file.IsOpen() ? dictionary.Find(name) : -1;
    if (field < 0) {
        parts_.ui.ShowError(CatalogueText(kVariableNotFoundText));
        return false;
    }
    // In a set grid that lacks the variable, the all-variables tab is chosen first so that it has
    // a column.
    if (model_->IsSetGrid() && model_->FieldOf(CurrentColumn()) != field &&
        model_->ColumnOf(field) < 0) {
        ChooseSetTab(0);
    }
    GoToCell(std::max(CurrentRow(), 0), model_->ColumnOf(field));
    ColumnEntered();
    return true;
}

void TDataForm::AskGoToVariable() {
    if (!parts_.data_file.IsOpen()) return;
    std::vector<std::string> names;
    // The dialog lists the table's field names in field order.
    for (const FieldInfo& field : parts_.data_file.table().Fields()) names.push_back(field.Name());
    TFindVariable dialog(std::move(names), this);
    if (dialog.exec() != QDialog::Accepted) return;
    std::string chosen = dialog.Chosen();
    // An empty choice counts as not found.
    if (chosen.empty()) {
        parts_.ui.ShowError(CatalogueText(kVariableNotFoundText));
        return;
    }
    GoToVariable(chosen);
}

}  // namespace vorlant
