/*
 * Provides the grid's cell editor rules and key handling. DataGridDelegate tags each editor with
 * its field type from the model's kFieldTypeRole, rewrites separators typed into numeric columns,
 * and on Enter commits the text and signals EnterPosted. DataGridView sets up single-cell
 * selection and editing, catches Enter and plain Delete when no editor is open, and turns
 * double-clicks on titles or the corner button into SortRequested.
 */
#include "gui/data_window/data_grid_view.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>

#include "gui/data_window/data_grid_model.h"
#include "platform/table/field_types.h"
#include "platform/text/locale.h"

namespace vorlant {
namespace {

// Only these three types get a typed comma or point rewritten.
bool TakesDecimalSeparator(int type) {
    auto field_type = static_cast<FieldType>(type);
    return field_type == FieldType::kSmallint || field_type == FieldType::kInteger ||
           field_type == FieldType::kFloat;
}

}  // namespace

QWidget* DataGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    // The field type travels with the editor for the separator rule.
    if (editor != nullptr) {
        // A dynamic property, so eventFilter, which sees only the editor widget, can read the type
        // back.
        editor->setProperty("fieldType", index.data(DataGridModel::kFieldTypeRole));
    }
    // Kept so PostOpenEditor can commit it later; the QPointer turns null once the editor is
    // destroyed, and mutable lets the const override set it.
    editor_ = editor;
    return editor;
}

void DataGridDelegate::PostOpenEditor() {
    if (editor_.isNull()) return;
    QWidget* editor = editor_.data();
    // Cleared before the signals, so a second call finds nothing to post.
    editor_.clear();
    emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
}

bool DataGridDelegate::eventFilter(QObject* editor, QEvent* event) {
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (line != nullptr && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Commit comes before close so setData sees the text; returning true keeps the base
            // filter from committing and closing again.
            emit commitData(line);
            emit closeEditor(line, QAbstractItemDelegate::NoHint);
            emit EnterPosted();
            return true;
        }
        QString text = key->text();
        int type = line->property("fieldType").toInt();
        if ((text == QStringLiteral(",") || text == QStringLiteral(".")) &&
            TakesDecimalSeparator(type)) {
            // Either key inserts the program locale's separator at the cursor.
            line->insert(QString(QChar::fromLatin1(ProgramLocale().decimal_separator)));
            return true;
        }
    }
    return QStyledItemDelegate::eventFilter(editor, event);
}

DataGridView::DataGridView(QWidget* parent)
    : QTableView(parent), delegate_(new DataGridDelegate(this)) {
    setItemDelegate(delegate_);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    // AnyKeyPressed lets typing on a cell open its editor with that key.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                    QAbstractItemView::AnyKeyPressed);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setWordWrap(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    horizontalHeader()->setSectionsMovable(false);
    horizontalHeader()->setHighlightSections(true);
    connect(delegate_, &DataGridDelegate::EnterPosted, this, &DataGridView::EnterAfterEdit);
    connect(horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            [this](int column) { emit SortRequested(column); });
    // The corner before the titles stands over the record indicators: record order.
    if (auto* corner = findChild<QAbstractButton*>()) corner->installEventFilter(this);
}

void DataGridView::GoToCell(int row, int column) {
    // Negative or out-of-range positions are ignored, so callers may pass -1 from a failed row
    // lookup.
    if (model() == nullptr || row < 0 || column < 0) return;
    QModelIndex target = model()->index(row, column);
    if (!target.isValid()) return;
    setCurrentIndex(target);
    scrollTo(target);
}

bool DataGridView::eventFilter(QObject* watched, QEvent* event) {
    // Only double-clicks on the corner button are taken; its other events reach QTableView.
    if (event->type() == QEvent::MouseButtonDblClick && qobject_cast<QAbstractButton*>(watched)) {
        emit SortRequested(-1);
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

void DataGridView::keyPressEvent(QKeyEvent* event) {
    bool plain = !(event->modifiers() & Qt::ControlModifier);
    // While an editor is open, Enter and Delete belong to the editor and the delegate's filter.
    if (state() != QAbstractItemView::EditingState) {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            emit EnterWithoutEditor();
            emit KeyHandled();
            return;
        }
        if (event->key() == Qt::Key_Delete && plain) {
            emit BlankRequested();
            emit KeyHandled();
            return;
        }
    }
    QTableView::keyPressEvent(event);
    // KeyHandled follows every key that reaches this method, so the window updates the record
    // number after each move.
    emit KeyHandled();
}

}  // namespace vorlant
