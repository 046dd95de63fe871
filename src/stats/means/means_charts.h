#pragma once

#include <span>
#include <string>
#include <vector>

#include "output/charts/chart_page.h"
#include "stats/means/means_options.h"
#include "stats/summary/statistics_record.h"

namespace vorlant {

// The chart requests of the means family: each returns the page a procedure puts into
// the chart book's work area before AddGpage.

// How a mean / error bar chart draws its means.
struct ErrorChartStyle {
    bool bars = false;  // bars (type 9) or points (type 10)
    ErrorBarKind errors = ErrorBarKind::kNone;
    bool upper_only = false;  // bars: the upper half of each error bar alone
    bool linked = false;      // points: joined by a line
    int confidence = 95;
};

// The error a group's mean is drawn with: 0, s, s/sqrt(n), or t s/sqrt(n) with t of
// n - 1 degrees of freedom at the confidence level (0 below two cases). `finished` holds
// the variance.
double ErrorBarLength(const StatisticsRecord& finished, ErrorBarKind kind, int confidence);

// The title of an error bar chart: "Mean of ", "Mean and standard deviation of ", ...,
// "Mean and 95% C.I. of ", then Y's name.
std::string ErrorChartTitle(ErrorBarKind kind, int confidence, const std::string& y_name);

// Means with their errors (data block 1: mean, error), the value axis from 0 for bars,
// else from `start` (the grand mean for ONEWAY; pass a value above every mean to start
// at the data), widened to the smallest mean - error (times `widen_low` when negative,
// `shrink_low` when positive) and the largest mean + error times 1.05, made round in ten
// steps. Titles: two empty lines, `title`, `x_name`, then `labels`.
struct ErrorAxisRule {
    double start;
    double shrink_low;  // factor for a positive lower end (1 keeps it)
};
ChartPage ErrorBarPage(std::span<const double> means, std::span<const double> errors,
                       const ErrorChartStyle& style, const ErrorAxisRule& axis, std::string title,
                       std::string x_name, std::vector<std::string> labels);

// Bars of mean_g - grand mean (type 11), axis from -1.1 to 1.1 times the largest
// absolute deviation, made round.
ChartPage DeviationChartPage(std::span<const StatisticsRecord> groups, double grand_mean,
                             const std::string& y_name, std::string x_name,
                             std::vector<std::string> labels);

// Two histograms of `bars` bars over their common range (type 8 vertical, 21
// horizontal): the values in columns 1 and 2 of data block 1 (SYSMIS below the shorter
// one), mean, variance, n, minimum and maximum of each in data block 2; option B draws
// the normal curves.
struct DualHistogramRequest {
    std::span<const double> first{};
    std::span<const double> second{};
    int bars = 10;
    bool vertical = false;
    bool normal_curve = false;
    std::vector<std::string> titles{};  // [0] to [3], then the names of the two sides
};
ChartPage DualHistogramPage(const DualHistogramRequest& request);

}  // namespace vorlant
