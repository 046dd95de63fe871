#pragma once

#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>

namespace vorlant {

// The cell editor's keys: "," and "." become the program's decimal separator in
// Smallint, Integer and Float columns, and Enter posts the cell and asks to move on.
class DataGridDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    // Hands an open editor's text to the model and closes it.
    void PostOpenEditor();

signals:
    // Enter was pressed in the cell editor, after its text was handed to the model.
    void EnterPosted();

protected:
    bool eventFilter(QObject* editor, QEvent* event) override;

private:
    mutable QPointer<QWidget> editor_;
};

// `DataGrid`: the table view of the data window with the keys of the grid. The window
// carries the keys out; the view only tells it.
class DataGridView : public QTableView {
    Q_OBJECT

public:
    explicit DataGridView(QWidget* parent = nullptr);

    DataGridDelegate* Delegate() const { return delegate_; }
    // Moves to a cell and shows it.
    void GoToCell(int row, int column);
    // Posts the cell being edited, if any.
    void PostEdit() { delegate_->PostOpenEditor(); }

signals:
    // Enter without an open cell editor (move down), and after an edit was posted.
    void EnterWithoutEditor();
    void EnterAfterEdit();
    // Delete without Ctrl and without an open cell editor: blank the cell.
    void BlankRequested();
    // Any key was handled (the record number follows).
    void KeyHandled();
    // A double-click on a column title (`SortOnField`), or on the corner before the
    // titles (record order): column -1.
    void SortRequested(int column);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DataGridDelegate* delegate_;
};

}  // namespace vorlant
