/*
 * Runs the sensitivity analysis of a test score against a criterion. It reads score and state
 * pairs, traces the ROC curve in the chosen orientation and stops with a message when either group
 * is empty. Otherwise it lists the cut-point and error-rate tables and adds the ROC and error-rate
 * chart pages, each only when its option is checked. It then lists the area test and ends with the
 * case count line. The helpers only format the listing; the counts behind them come from RocCurve.
 */
#include <cmath>
#include <optional>
#include <string>

#include "analysis/context/analysis_context.h"
#include "analysis/context/listing_checks.h"
#include "core/dictionary/dictionary.h"
#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "core/text/listing_text.h"
#include "output/charts/chart_book.h"
#include "stats/distributions/normal.h"
#include "stats/nonparametric/nonparametric_options.h"
#include "stats/nonparametric/sample_reading.h"
#include "stats/timeseries/roc_charts.h"
#include "stats/timeseries/roc_curve.h"
#include "stats/timeseries/timeseries_procedures.h"

namespace vorlant {
namespace {

constexpr int kOneEmptyGroup = 256;        // "†*** One empty group ***"
constexpr int kNoPositiveCases = 462;      // "†*** No positive cases ***"
constexpr int kAreaUnderCurve = 463;       // "†  Area under ROC curve = "
constexpr int kSensitivityHeading = 464;   // "†   Cutting     Cases   ... 1-"
constexpr int kSensitivityColumns = 465;   // "     Point  Included  Sensitivity ...†"
constexpr int kErrorHeading = 466;         // "†   Cutting      False    % False ..."
constexpr int kErrorColumns = 467;         // "     Point  Negatives  Negatives ...†"
constexpr int kInfinite = 468;             // "      inf."
constexpr int kConfidenceLabel = 1028;     // "%d%% C.I. = "
constexpr int kStandardErrorLabel = 1029;  // "S.E. = "
constexpr int kLabelWidth = 25;

void AddSensitivityTable(Listing& listing, const RocCurve& curve, int decimals) {
    listing.Add(CatalogueText(kSensitivityHeading));
    listing.Add(CatalogueText(kSensitivityColumns));
    for (const CutPoint& cut : curve.cuts) {
        // Specificity is the share of other cases not yet included, so the last column, 1 -
        // specificity, is the false-positive fraction again.
        const double specificity = 1 - curve.FalsePositiveFraction(cut);
        listing.Add(FormatNumber(cut.score, 10, decimals) + IntText(cut.included, 10) +
                    FormatNumber(curve.Sensitivity(cut), 13, 4) + IntText(cut.negatives, 11) +
                    FormatNumber(specificity, 13, 4) + FormatNumber(1 - specificity, 13, 4));
    }
}

void AddErrorRateTable(Listing& listing, const RocCurve& curve, int decimals) {
    listing.Add(CatalogueText(kErrorHeading));
    listing.Add(CatalogueText(kErrorColumns));
    const double positives = curve.positives;
    const double negatives = curve.Negatives();
    for (const CutPoint& cut : curve.cuts) {
        const double false_negatives = positives - cut.positives;
        // The ratio of the false-negative rate to the false-positive rate; with no false
        // positives, the catalogue's infinity text is shown instead of dividing by zero. With P =
        // 10, N - P = 20, 7 positives and 5 negatives included: 30% false negatives, 25% false
        // positives, 8 of 30 cases (26.67%) in error, and a ratio of 1.2.
        const std::string ratio =
            cut.negatives == 0
                ? CatalogueText(kInfinite)
                : FormatNumber((false_negatives / positives) / (cut.negatives / negatives), 10, 1);
        listing.Add(FormatNumber(cut.score, 10, decimals) +
                    IntText(static_cast<long long>(false_negatives), 11) +
                    FormatNumber(100 * false_negatives / positives, 10, 2) + "%" +
                    IntText(cut.negatives, 11) +
                    FormatNumber(100 * cut.negatives / negatives, 10, 2) + "%" +
                    FormatNumber(100 * (false_negatives + cut.negatives) / curve.cases, 10, 2) +
                    "%" + ratio);
    }
}

std::string ConfidenceLabel(int percent) {
    // The catalogue text carries printf-style markers: "%d" becomes the percentage and "%%" a
    // single percent sign.
    std::string label = ReplaceAll(CatalogueText(kConfidenceLabel), "%d", std::to_string(percent));
    return ReplaceAll(label, "%%", "%");
}

void AddAreaTest(Listing& listing, const AreaTest& test) {
    listing.Add(CatalogueText(kAreaUnderCurve) + FormatNumber(test.area, 9, 4));
    listing.Add(PadLeft(CatalogueText(kStandardErrorLabel), kLabelWidth) +
                FormatNumber(test.standard_error, 9, 4));
    // Labels are padded to the same width so that all values of the block line up in one column.
    listing.Add(PadLeft(ConfidenceLabel(95), kLabelWidth) + "   [" +
                FormatNumber(test.lower, 5, 4) + " to" + FormatNumber(test.upper, 7, 4) + "]");
    listing.Add(PadLeft("Z = ", kLabelWidth) + FormatNumber(test.z, 9, 4));
    // The one-tailed P is the normal upper tail of |z|; the two-tailed P doubles it.
    const double tail = NormalUpperTail(std::fabs(test.z));
    listing.Add(PadLeft(CatalogueText(catalogue::kOneTailed) + " P = ", kLabelWidth) +
                FormatNumber(tail, 9, 4));
    listing.Add(PadLeft(CatalogueText(catalogue::kTwoTailed) + " P = ", kLabelWidth) +
                FormatNumber(2 * tail, 9, 4));
}

}  // namespace

void ComputeSensitivity(ProcedureRun& run) {
    Listing& listing = run.listing();
    AnalysisContext& context = run.context();
    // The x column holds the test scores and the y column the criterion states.
    const PairedValues pairs = ReadPairs(*context.cases, static_cast<int>(context.valid_cases));
    const double positive_code = FieldNumber(run.options, "Value");
    // Higher scores count as the more likely positive unless the lower orientation is checked.
    const bool higher = !run.options.Checked("Orientation_Lower");
    const RocCurve curve = TraceRocCurve(pairs.x, pairs.y, positive_code, higher);
    // Without positive cases sensitivity has no meaning; without other cases neither has
    // specificity: either ends the analysis with its message.
    if (curve.positives == 0 || curve.Negatives() == 0) {
        listing.Add(CatalogueText(curve.positives == 0 ? kNoPositiveCases : kOneEmptyGroup));
        AddCaseCountLine(context, context.valid_cases);
        return;
    }
    const VariableInfo& score =
        run.dictionary().variables.at(static_cast<std::size_t>(run.x_variable));
    // The cut-point column is printed with the score variable's own decimals.
    const int decimals = score.decimals;
    {
        const LeadingZeroKept zero_kept;
        if (run.options.Checked("SensitivityStats")) AddSensitivityTable(listing, curve, decimals);
        if (run.options.Checked("ErrorRateStats")) AddErrorRateTable(listing, curve, decimals);
    }
    if (run.options.Checked("ROCCurve"))
        AddChartPage(run.services.charts, RocChartPage(curve, score.name));
    if (run.options.Checked("ErrorRateCurve")) {
        AddChartPage(run.services.charts, ErrorRateChartPage(curve, score.name));
    }
    // TestArea repeats the empty-group check and also yields nothing when the Mann-Whitney test
    // fails; in both cases the area block is left out.
    if (const std::optional<AreaTest> test = TestArea(pairs.x, pairs.y, positive_code, curve)) {
        AddAreaTest(listing, *test);
    }
    // Both ways out of the analysis end with the case count line.
    AddCaseCountLine(context, context.valid_cases);
}

}  // namespace vorlant
