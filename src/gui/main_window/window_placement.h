#pragma once

#include <QRect>
#include <QSize>
#include <string_view>

#include "core/settings/ini_mem.h"
#include "core/ui/user_interface.h"

class QMdiSubWindow;

namespace vorlant {

// Placements of the document windows under "DESKTOP" when the preference SaveDesktop
// is on: the settings key and the placement a window takes before any was stored.
struct DocumentPlacementKey {
    std::string_view key;
    std::string_view default_placement;
};
DocumentPlacementKey PlacementKey(DocumentWindow window);

// Without SaveDesktop: the notebook is 7/8 of the work area wide and 7/10 high at (44, 44);
// the data window, the script editor and the chart window take that size at (66, 66),
// (0, 0) and (22, 22).
QRect DefaultDocumentRect(DocumentWindow window, QSize area);

// The show state numbers of a stored placement.
inline constexpr int kShowNormal = 1;
inline constexpr int kShowMinimized = 2;
inline constexpr int kShowMaximized = 3;

// A window's placement as stored: its normal rectangle and its show state.
WindowPlacement PlacementOf(QMdiSubWindow& window);
void ApplyPlacement(QMdiSubWindow& window, const WindowPlacement& placement);

}  // namespace vorlant
