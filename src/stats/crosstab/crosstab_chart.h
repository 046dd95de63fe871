#pragma once

#include "output/charts/chart_page.h"
#include "stats/crosstab/contingency_table.h"
#include "stats/frequencies/frequency_subject.h"

namespace vorlant {

// How the bars of the table's chart are drawn: the radio items of the chart page.
enum class CrosstabChartStyle { kClustered, kOverlap, kStacked, kPercent, kLine };

// The counts of the table, in its current order, as a bar chart: one group per X
// category, one series per Y category (named first, then the X categories), the value
// axis from 0 to a round limit above 1.1 times the largest count. 3-D except for
// overlapping bars.
ChartPage CrosstabChartPage(const ContingencyTable& table, const FrequencySubject& x,
                            const FrequencySubject& y, CrosstabChartStyle style, bool three_d);

}  // namespace vorlant
