#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "analysis/context/listing.h"
#include "output/charts/chart_page.h"
#include "stats/bootstrap/bootstrap_intervals.h"
#include "stats/bootstrap/bootstrap_options.h"

namespace vorlant {

// The listing blocks of the resampling procedures and the extraction, from catalogue
// texts.

// "  Using B subsampling with n observations  (Seed = s)" and "  ITEM = estimate".
void AddSamplingLines(Listing& listing, int samples, int size, long long seed,
                      std::string_view item, double observed, int decimals);

// "*** non valid estimator ***" behind an empty line.
void AddInvalidEstimator(Listing& listing);
// "*** User interrupted ***" behind an empty line.
void AddUserInterrupted(Listing& listing);
// Resampling gave up after MostDiscardedSamples samples without an estimate.
void AddRedrawsExhausted(Listing& listing, int discarded, int kept);

// How the intervals of one run are printed.
struct IntervalColumns {
    // The observed estimate the bias correction is centred on; nullopt for the
    // extraction, which has none.
    std::optional<double> observed;
    bool bias_header = false;  // item 375 beside the heading
    bool bias_column = false;  // the bias-corrected interval on each line (when 0 < p0 < 1)
};

// The chosen blocks over the sorted estimates: descriptive statistics, confidence
// intervals and the percentile table (steps that are not asked for are left out).
void AddEstimateBlocks(Listing& listing, std::span<double> sorted,
                       const EstimateStatistics& statistics, const IntervalColumns& columns,
                       int decimals);

// The power (bootstrap) or type I error (random resampling) table of the kept samples.
void AddRejectionBlock(Listing& listing, std::span<const Estimate> estimates, double chosen_alpha,
                       bool two_tailed, bool type_one_error);

// The histogram of the sorted estimates (type 2) with `bars` bars over the rounded
// range, the normal curve when asked; `subject` follows "Sampling distribution of the ".
// nullopt when the estimates have no variance.
std::optional<ChartPage> EstimatesHistogram(std::span<const double> sorted, int bars,
                                            bool normal_curve, const std::string& subject);

}  // namespace vorlant
