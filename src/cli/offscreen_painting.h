#pragma once

#include "output/charts/chart_preferences.h"

namespace vorlant::cli {

// Painting charts into files needs Qt's application object; the offscreen platform
// serves unless the caller chose another. The object lives until the process ends.
void EnsureGuiApplication();

// The chart preferences of the user's settings file, or the defaults without one.
ChartPreferences UserChartPreferences();

}  // namespace vorlant::cli
