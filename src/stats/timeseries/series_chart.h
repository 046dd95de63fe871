#pragma once

#include <span>
#include <string>

#include "output/charts/chart_curves.h"
#include "output/charts/chart_page.h"
#include "stats/timeseries/smoothing.h"

namespace vorlant {

// The time-series chart page: the series, its smoothed copy, and the control bars'
// parameters in data block 2.

// Where the control bars' mean and spread come from.
enum class ControlBase { kAllData = 0, kRange = 1, kMeanAndDeviation = 2, kMeanAndLimits = 3 };

struct ControlBarRequest {
    bool shown = false;
    bool zones = false;
    ControlBase base = ControlBase::kAllData;
    int first = 1;  // the defined range, 1-based; cut to the series
    int last = 99999;
    double mean = 0;  // SYSMIS: not given
    double deviation = 0;
    double upper_limit = 0;
    double lower_limit = 0;
    double confidence = 95;  // percent
};

// Data block 2 of the sequence charts: mean, control half-width, confidence width and sd
// (then USL and LSL when both are given under "specified mean and limits"). An empty
// range gives the mean SYSMIS.
CaseMatrix ControlParameters(std::span<const double> series, const ControlBarRequest& request);

struct SeriesChartRequest {
    std::string display_name;  // the variable's display name
    std::string name;
    std::string unit_text;  // " - fixed samples = 2 (mean)", or empty
    SmoothingKind smoothing = SmoothingKind::kNone;
    std::string smoothing_text;  // " (moving average = 3 2 3)", or empty
    bool demeaned = false;
    ControlBarRequest bars;
};

// `smoothed` is empty without smoothing.
ChartPage SeriesChartPage(std::span<const double> series, std::span<const double> smoothed,
                          const SeriesChartRequest& request);

// The single-case chart page: condition, value and the smoothed value per case; the
// trend (the chart window's kinds, in the order of the option) is drawn from option B.

struct SingleCaseChartRequest {
    std::string value_name;      // Y's display name
    std::string condition_name;  // X's display name
    SmoothingKind smoothing = SmoothingKind::kNone;
    TrendKind trend = TrendKind::kNone;
    bool separators = false;
    ControlBarRequest bars;  // the range base over the values
};

// `smoothed` is empty without smoothing.
ChartPage SingleCaseChartPage(std::span<const double> conditions, std::span<const double> values,
                              std::span<const double> smoothed,
                              const SingleCaseChartRequest& request);

}  // namespace vorlant
