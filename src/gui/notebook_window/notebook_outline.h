#pragma once

#include <QTreeWidget>
#include <vector>

#include "output/notebook/notebook.h"

namespace vorlant {

// The Index tab's outline: one top-level entry per named tab with one child per page
// (the page's kind). Dragging a page to another place asks for the move; a double-click
// on a page asks to show it. The outline changes nothing itself: the window moves the
// page in the book and rebuilds it.
class NotebookOutline : public QTreeWidget {
    Q_OBJECT

public:
    explicit NotebookOutline(QWidget* parent = nullptr);

    // Rebuilds the entries from the book's outline.
    void Rebuild(const Notebook& book);

    // The page number of an entry; 0 for a tab entry.
    static int PageOf(const QTreeWidgetItem* item);

signals:
    // Page `from` is to go into tab `tab` before the page at place `slot` of that tab
    // (past its end: at the end), as Notebook::MovePage takes it.
    void PageMoveRequested(int from, int tab, int slot);
    void PageChosen(int page);

protected:
    void dropEvent(QDropEvent* event) override;
};

}  // namespace vorlant
