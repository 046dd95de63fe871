/*
 * Builds a bar-chart page from a contingency table in its current order. The titles are the
 * frequency text, a blank, the chart title and Y's display name, followed by the Y category names
 * and then the X category names. Counts go into a matrix with X categories as rows and Y
 * categories as columns. The style and 3-D flag are stored as record options, and the vertical
 * axis is either fixed for percentages or scaled from the largest count.
 */
#include "stats/crosstab/crosstab_chart.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/matrix/case_matrix.h"
#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "stats/frequencies/frequency_charts.h"
#include "stats/summary/axis_round.h"

namespace vorlant {
namespace {

constexpr int kAxisSteps = 10;

}  // namespace

ChartPage CrosstabChartPage(const ContingencyTable& table, const FrequencySubject& x,
                            const FrequencySubject& y, CrosstabChartStyle style, bool three_d) {
    std::vector<std::string> titles = {CatalogueText(catalogue::kFrequencyText), "",
                                       CatalogueText(catalogue::kBarChartOf) + y.Name() +
                                           CatalogueText(catalogue::kChartBy) + x.Name(),
                                       y.DisplayName()};
    for (int j = 0; j < table.YCount(); ++j) titles.push_back(y.CategoryName(table.YValue(j)));
    for (int i = 0; i < table.XCount(); ++i) titles.push_back(x.CategoryName(table.XValue(i)));
    CaseMatrix counts(table.XCount(), table.YCount());
    double largest = 0;
    for (int i = 0; i < table.XCount(); ++i) {
        for (int j = 0; j < table.YCount(); ++j) {
            const auto count = static_cast<double>(table.Count(i, j));
            // The matrix is addressed from 1, so display position i, j is stored at i + 1, j + 1.
            counts.Set(i + 1, j + 1, count);
            largest = std::max(largest, count);
        }
    }
    ChartPage page = NewChartPage(ChartType::kCrosstabBars, std::move(titles), std::move(counts));
    page.record.set_series_count(table.YCount());
    page.record.set_option_a(static_cast<int>(style));
    // Overlapping bars are drawn flat whatever three_d asks for.
    page.record.set_option_b(three_d && style != CrosstabChartStyle::kOverlap ? 1 : 0);
    if (style == CrosstabChartStyle::kPercent) {
        page.record.SetVerticalAxis(0, 100, 10);
    } else {
        double low = 0;
        // Leaves 10% headroom above the tallest bar before AxisRound adjusts low and high for
        // kAxisSteps steps. If high came back as 50, the third argument would be trunc(5) + 1 = 6.
        double high = 1.1 * largest;
        AxisRound(low, high, kAxisSteps);
        page.record.SetVerticalAxis(low, high, std::trunc(high / kAxisSteps) + 1);
    }
    return page;
}

}  // namespace vorlant
