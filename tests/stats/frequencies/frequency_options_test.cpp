/*
 * Checks the frequency and multiple-response option forms: their captions, sections, pages and
 * default values as read into FrequencyOptions, and the trip between form state and script words.
 * On reading, ReadFrequencyTableWords takes TABLE and its sort word first. ReadFormOptions then
 * reads the remaining words, and CheckLeftovers confirms that nothing was left over. On writing,
 * AddFrequencyTableWords puts the TABLE words first and ExtractOptions appends the rest.
 */
#include "stats/frequencies/frequency_options.h"

#include <gtest/gtest.h>

#include "core/options/form_options.h"
#include "core/options/option_readers.h"

namespace vorlant {
namespace {

TEST(FrequencyOptionsTest, FormsCarryTheirCaptionsSectionsAndDefaults) {
    const OptionForm form = MakeFrequencyOptionsForm();
    EXPECT_EQ(form.Caption(), "Frequency options");
    EXPECT_EQ(form.Section(), "FREQUENCY");
    EXPECT_EQ(form.Pages(), (std::vector<std::string>{"Analysis", "Charts"}));
    const FrequencyOptions options = FrequencyOptions::FromForm(form);
    EXPECT_TRUE(options.table);
    EXPECT_FALSE(options.sort_by_count);
    EXPECT_FALSE(options.descending);
    EXPECT_TRUE(options.descriptive);
    EXPECT_TRUE(options.confidence_interval);
    EXPECT_EQ(options.confidence_width, 95);
    EXPECT_FALSE(options.percentiles);
    EXPECT_EQ(options.tiles, 4);
    EXPECT_FALSE(options.max_nominal);
    EXPECT_EQ(options.max_values, 12);
    EXPECT_TRUE(options.box_plot);
    EXPECT_TRUE(options.histogram);
    EXPECT_EQ(options.histogram_bars, 10);
    EXPECT_TRUE(options.normal_curve);
    EXPECT_FALSE(options.pie_chart || options.pareto_chart || options.bar_chart ||
                 options.normal_plot || options.cumulative_chart);

    const OptionForm responses = MakeMultipleResponseOptionsForm();
    EXPECT_EQ(responses.Caption(), "Multiple responses options");
    EXPECT_EQ(responses.Section(), "MULTIPLE RESPONSES");
    // A control's hint is its script word; MULTY is the word the procedure tests use to pool a set
    // of variables.
    EXPECT_EQ(responses.Control("IsMultX").hint, "MULTX");
    EXPECT_EQ(responses.Control("IsMultY").hint, "MULTY");
}

TEST(FrequencyOptionsTest, TableWordsSetTheTableAndItsSort) {
    struct Case {
        const char* command;
        bool table;
        int sort_by;
        int order;
        const char* left;
    };
    // The sort words map onto the two radio groups: SortBy 1 sorts by count and 0 by value, and
    // TypeOfSort 1 sorts descending and 0 ascending.
    const Case cases[] = {
        {"TABLE DFREQ", true, 1, 1, ""},
        {"TABLE DVALUE", true, 0, 1, ""},
        {"TABLE FREQ", true, 1, 0, ""},
        {"TABLE VALUE", true, 0, 0, ""},
        // Without a sort word the radio groups keep their state (here: by count, down).
        {"TABLE", true, 1, 1, ""},
        // Without TABLE nothing changes and a sort word is not taken.
        {"DFREQ", false, 1, 1, "DFREQ"},
    };
    for (const Case& c : cases) {
        OptionForm form = MakeFrequencyOptionsForm();
        // Each case starts with the table unchecked and both groups at 1, so a word that sets 0,
        // and a case that changes nothing, both show in the results.
        form.SetChecked("FrequencyTable", false);
        form.SetIndex("SortBy", 1);
        form.SetIndex("TypeOfSort", 1);
        CommandText text = CommandText::FromText(c.command);
        ReadFrequencyTableWords(form, text);
        EXPECT_EQ(form.Checked("FrequencyTable"), c.table) << c.command;
        EXPECT_EQ(form.Index("SortBy"), c.sort_by) << c.command;
        EXPECT_EQ(form.Index("TypeOfSort"), c.order) << c.command;
        // The first line of the text keeps whatever the reader did not take.
        EXPECT_EQ(text.Lines().front(), c.left) << c.command;
    }
}

TEST(FrequencyOptionsTest, RecordedWordsReadBackToTheSameOptions) {
    OptionForm form = MakeFrequencyOptionsForm();
    // Non-default values on both pages, including an unchecked box plot, make the round trip prove
    // more than the defaults.
    form.SetIndex("SortBy", 1);
    form.SetIndex("TypeOfSort", 1);
    form.SetNumber("ConfidenceWidth", 90);
    form.SetChecked("Percentiles", true);
    form.SetNumber("NbTiles", 10);
    form.SetChecked("PieChart", true);
    form.SetChecked("GraphicBoxPlot", false);
    form.SetNumber("NbHisto", 20);
    OptionWords words;
    AddFrequencyTableWords(form, words);
    // The table words come before the other words, and the sort by count, descending, is written
    // as DFREQ.
    ExtractOptions(form, words);
    ASSERT_GE(words.size(), 2U);
    EXPECT_EQ(words[0], "TABLE");
    EXPECT_EQ(words[1], "DFREQ");

    // A script starts from the design defaults and takes the words back.
    std::string line;
    for (const std::string& word : words) line += word + " ";
    // The fresh form starts with the box plot checked. It reads back unchecked only because words
    // missing from a script uncheck their boxes, as the last test shows.
    OptionForm read = MakeFrequencyOptionsForm();
    CommandText text = CommandText::FromText(line);
    ReadFrequencyTableWords(read, text);
    ReadFormOptions(read, text);
    EXPECT_TRUE(CheckLeftovers(text)) << line;
    // Every control of the written form must reappear with the same value, not just the options
    // named above.
    for (const OptionControl& control : form.Controls()) {
        EXPECT_EQ(read.Control(control.name).value, control.value)
            << control.name << " in " << line;
    }
}

TEST(FrequencyOptionsTest, AnUncheckedTableWritesNoTableWords) {
    OptionForm form = MakeFrequencyOptionsForm();
    form.SetChecked("FrequencyTable", false);
    OptionWords words;
    AddFrequencyTableWords(form, words);
    // An unchecked table writes nothing, not even a sort word.
    EXPECT_TRUE(words.empty());
}

TEST(FrequencyOptionsTest, ScriptWordsCheckTheChartsAndTheirValues) {
    OptionForm form = MakeFrequencyOptionsForm();
    form.ResetToDefaults();
    CommandText text =
        CommandText::FromText("/ TABLE DESC CI=99 NTILES=5 PARETO HISTOGRAM NBAR=7 NORMAL;");
    ReadFrequencyTableWords(form, text);
    ReadFormOptions(form, text);
    EXPECT_TRUE(CheckLeftovers(text));
    const FrequencyOptions options = FrequencyOptions::FromForm(form);
    EXPECT_TRUE(options.table && options.descriptive && options.confidence_interval);
    EXPECT_EQ(options.confidence_width, 99);
    // No word names percentiles, yet they read true alongside tiles 5 from NTILES=5.
    EXPECT_TRUE(options.percentiles);
    EXPECT_EQ(options.tiles, 5);
    EXPECT_TRUE(options.pareto_chart);
    EXPECT_TRUE(options.histogram && options.normal_curve);
    EXPECT_EQ(options.histogram_bars, 7);
    // Check boxes whose words are absent are unchecked.
    EXPECT_FALSE(options.box_plot);
    EXPECT_FALSE(options.pie_chart);
}

}  // namespace
}  // namespace vorlant
