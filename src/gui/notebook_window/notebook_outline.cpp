/*
 * Shows the notebook's outline as a two-level tree, with tabs at the top and their pages below. It
 * stores each entry's page number in a data role. Double-clicks and drops are turned into signals,
 * and no item is ever moved in the tree itself. After the window has changed the book, it calls
 * Rebuild to redraw the tree from the book.
 */
#include "gui/notebook_window/notebook_outline.h"

#include <QDropEvent>
#include <QHeaderView>

#include "gui/support/qt_text.h"

namespace vorlant {
namespace {

// Tab entries store 0 under this role and page entries store their page number, which starts at 1.
// PageOf relies on that split.
constexpr int kPageRole = Qt::UserRole + 1;

}  // namespace

NotebookOutline::NotebookOutline(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setColumnCount(1);
    // Internal-move dragging produces the drops that dropEvent turns into move requests.
    setDragDropMode(QAbstractItemView::InternalMove);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDefaultDropAction(Qt::MoveAction);
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int) {
        int page = PageOf(item);
        // A tab entry yields page 0, so double-clicking a tab does nothing.
        if (page > 0) emit PageChosen(page);
    });
}

void NotebookOutline::Rebuild(const Notebook& book) {
    // The whole tree is thrown away and recreated, so no entry survives a rebuild.
    clear();
    for (const OutlineTab& tab : book.Outline()) {
        auto* tab_item = new QTreeWidgetItem(this, QStringList{ToQString(tab.name)});
        tab_item->setData(0, kPageRole, 0);
        // Tab entries accept drops but cannot be selected or dragged.
        tab_item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsDropEnabled);
        for (int page : tab.pages) {
            auto* page_item =
                new QTreeWidgetItem(tab_item, QStringList{ToQString(book.Page(page).kind)});
            page_item->setData(0, kPageRole, page);
            // Page entries can be dragged and selected but do not accept drops onto themselves.
            page_item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled);
            page_item->setToolTip(0, ToQString(book.PageStatus(page)));
            // Making the book's current page the current item also makes it the item that
            // dropEvent reads as the dragged page.
            if (page == book.CurrentPage()) setCurrentItem(page_item);
        }
    }
    expandAll();
}

int NotebookOutline::PageOf(const QTreeWidgetItem* item) {
    // A null item gives 0, the same as a tab entry.
    return item == nullptr ? 0 : item->data(0, kPageRole).toInt();
}

void NotebookOutline::dropEvent(QDropEvent* event) {
    // The book decides where pages go; the outline is rebuilt from it afterwards.
    event->setDropAction(Qt::IgnoreAction);
    // Accepting the event with IgnoreAction ends the drag without Qt moving or deleting any item.
    // The book is changed only through the signal.
    event->accept();
    // With single selection, the current item is the entry being dragged. A tab entry or no entry
    // gives 0, and the drop is then dropped silently.
    int from = PageOf(currentItem());
    QTreeWidgetItem* target = itemAt(event->position().toPoint());
    if (from == 0 || target == nullptr) return;
    // A drop on a page is treated as a drop into that page's tab.
    QTreeWidgetItem* tab_item = target->parent() == nullptr ? target : target->parent();
    int tab = indexOfTopLevelItem(tab_item);
    int slot = tab_item->childCount();  // on a tab entry: to the end of that tab
    if (target != tab_item) {
        slot = tab_item->indexOfChild(target);
        // On a page entry, the slot is that page's index when the drop is above it and the next
        // index otherwise. Dropping below or on the third page of a tab gives slot 3.
        if (dropIndicatorPosition() != QAbstractItemView::AboveItem) ++slot;
    }
    emit PageMoveRequested(from, tab, slot);
}

}  // namespace vorlant
