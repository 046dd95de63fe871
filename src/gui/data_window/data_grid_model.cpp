/*
 * Serves the data grid from the open data file's table. Rows map to record numbers through the
 * table's order, through a list of live records, or as plain record n = row + 1, and columns map
 * to field indexes through fields_. Cell text is read straight from a record's bytes on request,
 * with captions in place of memo, blob and graphic contents. Edits move the table cursor to the
 * record, open it, set the field and post, and then RecordChanged chooses between a reset, a
 * layout change or a row repaint. fields_, row_count_ and live_records_ go stale until Reload or
 * Release; LiveField and RecordAt check the table again, so stale positions give empty cells.
 */
#include "gui/data_window/data_grid_model.h"

#include <algorithm>
#include <numeric>

#include "core/datafile/cell_text.h"
#include "core/datafile/data_file.h"
#include "core/dictionary/variable_info.h"
#include "core/ui/user_interface.h"
#include "gui/support/qt_text.h"
#include "platform/table/field_codec.h"

namespace vorlant {
namespace {

// A graphic field, or a blob whose binary subtype is anything but text, counts as a picture; a
// text blob gets the text caption instead.
bool IsPicture(const FieldInfo& field) {
    return field.type == FieldType::kGraphic ||
           (field.type == FieldType::kBlob && field.binary_subtype != BinarySubtype::kText);
}

// These types show a caption in place of their contents, and Editable refuses them.
bool HasCaption(FieldType type) {
    return type == FieldType::kMemo || type == FieldType::kBlob || type == FieldType::kGraphic;
}

// kLeft breaks out to the left default, and every result is vertically centred.
Qt::Alignment AlignmentOf(Alignment alignment) {
    switch (alignment) {
        case Alignment::kRight: return Qt::AlignRight | Qt::AlignVCenter;
        case Alignment::kCentre: return Qt::AlignHCenter | Qt::AlignVCenter;
        case Alignment::kLeft: break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

}  // namespace

DataGridModel::DataGridModel(DataFile& data_file, UserInterface& ui, QObject* parent)
    : QAbstractTableModel(parent), data_file_(data_file), ui_(ui) {
    Reload();
}

bool DataGridModel::Open() const {
    return data_file_.IsOpen();
}

void DataGridModel::Reload() {
    // Views read nothing between beginResetModel and endResetModel, so columns and rows can be
    // swapped freely here.
    beginResetModel();
    fields_.clear();
    set_grid_ = false;
    if (Open()) {
        fields_.resize(static_cast<std::size_t>(data_file_.table().FieldCount()));
        // Column n shows field n; a closed file leaves no columns.
        std::iota(fields_.begin(), fields_.end(), 0);
    }
    CountRows();
    endResetModel();
}

void DataGridModel::Release() {
    beginResetModel();
    fields_.clear();
    set_grid_ = false;
    row_count_ = 0;
    live_records_.clear();
    endResetModel();
}

void DataGridModel::ShowColumns(std::vector<int> fields, bool set_grid) {
    beginResetModel();
    // Outside a set grid the given list is thrown away and replaced by every field in order; a set
    // grid keeps the caller's order.
    if (!set_grid && Open()) {
        fields.resize(static_cast<std::size_t>(data_file_.table().FieldCount()));
        std::iota(fields.begin(), fields.end(), 0);
    }
    fields_ = std::move(fields);
    set_grid_ = set_grid;
    endResetModel();
}

void DataGridModel::CountRows() {
    live_records_.clear();
    row_count_ = 0;
    if (!Open()) return;
    const Table& table = data_file_.table();
    row_count_ = static_cast<int>(table.RecordCount());
    // Deleted records break "row n is record n + 1"; only then are the live ones listed.
    if (table.Order() == nullptr && table.RecordCount() != table.PhysicalRecordCount()) {
        // With an order, rows come from the order itself and no list is built. Example: five
        // physical records with record 2 deleted list the live ones as {1, 3, 4, 5}.
        live_records_ = table.VisibleRecords();
    }
}

int DataGridModel::FieldOf(int column) const {
    if (column < 0 || column >= static_cast<int>(fields_.size())) return -1;
    return fields_[static_cast<std::size_t>(column)];
}

int DataGridModel::ColumnOf(int field) const {
    // Linear scan; the first column showing the field wins.
    auto found = std::find(fields_.begin(), fields_.end(), field);
    return found == fields_.end() ? -1 : static_cast<int>(found - fields_.begin());
}

int DataGridModel::LiveField(int column) const {
    int field = FieldOf(column);
    // An unknown column gives -1, and a field no longer below the table's field count also gives
    // -1.
    return Open() && field < data_file_.table().FieldCount() ? field : -1;
}

// Record numbers start at 1; 0 stands for no record, and callers test for it.
std::uint32_t DataGridModel::RecordAt(int row) const {
    if (!Open() || row < 0 || row >= row_count_) return 0;
    // A script may have let cases go since the last count.
    if (static_cast<std::uint32_t>(row) >= data_file_.table().RecordCount()) return 0;
    if (const RecordOrder* order = data_file_.table().Order()) {
        return order->RecordAt(static_cast<std::size_t>(row));
    }
    if (!live_records_.empty()) {
        auto at = static_cast<std::size_t>(row);
        // Example: with live_records_ {1, 3, 4, 5}, row 1 gives record 3; a row beyond the list
        // gives 0.
        return at < live_records_.size() ? live_records_[at] : 0;
    }
    // No deletions and no order: row 4 is record 5.
    return static_cast<std::uint32_t>(row) + 1;
}

int DataGridModel::RowOf(std::uint32_t record) const {
    if (!Open() || record == 0) return -1;
    if (const RecordOrder* order = data_file_.table().Order()) {
        std::optional<std::size_t> position = order->PositionOf(record);
        return position ? static_cast<int>(*position) : -1;
    }
    if (!live_records_.empty()) {
        // live_records_ is in ascending file order, so a binary search finds the row. Record 4 in
        // {1, 3, 4, 5} gives row 2, and record 2 gives -1.
        auto found = std::lower_bound(live_records_.begin(), live_records_.end(), record);
        if (found == live_records_.end() || *found != record) return -1;
        return static_cast<int>(found - live_records_.begin());
    }
    // Plain numbering: record 5 gives row 4; a record past the row count gives -1.
    return record <= static_cast<std::uint32_t>(row_count_) ? static_cast<int>(record) - 1 : -1;
}

std::string DataGridModel::CellText(int row, int column) const {
    int field_index = LiveField(column);
    std::uint32_t record = RecordAt(row);
    if (field_index < 0 || record == 0) return {};
    const Table& table = data_file_.table();
    const char* bytes = table.RecordBytes(record);
    if (bytes == nullptr) return {};
    const FieldInfo& field = table.Field(field_index);
    // Captions show by their case whether the field holds data: upper case when it does, title
    // case when it is empty.
    if (HasCaption(field.type)) {
        bool empty = FieldIsEmpty(field, bytes);
        if (field.type == FieldType::kMemo) return empty ? "(Memo)" : "(MEMO)";
        if (!IsPicture(field)) return empty ? "(Text)" : "(TEXT)";
        if (!empty) return "(IMAGE)";
        return set_grid_ ? "(image)" : "(Image)";
    }
    // Other types are formatted from the record bytes on each call, so no cell values are cached
    // here.
    return CellValueText(data_file_, field_index, bytes);
}

bool DataGridModel::Editable(int column) const {
    int field_index = LiveField(column);
    if (field_index < 0) return false;
    const FieldInfo& field = data_file_.table().Field(field_index);
    if (HasCaption(field.type) || field.type == FieldType::kBytes ||
        field.type == FieldType::kVarBytes) {
        return false;
    }
    const Dictionary& dictionary = data_file_.dictionary();
    // A field past the dictionary's end is editable; otherwise the variable's read_only flag
    // decides.
    return field_index >= dictionary.size() ||
           !dictionary.variables[static_cast<std::size_t>(field_index)].read_only;
}

// ---- Edits

void DataGridModel::RecordChanged(int row, int column) {
    // The old count shows whether the post added rows to the view or took them out.
    int before = row_count_;
    CountRows();
    if (data_file_.table().Order() != nullptr || row_count_ != before) {
        // A sort key or the filter may have moved the record, or let it go.
        if (row_count_ != before) {
            // CountRows has already refreshed the cache, so the empty reset only tells the views
            // to read it again.
            beginResetModel();
            endResetModel();
        } else {
            // Same count under an order: rows may have changed places, so views re-map them
            // without a reset.
            emit layoutAboutToBeChanged();
            emit layoutChanged();
        }
        return;
    }
    // Without an order and with the same count, the record keeps its row, so only that row is
    // repainted.
    emit dataChanged(index(row, 0), index(row, std::max(column, columnCount() - 1)));
}

bool DataGridModel::WriteCell(int row, int column, std::string_view text) {
    int field = LiveField(column);
    std::uint32_t record = RecordAt(row);
    // Set first so that each early return below counts as refused; only a successful post clears
    // it.
    last_edit_refused_ = true;
    if (field < 0 || record == 0) return false;
    if (!data_file_.Require(Right::kModifyData)) return false;
    Table& table = data_file_.table();
    // The steps run in order and stop at the first failing status: cursor to the record, edit, set
    // the field, post.
    TableStatus status = table.GoTo(record);
    if (status) status = table.Edit();
    if (status) status = text.empty() ? table.SetEmpty(field) : table.SetText(field, text);
    if (status) status = table.Post();
    if (!status) {
        // A failure cancels the pending edit before its error is shown.
        table.Cancel();
        ui_.ShowError(status.ErrorText());
        return false;
    }
    last_edit_refused_ = false;
    RecordChanged(row, column);
    return true;
}

bool DataGridModel::BlankCell(int row, int column) {
    int field = LiveField(column);
    std::uint32_t record = RecordAt(row);
    // Unlike WriteCell, read-only and captioned columns are refused here through Editable, and
    // last_edit_refused_ is left unchanged.
    if (field < 0 || record == 0 || !Editable(column)) return false;
    if (!data_file_.Require(Right::kModifyData)) return false;
    Table& table = data_file_.table();
    TableStatus status = table.GoTo(record);
    if (status) status = table.Edit();
    bool refused = false;
    if (status) {
        // A field that refuses its empty mark is named; the record is posted all the same.
        if (TableStatus blank = table.SetEmpty(field); !blank) {
            refused = true;
            ui_.ShowError(table.Field(field).Name());
        }
        status = table.Post();
    }
    if (!status) {
        table.Cancel();
        ui_.ShowError(status.ErrorText());
        return false;
    }
    RecordChanged(row, column);
    // False when the field refused its empty mark, although the record was posted and the grid
    // refreshed.
    return !refused;
}

int DataGridModel::AppendRecord() {
    if (!Open() || !data_file_.Require(Right::kCreateRecords)) return -1;
    Table& table = data_file_.table();
    // The table starts every number of a new record empty: SYSMIS in floating-point
    // fields, the integer mark in integer fields.
    TableStatus status = table.Append();
    if (status) status = table.Post();
    if (!status) {
        table.Cancel();
        ui_.ShowError(status.ErrorText());
        return -1;
    }
    // The cursor rests on the new record, so its number is read before the rows are counted again.
    std::uint32_t record = table.RecordNumber();
    beginResetModel();
    CountRows();
    endResetModel();
    // -1 when the current view leaves the new record out.
    return RowOf(record);
}

// ---- QAbstractTableModel

int DataGridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : row_count_;
}

int DataGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(fields_.size());
}

QVariant DataGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    switch (role) {
        case Qt::DisplayRole:
        // Display and edit share the shown text, so the editor opens on what the cell shows.
        case Qt::EditRole: return ToQString(CellText(index.row(), index.column()));
        case Qt::TextAlignmentRole: {
            int field = LiveField(index.column());
            const Dictionary& dictionary = data_file_.dictionary();
            if (field < 0 || field >= dictionary.size()) return {};
            return QVariant::fromValue(
                AlignmentOf(dictionary.variables[static_cast<std::size_t>(field)].alignment));
        }
        case kFieldTypeRole: {
            int field = LiveField(index.column());
            if (field < 0) return {};
            // The raw FieldType value, read by the delegate for the decimal separator rule.
            return static_cast<int>(data_file_.table().Field(field).type);
        }
        default: return {};
    }
}

QVariant DataGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical) {
        // Row titles show record numbers, not positions, so a sorted grid still names each case's
        // record.
        if (role == Qt::DisplayRole) return static_cast<qulonglong>(RecordAt(section));
        return {};
    }
    int field = LiveField(section);
    if (field < 0) return {};
    const Dictionary& dictionary = data_file_.dictionary();
    if (role == Qt::DisplayRole) return ToQString(data_file_.table().Field(field).Name());
    if (role == Qt::ToolTipRole && field < dictionary.size()) {
        return ToQString(dictionary.variables[static_cast<std::size_t>(field)].description);
    }
    return {};
}

Qt::ItemFlags DataGridModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    if (index.isValid() && Editable(index.column())) flags |= Qt::ItemIsEditable;
    return flags;
}

bool DataGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::EditRole) return false;
    std::string text = ToStdString(value.toString());
    // Cleared here because the unchanged case below returns without calling WriteCell.
    last_edit_refused_ = false;
    // Text equal to what the cell shows is not written, so closing an unchanged editor posts
    // nothing.
    if (text == CellText(index.row(), index.column())) return true;
    return WriteCell(index.row(), index.column(), text);
}

}  // namespace vorlant
