#pragma once

#include "core/options/command_text.h"
#include "core/options/option_form.h"
#include "core/options/option_words.h"

namespace vorlant {

// The options dialogs of the sequence and ROC procedures as forms.

OptionForm MakeTimeSeriesOptionsForm();   // `TopTimeSeries`
OptionForm MakeSingleCaseOptionsForm();   // `TopSCED`
OptionForm MakeSensitivityOptionsForm();  // `TopSensitivity`

// The smoothing choice carries its value (MAVG(3 2 3), RMED(5), EXSMOOTH=0.4), which the
// per-control words cannot say: these hooks read and write it. Without a smoothing word
// the smoothing is "None".
void ReadSmoothingWords(OptionForm& form, CommandText& text);
void AddSmoothingWords(const OptionForm& form, OptionWords& words);

}  // namespace vorlant
