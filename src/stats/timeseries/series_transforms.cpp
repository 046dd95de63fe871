/*
 * Prepares a time series in place before its autocorrelations. The series can be aggregated into
 * fixed or moving samples of their mean or median, logged, demeaned, or differenced. The functions
 * that can refuse report it with false, and each works on the vector it is given.
 */
#include "stats/timeseries/series_transforms.h"

#include <cmath>
#include <numeric>
#include <span>

#include "stats/summary/moments.h"

namespace vorlant {
namespace {

double SampleValue(std::span<const double> window, SampleStatistic statistic) {
    if (statistic == SampleStatistic::kMean) {
        return std::accumulate(window.begin(), window.end(), 0.0) /
               static_cast<double>(window.size());
    }
    // Median is given its own copy of the window.
    std::vector<double> sorted(window.begin(), window.end());
    return Median(sorted);
}

}  // namespace

void AggregateSamples(std::vector<double>& series, SampleUnit unit, int size,
                      SampleStatistic statistic) {
    // Observed cases, or a size below 1, leave the series unchanged.
    if (unit == SampleUnit::kObserved || size < 1) return;
    const auto width = static_cast<std::size_t>(size);
    std::vector<double> samples;
    const std::span<const double> values(series);
    if (unit == SampleUnit::kFixed) {
        // Seven values with size 3 give fixed blocks starting at 0 and 3, so 2 samples; moving
        // windows start at 0 to 4, so 5 samples.
        for (std::size_t start = 0; start + width <= values.size(); start += width) {
            samples.push_back(SampleValue(values.subspan(start, width), statistic));
        }
    } else {
        for (std::size_t start = 0; start + width <= values.size(); ++start) {
            samples.push_back(SampleValue(values.subspan(start, width), statistic));
        }
    }
    series = std::move(samples);
}

bool TakeLogarithms(std::vector<double>& series) {
    for (double& value : series) {
        if (value <= 0) return false;
        value = std::log(value);
    }
    return true;
}

void RemoveMean(std::vector<double>& series) {
    if (series.empty()) return;
    const double mean =
        std::accumulate(series.begin(), series.end(), 0.0) / static_cast<double>(series.size());
    for (double& value : series) value -= mean;
}

bool Difference(std::vector<double>& series, int passes) {
    if (static_cast<int>(series.size()) < passes) return false;
    for (int pass = 0; pass < passes && !series.empty(); ++pass) {
        // Ascending order reads series[i + 1] before it is overwritten. Two passes turn [1, 4, 9]
        // into [3, 5], then [2].
        for (std::size_t i = 0; i + 1 < series.size(); ++i) series[i] = series[i + 1] - series[i];
        series.pop_back();
    }
    return true;
}

bool SeasonalDifference(std::vector<double>& series, int lag) {
    if (static_cast<int>(series.size()) < lag) return false;
    const auto shift = static_cast<std::size_t>(lag);
    // A lag of 2 on [1, 2, 4, 7] leaves [3, 5].
    for (std::size_t i = 0; i + shift < series.size(); ++i) {
        series[i] = series[i + shift] - series[i];
    }
    series.resize(series.size() - shift);
    return true;
}

}  // namespace vorlant
