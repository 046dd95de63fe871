/*
 * Builds the bootstrap option dialog in its one-variable, two-variable and random-resampling
 * set-ups, reads a script command into it and turns the filled form into BootstrapOptions. Each
 * control has a name that FromForm reads back and, for most, an option word that maps it to the
 * command text; the pair estimator list has none and is read and written by ReadPairWords and
 * AddPairWords. FollowSamplingChoices runs as the form rule so that the visible fields follow the
 * checked boxes and the chosen estimator.
 */
#include "stats/bootstrap/bootstrap_options.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/options/option_readers.h"
#include "core/text/catalogue.h"
#include "core/text/listing_text.h"

namespace vorlant {
namespace {

constexpr int kTypeOneErrorCaption = 575;  // "&Type I error rate"
constexpr const char* kSection = "BOOTSTRAP";
constexpr const char* kCaption = "Bootstrap analysis options";

std::vector<std::string> OneVariableItems() {
    std::vector<std::string> items;
    // Entries follow the enum order, so a list index is the estimator's value when FromForm casts
    // it back.
    for (int i = 0; i < kOneVariableEstimators; ++i) {
        items.emplace_back(ItemText(static_cast<OneVariableEstimator>(i)));
    }
    return items;
}

std::string OneVariableWords() {
    std::string words;
    for (int i = 0; i < kOneVariableEstimators; ++i) {
        // Comma-separated in the same order as OneVariableItems, so each word matches its list
        // entry.
        if (i > 0) words += ',';
        words += OptionWord(static_cast<OneVariableEstimator>(i));
    }
    return words;
}

std::vector<std::string> PairItems() {
    std::vector<std::string> items;
    for (int i = 0; i < kPairEstimators; ++i) {
        items.emplace_back(Info(static_cast<PairEstimator>(i)).item);
    }
    return items;
}

void AddSampling(OptionForm& form) {
    form.AddSpinEdit("NumberOfSamples", "&Number of samples:", "SAMPLING", 1000, 1, 100000);
    form.AddEdit("Seed", "Initial seed &value:", "SEED", "");
    // No option word of its own; ReadOneVariableWords sets it from whether the command holds SIZE.
    form.AddCheckBox("SameSize", "Same as original", "", true);
    form.AddSpinEdit("SampleSize", "Size:", "SIZE", 50, 1, 100000);
}

// The sample size is hidden with "Same as original", the group values unless the
// estimator compares groups, the alpha level without the power box.
void FollowSamplingChoices(OptionForm& form, std::string_view /*changed*/) {
    form.Control("SampleSize").visible = !form.Checked("SameSize");
    // Only the pair forms have Estimator2, so the one-variable form is left with the size rule
    // alone.
    if (OptionControl* estimator = form.Find("Estimator2")) {
        // An index below 0, with no entry chosen, reads as the first estimator.
        const int index = std::max(0, estimator->value.index);
        // Group values show for every estimator whose cases are not kAll.
        const bool grouped = Info(static_cast<PairEstimator>(index)).cases != EstimatorCases::kAll;
        form.Control("Value1").visible = grouped;
        form.Control("Value2").visible = grouped;
        form.Control("AlphaLevel").visible = form.Checked("PowerAnal");
    }
}

// The pair estimator's page; the power box's caption differs for random resampling.
OptionForm PairForm(const std::string& power_caption) {
    OptionForm form(kCaption, kSection);
    form.AddPage("Resampling");
    // No hint: the generic reader would take MEDIANX for MEDIAN; ReadPairWords reads it.
    form.AddDropDownList("Estimator2", "&Estimator:", "", PairItems(), 0);
    form.AddEdit("Value1", "Values:", "VALUE(", "", ControlKind::kNumberEdit);
    form.AddEdit("Value2", "", "@VALUE,)", "", ControlKind::kNumberEdit);
    AddSampling(form);
    AddEstimateStatistics(form, false);
    form.AddCheckBox("PowerAnal", power_caption, "ALPHA", false);
    form.AddEdit("AlphaLevel", "&Alpha:", "@ALPHA,=", "0", ControlKind::kNumberEdit);
    form.SetRule(FollowSamplingChoices);
    return form;
}

// Blank or unreadable text gives the fallback rather than an error, so a cleared field keeps the
// default group value or an alpha of 0.
double NumberOr(const std::string& text, double otherwise) {
    if (Trim(text).empty()) return otherwise;
    const NumberValueResult value = NumberValue(text);
    return value.error.empty() ? value.value : otherwise;
}

}  // namespace

void AddEstimateStatistics(OptionForm& form, bool checked_by_default) {
    form.AddPage("Statistics");
    form.AddCheckBox("Descriptive", "&Descriptive statistics", "DESC", checked_by_default);
    form.AddCheckBox("ConfidenceInterval", "Confidence &intervals", "CI", checked_by_default);
    form.AddSpinEdit("ConfidenceWidth", "&Width:", "@CI,=", 90, 1, 99);
    form.AddCheckBox("Percentiles", "&Percentile tables", "PTILES", false);
    form.AddSpinEdit("NbTiles", "&Number:", "@PTILES,=", 4, 0, 100);
    form.AddCheckBox("GraphicHistogram", "&Histogram ", "HISTOGRAM", checked_by_default);
    form.AddSpinEdit("NbHisto", "Number of &bars:", "@HISTOGRAM,NBAR", 10, 2, 100);
    form.AddCheckBox("NormalCurve", "N&ormal curve", "@HISTOGRAM,NORMAL", checked_by_default);
}

OptionForm MakeBootstrapOneForm() {
    OptionForm form(kCaption, kSection);
    form.AddPage("Resampling");
    form.AddDropDownList("Estimator1", "&Estimator:", OneVariableWords(), OneVariableItems(), 0);
    AddSampling(form);
    AddEstimateStatistics(form, false);
    form.SetRule(FollowSamplingChoices);
    return form;
}

OptionForm MakeBootstrapTwoForm() {
    return PairForm("Power &estimate");
}

OptionForm MakeRandomForm() {
    return PairForm(CatalogueText(kTypeOneErrorCaption));
}

void ReadOneVariableWords(OptionForm& form, CommandText& text) {
    form.SetChecked("SameSize", !text.HasOption("SIZE"));
}

void ReadPairWords(OptionForm& form, CommandText& text) {
    ReadOneVariableWords(form, text);
    // Longer words first, so that a word is never taken for the start of a longer one.
    std::vector<int> order(kPairEstimators);
    for (int i = 0; i < kPairEstimators; ++i) order[static_cast<std::size_t>(i)] = i;
    // stable_sort keeps list order among words of equal length, so the lower index is tried first
    // among them.
    std::ranges::stable_sort(order, [](int a, int b) {
        return Info(static_cast<PairEstimator>(a)).word.size() >
               Info(static_cast<PairEstimator>(b)).word.size();
    });
    // The first word found sets the list and stops the search; when none is found the first
    // estimator is selected.
    for (int i : order) {
        if (text.FindOption(Info(static_cast<PairEstimator>(i)).word)) {
            form.SetIndex("Estimator2", i);
            return;
        }
    }
    form.SetIndex("Estimator2", 0);
}

void AddPairWords(const OptionForm& form, OptionWords& words) {
    // A negative index writes the first estimator's word, matching how the rule and FromForm read
    // it.
    const int index = std::max(0, form.Index("Estimator2"));
    words.emplace_back(Info(static_cast<PairEstimator>(index)).word);
}

EstimateStatistics EstimateStatistics::FromForm(const OptionForm& form) {
    return {.descriptive = form.Checked("Descriptive"),
            .intervals = form.Checked("ConfidenceInterval"),
            .width = form.Number("ConfidenceWidth"),
            .percentiles = form.Checked("Percentiles"),
            .tiles = form.Number("NbTiles"),
            .histogram = form.Checked("GraphicHistogram"),
            .bars = form.Number("NbHisto"),
            .normal_curve = form.Checked("NormalCurve")};
}

BootstrapOptions BootstrapOptions::FromForm(const OptionForm& form) {
    BootstrapOptions options;
    if (const OptionControl* one = form.Find("Estimator1")) {
        // Each set-up fills only the estimator whose list it has; the other keeps its default.
        options.one_estimator = static_cast<OneVariableEstimator>(std::max(0, one->value.index));
    }
    if (const OptionControl* pair = form.Find("Estimator2")) {
        options.pair_estimator = static_cast<PairEstimator>(std::max(0, pair->value.index));
        // Missing or unreadable group values fall back to GroupValues' own defaults.
        options.groups = {.first = NumberOr(form.Text("Value1"), GroupValues{}.first),
                          .second = NumberOr(form.Text("Value2"), GroupValues{}.second)};
        options.power = form.Checked("PowerAnal");
        // An alpha of 0 adds no level in AlphaLevels, so only the three standard levels print.
        options.alpha = NumberOr(form.Text("AlphaLevel"), 0);
    }
    options.samples = form.Number("NumberOfSamples");
    // An empty or non-integer seed text gives nullopt, which SeedGenerator turns into a clock
    // seed.
    options.seed = SeedValue(form.Text("Seed"));
    options.same_size = form.Checked("SameSize");
    options.size = form.Number("SampleSize");
    options.statistics = EstimateStatistics::FromForm(form);
    return options;
}

std::optional<long long> SeedValue(const std::string& text) {
    const std::string trimmed = Trim(text);
    long long value = 0;
    const char* end = trimmed.data() + trimmed.size();
    const auto [stop, error] = std::from_chars(trimmed.data(), end, value);
    // Accepts INT32_MIN up to UINT32_MAX, so signed and unsigned 32-bit seeds both pass: "-5"
    // gives -5, while "4294967296" and "12a" give nullopt.
    if (trimmed.empty() || error != std::errc{} || stop != end ||
        value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::uint32_t>::max()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace vorlant
