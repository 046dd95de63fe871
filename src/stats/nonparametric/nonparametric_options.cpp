/*
 * Builds the option forms of the nonparametric tests and translates between form state and command
 * words. Each Make function creates an OptionForm with a title and a command keyword and adds its
 * controls. ReadChoice and AddChoice use a ChoiceWords description for three radio groups (runs
 * cut-off, binomial cut-off, distribution). ReadChoice parses command text into the radio index
 * and value edits, and AddChoice writes them back as words. The accessors at the end read the
 * controls back as values for the tests. They find the controls by the same name strings the Make
 * functions give, so both sides must change together.
 */
#include "stats/nonparametric/nonparametric_options.h"

#include <array>
#include <optional>
#include <string>

#include "core/options/option_readers.h"
#include "core/text/listing_text.h"
#include "platform/base/missing_values.h"

namespace vorlant {
namespace {

constexpr const char* kCutoffControl = "Cutoff";
constexpr const char* kDistributionControl = "TypeOfDistribution";
constexpr const char* kValueControl = "Value";

// A radio group whose choice may carry one or two values: which keyword stands for
// which item, which items carry values and how they are written.
struct ChoiceWords {
    // Name of the radio group; the keywords are indexed by the group's item index.
    const char* control;
    std::array<std::string_view, 3> keywords;
    // Number of keywords in use; kDistribution has 2, so its empty third keyword is never read or
    // written.
    int items;
    int first_with_values;  // items from this one on carry values
    const char* first;      // the edits of the values; `second` may be nullptr
    const char* second;
    bool equals_form;  // VALUE=3 rather than VALUE(3)
};

// Runs: only VALUE carries a value, a single one, written VALUE=x.
constexpr ChoiceWords kRunsCutoff{
    kCutoffControl, {"MEAN", "MEDIAN", "VALUE"}, 3, 2, kValueControl, nullptr, true};
// Binomial: VALUE carries up to two values in parentheses, into the edits named "Value1" and
// "Value2".
constexpr ChoiceWords kBinomialCutoff{
    kCutoffControl, {"MEAN", "MEDIAN", "VALUE"}, 3, 2, "Value1", "Value2", false};
// Distribution: both items carry values (first_with_values is 0), with up to two in parentheses.
constexpr ChoiceWords kDistribution{
    kDistributionControl, {"NORMAL", "UNIFORM", ""}, 2, 0, "Value1", "Value2", false};

// Skips leading spaces; empty or all-space text gives false.
bool StartsWith(std::string_view rest, char mark) {
    std::size_t i = rest.find_first_not_of(' ');
    return i != std::string_view::npos && rest[i] == mark;
}

void ReadChoice(const ChoiceWords& words, OptionForm& form, CommandText& text) {
    // Items are tried from the last down, so VALUE is looked for before MEDIAN and MEAN, and the
    // first keyword found settles the choice.
    for (int item = words.items - 1; item >= 0; --item) {
        const std::string_view keyword = words.keywords[static_cast<std::size_t>(item)];
        // An interrupted text or a missing keyword moves on to the next item.
        if (text.Interrupted() || !text.FindOption(keyword)) continue;
        form.SetIndex(words.control, item);
        // Items before first_with_values carry no values, so the radio index is all that is set.
        if (item < words.first_with_values) return;
        // The equals form takes its whole value at once.
        if (StartsWith(text.FoundRest(), '=')) {
            form.SetText(words.first, text.TakeValue());
            return;
        }
        // With neither '=' nor '(' after the keyword, only the radio index changes and the edits
        // keep their text.
        if (!StartsWith(text.FoundRest(), '(')) return;
        std::optional<std::string> first = ContinuedValue(text, keyword);
        if (first) form.SetText(words.first, Trim(*first));
        // A second value is read only when the description has a second edit and another
        // parenthesis follows.
        if (words.second != nullptr && StartsWith(text.FoundRest(), '(')) {
            std::optional<std::string> second = ContinuedValue(text, keyword);
            if (second) form.SetText(words.second, Trim(*second));
        }
        return;
    }
}

void AddChoice(const ChoiceWords& words, const OptionForm& form, OptionWords& written) {
    // An index outside the items writes nothing.
    const int item = form.Index(words.control);
    if (item < 0 || item >= words.items) return;
    std::string word(words.keywords[static_cast<std::size_t>(item)]);
    if (item >= words.first_with_values) {
        const std::string first = Trim(form.Text(words.first));
        const std::string second = words.second != nullptr ? Trim(form.Text(words.second)) : "";
        // Runs give VALUE=3; the binomial gives VALUE(1,2) or VALUE(1). An empty first value
        // leaves the bare keyword, dropping any second.
        if (words.equals_form && !first.empty()) {
            word += "=" + first;
        } else if (!first.empty()) {
            word += "(" + first + (second.empty() ? "" : "," + second) + ")";
        }
    }
    written.push_back(std::move(word));
}

// Two-tailed is checked at first; TailFactor reads only the one-tailed button.
void AddTails(OptionForm& form) {
    form.AddGroup("Test");
    form.AddRadioButton("Test_TwoTails", "&Two-tailed", "2TAIL", true);
    form.AddRadioButton("Test_OneTail", "&One-tailed", "1TAIL", false);
    form.EndGroup();
}

void AddCodes(OptionForm& form, const char* first_caption, const char* second_caption) {
    // The two codes go into the edits named kFirstValue and kSecondValue, names the binomial and
    // one-sample Kolmogorov-Smirnov forms use for their values.
    form.AddEdit(std::string(kFirstValue), first_caption, "VALUES(", "", ControlKind::kNumberEdit);
    form.AddEdit(std::string(kSecondValue), second_caption, "@VALUES,)", "",
                 ControlKind::kNumberEdit);
}

}  // namespace

OptionForm MakeMannWhitneyOptionsForm() {
    OptionForm form("Mann-Whitney options", "MANN-WHITNEY");
    AddCodes(form, "Group &1", "Group &2");
    AddTails(form);
    return form;
}

OptionForm MakeWilcoxonOptionsForm() {
    OptionForm form("Wilcoxon test option", "WILCOXON");
    AddTails(form);
    return form;
}

OptionForm MakeSignOptionsForm() {
    OptionForm form("Sign test option", "SIGN");
    AddTails(form);
    return form;
}

OptionForm MakeKs2OptionsForm() {
    OptionForm form("Kolmogorov-Smirnov two samples test", "KOLMOGOROV-SMIRNOV(2 SAMPLES)");
    AddCodes(form, "Group &1", "Group &2");
    return form;
}

OptionForm MakeMosesOptionsForm() {
    OptionForm form("Moses test of extreme reactions", "MOSES TEST");
    AddCodes(form, "&Control group", "&Experimental group");
    // Spin edit starting at 5, range 0 to 50, read back by OutliersToRemove.
    form.AddSpinEdit("OutliersToRemove", "&Outliers to remove", "OUTLIERS", 5, 0, 50);
    return form;
}

OptionForm MakeKruskalWallisOptionsForm() {
    OptionForm form("Kruskal-Wallis options", "KRUSKAL-WALLIS");
    AddCodes(form, "&From group", "&To group");
    return form;
}

OptionForm MakeMedianOptionsForm() {
    OptionForm form("Median test options", "MEDIAN");
    AddCodes(form, "Group &1", "Group &2");
    form.AddGroup("Groups");
    form.AddRadioButton("Type_TwoSamples", "&Two samples", "", true);
    // Read back by ExtendedMedianTest; two samples is checked at first.
    form.AddRadioButton("Type_Extended", "&Extended (range of groups)", "EXTENDED", false);
    form.EndGroup();
    return form;
}

OptionForm MakeMcNemarOptionsForm() {
    OptionForm form("McNemar test options", "McNEMAR");
    AddCodes(form, "Category &1", "Category &2");
    AddTails(form);
    return form;
}

OptionForm MakeRunsOptionsForm() {
    OptionForm form("Runs test options", "RUNS TEST");
    // Items 0, 1, 2 (Mean, Median, Value) match kRunsCutoff's keywords and CutoffChoice's cases.
    form.AddRadioGroup(kCutoffControl, "Cut-off", "", {"Mean", "Median", "Value"}, 0);
    // The cut-off value, read back by RunsCutoffValue and written with VALUE=.
    form.AddEdit(kValueControl, "&Value", "", "", ControlKind::kNumberEdit);
    return form;
}

OptionForm MakeChiSquareOptionsForm() {
    OptionForm form("One sample chi-square test options", "CHI-SQUARE");
    form.AddHistoryCombo("Values", "&Values", "VALUES(", "");
    form.AddHistoryCombo("Freq", "Expected &frequencies", "FREQ(", "");
    return form;
}

OptionForm MakeBinomialOptionsForm() {
    OptionForm form("Binomial test options", "BINOMIAL");
    form.AddRadioGroup(kCutoffControl, "Cut-off", "", {"Mean", "Median", "Values"}, 0);
    form.AddEdit(std::string(kFirstValue), "Value &1", "", "", ControlKind::kNumberEdit);
    form.AddEdit(std::string(kSecondValue), "Value &2", "", "", ControlKind::kNumberEdit);
    // Starts at "1".
    form.AddEdit("Proportion", "&Proportion", "PROPORTION", "1", ControlKind::kNumberEdit);
    return form;
}

OptionForm MakeKs1OptionsForm() {
    OptionForm form("Kolmogorov-Smirnov one sample test", "KOLMOGOROV-SMIRNOV(1 SAMPLE)");
    // Index 0 is normal and 1 uniform, matching kDistribution's keywords and DistributionChoice.
    form.AddRadioGroup(kDistributionControl, "Distribution", "", {"Normal", "Uniform"}, 0);
    form.AddEdit(std::string(kFirstValue), "&Mean", "", "", ControlKind::kNumberEdit);
    form.AddEdit(std::string(kSecondValue), "&Std deviation", "", "", ControlKind::kNumberEdit);
    return form;
}

void ReadRunsCutoffWords(OptionForm& form, CommandText& text) {
    ReadChoice(kRunsCutoff, form, text);
}

void AddRunsCutoffWords(const OptionForm& form, OptionWords& words) {
    AddChoice(kRunsCutoff, form, words);
}

void ReadBinomialCutoffWords(OptionForm& form, CommandText& text) {
    ReadChoice(kBinomialCutoff, form, text);
}

void AddBinomialCutoffWords(const OptionForm& form, OptionWords& words) {
    AddChoice(kBinomialCutoff, form, words);
}

void ReadDistributionWords(OptionForm& form, CommandText& text) {
    ReadChoice(kDistribution, form, text);
}

void AddDistributionWords(const OptionForm& form, OptionWords& words) {
    AddChoice(kDistribution, form, words);
}

// One-tailed checked gives 1, anything else 2.
int TailFactor(const OptionForm& form) {
    return form.Checked("Test_OneTail") ? 1 : 2;
}

double FieldNumber(const OptionForm& form, std::string_view name) {
    // Any error from NumberValue gives SYSMIS instead of a number.
    const NumberValueResult number = NumberValue(Trim(form.Text(name)));
    return number.error.empty() ? number.value : SYSMIS;
}

Cutoff CutoffChoice(const OptionForm& form) {
    // Any index other than 1 or 2, index 0 included, gives the mean.
    switch (form.Index(kCutoffControl)) {
        case 1: return Cutoff::kMedian;
        case 2: return Cutoff::kValue;
        default: return Cutoff::kMean;
    }
}

double RunsCutoffValue(const OptionForm& form) {
    return FieldNumber(form, kValueControl);
}

Distribution DistributionChoice(const OptionForm& form) {
    // Only index 1 means uniform; every other index gives normal.
    return form.Index(kDistributionControl) == 1 ? Distribution::kUniform : Distribution::kNormal;
}

bool ExtendedMedianTest(const OptionForm& form) {
    return form.Checked("Type_Extended");
}

int OutliersToRemove(const OptionForm& form) {
    return form.Number("OutliersToRemove");
}

}  // namespace vorlant
