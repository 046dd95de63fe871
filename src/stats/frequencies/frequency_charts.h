#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "output/charts/chart_page.h"
#include "stats/frequencies/frequency_subject.h"
#include "stats/frequencies/frequency_table.h"
#include "stats/summary/moments.h"

namespace vorlant {

// The chart requests of a frequency run: each returns the page a procedure puts into
// the chart book's work area before AddGpage. Nominal charts take the frequency table;
// the others the sorted data column and its moments.

// A page of one series of `type` over the rows of data block 1, with its titles.
ChartPage NewChartPage(ChartType type, std::vector<std::string> titles, CaseMatrix data1);

// Bars of the counts (type 3), value axis from 0 to a round multiple of 5.
ChartPage BarChartPage(const FrequencyTable& table, const FrequencySubject& subject);

// Bars over round bins (type 2): the values in data block 1; mean, variance, n, minimum
// and maximum in data block 2 for the normal curve. Whole-number data with fewer
// distinct steps than bars gets one bar per whole number.
ChartPage HistogramPage(std::span<const double> sorted, const MomentsResult& moments,
                        const FrequencySubject& subject, int bars, bool normal_curve);

// Box and whiskers (type 17) from the quartiles, whiskers to the last values inside the
// inner fences, outliers and extreme values as single points (data block 2: group,
// value, 1 outlier or 2 extreme).
ChartPage BoxPlotPage(std::span<const double> sorted, const FrequencySubject& subject);

// The same boxes side by side, one per group of sorted values (data block 2's group is
// the group's row), the value axis rounded around all of them; `titles` as a page
// holds them, the group labels from [4] on.
ChartPage GroupBoxPlotPage(std::span<const std::vector<double>> sorted_groups,
                           std::vector<std::string> titles);

// A slice per table row (type 1).
ChartPage PieChartPage(const FrequencyTable& table, const FrequencySubject& subject);

// Bars by falling count with the cumulative percent as a line (type 4); value axis from
// 0 to N.
ChartPage ParetoChartPage(const FrequencyTable& table, const FrequencySubject& subject, double n);

// Each distinct value against its cumulative count (type 5); none with 3999 distinct
// values or more.
std::optional<ChartPage> CumulativeChartPage(const FrequencyTable& table,
                                             const FrequencySubject& subject, double n);

// Observed cumulative proportion against the normal distribution function at the value
// (type 6), for at most 400 rows spread over the data.
// `subject` ends the title "Normal probability plot of ".
ChartPage NormalPlotPage(std::span<const double> sorted, double mean, double deviation,
                         const std::string& subject);

}  // namespace vorlant
