#pragma once

#include <QPoint>
#include <QSize>

#include "core/ui/script_screen.h"

namespace vorlant {

// The placement rule of the script boxes, the script menu and the backdrop's objects:
// a LEFT or TOP of 0 to 100 puts that edge at that share of the screen's size, rounded
// to the nearest pixel; any other value centres the object: the edge lies at half the
// difference between the screen's size and the object's, the half taken toward zero.
int PlacedEdge(int percent, int screen_size, int object_size);

// Both edges at once, relative to the screen's top left corner.
QPoint PlacedCorner(ScreenPosition position, QSize screen, QSize object);

}  // namespace vorlant
