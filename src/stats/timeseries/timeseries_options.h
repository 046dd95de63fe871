#pragma once

#include "core/options/command_text.h"
#include "core/options/option_form.h"
#include "core/options/option_words.h"

namespace vorlant {

// The options dialogs of the sequence and ROC procedures as forms.

OptionForm MakeTimeSeriesOptionsForm();   // `TopTimeSeries`
OptionForm MakeSingleCaseOptionsForm();   // `TopSCED`
OptionForm MakeSensitivityOptionsForm();  // `TopSensitivity`

// The chart words the per-control words cannot say: the smoothing choice with its value
// (MAVG(3 2 3), RMED(5), EXSMOOTH=0.4; "None" without one), and SIGMA=3, which sets the
// confidence width it stands for (99.73) and is not written back.
void ReadChartWords(OptionForm& form, CommandText& text);
void AddChartWords(const OptionForm& form, OptionWords& words);

}  // namespace vorlant
