#pragma once

#include "core/options/option_form.h"

namespace vorlant {

// The options dialogs of the sequence and ROC procedures as forms.

OptionForm MakeTimeSeriesOptionsForm();   // `TopTimeSeries`
OptionForm MakeSingleCaseOptionsForm();   // `TopSCED`
OptionForm MakeSensitivityOptionsForm();  // `TopSensitivity`

}  // namespace vorlant
