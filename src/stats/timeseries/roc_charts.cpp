/*
 * Builds the two chart pages of the sensitivity analysis from a traced RocCurve. Both pages go
 * through MakePage, which sets the chart type, the shared flags, the series count and the point
 * count from the data matrix's rows. Each caller then fills its own data and axes. Titles are
 * catalogue texts joined with the score's name, in the order the chart page expects.
 */
#include "stats/timeseries/roc_charts.h"

#include <algorithm>

#include "core/text/catalogue.h"

namespace vorlant {
namespace {

constexpr int kSensitivityText = 883;  // "Sensitivity"
constexpr int kRocTitle = 884;         // "ROC Curve of "
constexpr int kSpecificityText = 885;  // "Specificity"
constexpr int kErrorPercentage = 886;  // "Percentage of error"
constexpr int kErrorRateTitle = 887;   // "Error rate curves of "
constexpr std::uint32_t kCurveFlags = 8;

// The point count is read from the matrix before it is moved into the page, so it always equals
// the rows handed over.
ChartPage MakePage(ChartType type, int series, CaseMatrix data, std::vector<std::string> titles) {
    ChartPage page;
    page.record.set_type(type);
    page.record.set_flags(kCurveFlags);
    page.record.set_series_count(series);
    page.record.set_point_count(data.rows());
    page.data1 = std::move(data);
    page.titles = std::move(titles);
    return page;
}

}  // namespace

ChartPage RocChartPage(const RocCurve& curve, const std::string& score_name) {
    // One row more than the cut points: row 1 is never written and stays the curve's starting
    // point. With 3 cut points, the cuts fill rows 2 to 4.
    CaseMatrix points(static_cast<int>(curve.cuts.size()) + 1, 2);
    int row = 1;
    for (const CutPoint& cut : curve.cuts) {
        ++row;
        points.SetPair(row, curve.FalsePositiveFraction(cut), curve.Sensitivity(cut));
    }
    ChartPage page =
        MakePage(ChartType::kRoc, 2, std::move(points),
                 {CatalogueText(kSensitivityText), "", CatalogueText(kRocTitle) + score_name,
                  "1 - " + CatalogueText(kSpecificityText)});
    page.record.SetHorizontalAxis(0, 1, 0.1);
    page.record.SetVerticalAxis(0, 1, 0.1);
    return page;
}

ChartPage ErrorRateChartPage(const RocCurve& curve, const std::string& score_name) {
    CaseMatrix rates(static_cast<int>(curve.cuts.size()), 4);
    int row = 0;
    double lowest = 0;
    double highest = 0;
    for (const CutPoint& cut : curve.cuts) {
        ++row;
        rates.Set(row, 1, cut.score);
        // Percentage of positives not yet called positive at this cut. With P = 10 and 7 positives
        // included, 100 * 3 / 10 gives 30.
        rates.Set(row, 2, 100.0 * (curve.positives - cut.positives) / curve.positives);
        rates.Set(row, 3, 100 * curve.FalsePositiveFraction(cut));
        lowest = row == 1 ? cut.score : std::min(lowest, cut.score);
        highest = row == 1 ? cut.score : std::max(highest, cut.score);
    }
    ChartPage page = MakePage(ChartType::kErrorRate, 3, std::move(rates),
                              {CatalogueText(kErrorPercentage), "",
                               CatalogueText(kErrorRateTitle) + score_name, score_name});
    // The score axis spans exactly the lowest to the highest cut score, whichever direction the
    // curve was traced in.
    page.record.SetHorizontalAxis(lowest, highest, 10);
    page.record.SetVerticalAxis(0, 100, 10);
    return page;
}

}  // namespace vorlant
