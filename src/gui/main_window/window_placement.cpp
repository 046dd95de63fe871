/*
 * Maps each document window to its stored-placement settings key and default, and converts between
 * a QMdiSubWindow and a WindowPlacement. PlacementOf and ApplyPlacement are inverses: the first
 * stores the normal rectangle as exclusive right and bottom edges plus a show state, and the
 * second sets that rectangle and then re-applies the state.
 */
#include "gui/main_window/window_placement.h"

#include <QMdiSubWindow>

namespace vorlant {

DocumentPlacementKey PlacementKey(DocumentWindow window) {
    // The default strings step the windows by 22 in the same order (script 0, charts 22, notebook
    // 44, data 66) as the positions in DefaultDocumentRect.
    switch (window) {
        case DocumentWindow::kScript: return {"Script", "0,1,-1,-1,-1,-1,0,0,546,257"};
        case DocumentWindow::kCharts: return {"Graph", "0,1,-1,-1,-1,-1,22,22,568,279"};
        case DocumentWindow::kNotebook: return {"Notebook", "0,1,-1,-1,-1,-1,44,44,590,301"};
        case DocumentWindow::kData: return {"Data", "0,1,-1,-1,-1,-1,66,66,612,323"};
    }
    // Reached only for a value outside the four cases; it gives an empty key and an empty default.
    return {};
}

QRect DefaultDocumentRect(DocumentWindow window, QSize area) {
    // Each dimension is divided before it is multiplied, so the result truncates first: a 1003 by
    // 705 area gives 125*7 = 875 by 70*7 = 490.
    QSize size(area.width() / 8 * 7, area.height() / 10 * 7);
    switch (window) {
        case DocumentWindow::kNotebook: return QRect(QPoint(44, 44), size);
        case DocumentWindow::kData: return QRect(QPoint(66, 66), size);
        case DocumentWindow::kScript: return QRect(QPoint(0, 0), size);
        case DocumentWindow::kCharts: return QRect(QPoint(22, 22), size);
    }
    return QRect(QPoint(0, 0), size);
}

WindowPlacement PlacementOf(QMdiSubWindow& window) {
    int state = window.isMinimized()   ? kShowMinimized
                : window.isMaximized() ? kShowMaximized
                                       : kShowNormal;
    // The window is restored before its geometry is read, so the stored rectangle is the normal
    // one and not the minimized or maximized frame. As a side effect, the window is left in the
    // normal state.
    if (state != kShowNormal) window.showNormal();
    QRect normal = window.geometry();
    // The right and bottom edges are left+width and top+height, one past QRect::right() and
    // bottom(). ApplyPlacement subtracts them back, so a stored placement reproduces the same
    // size.
    return WindowPlacement{.flags = 0,
                           .show_state = state,
                           .min_x = -1,
                           .min_y = -1,
                           .max_x = -1,
                           .max_y = -1,
                           .left = normal.left(),
                           .top = normal.top(),
                           .right = normal.left() + normal.width(),
                           .bottom = normal.top() + normal.height()};
}

void ApplyPlacement(QMdiSubWindow& window, const WindowPlacement& placement) {
    // The geometry set next becomes the normal rectangle only if the window is normal at that
    // moment. The show state is applied afterwards, so restoring later returns to this rectangle.
    // Any other show state, such as 1, leaves the window normal.
    window.showNormal();
    window.setGeometry(placement.left, placement.top, placement.right - placement.left,
                       placement.bottom - placement.top);
    if (placement.show_state == kShowMinimized) window.showMinimized();
    if (placement.show_state == kShowMaximized) window.showMaximized();
}

}  // namespace vorlant
