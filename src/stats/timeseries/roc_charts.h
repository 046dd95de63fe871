#pragma once

#include <string>

#include "output/charts/chart_page.h"
#include "stats/timeseries/roc_curve.h"

namespace vorlant {

// The chart pages of the sensitivity analysis; `score_name` is the test score's name.
// Both need positive and other cases.

// The ROC curve: (0, 0), then the false-positive fraction and sensitivity of every cut
// point; the chart window adds the diagonal.
ChartPage RocChartPage(const RocCurve& curve, const std::string& score_name);

// Per cut point its score and the percentages of false negatives and false positives.
ChartPage ErrorRateChartPage(const RocCurve& curve, const std::string& score_name);

}  // namespace vorlant
