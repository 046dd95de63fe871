/*
 * Builds the chart pages of a frequency run. NewChartPage fills the record every page shares
 * (type, one series, a point per data row) and the titles. Each chart then fills its data blocks
 * and sets its axes. Nominal charts read a FrequencyTable, copying it when they need another
 * order, so the caller's sort survives. The histogram, box plot and normal plot read the data
 * column, which must be non-empty and ascending. CaseMatrix rows and columns count from 1.
 */
#include "stats/frequencies/frequency_charts.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "stats/distributions/normal.h"
#include "stats/summary/axis_round.h"
#include "stats/summary/moments.h"

namespace vorlant {
namespace {

constexpr int kHistogramTitle = 154;
constexpr int kExpectedValue = 427;
constexpr int kObservedValue = 428;
constexpr int kNormalPlotTitle = 430;
constexpr int kValueText = 767;
constexpr int kPieChartTitle = 769;
constexpr int kPercentageText = 770;
constexpr int kParetoTitle = 771;
constexpr int kCumulativeTitle = 773;

// The histogram page's flags, as every histogram request sets them.
constexpr std::uint32_t kHistogramFlags = 2;
// The box plot's value axis is rounded to this many steps.
constexpr int kBoxPlotSteps = 10;
// The normal plot keeps every k-th row, where k = n / 400 + 1.
constexpr int kMostPlotPoints = 400;
// The cumulative chart needs fewer distinct values than this.
constexpr int kCumulativeLimit = 3999;

// Distances are measured in box heights (q3 - q1) beyond the box. More than 1.5 makes an outlier;
// 3 or more makes an extreme value.
constexpr double kOutlierDistance = 1.5;
constexpr double kExtremeDistance = 3;
// The distance of every value off the box when the box has no height.
constexpr double kFlatBoxDistance = 5;
// The kinds are written into column 3 of data block 2.
constexpr double kOutlierKind = 1;
constexpr double kExtremeKind = 2;

}  // namespace

ChartPage NewChartPage(ChartType type, std::vector<std::string> titles, CaseMatrix data1) {
    ChartPage page;
    page.record.set_type(type);
    page.record.set_series_count(1);
    // The histogram overrides this with its bar count.
    page.record.set_point_count(data1.rows());
    page.titles = std::move(titles);
    page.data1 = std::move(data1);
    return page;
}

namespace {

// Titles [0] to [3], then one category name per table row.
std::vector<std::string> WithCategories(std::vector<std::string> titles,
                                        const FrequencyTable& table,
                                        const FrequencySubject& subject) {
    // Names follow the entries in table order, the same order CountColumn walks, so names and
    // counts line up row by row.
    for (const FrequencyEntry& entry : table.entries()) {
        titles.push_back(subject.CategoryName(entry.value));
    }
    return titles;
}

CaseMatrix CountColumn(const FrequencyTable& table) {
    CaseMatrix counts(table.size(), 1);
    for (int row = 1; row <= table.size(); ++row) {
        counts.Set(row, 1, table.entries()[static_cast<std::size_t>(row - 1)].count);
    }
    return counts;
}

// floor leaves an infinity unchanged, so an infinite value counts as whole; NaN never does.
bool IsWhole(double value) {
    return value == std::floor(value);
}

// P(Z < z) from the one-tailed routine.
double NormalDistribution(double z) {
    const double upper = NormalUpperTail(z);
    return z >= 0 ? 1 - upper : upper;
}

}  // namespace

ChartPage BarChartPage(const FrequencyTable& table, const FrequencySubject& subject) {
    ChartPage page =
        NewChartPage(ChartType::kBars,
                     WithCategories({CatalogueText(catalogue::kFrequencyText), "",
                                     CatalogueText(catalogue::kBarChartOf) + subject.Name(),
                                     subject.DisplayName()},
                                    table, subject),
                     CountColumn(table));
    double largest = 0;
    for (const FrequencyEntry& entry : table.entries()) largest = std::max(largest, entry.count);
    // Rounds the largest count up to five times a unit. For a largest count of 23: fifths = 4,
    // unit = 5, step = 25 / 10 = 2, giving an axis from 0 to 25 by 2. For 47: fifths = 9 > 7, so
    // unit = 19 / 10 * 10 = 10 and the axis runs from 0 to 50 by 5.
    const auto fifths = static_cast<long long>(largest - 1) / 5;
    long long unit = fifths + 1;
    if (fifths > 7) unit = (unit + 9) / 10 * 10;
    const long long step = 5 * unit / 10;
    page.record.SetVerticalAxis(0, static_cast<double>(5 * unit),
                                static_cast<double>(step == 0 ? 1 : step));
    return page;
}

ChartPage HistogramPage(std::span<const double> sorted, const MomentsResult& moments,
                        const FrequencySubject& subject, int bars, bool normal_curve) {
    const double minimum = sorted.front();
    const double maximum = sorted.back();
    double lo = minimum;
    double hi = maximum;
    double width = 1;
    int count = bars;
    // For whole-number data that spans fewer steps than there are bars, each bar is centred on a
    // whole number. For example, 1 to 5 with 10 bars gives 0.5 to 5.5 and 5 bars of width 1.
    if (maximum - minimum < bars && IsWhole(minimum) && IsWhole(maximum)) {
        lo = minimum - 0.5;
        hi = maximum + 0.5;
        count = static_cast<int>(maximum - minimum) + 1;
    } else {
        // AxisRound adjusts lo and hi to round bounds for `bars` bins. A width above 0.1 is
        // truncated to 4 decimals, so 0.33337 becomes 0.3333.
        AxisRound(lo, hi, bars);
        width = (hi - lo) / bars;
        if (width > 0.1) width = std::trunc(width * 10000) / 10000;
    }
    CaseMatrix values(static_cast<int>(sorted.size()), 1);
    for (int row = 1; row <= values.rows(); ++row) {
        values.Set(row, 1, sorted[static_cast<std::size_t>(row - 1)]);
    }
    ChartPage page =
        NewChartPage(ChartType::kHistogram,
                     {CatalogueText(catalogue::kFrequencyText), "",
                      CatalogueText(kHistogramTitle) + subject.Name(), subject.DisplayName()},
                     std::move(values));
    page.record.set_flags(kHistogramFlags);
    // The point count carries the number of bars, not the number of values in data block 1.
    page.record.set_point_count(count);
    page.record.SetHorizontalAxis(lo, hi, width);
    page.record.set_option_b(normal_curve ? 1 : 0);
    page.data2 = CaseMatrix(1, 5);
    // One row in the order the normal curve reads it: mean, variance, n, minimum, maximum.
    const double parameters[] = {moments.Mean(), moments.Variance(), moments.record.n, minimum,
                                 maximum};
    for (int column = 1; column <= 5; ++column) {
        page.data2.Set(1, column, parameters[column - 1]);
    }
    return page;
}

namespace {

// Row `row` of the boxes (middle and half-width of the box, median, middle and
// half-width of the whiskers) of one group's sorted values, and its values beyond the
// fences, each distinct one once (points that coincide draw alike): group, value, kind.
void AddBox(CaseMatrix& boxes, int row, std::span<const double> sorted,
            std::vector<std::array<double, 3>>& points) {
    const double q1 = Quantile(sorted, 0.25);
    const double q3 = Quantile(sorted, 0.75);
    const double median = MedianOfSorted(sorted);
    const double spread = q3 - q1;
    const double low_fence = q1 - kOutlierDistance * spread;
    const double high_fence = q3 + kOutlierDistance * spread;
    // [first_inside, past_inside) holds the values within both fences, and a value equal to a
    // fence counts as inside. For example, q1 = 2 and q3 = 6 give fences -4 and 12.
    const auto first_inside = std::lower_bound(sorted.begin(), sorted.end(), low_fence);
    const auto past_inside = std::upper_bound(sorted.begin(), sorted.end(), high_fence);
    // If no value lies inside the fences, the whiskers shrink to the box edges.
    const double whisker_low = first_inside != past_inside ? *first_inside : q1;
    const double whisker_high = first_inside != past_inside ? *(past_inside - 1) : q3;
    // Columns 1 to 5: box middle, box half-height, median, whisker middle, whisker half-length.
    boxes.Set(row, 1, (q1 + q3) / 2);
    boxes.Set(row, 2, spread / 2);
    boxes.Set(row, 3, median);
    boxes.Set(row, 4, (whisker_low + whisker_high) / 2);
    boxes.Set(row, 5, (whisker_high - whisker_low) / 2);
    const std::size_t first_point = points.size();
    auto add_point = [&](double value, double distance) {
        // Only a distance above 1.5 adds a point. With q1 = 2 and q3 = 6, the value 13 (distance
        // 1.75) is an outlier and 20 (distance 3.5) is extreme.
        if (!(distance > kOutlierDistance)) return;
        const double kind = distance >= kExtremeDistance ? kExtremeKind : kOutlierKind;
        // Equal values sit next to each other in sorted data, so checking the last point is enough
        // to skip repeats. The first_point test keeps a previous group's point from being
        // compared.
        if (points.size() == first_point || points.back()[1] != value) {
            points.push_back({static_cast<double>(row), value, kind});
        }
    };
    for (auto it = sorted.begin(); it != first_inside; ++it) {
        // When the box has no height, every value outside it gets distance 5 and so counts as
        // extreme.
        add_point(*it, spread == 0 ? kFlatBoxDistance : (q1 - *it) / spread);
    }
    for (auto it = past_inside; it != sorted.end(); ++it) {
        add_point(*it, spread == 0 ? kFlatBoxDistance : (*it - q3) / spread);
    }
}

}  // namespace

ChartPage GroupBoxPlotPage(std::span<const std::vector<double>> sorted_groups,
                           std::vector<std::string> titles) {
    // There is one row per group; the row of an empty group is left unset.
    CaseMatrix boxes(static_cast<int>(sorted_groups.size()), 5);
    std::vector<std::array<double, 3>> points;
    double lowest = 0;
    double highest = 0;
    bool any = false;
    for (std::size_t group = 0; group < sorted_groups.size(); ++group) {
        const std::vector<double>& sorted = sorted_groups[group];
        if (sorted.empty()) continue;
        AddBox(boxes, static_cast<int>(group + 1), sorted, points);
        // lowest and highest span only the non-empty groups; if every group is empty both stay 0.
        lowest = any ? std::min(lowest, sorted.front()) : sorted.front();
        highest = any ? std::max(highest, sorted.back()) : sorted.back();
        any = true;
    }
    ChartPage page = NewChartPage(ChartType::kBoxPlot, std::move(titles), std::move(boxes));
    page.data2 = CaseMatrix(static_cast<int>(points.size()), 3);
    for (int row = 1; row <= page.data2.rows(); ++row) {
        for (int column = 1; column <= 3; ++column) {
            page.data2.Set(
                row, column,
                points[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(column - 1)]);
        }
    }
    const double range = highest - lowest;
    // Adds a 5% margin on each side before rounding; a range from 0 to 100 starts as -5 to 105.
    double lo = lowest - 0.05 * range;
    double hi = highest + 0.05 * range;
    AxisRound(lo, hi, kBoxPlotSteps);
    page.record.SetVerticalAxis(lo, hi, (hi - lo) / kBoxPlotSteps);
    return page;
}

ChartPage BoxPlotPage(std::span<const double> sorted, const FrequencySubject& subject) {
    // Copied into a vector because GroupBoxPlotPage takes groups as vectors; this makes a single
    // group.
    const std::vector<double> group(sorted.begin(), sorted.end());
    return GroupBoxPlotPage(std::span(&group, 1),
                            {CatalogueText(kValueText), "",
                             CatalogueText(catalogue::kBoxPlotOf) + subject.DisplayName(), ""});
}

ChartPage PieChartPage(const FrequencyTable& table, const FrequencySubject& subject) {
    return NewChartPage(
        ChartType::kPie,
        WithCategories({"", "", CatalogueText(kPieChartTitle) + subject.DisplayName(), ""}, table,
                       subject),
        CountColumn(table));
}

ChartPage ParetoChartPage(const FrequencyTable& table, const FrequencySubject& subject, double n) {
    // Sorted on a copy, so the caller's table keeps its order.
    FrequencyTable by_count = table;
    by_count.SortByCount(true);
    CaseMatrix data(by_count.size(), 2);
    double cumulative = 0;
    for (int row = 1; row <= by_count.size(); ++row) {
        const double count = by_count.entries()[static_cast<std::size_t>(row - 1)].count;
        cumulative += count;
        data.Set(row, 1, count);
        // Column 2 is the running percent of n. Counts 6, 3 and 1 with n = 10 give 60, 90 and 100;
        // n = 0 gives 0.
        data.Set(row, 2, n > 0 ? 100 * cumulative / n : 0);
    }
    ChartPage page = NewChartPage(
        ChartType::kBarsWithLine,
        WithCategories({CatalogueText(catalogue::kFrequencyText), CatalogueText(kPercentageText),
                        CatalogueText(kParetoTitle) + subject.Name(), subject.DisplayName()},
                       by_count, subject),
        std::move(data));
    // The step is floor(n / 10); n = 47 gives 4.
    page.record.SetVerticalAxis(0, n, std::floor(n / 10));
    return page;
}

std::optional<ChartPage> CumulativeChartPage(const FrequencyTable& table,
                                             const FrequencySubject& subject, double n) {
    // Returns no page at 3999 distinct values or more.
    if (table.size() >= kCumulativeLimit) return std::nullopt;
    FrequencyTable by_value = table;
    by_value.SortByValue(false);
    CaseMatrix data(by_value.size(), 2);
    double cumulative = 0;
    for (int row = 1; row <= by_value.size(); ++row) {
        const FrequencyEntry& entry = by_value.entries()[static_cast<std::size_t>(row - 1)];
        cumulative += entry.count;
        data.Set(row, 1, entry.value);
        // Column 2 is the running count, so the last row reaches the total of the counts.
        data.Set(row, 2, cumulative);
    }
    ChartPage page =
        NewChartPage(ChartType::kLine,
                     {CatalogueText(catalogue::kFrequencyText), "",
                      CatalogueText(kCumulativeTitle) + subject.Name(), subject.DisplayName()},
                     std::move(data));
    page.record.SetVerticalAxis(0, n, std::floor(n / 10));
    return page;
}

ChartPage NormalPlotPage(std::span<const double> sorted, double mean, double deviation,
                         const std::string& subject) {
    const std::size_t n = sorted.size();
    // For n = 1000, every = 3, so rows 1, 4, ..., 1000 give 334 points, matching the rounded-up
    // row count of the matrix. For n = 400, every = 2 and the plot has 200 points.
    const std::size_t every = n / kMostPlotPoints + 1;
    CaseMatrix points(static_cast<int>((n + every - 1) / every), 2);
    int point = 0;
    for (std::size_t row = 1; row <= n; row += every) {
        ++point;
        // x is the observed cumulative proportion row / n; y is the normal distribution function
        // at the standardized value.
        points.Set(point, 1, static_cast<double>(row) / static_cast<double>(n));
        points.Set(point, 2, NormalDistribution((sorted[row - 1] - mean) / deviation));
    }
    return NewChartPage(ChartType::kProbabilityPlot,
                        {CatalogueText(kExpectedValue), "",
                         CatalogueText(kNormalPlotTitle) + subject, CatalogueText(kObservedValue)},
                        std::move(points));
}

}  // namespace vorlant
