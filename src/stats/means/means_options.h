#pragma once

#include "core/options/command_text.h"
#include "core/options/option_form.h"
#include "core/options/option_words.h"
#include "stats/means/group_statistics.h"

namespace vorlant {

// The options dialogs of BREAKDOWN (`TopBreak`), ONEWAY (`TOpOneway`) and T-TEST
// (`TopTtest`) as forms, and the options a run reads from them.

OptionForm MakeBreakdownOptionsForm();
OptionForm MakeOnewayOptionsForm();
OptionForm MakeTtestOptionsForm();

// T-TEST's own reading, before the form's: the tails settled so that a command with
// neither 1TAIL nor 2TAIL runs one-tailed, and the orientation of the dual histogram
// decided by VERTICAL alone.
void ReadTtestWords(OptionForm& form, CommandText& text);

// The design as one word: PAIRED, or GROUP(v1,v2) with the two group values.
void AddTtestWords(const OptionForm& form, OptionWords& words);

// The title a T-TEST page has: independent or paired samples, as the design says.
inline constexpr int kIndependentTtestTitle = 511;  // "INDEPENDENT SAMPLES T-TEST:"
inline constexpr int kPairedTtestTitle = 512;       // "PAIRED SAMPLES T-TEST:"
int TtestTitle(const OptionForm& form);

struct BreakdownOptions {
    double from = kNoLowerBound;
    double to = kNoUpperBound;
    bool box_plot = true;
    bool detailed = false;

    static BreakdownOptions FromForm(const OptionForm& form);
};

enum class PostHocTest { kNone, kLeastSignificantDifference, kNewmanKeuls, kTukey, kScheffe };
enum class ErrorBarKind { kNone, kStandardDeviation, kStandardError, kConfidenceInterval };

struct OnewayOptions {
    double from = kNoLowerBound;
    double to = kNoUpperBound;
    bool descriptives = false;
    int confidence = 95;
    PostHocTest post_hoc = PostHocTest::kNone;
    bool error_chart = false;
    bool bars = true;
    ErrorBarKind error_bars = ErrorBarKind::kNone;
    bool upper_bar_only = false;
    bool link_means = false;
    bool deviation_chart = false;

    static OnewayOptions FromForm(const OptionForm& form);
};

struct TtestOptions {
    bool paired = false;
    double first_value = 1;
    double second_value = 2;
    int tails = 2;
    int confidence = 95;
    bool error_chart = false;
    bool bars = false;
    ErrorBarKind error_bars = ErrorBarKind::kStandardDeviation;
    bool upper_bar_only = false;
    bool link_means = false;
    bool dual_histogram = true;
    bool normal_curve = false;
    int histogram_bars = 10;
    bool vertical = false;

    static TtestOptions FromForm(const OptionForm& form);
};

}  // namespace vorlant
