#pragma once

#include <string_view>

#include "core/options/command_text.h"
#include "core/options/option_form.h"
#include "core/options/option_words.h"

namespace vorlant {

// The options dialogs of FREQUENCY and MRESPONSE FREQUENCY as forms, and the options a
// run reads from them.

// `TopFreq`, "Frequency options", saved under "FREQUENCY": the table, the statistics and
// the seven charts. The three table controls carry no hint: the words TABLE, VALUE,
// DVALUE, FREQ and DFREQ set them (ReadFrequencyTableWords).
OptionForm MakeFrequencyOptionsForm();

// `TopMultResp`, "Multiple responses options", saved under "MULTIPLE RESPONSES": whether
// the X list and the Y list each form one set of responses (MULTX, MULTY).
OptionForm MakeMultipleResponseOptionsForm();
// The same controls as a page "Multiple responses" of a procedure's own form.
void AddMultipleResponsePage(OptionForm& form);

// Takes the table words out of a command before the form reads the rest: TABLE checks the
// check box `table_control` and lets one sort word (tried as DVALUE, DFREQ, VALUE, FREQ)
// set the radio groups "SortBy" and "TypeOfSort"; without TABLE the table controls keep
// their state. The frequency and contingency tables share these words.
void ReadTableSortWords(OptionForm& form, CommandText& text, std::string_view table_control);

// The table words a run is recorded with: TABLE and the sort word (VALUE, DVALUE, FREQ or
// DFREQ) when `table_control` is checked, nothing otherwise. They go before the other words.
void AddTableSortWords(const OptionForm& form, OptionWords& words, std::string_view table_control);

// The two above for the frequency dialog's "FrequencyTable".
void ReadFrequencyTableWords(OptionForm& form, CommandText& text);
void AddFrequencyTableWords(const OptionForm& form, OptionWords& words);

// What a frequency run does, as the form says.
struct FrequencyOptions {
    bool table = true;
    bool sort_by_count = false;
    bool descending = false;
    bool descriptive = true;
    bool confidence_interval = true;
    int confidence_width = 95;  // percent
    bool percentiles = false;
    int tiles = 4;  // equal parts of the percentile table
    bool max_nominal = false;
    int max_values = 12;  // above this many values the table and nominal charts are left out
    bool pie_chart = false;
    bool pareto_chart = false;
    bool bar_chart = false;
    bool normal_plot = false;
    bool cumulative_chart = false;
    bool box_plot = true;
    bool histogram = true;
    int histogram_bars = 10;
    bool normal_curve = true;

    static FrequencyOptions FromForm(const OptionForm& form);
};

struct MultipleResponseOptions {
    bool x_as_set = false;
    bool y_as_set = false;

    static MultipleResponseOptions FromForm(const OptionForm& form);
};

}  // namespace vorlant
