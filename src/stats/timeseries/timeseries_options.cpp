/*
 * Builds the option forms of the time-series, single-case and sensitivity procedures. The first
 * two share the smoothing controls and the control-bar sigma and width fields. A form rule keeps
 * sigma and confidence width in step whenever either is edited. ReadChartWords and AddChartWords
 * turn the smoothing choice and SIGMA into command words and back, covering what the per-control
 * words declared on each control cannot. The smoothing drop-down's item order must match
 * kSpanWords and kExponentialItem, since both sides index it by number.
 */
#include "stats/timeseries/timeseries_options.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "core/options/option_readers.h"
#include "core/text/listing_text.h"
#include "stats/distributions/normal.h"
#include "stats/distributions/sampling_distributions.h"

namespace vorlant {
namespace {

constexpr const char* kSmoothingControl = "TypeSmooth";
constexpr const char* kSpansControl = "SmoothString";
constexpr const char* kAlphaControl = "Alpha";
// The entry at i stands for drop-down item i + 1, so the list order must follow the smoothing
// items.
constexpr std::array<const char*, 2> kSpanWords = {"MAVG", "RMED"};  // items 1 and 2
constexpr int kExponentialItem = 3;
constexpr const char* kSigmaControl = "Sigma";
constexpr const char* kWidthControl = "ConfidenceWidth";
constexpr double kWidestConfidence = 99.999;

std::string NumberText(double value) {
    char text[32];
    // Ten significant digits, so 95.45 is written as "95.45" with no trailing zeros.
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

// Sigma and the confidence width are two views of one setting: a sigma makes the width
// 1 - 2 P(Z > sigma) in percent, to three decimals.
void WidthFromSigma(OptionForm& form) {
    // A sigma that does not parse leaves the width as it was.
    const NumberValueResult sigma = NumberValue(Trim(form.Text(kSigmaControl)));
    if (!sigma.error.empty()) return;
    // Worked example: sigma 3 gives 1 - 2 × 0.00135 = 0.9973, then 99730 rounded / 1000 = 99.73. A
    // large sigma that would round to 100 is held at 99.999.
    const double width = std::min(
        std::round(100000 * (1 - 2 * NormalUpperTail(sigma.value))) / 1000, kWidestConfidence);
    form.SetText(kWidthControl, NumberText(width));
}

// A width makes sigma the t quantile of its two tails (10000 df), to three decimals; a
// width of 100 or more is taken as the widest one.
void SigmaFromWidth(OptionForm& form) {
    const NumberValueResult width = NumberValue(Trim(form.Text(kWidthControl)));
    // A width that does not parse leaves sigma as it was.
    if (!width.error.empty()) return;
    // The width box itself is rewritten to 99.999 when 100 or more was typed.
    if (width.value >= 100) form.SetText(kWidthControl, NumberText(kWidestConfidence));
    const double capped = std::min(width.value, kWidestConfidence);
    // A width of 95 gives a tail area of (1 - 0.95) / 2 = 0.025; the quantile is rounded to three
    // decimals.
    const double sigma = std::round(1000 * StudentTQuantile((1 - capped / 100) / 2, 10000)) / 1000;
    form.SetText(kSigmaControl, NumberText(sigma));
}

// The dialog keeps both views in step as either is edited.
void FollowSigmaOrWidth(OptionForm& form, std::string_view changed) {
    // Matches on the changed control's name, so only an edit to one of these two boxes recomputes
    // the other.
    if (changed == kSigmaControl) WidthFromSigma(form);
    if (changed == kWidthControl) SigmaFromWidth(form);
}

void ReadSigma(OptionForm& form, CommandText& text) {
    const std::optional<std::string> sigma = TextOption(text, "SIGMA");
    // Without a SIGMA word the form keeps its sigma and width as they are.
    if (!sigma) return;
    form.SetText(kSigmaControl, Trim(*sigma));
    // The width is derived here because loading text alone does not pass through the form rule.
    WidthFromSigma(form);
}

// The smoothing controls both charts share; their words are the hooks' own.
void AddSmoothing(OptionForm& form, const char* default_spans) {
    // Item order gives 0 none, 1 and 2 the span words, 3 exponential.
    form.AddDropDownList(kSmoothingControl, "&Smoothing:", "",
                         {"None", "Moving average", "Running median", "Exponential smoothing"}, 0);
    // The span box has no caption or word of its own; the span words carry its text.
    form.AddEdit(kSpansControl, "", "", default_spans);
    form.AddEdit(kAlphaControl, "&Alpha:", "", "0", ControlKind::kNumberEdit);
}

void AddChartPage(OptionForm& form) {
    form.AddPage("Chart");
    form.AddCheckBox("GraphPlot2", "&Time-series", "PLOT", true);
    // The time series defaults to three single-value spans.
    AddSmoothing(form, "1 1 1");
    form.AddCheckBox("ControlBars", "Control &bars", "RBAR", false);
    form.AddGroup("Control bar options:");
    form.AddDropDownList(
        "Base", "C&omputation:", "@RBAR,,RANGE,MEANSD,MEANSL",
        {"All data", "Defined range", "Specified mean & std.dev.", "Specified mean and limits"}, 0);
    form.AddSpinEdit("BarMin", "&From:", "@RBAR,MIN", 1, 1, 999999);
    form.AddSpinEdit("BarMax", "To:", "@RBAR,MAX", 99999, 1, 999999);
    form.AddEdit("DefinedMean", "&Mean:", "@RBAR,MEAN", "", ControlKind::kNumberEdit);
    form.AddEdit("DefinedSD", "Std &dev:", "@RBAR,SD", "", ControlKind::kNumberEdit);
    form.AddEdit("SpecifiedUSL", "&USL:", "@RBAR,USL", "", ControlKind::kNumberEdit);
    form.AddEdit("SpecifiedLSL", "&LSL:", "@RBAR,LSL", "", ControlKind::kNumberEdit);
    // SIGMA is read through ReadSigma; its width counterpart is what gets written.
    form.AddEdit(kSigmaControl, "S&igma:", "@NUL,SIGMA", "", ControlKind::kNumberEdit);
    form.AddEdit(kWidthControl, "or  &C.I. %:", "@RBAR,WIDTH", "95", ControlKind::kNumberEdit);
    form.AddCheckBox("ShowZone", "Show sigma &zones", "@RBAR,ZONE", false);
    form.EndGroup();
}

}  // namespace

void ReadChartWords(OptionForm& form, CommandText& text) {
    ReadSigma(form, text);
    // Resetting to None first means a command with no smoothing word leaves None selected.
    form.SetIndex(kSmoothingControl, 0);
    for (std::size_t item = 0; item < kSpanWords.size(); ++item) {
        // MAVG is looked for before RMED and the first match returns at once, so a command with
        // both keeps MAVG and never reaches EXSMOOTH.
        if (std::optional<std::string> spans = ParenOption(text, kSpanWords[item])) {
            form.SetIndex(kSmoothingControl, static_cast<int>(item) + 1);
            // Empty parentheses keep the spans already in the box.
            if (!Trim(*spans).empty()) form.SetText(kSpansControl, Trim(*spans));
            return;
        }
    }
    if (text.Interrupted() || !text.FindOption("EXSMOOTH")) return;
    form.SetIndex(kSmoothingControl, kExponentialItem);
    const std::string_view rest = text.FoundRest();
    const std::size_t mark = rest.find_first_not_of(' ');
    // Alpha is taken only when the next non-space character after EXSMOOTH is '='. A bare EXSMOOTH
    // keeps the current alpha.
    if (mark != std::string_view::npos && rest[mark] == '=') {
        form.SetText(kAlphaControl, text.TakeValue());
    }
}

void AddChartWords(const OptionForm& form, OptionWords& words) {
    const int item = form.Index(kSmoothingControl);
    // Item 1 writes e.g. "MAVG(3 2 3)", item 2 "RMED(5)". None writes nothing.
    if (item >= 1 && item <= static_cast<int>(kSpanWords.size())) {
        words.push_back(std::string(kSpanWords[static_cast<std::size_t>(item - 1)]) + "(" +
                        Trim(form.Text(kSpansControl)) + ")");
    } else if (item == kExponentialItem) {
        const std::string alpha = Trim(form.Text(kAlphaControl));
        // An empty alpha writes the bare word, which ReadChartWords reads back without changing
        // the alpha box.
        words.push_back(alpha.empty() ? "EXSMOOTH" : "EXSMOOTH=" + alpha);
    }
}

OptionForm MakeTimeSeriesOptionsForm() {
    OptionForm form("Time series options", "TIME-SERIES");
    form.AddPage("Analysis");
    form.AddDropDownList("OnWhat", "&Unit:", "",
                         {"Observed data", "Fixed samples", "Moving samples"}, 0);
    form.AddSpinEdit("BinSize", "S&ize:", "", 2, 1, 1000);
    form.AddDropDownList("BinStat", "Statisti&c:", "", {"Mean", "Median"}, 0);
    form.AddCheckBox("TakeLog", "&Log transformation", "LOG", false);
    form.AddCheckBox("RemoveMean", "&Remove mean", "MEAN", false);
    form.AddCheckBox("TakeDifference", "&Difference", "DIFF", false);
    form.AddSpinEdit("NbDifferences", "&Number:", "@DIFF,=", 1, 1, 100);
    form.AddCheckBox("Seasonality", "&Seasonality", "SEASON", false);
    form.AddSpinEdit("NbSeasons", "Num&ber:", "@SEASON,=", 12, 1, 10000);
    form.AddCheckBox("ACF", "&ACF", "ACF", true);
    form.AddCheckBox("PACF", "&PACF plot", "PACF", true);
    // Lags run 1 to 30, and ComputeTimeSeries lowers them further to the case count.
    form.AddSpinEdit("NBLag", "&Number of lags:", "LAG", 10, 1, 30);
    form.AddCheckBox("DescStat", "D&escriptive statistics", "", false);
    AddChartPage(form);
    // Set after the sigma and width controls exist, since the rule writes to both.
    form.SetRule(FollowSigmaOrWidth);
    return form;
}

OptionForm MakeSingleCaseOptionsForm() {
    OptionForm form("Single case options", "SINGLE-CASE DESIGN");
    form.AddRadioGroup("Statistics", "Statistics:", ",BRIEF,DETAIL",
                       {"&None", "&Brief", "&Detailed"}, 0);
    form.AddCheckBox("CumulFrequency", "C&umulative frequency", "CUMUL", false);
    form.AddCheckBox("LogTransform", "&Log transformation", "LOG", false);
    // The single-case form defaults to different spans than the time series.
    AddSmoothing(form, "2 3 2");
    // The trend and separators come before the control bars, whose words follow RBAR.
    form.AddDropDownList("TypeTrend", "&Trend line:", ",MEAN,MSLOPE,RSLOPE",
                         {"None", "Mean", "Median split slope", "Regression slope"}, 0);
    form.AddCheckBox("VerticalLines", "&Vertical line separators", "SEPARATOR", false);
    form.AddCheckBox("ControlBars", "&Control bars", "RBAR", false);
    // These bar names differ from the time-series page's BarMin and BarMax, so code reading one
    // form's names does not find the other's.
    form.AddSpinEdit("BarMininimum", "&Minimum:", "@RBAR,MIN", 1, 1, 999999);
    form.AddSpinEdit("BarMaximum", "Ma&ximum:", "@RBAR,MAX", 99999, 1, 999999);
    form.AddEdit(kSigmaControl, "S&igma:", "@NUL,SIGMA", "", ControlKind::kNumberEdit);
    form.AddEdit(kWidthControl, "or  &C.I. %:", "@RBAR,CI", "95", ControlKind::kNumberEdit);
    form.AddCheckBox("ShowZone", "Show sigma &zones", "@RBAR,ZONE", false);
    form.SetRule(FollowSigmaOrWidth);
    return form;
}

// No chart-word hooks or form rule here: sensitivity has no smoothing or sigma controls.
OptionForm MakeSensitivityOptionsForm() {
    OptionForm form("Sensitivity analysis options", "SENSITIVITY");
    form.AddEdit("Value", "&Value:", "VALUE", "1", ControlKind::kNumberEdit);
    form.AddGroup("Scale orientation:");
    form.AddRadioButton("Orientation_Higher", "&Higher", "HIGH", true);
    form.AddRadioButton("Orientation_Lower", "&Lower", "LOW", false);
    form.EndGroup();
    form.AddCheckBox("SensitivityStats", "&Sensitivity statistics", "SSTAT", true);
    form.AddCheckBox("ErrorRateStats", "&Error rate statistics", "ESTAT", true);
    form.AddCheckBox("ROCCurve", "&ROC curve", "ROC", true);
    form.AddCheckBox("ErrorRateCurve", "Error rate &graph", "ERROR", false);
    return form;
}

}  // namespace vorlant
