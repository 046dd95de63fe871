/*
 * Runs the nonparametric tests of independent samples (Mann-Whitney, Kruskal-Wallis, the median
 * test, two-sample Kolmogorov-Smirnov and Moses) and writes their listings. Each reads the valid
 * rows as a group code and a test value. It keeps the rows whose code equals one of the two chosen
 * values, or lies between them, and passes the grouped values to the rank, count or distribution
 * tests. Every path ends with AddCaseCountLine on the context's valid_cases, written either
 * directly or inside ChosenTwoSamples when a sample is empty.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "analysis/context/analysis_context.h"
#include "analysis/context/listing_checks.h"
#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "core/text/listing_text.h"
#include "platform/base/missing_values.h"
#include "stats/distributions/normal.h"
#include "stats/distributions/sampling_distributions.h"
#include "stats/nonparametric/count_tests.h"
#include "stats/nonparametric/distribution_tests.h"
#include "stats/nonparametric/nonparametric_options.h"
#include "stats/nonparametric/nonparametric_procedures.h"
#include "stats/nonparametric/rank_tests.h"
#include "stats/nonparametric/sample_reading.h"

namespace vorlant {
namespace {

// Catalogue text numbers; the Mean Rank heading and totals share their numbers with
// paired_procedures.cpp.
constexpr int kMeanRankHeading = 348;  // "†     Mean Rank    Cases†"
constexpr int kTotal = 349;            // "  Total"
constexpr int kExactHeading = 350;     // "†      ...EXACT           Corrected for ties"
constexpr int kTotalIndented = 354;    // "    Total"
constexpr int kUandW = 977;            // "           U             W      "
constexpr int kP = 978;                // " P"
constexpr int kZ = 979;                // "         Z      "
constexpr int kOneEmptyGroup = 256;    // "†*** One empty group ***"
constexpr int kKsCases = 257;          // "†          Cases†"
constexpr int kKsTotal = 258;          // "  Total"
constexpr int kKsDifferences = 259;    // "†               Most Extreme Differences"
constexpr int kKsHeading = 246;        // "        Absolute       Positive ... 2-tailed P"
constexpr int kMosesCases = 247;       // "†                Cases†"
constexpr int kControl = 248;          // "   (CONTROL)    "
constexpr int kExperimental = 249;     // "  (EXPERIMENTAL)"
constexpr int kMosesTotal = 250;       // "  Total"
constexpr int kMosesHeading = 251;     // "† 1-tailed P     Span of Control Group"
constexpr int kObserved = 252;         // "   Observed"
constexpr int kAfterRemoving = 253;    // "   After removing "
constexpr int kOutliers = 254;         // " Outlier(s) from each end"
constexpr int kTooFewControls = 255;   // "†Control group too small. ..."
constexpr int kMedianFailed = 367;     // "†*** Unable to calculate statistic ***"
constexpr int kMedianHeading = 368;    // "†                     Gt Median    Le Median†"
constexpr int kMedianResults = 369;    // "†          Cases       Median     Chi-square ..."
constexpr int kKruskalHeading = 370;   // "†     Mean Rank    Cases†"
constexpr int kKruskalTies = 371;      // "...Corrected for Ties"
constexpr int kKruskalColumns = 372;   // "         CASES    Chi-Square  Significance ..."
// This is the limit on distinct codes for Kruskal-Wallis and for the median test.
constexpr int kMostGroups = 4000;
constexpr int kMosesShare = 20;  // h defaults to a twentieth of the control group

int Rows(const ProcedureRun& run) {
    return static_cast<int>(run.context().valid_cases);
}

// The order of the option fields is kept, so rows whose code equals the first value field form
// group 0.
GroupedValues ChosenTwoGroups(const ProcedureRun& run) {
    return TwoGroups(*run.context().cases, Rows(run), FieldNumber(run.options, kFirstValue),
                     FieldNumber(run.options, kSecondValue));
}

// The two fields may be given in either order, because GroupRange orders the bounds and sorts the
// codes.
GroupedValues ChosenGroupRange(const ProcedureRun& run) {
    return GroupRange(*run.context().cases, Rows(run), FieldNumber(run.options, kFirstValue),
                      FieldNumber(run.options, kSecondValue));
}

// The two samples of KS2 and Moses; nullopt after "One empty group" and the valid-cases
// line when either has no case.
struct TwoSamples {
    GroupedValues grouped;
    std::vector<double> first;
    std::vector<double> second;
};

// Both samples are copied out of grouped before it is moved into the result, so the move leaves
// them intact.
std::optional<TwoSamples> ChosenTwoSamples(ProcedureRun& run) {
    GroupedValues grouped = ChosenTwoGroups(run);
    std::vector<double> first = grouped.Group(0);
    std::vector<double> second = grouped.Group(1);
    TwoSamples samples{std::move(grouped), std::move(first), std::move(second)};
    // The message and the case count are written here, so callers return at once without adding
    // anything.
    if (samples.first.empty() || samples.second.empty()) {
        run.listing().Add(CatalogueText(kOneEmptyGroup));
        AddCaseCountLine(run.context(), run.context().valid_cases);
        return std::nullopt;
    }
    return samples;
}

// The mean-rank block of Mann-Whitney and Kruskal-Wallis: one line per group, the
// dashes, the total.
void AddMeanRanks(const ProcedureRun& run, const GroupRanks& ranks,
                  const std::vector<double>& codes, int total_text) {
    // Groups are listed in codes order, so codes must index the same groups as ranks.
    Listing& listing = run.listing();
    for (std::size_t group = 0; group < codes.size(); ++group) {
        // MeanRank gives SYSMIS for a group with no case.
        listing.Add(FormatNumber(ranks.MeanRank(group), 14, 2) +
                    FormatNumber(ranks.counts[group], 9, 0) + "  " + GroupLabel(run, codes[group]));
    }
    listing.Add("                    " + Dashes(3));
    listing.Add(FormatNumber(ranks.total, 23, 0) + CatalogueText(total_text));
}

// Kruskal-Wallis and the extended median test need two groups, and at most 4000.
bool CheckGroupCount(ProcedureRun& run, const GroupedValues& grouped) {
    // group_count and too_many_values are set on the context, more than 4000 distinct codes
    // setting the flag, and the verdict is left to CheckGroups.
    AnalysisContext& context = run.context();
    context.group_count = static_cast<int>(grouped.codes.size());
    context.too_many_values = grouped.codes.size() > kMostGroups;
    return CheckGroups(context, 0);
}

}  // namespace

void ComputeMannWhitney(ProcedureRun& run) {
    Listing& listing = run.listing();
    const GroupedValues grouped = ChosenTwoGroups(run);
    // nullopt arises when either chosen code has no case among the rows.
    const std::optional<MannWhitneyResult> result = MannWhitney(grouped.values, grouped.groups);
    if (!result) {
        CheckStatistic(run.context(), SYSMIS);
        AddCaseCountLine(run.context(), run.context().valid_cases);
        return;
    }
    const int tails = TailFactor(run.options);
    listing.Add(CatalogueText(kMeanRankHeading));
    AddMeanRanks(run, result->ranks, grouped.codes, kTotal);
    listing.Add(CatalogueText(kExactHeading));
    listing.Add(CatalogueText(kUandW) + TailText(tails) + CatalogueText(kP) + CatalogueText(kZ) +
                TailText(tails) + CatalogueText(kP));
    // The columns are U, W, the probability from z without tie correction, then z_ties and its
    // probability, each probability being tails times the normal upper tail.
    listing.Add(FormatNumber(result->u, 14, 1) + FormatNumber(result->w, 14, 1) +
                FormatNumber(tails * NormalUpperTail(result->z), 12, 4) +
                FormatNumber(result->z_ties, 14, 4) +
                FormatNumber(tails * NormalUpperTail(result->z_ties), 12, 4));
    AddCaseCountLine(run.context(), run.context().valid_cases);
}

void ComputeKruskalWallis(ProcedureRun& run) {
    Listing& listing = run.listing();
    const GroupedValues grouped = ChosenGroupRange(run);
    // Whatever CheckGroupCount decides, the case count line follows.
    if (CheckGroupCount(run, grouped)) {
        const auto count = static_cast<int>(grouped.codes.size());
        const KruskalWallisResult result = KruskalWallis(grouped.values, grouped.groups, count);
        listing.Add(CatalogueText(kKruskalHeading));
        AddMeanRanks(run, result.ranks, grouped.codes, kTotalIndented);
        listing.Add("");
        listing.Add(CatalogueText(kKruskalTies));
        listing.Add(CatalogueText(kKruskalColumns));
        // GroupRange makes a group only from codes that occur, so df is the number of codes minus
        // 1 for both H and the tie-corrected H.
        listing.Add(FormatNumber(result.ranks.total, 14, 0) + FormatNumber(result.h, 14, 4) +
                    FormatNumber(ChiSquareProbability(result.h, result.df), 14, 4) +
                    FormatNumber(result.h_ties, 14, 4) +
                    FormatNumber(ChiSquareProbability(result.h_ties, result.df), 14, 4));
    }
    AddCaseCountLine(run.context(), run.context().valid_cases);
}

void ComputeMedianTest(ProcedureRun& run) {
    Listing& listing = run.listing();
    GroupedValues grouped;
    // In the extended form, every code between the two values is a group; otherwise only the two
    // codes are, ordered so that the lower code is group 0.
    if (ExtendedMedianTest(run.options)) {
        grouped = ChosenGroupRange(run);
    } else {
        const double first = FieldNumber(run.options, kFirstValue);
        const double second = FieldNumber(run.options, kSecondValue);
        grouped = TwoGroups(*run.context().cases, Rows(run), std::min(first, second),
                            std::max(first, second));
    }
    const auto count = static_cast<int>(grouped.codes.size());
    std::optional<MedianTestResult> result;
    // More than 4000 groups leaves result empty, which writes the same message as a nullopt from
    // MedianTest.
    if (count <= kMostGroups) result = MedianTest(grouped.values, grouped.groups, count);
    if (!result) {
        listing.Add(CatalogueText(kMedianFailed));
        AddCaseCountLine(run.context(), run.context().valid_cases);
        return;
    }
    listing.Add(CatalogueText(kMedianHeading));
    for (std::size_t group = 0; group < grouped.codes.size(); ++group) {
        // For each group, the listing gives the cases above the median and those at or below it.
        listing.Add(PadRight(GroupLabel(run, grouped.codes[group]), 17) +
                    FormatNumber(result->above[group], 10, 0) +
                    FormatNumber(result->at_or_below[group], 13, 0));
    }
    listing.Add(CatalogueText(kMedianResults));
    listing.Add(FormatNumber(static_cast<double>(grouped.values.size()), 14, 0) +
                FormatNumber(result->median, 14, 3) + FormatNumber(result->chi_square, 14, 4) +
                IntText(result->df, 8) + FormatNumber(result->probability, 12, 4));
    AddCaseCountLine(run.context(), run.context().valid_cases);
}

void ComputeKs2(ProcedureRun& run) {
    Listing& listing = run.listing();
    const std::optional<TwoSamples> samples = ChosenTwoSamples(run);
    if (!samples) return;
    const std::vector<double>& first = samples->first;
    const std::vector<double>& second = samples->second;
    const GroupedValues& grouped = samples->grouped;
    const std::optional<KolmogorovSmirnovResult> result =
        KolmogorovSmirnovTwoSamples(first, second);
    const auto size_first = static_cast<long long>(first.size());
    const auto size_second = static_cast<long long>(second.size());
    listing.Add(CatalogueText(kKsCases));
    // codes[0] and codes[1] exist because TwoGroups always sets both codes.
    listing.Add(IntText(size_first, 15) + "  " + GroupLabel(run, grouped.codes[0]));
    listing.Add(IntText(size_second, 15) + "  " + GroupLabel(run, grouped.codes[1]));
    listing.Add("           " + Dashes(5));
    listing.Add(IntText(size_first + size_second, 15) + CatalogueText(kKsTotal));
    listing.Add(CatalogueText(kKsDifferences));
    listing.Add(CatalogueText(kKsHeading));
    // The columns are the absolute, positive and negative extreme differences, then Z and its
    // probability.
    listing.Add(FormatNumber(result->d, 16, 5) + FormatNumber(result->positive, 15, 5) +
                FormatNumber(result->negative, 15, 5) + FormatNumber(result->z, 15, 3) +
                FormatNumber(result->probability, 15, 3));
    AddCaseCountLine(run.context(), run.context().valid_cases);
}

void ComputeMoses(ProcedureRun& run) {
    Listing& listing = run.listing();
    const std::optional<TwoSamples> samples = ChosenTwoSamples(run);
    if (!samples) return;
    const std::vector<double>& control = samples->first;
    const std::vector<double>& experimental = samples->second;
    const GroupedValues& grouped = samples->grouped;
    const auto nc = static_cast<int>(control.size());
    const auto ne = static_cast<int>(experimental.size());
    // h is the number of outliers to drop from each end; 0 asks for the default of a twentieth of
    // the control group, at least 1, so 45 controls give 2.
    int requested = OutliersToRemove(run.options);
    if (requested == 0) requested = std::max(nc / kMosesShare, 1);
    // Trimming is capped at (nc - 2) / 2 so that at least two controls remain, and it is never
    // below 0; for example, nc = 5 with h = 3 trims 1.
    const int trimmed = std::max(0, std::min(requested, (nc - 2) / 2));

    listing.Add(CatalogueText(kMosesCases));
    listing.Add(CatalogueText(kControl) + IntText(nc, 6) + "  " +
                GroupLabel(run, grouped.codes[0]));
    listing.Add(CatalogueText(kExperimental) + IntText(ne, 6) + "  " +
                GroupLabel(run, grouped.codes[1]));
    listing.Add("                 " + Dashes(5));
    listing.Add(IntText(nc + ne, 22) + CatalogueText(kMosesTotal));
    listing.Add(CatalogueText(kMosesHeading));
    // The observed span uses no trimming; the second call removes trimmed values from each end.
    const MosesResult observed = MosesTest(control, experimental, 0);
    listing.Add(FormatNumber(observed.probability, 9, 4) + FormatNumber(observed.span, 12, 0) +
                CatalogueText(kObserved));
    const MosesResult trimmed_result = MosesTest(control, experimental, trimmed);
    listing.Add(FormatNumber(trimmed_result.probability, 9, 4) +
                FormatNumber(trimmed_result.span, 12, 0) + CatalogueText(kAfterRemoving) +
                std::to_string(trimmed) + CatalogueText(kOutliers));
    // The too-small note appears only when the cap has cut the request.
    if (trimmed < requested) listing.Add(CatalogueText(kTooFewControls));
    AddCaseCountLine(run.context(), run.context().valid_cases);
}

}  // namespace vorlant
