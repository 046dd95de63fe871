/*
 * Builds the option forms of frequency and multiple-response runs and converts the table settings
 * between form controls and command words. The sort is held in two radio groups, "SortBy" and
 * "TypeOfSort". `kSortWords` maps each pair of their indices to one word, which
 * `ReadTableSortWords` reads and `AddTableSortWords` writes. The `FromForm` functions read
 * controls back by name, so each name they use must match the one given when the control was
 * added.
 */
#include "stats/frequencies/frequency_options.h"

#include <string_view>

namespace vorlant {
namespace {

// These indices follow the order of the radio captions: "&Value" is 0 and "&Frequency" is 1;
// "&Ascending" is 0 and "&Descending" is 1.
constexpr int kByValue = 0;
constexpr int kByCount = 1;
constexpr int kAscending = 0;
constexpr int kDescending = 1;

// Pairs a command word with the two radio indices it stands for.
struct SortWord {
    std::string_view word;
    int sort_by;
    int order;
};

// In the order they are tried: a D form before its plain form.
constexpr SortWord kSortWords[] = {
    {"DVALUE", kByValue, kDescending},
    {"DFREQ", kByCount, kDescending},
    {"VALUE", kByValue, kAscending},
    {"FREQ", kByCount, kAscending},
};

}  // namespace

OptionForm MakeFrequencyOptionsForm() {
    OptionForm form("Frequency options", "FREQUENCY");

    form.AddPage("Analysis");
    form.AddGroup("Table:");
    form.AddCheckBox("FrequencyTable", "Frequency &table", "", true);
    // The radio indices start at by value and ascending, which `AddTableSortWords` writes as
    // VALUE.
    form.AddRadioGroup("SortBy", "Sort by", "", {"&Value", "&Frequency  "}, kByValue);
    form.AddRadioGroup("TypeOfSort", "Order", "", {"&Ascending", "&Descending"}, kAscending);
    form.AddCheckBox("MaxNominal", "&Maximum number of values:", "MAXNOMINAL", false);
    form.AddSpinEdit("MaxValue", "", "@MAXNOMINAL,=", 12, 0, 255);
    form.AddGroup("Criteria:");
    form.AddCheckBox("Descriptive", "&Descriptive statistics", "DESC", true);
    form.AddCheckBox("ConfidenceInterval", "&Confidence interval", "CI", true);
    form.AddSpinEdit("ConfidenceWidth", "%", "@CI,=", 95, 1, 99);
    form.AddCheckBox("Percentiles", "&Percentiles", "NTILES", false);
    form.AddSpinEdit("NbTiles", "Number of parts:", "@NTILES,=", 4, 1, 99);

    form.AddPage("Charts");
    form.AddGroup("Nominal level");
    form.AddCheckBox("PieChart", "&Pie chart", "PIE", false);
    form.AddCheckBox("ParetoChart", "Pa&reto chart", "PARETO", false);
    form.AddCheckBox("GraphicBarchart", "&Bar chart", "BARCHART", false);
    form.AddGroup("Continuous level");
    form.AddCheckBox("NormalPlot", "&Normal probability plot", "PPLOT", false);
    form.AddCheckBox("Ogive", "C&umulative distribution", "CUMUL", false);
    form.AddCheckBox("GraphicBoxPlot", "Bo&x-and-whisker plot", "BOXPLOT", true);
    form.AddCheckBox("GraphicHistogram", "&Histogram", "HISTOGRAM", true);
    form.AddSpinEdit("NbHisto", "Number of bars:", "@HISTOGRAM,NBAR", 10, 1, 100);
    form.AddCheckBox("NormalCurve", "Normal &curve", "@HISTOGRAM,NORMAL", true);
    return form;
}

OptionForm MakeMultipleResponseOptionsForm() {
    OptionForm form("Multiple responses options", "MULTIPLE RESPONSES");
    form.AddCheckBox("IsMultX", "&Independent variables as multiple responses", "MULTX", false);
    form.AddCheckBox("IsMultY", "&Dependent variables as multiple responses", "MULTY", false);
    return form;
}

void AddMultipleResponsePage(OptionForm& form) {
    // A whole multiple-response form is built only so its controls can be copied. The page then
    // carries the same names, captions, hints and default states. Each control is re-added as a
    // check box, which matches `MakeMultipleResponseOptionsForm`.
    const OptionForm responses = MakeMultipleResponseOptionsForm();
    form.AddPage("Multiple responses");
    for (const OptionControl& control : responses.Controls()) {
        form.AddCheckBox(control.name, control.caption, control.hint, control.value.checked);
    }
}

void ReadTableSortWords(OptionForm& form, CommandText& text, std::string_view table_control) {
    // Without TABLE the function returns before touching any control.
    if (!text.FindOption("TABLE")) return;
    form.SetChecked(table_control, true);
    for (const SortWord& sort : kSortWords) {
        // Only the first word found is applied. If TABLE comes with no sort word, both radio
        // groups keep their state.
        if (text.FindOption(sort.word)) {
            form.SetIndex("SortBy", sort.sort_by);
            form.SetIndex("TypeOfSort", sort.order);
            return;
        }
    }
}

void AddTableSortWords(const OptionForm& form, OptionWords& words, std::string_view table_control) {
    if (!form.Checked(table_control)) return;
    words.emplace_back("TABLE");
    // Any index other than by count counts as by value, and any other than descending counts as
    // ascending. The loop therefore always finds exactly one word; for example, indices 1 and 1
    // give DFREQ.
    const int sort_by = form.Index("SortBy") == kByCount ? kByCount : kByValue;
    const int order = form.Index("TypeOfSort") == kDescending ? kDescending : kAscending;
    for (const SortWord& sort : kSortWords) {
        if (sort.sort_by == sort_by && sort.order == order) {
            words.emplace_back(sort.word);
            return;
        }
    }
}

void ReadFrequencyTableWords(OptionForm& form, CommandText& text) {
    ReadTableSortWords(form, text, "FrequencyTable");
}

void AddFrequencyTableWords(const OptionForm& form, OptionWords& words) {
    AddTableSortWords(form, words, "FrequencyTable");
}

FrequencyOptions FrequencyOptions::FromForm(const OptionForm& form) {
    FrequencyOptions options;
    options.table = form.Checked("FrequencyTable");
    // These use the same equality tests as `AddTableSortWords`, so an unexpected index reads as by
    // value and ascending in both places.
    options.sort_by_count = form.Index("SortBy") == kByCount;
    options.descending = form.Index("TypeOfSort") == kDescending;
    options.descriptive = form.Checked("Descriptive");
    options.confidence_interval = form.Checked("ConfidenceInterval");
    options.confidence_width = form.Number("ConfidenceWidth");
    options.percentiles = form.Checked("Percentiles");
    options.tiles = form.Number("NbTiles");
    options.max_nominal = form.Checked("MaxNominal");
    options.max_values = form.Number("MaxValue");
    options.pie_chart = form.Checked("PieChart");
    options.pareto_chart = form.Checked("ParetoChart");
    options.bar_chart = form.Checked("GraphicBarchart");
    options.normal_plot = form.Checked("NormalPlot");
    options.cumulative_chart = form.Checked("Ogive");
    options.box_plot = form.Checked("GraphicBoxPlot");
    options.histogram = form.Checked("GraphicHistogram");
    options.histogram_bars = form.Number("NbHisto");
    options.normal_curve = form.Checked("NormalCurve");
    return options;
}

MultipleResponseOptions MultipleResponseOptions::FromForm(const OptionForm& form) {
    return {.x_as_set = form.Checked("IsMultX"), .y_as_set = form.Checked("IsMultY")};
}

}  // namespace vorlant
