#pragma once

#include "core/options/command_text.h"
#include "core/options/option_form.h"

namespace vorlant {

// The options dialogs of the correlation family as forms, and the options a run reads
// from them.

// "Correlation options" (`TopCorrel`), saved under "CORRELATION".
OptionForm MakeCorrelationOptionsForm();
// "Nonparametric matrix options" (`TopNpar`), saved under "NPAR MATRIX".
OptionForm MakeNparOptionsForm();
// "Reliability analysis options" (`TopReliability`), saved under "RELIABILITY".
OptionForm MakeReliabilityOptionsForm();

// From a script both matrix dialogs take one tail and pairwise deletion unless the
// command names the other word of the pair; naming both stops the command.
void SettleTailAndDeletionWords(OptionForm& form, CommandText& text);

// What is shown under or beside each coefficient.
enum class ProbabilityDisplay { kNone, kPValueAndCount, kSignificanceMarks };

// What a matrix run does, as either dialog says.
struct MatrixOptions {
    bool square = false;
    bool listwise = false;
    int tails = 1;
    ProbabilityDisplay probability = ProbabilityDisplay::kNone;
    // CORRELATION only.
    bool cross_products = false;
    bool confidence = false;
    int confidence_level = 95;
    // NPAR only: the item of `TypeNpar`.
    int measure = 0;

    static MatrixOptions FromCorrelationForm(const OptionForm& form);
    static MatrixOptions FromNparForm(const OptionForm& form);
};

struct ReliabilityOptions {
    bool item_statistics = false;
    bool correlations = false;
    bool covariances = false;
    bool item_total = false;
    bool split_half = false;
    bool alpha = false;

    static ReliabilityOptions FromForm(const OptionForm& form);
};

}  // namespace vorlant
