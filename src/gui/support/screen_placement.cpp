/*
 * PlacedCorner calls PlacedEdge once for the width and once for the height, and the two axes do
 * not affect each other.
 */
#include "gui/support/screen_placement.h"

#include <cmath>

namespace vorlant {

int PlacedEdge(int percent, int screen_size, int object_size) {
    if (percent >= 0 && percent <= 100) {
        return static_cast<int>(std::lround(percent * static_cast<double>(screen_size) / 100.0));
    }
    // A screen of 800 and an object of 301 give 499 / 2 = 249; an object wider than the screen
    // goes negative, so 100 and 103 give -3 / 2 = -1. The percentage branch ignores object_size.
    return (screen_size - object_size) / 2;  // C++ division truncates toward zero
}

QPoint PlacedCorner(ScreenPosition position, QSize screen, QSize object) {
    return QPoint(PlacedEdge(position.left, screen.width(), object.width()),
                  PlacedEdge(position.top, screen.height(), object.height()));
}

}  // namespace vorlant
