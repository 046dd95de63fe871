#pragma once

#include <QAbstractTableModel>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vorlant {

class DataFile;
class UserInterface;

// The data grid's model over the open data file: one row per case in the current order
// and under the current filter (the table's view), one column per variable of the grid
// (all variables, or the members of a set). Only the rows a view asks for are read,
// straight from the table's records, so a file of a million cases opens and scrolls at
// once. Edits go through the table's cursor, one post per cell; a value the field
// refuses is reported and nothing changes.
class DataGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // The field type code of a cell (FieldType), for the editor's key rules.
    static constexpr int kFieldTypeRole = Qt::UserRole + 1;

    DataGridModel(DataFile& data_file, UserInterface& ui, QObject* parent = nullptr);

    // Starts again from the data file: after it was opened, closed or restructured, or
    // its filter or sort changed. The columns return to all variables.
    void Reload();
    // Shows nothing, before the data file closes, so that no view reads a closed table;
    // Reload shows the file again.
    void Release();
    // Shows the variables at these positions, in this order (a set's grid), or every
    // variable when `set_grid` is false.
    void ShowColumns(std::vector<int> fields, bool set_grid);
    bool IsSetGrid() const { return set_grid_; }

    int FieldOf(int column) const;
    // The grid column of a variable, -1 when the grid does not show it.
    int ColumnOf(int field) const;
    // The record shown in a row, and the row of a record (-1 when the view leaves it out).
    std::uint32_t RecordAt(int row) const;
    int RowOf(std::uint32_t record) const;

    // The text the grid shows in a cell: empty for SYSMIS and the integer empty mark,
    // captions for memo and binary fields, decimals as the variable says.
    std::string CellText(int row, int column) const;
    bool Editable(int column) const;

    // ---- Edits, each posted at once. Refusals are reported on the user interface.
    bool WriteCell(int row, int column, std::string_view text);
    // `PutBlank`: SYSMIS, the integer empty mark or an empty value; a refusal names the
    // field.
    bool BlankCell(int row, int column);
    // A new case (every number empty) at the end of the file; returns its row, or -1.
    int AppendRecord();
    // Whether the last edit was refused (the grid then stays on the cell).
    bool LastEditRefused() const { return last_edit_refused_; }

    // ---- QAbstractTableModel
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    bool Open() const;
    // The field of a column while the open table still has it (a script may close or
    // restructure the table before the next Reload); -1 otherwise.
    int LiveField(int column) const;
    void CountRows();
    // After a post: rows may have moved (a sort key or the filter) or not.
    void RecordChanged(int row, int column);

    DataFile& data_file_;
    UserInterface& ui_;
    std::vector<int> fields_;
    bool set_grid_ = false;
    int row_count_ = 0;
    bool last_edit_refused_ = false;
    // Visible records in file order when the table holds deleted records and follows no
    // view; empty otherwise (row n is then record n + 1).
    std::vector<std::uint32_t> live_records_;
};

}  // namespace vorlant
