/*
 * Lists the main menu's items as check boxes and reads the marks back. The constructor adds one
 * row per item, in order. Row i of the list therefore stays paired with items_[i], and Items()
 * relies on that pairing to copy each row's check state onto a copy of the items.
 */
#include "gui/dialogs/menu_editor.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QVBoxLayout>

namespace vorlant {
namespace {

// A caption as a list shows it: without the accelerator marks.
QString PlainCaption(QString caption) {
    // A doubled ampersand stands for a literal one. It is parked on a placeholder character while
    // the single marks are stripped, then restored, so "Save && &Close" becomes "Save & Close".
    caption.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    caption.remove(QLatin1Char('&'));
    caption.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return caption;
}

}  // namespace

TMenuEditor::TMenuEditor(std::vector<MenuEditorItem> items, QWidget* parent)
    : QDialog(parent), items_(std::move(items)) {
    setWindowTitle(QStringLiteral("Menu editor"));
    list_ = new QListWidget(this);
    for (const MenuEditorItem& item : items_) {
        // Each depth level indents by four spaces, so an item at depth 2 starts with eight.
        auto* row = new QListWidgetItem(
            QString(item.depth * 4, QLatin1Char(' ')) + PlainCaption(item.caption), list_);
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        row->setCheckState(item.shown ? Qt::Checked : Qt::Unchecked);
        if (item.depth == 0) {
            QFont bold = row->font();
            bold.setBold(true);
            row->setFont(bold);
        }
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(buttons);
    resize(360, 480);
}

std::vector<MenuEditorItem> TMenuEditor::Items() const {
    std::vector<MenuEditorItem> items = items_;
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Only the shown flag comes from the list; name, caption and depth are copied unchanged
        // from the constructor's items.
        items[i].shown = list_->item(static_cast<int>(i))->checkState() == Qt::Checked;
    }
    return items;
}

}  // namespace vorlant
