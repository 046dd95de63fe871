/*
 * Checks how the means procedures turn option words into forms and back. ReadCommand fills a row's
 * form in script order and reports whether every word was used. The FromForm structs and
 * TtestTitle are then read off that form. Recorded writes a form back to words, and the round-trip
 * test reads those words again and compares every control.
 */
#include "stats/means/means_options.h"

#include <gtest/gtest.h>

#include <string>

#include "core/options/form_options.h"
#include "core/options/option_readers.h"
#include "stats/means/means_rows.h"

namespace vorlant {
namespace {

// Reads a command's options as a script run does: the design defaults, the row's own
// words, then the form's controls; fails when anything is left over.
OptionForm ReadCommand(const ProcedureRow& row, const std::string& options, bool& clean) {
    // The form starts with its design defaults, so words that are absent leave those defaults in
    // place.
    OptionForm form = row.make_form();
    CommandText text = CommandText::FromText(options);
    // The row's own reader runs before the generic form reader; rows without one skip this step.
    if (row.read_options != nullptr) row.read_options(form, text);
    ReadFormOptions(form, text);
    // A read is clean only if it was not interrupted and no words were left over. Both tail words
    // together fail here.
    clean = !text.Interrupted() && CheckLeftovers(text);
    return form;
}

// The row's writer adds its words before ExtractOptions does, so the first recorded word is the
// design or range word checked below.
OptionWords Recorded(const ProcedureRow& row, const OptionForm& form) {
    OptionWords words;
    if (row.write_options != nullptr) row.write_options(form, words);
    ExtractOptions(form, words);
    return words;
}

std::string Joined(const OptionWords& words) {
    std::string line;
    // Every word is followed by a space. The result is used both as a command to read back and in
    // failure messages.
    for (const std::string& word : words) line += word + " ";
    return line;
}

TEST(MeansOptionsTest, TtestWordsSetTheDesignTailsAndOrientation) {
    struct Case {
        const char* command;
        bool paired;
        double first;
        double second;
        int tails;
        bool vertical;
        int title;
    };
    const Case cases[] = {
        {"GROUP(3,7) 2TAIL", false, 3, 7, 2, false, 511},
        {"GROUP(1.5, 2.5) 1TAIL", false, 1.5, 2.5, 1, false, 511},
        // Neither tail word: the run is one-tailed.
        {"PAIRED", true, 1, 2, 1, false, 512},
        {"PAIRED 2TAIL HISTOGRAM VERTICAL", true, 1, 2, 2, true, 512},
        // Without a design word the form's design holds: independent groups 1 and 2.
        {"", false, 1, 2, 1, false, 511},
    };
    for (const Case& c : cases) {
        // clean starts false so that a pass can only come from ReadCommand setting it.
        bool clean = false;
        const OptionForm form = ReadCommand(kTtestRow, c.command, clean);
        EXPECT_TRUE(clean) << c.command;
        const TtestOptions options = TtestOptions::FromForm(form);
        EXPECT_EQ(options.paired, c.paired) << c.command;
        EXPECT_EQ(options.first_value, c.first) << c.command;
        EXPECT_EQ(options.second_value, c.second) << c.command;
        EXPECT_EQ(options.tails, c.tails) << c.command;
        EXPECT_EQ(options.vertical, c.vertical) << c.command;
        EXPECT_EQ(TtestTitle(form), c.title) << c.command;
    }
}

TEST(MeansOptionsTest, BothTailWordsAreAConflict) {
    // clean starts true so that the check below shows the read itself cleared it.
    bool clean = true;
    ReadCommand(kTtestRow, "GROUP(1,2) 1TAIL 2TAIL", clean);
    EXPECT_FALSE(clean);
}

TEST(MeansOptionsTest, RangesAndPostHocTestsAreRead) {
    bool clean = false;
    const OnewayOptions oneway = OnewayOptions::FromForm(
        ReadCommand(kOnewayRow, "RANGE(2,5) DESC CI=90 SCHEFFE DEVCHART", clean));
    EXPECT_TRUE(clean);
    EXPECT_EQ(oneway.from, 2);
    EXPECT_EQ(oneway.to, 5);
    EXPECT_TRUE(oneway.descriptives);
    EXPECT_EQ(oneway.confidence, 90);
    EXPECT_EQ(oneway.post_hoc, PostHocTest::kScheffe);
    EXPECT_TRUE(oneway.deviation_chart);

    // Empty bounds leave the range open.
    const OnewayOptions open = OnewayOptions::FromForm(ReadCommand(kOnewayRow, "N-K", clean));
    EXPECT_EQ(open.from, kNoLowerBound);
    EXPECT_EQ(open.to, kNoUpperBound);
    EXPECT_EQ(open.post_hoc, PostHocTest::kNewmanKeuls);

    const BreakdownOptions breakdown =
        BreakdownOptions::FromForm(ReadCommand(kBreakdownRow, "RANGE(-3,12) DETAIL", clean));
    EXPECT_TRUE(clean);
    EXPECT_EQ(breakdown.from, -3);
    EXPECT_EQ(breakdown.to, 12);
    EXPECT_TRUE(breakdown.detailed);
    // box_plot stays off because BOXPLOT is absent.
    EXPECT_FALSE(breakdown.box_plot);
}

TEST(MeansOptionsTest, RecordedWordsReadBackToTheSameForm) {
    struct Case {
        const ProcedureRow* row;
        const char* command;
        const char* first_word;
    };
    const Case cases[] = {
        {&kTtestRow, "GROUP(4,9) 2TAIL CI=90 ERRORCHART SE LINK HISTOGRAM NBAR=12 VERTICAL",
         "GROUP(4,9)"},
        {&kTtestRow, "PAIRED 1TAIL", "PAIRED"},
        {&kOnewayRow, "RANGE(1,3) DESC CI=99 TUKEY ERRORCHART CIBAR", "RANGE(1,3)"},
        {&kBreakdownRow, "RANGE(0,10) DETAIL BOXPLOT", "RANGE(0,10)"},
    };
    for (const Case& c : cases) {
        bool clean = false;
        const OptionForm form = ReadCommand(*c.row, c.command, clean);
        ASSERT_TRUE(clean) << c.command;
        const OptionWords words = Recorded(*c.row, form);
        ASSERT_FALSE(words.empty()) << c.command;
        EXPECT_EQ(words.front(), c.first_word) << Joined(words);
        // The recorded words must read back cleanly to a form of their own.
        const OptionForm again = ReadCommand(*c.row, Joined(words), clean);
        EXPECT_TRUE(clean) << Joined(words);
        // Every control of the first form is looked up by name in the re-read form and must hold
        // the same value.
        for (const OptionControl& control : form.Controls()) {
            EXPECT_EQ(again.Control(control.name).value, control.value)
                << control.name << " in " << Joined(words);
        }
    }
}

}  // namespace
}  // namespace vorlant
