#pragma once

#include <span>
#include <vector>

#include "core/options/option_form.h"
#include "stats/timeseries/smoothing.h"

namespace vorlant {

class UserInterface;

// What the time-series and single-case runs read alike from their forms' chart controls.

SmoothingKind ChosenSmoothing(const OptionForm& form);

// The smoothed copy of `values` (a series or one phase) by the form's span list or
// alpha; empty for no smoothing. `cases` is the run's number of cases, which every span
// must stay below; refused spans are shown as error boxes and the others still applied.
std::vector<double> SmoothedCopy(const OptionForm& form, SmoothingKind kind,
                                 std::span<const double> values, int cases, UserInterface& ui);

// The confidence width of the control bars in percent: 95 when blank or not positive,
// held at 99.999 below 100.
double ChosenConfidence(const OptionForm& form);

}  // namespace vorlant
