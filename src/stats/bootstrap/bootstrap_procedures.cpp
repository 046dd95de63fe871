/*
 * Runs the three resampling procedures: the one-variable bootstrap, the two-variable bootstrap and
 * random resampling. Each first takes the estimate of the observed data and stops with the
 * invalid-estimator note when it is missing. Otherwise it settles the item text, decimals and bias
 * correction, and ResampleAndList seeds the generator, draws the samples through Resample with a
 * progress callback, and lists the blocks and the histogram. The two pair procedures share
 * ComputePairs and differ only in how samples are drawn and which heading the rejection table
 * takes.
 */
#include "stats/bootstrap/bootstrap_procedures.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/context/analysis_context.h"
#include "core/dictionary/dictionary.h"
#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "core/ui/user_interface.h"
#include "output/charts/chart_book.h"
#include "platform/base/missing_values.h"
#include "platform/base/random_generator.h"
#include "platform/text/letter_case.h"
#include "stats/bootstrap/bootstrap_listing.h"
#include "stats/bootstrap/bootstrap_options.h"
#include "stats/bootstrap/resampling.h"
#include "stats/frequencies/frequency_subject.h"

namespace vorlant {
namespace {

constexpr int kBootstrapStatus = 904;  // "Bootstrap: "
constexpr int kComputing = 763;        // "Computing"
constexpr int kAnd = 784;              // " and "
// The status and gauge are refreshed once every 10 kept samples.
constexpr int kProgressEvery = 10;
// The decimals never go below 3, even for a variable shown with fewer.
constexpr int kFewestDecimals = 3;
constexpr int kOtherDecimals = 4;

// What one run resamples and how it lists the estimate.
struct RunSubject {
    std::string item;
    int decimals = kOtherDecimals;
    bool bias_corrected = false;
    EstimatorProbability probability = EstimatorProbability::kNone;
    std::string histogram_subject;
};

// Seeds the generator as the options say; returns the seed the listing shows.
long long SeedGenerator(RandomGenerator& random, const BootstrapOptions& options) {
    if (options.seed) {
        // Converted to 32 unsigned bits, so a seed of -1 seeds as 4294967295 while the listing
        // shows -1.
        random.Seed(static_cast<std::uint32_t>(*options.seed));
        return *options.seed;
    }
    random.SeedFromClock();
    // A clock seed is shown as a signed 32-bit number, within the range SeedValue accepts for
    // typed seeds.
    return static_cast<std::int32_t>(random.CurrentSeed());
}

int VariableDecimals(const ProcedureRun& run, int variable) {
    return run.dictionary().variables.at(static_cast<std::size_t>(variable)).decimals;
}

// The resampling and every block after it, for one observed data set whose estimate is
// valid.
void ResampleAndList(ProcedureRun& run, const BootstrapOptions& options, const PairColumn& observed,
                     double observed_estimate, const RunSubject& subject, SampleDraw draw,
                     const SampleEstimator& estimate, bool type_one_error) {
    AnalysisContext& context = run.context();
    UserInterface& ui = run.ui();
    Listing& listing = context.listing;
    RandomGenerator own_generator;
    // Uses the services' generator when one is set, else a local one that lives only for this run.
    RandomGenerator& random = run.services.random != nullptr ? *run.services.random : own_generator;
    const int observed_rows = static_cast<int>(observed.x.size());
    const ResamplingPlan plan{.draw = draw,
                              .samples = options.samples,
                              .size = options.same_size ? observed_rows : options.size};
    // Seeding comes before the header so that the header shows the seed actually used, a clock
    // seed included.
    const long long seed = SeedGenerator(random, options);
    AddSamplingLines(listing, plan.samples, plan.size, seed, subject.item, observed_estimate,
                     subject.decimals);
    const std::string status = CatalogueText(kBootstrapStatus);
    // The callback gets the number of kept samples; its result, from ProcessEvents, goes back to
    // Resample, and result.interrupted is checked below.
    ResamplingResult result = Resample(observed, plan, random, estimate, [&](int kept) {
        if (kept % kProgressEvery == 0) {
            ui.ShowStatus(status + std::to_string(kept));
            // The gauge is a whole percentage: 250 kept of 1000 gives 25.
            ui.SetGauge(kept * 100 / plan.samples);
        }
        return ui.ProcessEvents();
    });
    // An interrupted run lists only the note and marks the context as interrupted.
    if (result.interrupted) {
        context.interrupted = true;
        AddUserInterrupted(listing);
        ui.ShowStatus("");
        return;
    }
    const int kept = static_cast<int>(result.estimates.size());
    // When redraws ran out the note is listed, and the samples kept so far are still summarised;
    // none kept ends the run here.
    if (result.redraws_exhausted) {
        AddRedrawsExhausted(listing, MostDiscardedSamples(plan.samples), kept);
        if (kept == 0) return;
    }
    ui.ShowStatus(CatalogueText(kComputing));
    // Sorted by value with their probabilities carried along, then the values alone are copied
    // into a plain vector for the blocks.
    std::ranges::sort(result.estimates, {}, &Estimate::value);
    std::vector<double> sorted(result.estimates.size());
    std::ranges::transform(result.estimates, sorted.begin(), &Estimate::value);
    AddEstimateBlocks(listing, sorted, options.statistics,
                      {.observed = observed_estimate,
                       .bias_header = subject.bias_corrected,
                       .bias_column = subject.bias_corrected},
                      subject.decimals);
    if (options.power && subject.probability != EstimatorProbability::kNone) {
        AddRejectionBlock(listing, result.estimates, options.alpha,
                          subject.probability == EstimatorProbability::kTwoTailed, type_one_error);
    }
    if (options.statistics.histogram) {
        // EstimatesHistogram takes the first and last entries as minimum and maximum, so the
        // vector, passed earlier as a mutable span, is sorted again.
        std::ranges::sort(sorted);
        if (std::optional<ChartPage> page =
                EstimatesHistogram(sorted, options.statistics.bars, options.statistics.normal_curve,
                                   subject.histogram_subject)) {
            AddChartPage(run.services.charts, std::move(*page));
        }
    }
    ui.ShowStatus("");
}

void ComputePairs(ProcedureRun& run, bool random_resampling) {
    AnalysisContext& context = run.context();
    const BootstrapOptions options = BootstrapOptions::FromForm(run.options);
    const PairEstimator estimator = options.pair_estimator;
    const PairEstimatorInfo& info = Info(estimator);
    PairColumn observed = PairColumn::FromContext(context);
    // ReduceToGroups trims the observed columns to the chosen groups; the estimate is then taken
    // on a copy, since EstimateOf receives a mutable column and the observed data must reach the
    // resampling unchanged.
    ReduceToGroups(estimator, observed, options.groups);
    PairColumn copy = observed;
    const Estimate observed_estimate = EstimateOf(estimator, copy, options.groups);
    // A missing estimate, or no cases left after the group reduction, ends the run with the
    // invalid-estimator note.
    if (observed_estimate.value == SYSMIS || observed.x.empty()) {
        AddInvalidEstimator(context.listing);
        return;
    }
    int decimals = kOtherDecimals;
    // The decimals follow the x or y variable when the estimator says so, otherwise 4; either way
    // at least 3.
    if (info.decimals == EstimatorDecimals::kX) decimals = VariableDecimals(run, run.x_variable);
    if (info.decimals == EstimatorDecimals::kY) decimals = VariableDecimals(run, run.y_variable);
    const FrequencySubject x(run.dictionary(), run.x_variable, {});
    const FrequencySubject y(run.dictionary(), run.y_variable, {});
    const RunSubject subject{.item = std::string(info.item),
                             .decimals = std::max(decimals, kFewestDecimals),
                             .bias_corrected = info.bias_corrected,
                             .probability = info.probability,
                             .histogram_subject = std::string(info.item) + "\r\n" + y.Name() +
                                                  CatalogueText(kAnd) + x.Name()};
    SampleDraw draw = SampleDraw::kPairs;
    // The bootstrap draws whole pairs; random resampling uses kExchanged for paired estimators and
    // kIndependent otherwise.
    if (random_resampling) draw = info.paired ? SampleDraw::kExchanged : SampleDraw::kIndependent;
    ResampleAndList(
        run, options, observed, observed_estimate.value, subject, draw,
        [&](PairColumn& sample) { return EstimateOf(estimator, sample, options.groups); },
        random_resampling);
}

}  // namespace

void ComputeBootstrapOne(ProcedureRun& run) {
    AnalysisContext& context = run.context();
    const BootstrapOptions options = BootstrapOptions::FromForm(run.options);
    const OneVariableEstimator estimator = options.one_estimator;
    PairColumn observed;
    // Rows 1 to valid_cases of the first case column form the observed values; y stays empty.
    for (int row = 1; row <= static_cast<int>(context.valid_cases); ++row) {
        observed.x.push_back(context.cases->Get(row, 1));
    }
    // Taken on a copy, since EstimateOf receives a mutable vector and observed.x must reach the
    // resampling as it was.
    std::vector<double> copy = observed.x;
    const double observed_estimate = EstimateOf(estimator, copy);
    if (observed_estimate == SYSMIS) {
        AddInvalidEstimator(context.listing);
        return;
    }
    const FrequencySubject variable(run.dictionary(), run.variable, {});
    const int decimals = UsesVariableDecimals(estimator) ? variable.Decimals() : kOtherDecimals;
    const RunSubject subject{
        .item = std::string(ItemText(estimator)),
        .decimals = std::max(decimals, kFewestDecimals),
        .bias_corrected = HasBiasCorrection(estimator),
        .histogram_subject = LowerCase(ItemText(estimator)) + "\r\n" + variable.DisplayName()};
    ResampleAndList(
        run, options, observed, observed_estimate, subject, SampleDraw::kValues,
        [estimator](PairColumn& sample) {
            // The probability is SYSMIS, and the subject's probability stays kNone, so no
            // rejection table follows.
            return Estimate{EstimateOf(estimator, sample.x), SYSMIS};
        },
        false);
}

void ComputeBootstrapTwo(ProcedureRun& run) {
    // false selects draws of whole pairs and the power heading.
    ComputePairs(run, false);
}

void ComputeRandom(ProcedureRun& run) {
    ComputePairs(run, true);
}

}  // namespace vorlant
