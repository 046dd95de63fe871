#pragma once

#include <string_view>

#include "core/options/command_text.h"
#include "core/options/option_form.h"
#include "core/options/option_words.h"

namespace vorlant {

// The options dialogs of the nonparametric tests as forms (Friedman has none), and the
// small readers a run takes its settings from.

OptionForm MakeMannWhitneyOptionsForm();    // `TOpMann`
OptionForm MakeWilcoxonOptionsForm();       // `TOpWilcox`
OptionForm MakeSignOptionsForm();           // `TOpSign`
OptionForm MakeKs2OptionsForm();            // `TOpKS2`
OptionForm MakeMosesOptionsForm();          // `TOpMoses`
OptionForm MakeKruskalWallisOptionsForm();  // `TOpKW`
OptionForm MakeMedianOptionsForm();         // `TOpMedian`
OptionForm MakeMcNemarOptionsForm();        // `TOpMcNemar`
OptionForm MakeRunsOptionsForm();           // `TopRuns`
OptionForm MakeChiSquareOptionsForm();      // `TopChisquare`
OptionForm MakeBinomialOptionsForm();       // `TopBinomial`
OptionForm MakeKs1OptionsForm();            // `TopKS1`

// The cut-off and distribution choices carry their values with them (VALUE=3,
// VALUE(1,2), NORMAL(50,10)), which the per-control words cannot say: these hooks read
// and write them for the runs test, the binomial test and the one-sample KS test.
void ReadRunsCutoffWords(OptionForm& form, CommandText& text);
void AddRunsCutoffWords(const OptionForm& form, OptionWords& words);
void ReadBinomialCutoffWords(OptionForm& form, CommandText& text);
void AddBinomialCutoffWords(const OptionForm& form, OptionWords& words);
void ReadDistributionWords(OptionForm& form, CommandText& text);
void AddDistributionWords(const OptionForm& form, OptionWords& words);

// What the runs read from the forms.
inline constexpr std::string_view kFirstValue = "Value1";
inline constexpr std::string_view kSecondValue = "Value2";

// 2 for a two-tailed test (the default), 1 for "1TAIL".
int TailFactor(const OptionForm& form);
// The number in an edit; SYSMIS when it is blank or no number.
double FieldNumber(const OptionForm& form, std::string_view name);

enum class Cutoff { kMean, kMedian, kValue };
Cutoff CutoffChoice(const OptionForm& form);
// The runs test's own value field.
double RunsCutoffValue(const OptionForm& form);

enum class Distribution { kNormal, kUniform };
Distribution DistributionChoice(const OptionForm& form);

// Whether the median test takes every group between the two codes ("EXTENDED").
bool ExtendedMedianTest(const OptionForm& form);
// Outliers to leave out at each end of Moses' control group.
int OutliersToRemove(const OptionForm& form);

}  // namespace vorlant
