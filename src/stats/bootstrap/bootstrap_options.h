#pragma once

#include <optional>
#include <string>

#include "core/options/command_text.h"
#include "core/options/option_form.h"
#include "core/options/option_words.h"
#include "stats/bootstrap/resampling_estimators.h"

namespace vorlant {

// The bootstrap dialog (`TopBootstrap`, "Bootstrap analysis options", saved under
// "BOOTSTRAP") in its three set-ups, and the options a resampling run reads from it.

// One variable: the seven descriptive estimators, no power estimate.
OptionForm MakeBootstrapOneForm();
// Two variables: the 31 pair estimators with the power estimate.
OptionForm MakeBootstrapTwoForm();
// Random resampling: as two variables, the power box reading "&Type I error rate".
OptionForm MakeRandomForm();

// The statistics page the extraction dialog shares: descriptive statistics, intervals,
// percentiles and the histogram with their option words.
void AddEstimateStatistics(OptionForm& form, bool checked_by_default);

// Script hooks. A script run keeps the original size unless the command says SIZE. The
// pair estimator's word is read whole (MEDIANX is not MEDIAN, KRBAR not KR) and written
// back by these hooks.
void ReadOneVariableWords(OptionForm& form, CommandText& text);
void ReadPairWords(OptionForm& form, CommandText& text);
void AddPairWords(const OptionForm& form, OptionWords& words);

// What the statistics page asks for.
struct EstimateStatistics {
    bool descriptive = false;
    bool intervals = false;
    int width = 90;
    bool percentiles = false;
    int tiles = 4;
    bool histogram = false;
    int bars = 10;
    bool normal_curve = false;

    static EstimateStatistics FromForm(const OptionForm& form);
};

struct BootstrapOptions {
    OneVariableEstimator one_estimator = OneVariableEstimator::kMean;
    PairEstimator pair_estimator = PairEstimator::kTauA;
    GroupValues groups;
    int samples = 1000;
    // The seed text's integer; nullopt to seed from the clock (empty or not an integer).
    std::optional<long long> seed;
    bool same_size = true;
    int size = 50;
    EstimateStatistics statistics;
    bool power = false;
    double alpha = 0;

    static BootstrapOptions FromForm(const OptionForm& form);
};

// The integer a seed text holds, within the 32-bit range; nullopt otherwise.
std::optional<long long> SeedValue(const std::string& text);

}  // namespace vorlant
