/*
 * Builds the option forms of BREAKDOWN, ONEWAY and T-TEST and reads each form into its options
 * struct. Controls carry their option words. The rules set by SetRule keep the dependent controls
 * enabled or visible after each change. The t-test design has no control word, so ReadTtestWords
 * and AddTtestWords carry it between the command text and the form. The FromForm methods read
 * controls by their names, so renaming a control means renaming it in both places.
 */
#include "stats/means/means_options.h"

#include <fmt/format.h>

#include <optional>
#include <string>

#include "core/options/option_readers.h"

namespace vorlant {
namespace {

// These are the item indices of the "Design" radio group, in the order its items are added.
constexpr int kPairedDesign = 0;
constexpr int kIndependentDesign = 1;

// The item order matches ErrorBarKind from kNone to kConfidenceInterval, because ErrorBars casts
// the selected index.
const std::vector<std::string> kErrorBarItems = {"None", "Standard deviation", "Standard error",
                                                 "Confidence interval"};

// An empty or unreadable bound leaves the range open on that side.
double Bound(const std::string& text, double open) {
    if (text.empty()) return open;
    NumberValueResult value = NumberValue(text);
    // NumberValue reports failure by a non-empty error, so text such as "abc" also leaves the side
    // open.
    return value.error.empty() ? value.value : open;
}

ErrorBarKind ErrorBars(const OptionForm& form, std::string_view name) {
    int index = form.Index(name);
    // A negative index, meaning nothing is selected, reads as no error bars.
    return index < 0 ? ErrorBarKind::kNone : static_cast<ErrorBarKind>(index);
}

// Only bars have an upper half to draw alone.
void FollowOnewayBars(OptionForm& form, std::string_view /*changed*/) {
    // The name of the changed control is ignored, and the rule is recomputed from the form's
    // current state.
    form.Control("UpperBar").enabled = form.Checked("OnewayBar");
}

// Group values belong to independent samples only.
void FollowTtestDesign(OptionForm& form, std::string_view /*changed*/) {
    form.Control("UpperBar").enabled = form.Checked("BarChart");
    const bool independent = form.Index("Design") == kIndependentDesign;
    // The paired design hides both group values.
    form.Control("Value1").visible = independent;
    form.Control("Value2").visible = independent;
}

}  // namespace

OptionForm MakeBreakdownOptionsForm() {
    OptionForm form("Breakdown options", "BREAKDOWN");
    form.AddGroup("Range of the independent variable:");
    // BREAKDOWN's range controls use the same words as ONEWAY's Value1 and Value2, under other
    // control names.
    form.AddEdit("RangeFrom", "&From:", "RANGE(", "", ControlKind::kNumberEdit);
    form.AddEdit("RangeTo", "&To:", "@RANGE,)", "", ControlKind::kNumberEdit);
    form.EndGroup();
    form.AddCheckBox("GraphicBoxPlot", "Box plot", "BOXPLOT", true);
    // BreakdownOptions::FromForm reads index 1 as detailed, so the item order matters.
    form.AddRadioGroup("Statistics", "Statistics", "BRIEF,DETAIL", {"&Brief", "&Detailled"}, 0);
    return form;
}

OptionForm MakeOnewayOptionsForm() {
    OptionForm form("Oneway anova options", "ONEWAY");
    form.AddPage("Analysis");
    form.AddGroup("Range of the independent variable:");
    form.AddEdit("Value1", "&From:", "RANGE(", "", ControlKind::kNumberEdit);
    form.AddEdit("Value2", "&To:", "@RANGE,)", "", ControlKind::kNumberEdit);
    form.EndGroup();
    form.AddCheckBox("DescriptiveStats", "&Descriptive statistics", "DESC", false);
    form.AddSpinEdit("ConfidenceWidth", "&Confidence interval (%):", "CI", 95, 1, 99);
    // The item index is cast to PostHocTest, so the order must follow that enum. The first item
    // has an empty word.
    form.AddDropDownList("PostHoc", "&Post hoc test:", ",LSD,N-K,TUKEY,SCHEFFE",
                         {"None", "Least significant difference", "Newman-Keuls test",
                          "Tukey's HSD", "Scheffé's test"},
                         0);
    form.AddPage("Charts");
    form.AddCheckBox("OnewayError", "&Mean / error bar chart", "ERRORCHART", false);
    form.AddCheckBox("OnewayBar", "Means as &bars", "@ERRORCHART,BARCHART", true);
    form.AddDropDownList("Ebar1", "&Error bars:", "@ERRORCHART,,SD,SE,CIBAR", kErrorBarItems, 0);
    form.AddCheckBox("UpperBar", "&Upper bar only", "@BARCHART,UPBAR", false);
    form.AddCheckBox("LinkBars", "&Link the means", "@ERRORCHART,LINK", false);
    form.AddCheckBox("OnewayDeviation", "&Deviation chart", "DEVCHART", false);
    form.SetRule(FollowOnewayBars);
    return form;
}

OptionForm MakeTtestOptionsForm() {
    OptionForm form("T-test options", "T-TEST");
    form.AddPage("Analysis");
    // The design and its two group values are one option word, PAIRED or
    // GROUP(v1,v2), read and written by the procedure's own hooks.
    form.AddRadioGroup("Design", "Design", "", {"&Paired", "&Independent"}, kIndependentDesign);
    form.AddEdit("Value1", "Group &1:", "", "1", ControlKind::kNumberEdit);
    form.AddEdit("Value2", "Group &2:", "", "2", ControlKind::kNumberEdit);
    form.AddGroup("Test");
    form.AddRadioButton("Test_TwoTails", "&Two-tails", "2TAIL", true);
    form.AddRadioButton("Test_OneTail", "&One-tail", "1TAIL", false);
    form.EndGroup();
    form.AddSpinEdit("ConfidenceWidth", "&Confidence interval (%):", "CI", 95, 1, 99);
    form.AddPage("Charts");
    form.AddCheckBox("ErrorBar", "&Mean / error bar graph", "ERRORCHART", false);
    form.AddCheckBox("BarChart", "Means as &bars", "@ERRORCHART,BARCHART", false);
    form.AddDropDownList("BarchartType", "&Error bars:", "@ERRORCHART,,SD,SE,CIBAR", kErrorBarItems,
                         1);
    form.AddCheckBox("UpperBar", "&Upper bar only", "@BARCHART,UPBAR", false);
    form.AddCheckBox("LinkBars", "&Link the means", "@ERRORCHART,LINK", false);
    form.AddCheckBox("DualHistogram", "&Dual histogram", "HISTOGRAM", true);
    form.AddCheckBox("NormalCurve", "&Normal curves", "@HISTOGRAM,NORMAL", false);
    form.AddSpinEdit("NbHisto", "Number of &bars:", "@HISTOGRAM,NBAR", 10, 2, 100);
    form.AddGroup("Orientation");
    // Horizontal has no word: it is the default, chosen whenever VERTICAL is absent.
    form.AddRadioButton("Orientation_Horizontal", "&Horizontal", "", true);
    form.AddRadioButton("Orientation_Vertical", "&Vertical", "@HISTOGRAM,VERTICAL", false);
    form.EndGroup();
    form.SetRule(FollowTtestDesign);
    return form;
}

void ReadTtestWords(OptionForm& form, CommandText& text) {
    // PAIRED takes precedence over GROUP when both appear.
    if (text.FindOption("PAIRED")) {
        form.SetIndex("Design", kPairedDesign);
    } else if (text.HasOption("GROUP")) {
        form.SetIndex("Design", kIndependentDesign);
        // When GROUP's values cannot be read, Value1 and Value2 keep their current text.
        if (std::optional<NumberRange> values = RangeOption(text, "GROUP")) {
            form.SetText("Value1", fmt::format("{}", values->low));
            form.SetText("Value2", fmt::format("{}", values->high));
        }
    }
    ConflictCheck(text, "1TAIL", "2TAIL");
    form.SelectSuffix("Orientation", text.HasOption("VERTICAL") ? "Vertical" : "Horizontal");
}

void AddTtestWords(const OptionForm& form, OptionWords& words) {
    if (form.Index("Design") == kPairedDesign) {
        words.push_back("PAIRED");
    } else {
        // The text is written as entered. For example, "1" and "2" give GROUP(1,2).
        words.push_back(fmt::format("GROUP({},{})", form.Text("Value1"), form.Text("Value2")));
    }
}

int TtestTitle(const OptionForm& form) {
    return form.Index("Design") == kPairedDesign ? kPairedTtestTitle : kIndependentTtestTitle;
}

BreakdownOptions BreakdownOptions::FromForm(const OptionForm& form) {
    // Empty or unreadable bounds fall back to the no-bound values, which GroupStatistics treats as
    // an open side.
    return {.from = Bound(form.Text("RangeFrom"), kNoLowerBound),
            .to = Bound(form.Text("RangeTo"), kNoUpperBound),
            .box_plot = form.Checked("GraphicBoxPlot"),
            .detailed = form.Index("Statistics") == 1};
}

OnewayOptions OnewayOptions::FromForm(const OptionForm& form) {
    int post_hoc = form.Index("PostHoc");
    return {.from = Bound(form.Text("Value1"), kNoLowerBound),
            .to = Bound(form.Text("Value2"), kNoUpperBound),
            .descriptives = form.Checked("DescriptiveStats"),
            .confidence = form.Number("ConfidenceWidth"),
            .post_hoc = post_hoc < 0 ? PostHocTest::kNone : static_cast<PostHocTest>(post_hoc),
            .error_chart = form.Checked("OnewayError"),
            .bars = form.Checked("OnewayBar"),
            .error_bars = ErrorBars(form, "Ebar1"),
            .upper_bar_only = form.Checked("UpperBar"),
            .link_means = form.Checked("LinkBars"),
            .deviation_chart = form.Checked("OnewayDeviation")};
}

TtestOptions TtestOptions::FromForm(const OptionForm& form) {
    return {.paired = form.Index("Design") == kPairedDesign,
            .first_value = Bound(form.Text("Value1"), 1),
            .second_value = Bound(form.Text("Value2"), 2),
            .tails = form.Checked("Test_OneTail") ? 1 : 2,
            .confidence = form.Number("ConfidenceWidth"),
            .error_chart = form.Checked("ErrorBar"),
            .bars = form.Checked("BarChart"),
            .error_bars = ErrorBars(form, "BarchartType"),
            .upper_bar_only = form.Checked("UpperBar"),
            .link_means = form.Checked("LinkBars"),
            .dual_histogram = form.Checked("DualHistogram"),
            .normal_curve = form.Checked("NormalCurve"),
            .histogram_bars = form.Number("NbHisto"),
            .vertical = form.Checked("Orientation_Vertical")};
}

}  // namespace vorlant
