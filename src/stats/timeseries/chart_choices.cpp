/*
 * Turns chart option fields into a smoothing kind, a smoothed copy of the values and a confidence
 * level. SmoothedCopy takes the kind from ChosenSmoothing and reports any span errors through the
 * user interface.
 */
#include "stats/timeseries/chart_choices.h"

#include <algorithm>
#include <string>

#include "core/ui/user_interface.h"
#include "stats/nonparametric/nonparametric_options.h"

namespace vorlant {
namespace {

constexpr double kDefaultConfidence = 95;
constexpr double kWidestConfidence = 99.999;

}  // namespace

SmoothingKind ChosenSmoothing(const OptionForm& form) {
    // Clamping keeps any index within the four kinds.
    return static_cast<SmoothingKind>(std::clamp(form.Index("TypeSmooth"), 0, 3));
}

std::vector<double> SmoothedCopy(const OptionForm& form, SmoothingKind kind,
                                 std::span<const double> values, int cases, UserInterface& ui) {
    if (kind == SmoothingKind::kExponential) {
        return ExponentialSmooth(values, FieldNumber(form, "Alpha"));
    }
    // No smoothing gives an empty vector rather than a copy.
    if (kind == SmoothingKind::kNone) return {};
    std::vector<double> smoothed(values.begin(), values.end());
    // Each message is shown, and the smoothed copy is still returned.
    for (const std::string& message :
         SmoothBySpans(form.Text("SmoothString"), kind, cases, smoothed)) {
        ui.ShowError(message);
    }
    return smoothed;
}

double ChosenConfidence(const OptionForm& form) {
    const double confidence = FieldNumber(form, "ConfidenceWidth");
    // 0, a negative number or NaN gives 95; 100 gives 99.999.
    return confidence > 0 ? std::min(confidence, kWidestConfidence) : kDefaultConfidence;
}

}  // namespace vorlant
