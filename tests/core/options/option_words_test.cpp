/*
 * Tests the builders that append option words for a command. Each takes a hint and a value and
 * either appends a new word or extends or drops the last one, as each case's before and after
 * lists show.
 */
#include "core/options/option_words.h"

#include <gtest/gtest.h>

namespace vorlant {
namespace {

TEST(AddStringTest, EveryHintForm) {
    struct Case {
        OptionWords before;
        const char* hint;
        const char* text;
        OptionWords after;
    };
    // "=" extends the last word, and an empty value removes that pending word. Text with a space
    // is quoted. ")" closes an open "RANGE(10" as "RANGE(10,20)", while an empty closing value
    // drops an unfinished "RANGE(". A value holding double quotes is put in single quotes, and
    // parentheses in a value force quotes.
    const Case cases[] = {
        {{"CI"}, "=", "90", {"CI=90"}},
        {{"CI"}, "=", "", {}},
        {{"CI"}, "=", "two words", {"CI=\"two words\""}},
        {{}, "TITLE=\"", "My title", {"TITLE=\"My title\""}},
        {{"FONT("}, "()", "Arial", {"FONT(Arial)"}},
        {{"FONT()"}, "()", "Arial", {"FONT(Arial)"}},
        {{"FONT"}, "()", "Arial", {"FONT(Arial)"}},
        {{"RANGE(10"}, ")", "20", {"RANGE(10,20)"}},
        {{"X", "RANGE("}, ")", "", {"X"}},
        {{}, "LABEL", "abc", {"LABEL=abc"}},
        {{}, "LABEL", "a b", {"LABEL=\"a b\""}},
        {{}, "LABEL", "say \"x\", y", {"LABEL='say \"x\", y'"}},
        {{}, "LABEL", "f(x)", {"LABEL=\"f(x)\""}},
        {{}, "KEY()", "v", {"KEY(v)"}},
        {{}, "KEY(", "v", {"KEY(v"}},
    };
    for (const Case& c : cases) {
        OptionWords words = c.before;
        AddString(words, c.hint, c.text);
        EXPECT_EQ(words, c.after) << c.hint << " " << c.text;
    }
}

TEST(WordBuildersTest, NumbersListsAndChoices) {
    OptionWords words;
    AddInteger(words, "NBAR", 12);
    // The "=" hint merges -3 into the previous word, giving "NBAR=12=-3".
    AddInteger(words, "=", -3);
    AddReal(words, "ALPHA", 0.1);
    // A whole real is written without decimals (95 becomes "95"), and 1e-7 is written as "1e-07".
    AddReal(words, "LEVEL", 95);
    AddReal(words, "EPS", 1e-7);
    AddList(words, "VALUE,FREQ,DFREQ", 2);
    // Index 5 is past the two items, so nothing is written. A false boolean also writes nothing,
    // while a false AddBetween writes its second keyword.
    AddList(words, "VALUE,FREQ", 5);
    AddBoolean(words, true, "TABLE");
    AddBoolean(words, false, "PIE");
    AddBetween(words, false, "FREQ", "VALUE");
    EXPECT_EQ(words, (OptionWords{"NBAR=12=-3", "ALPHA=0.1", "LEVEL=95", "EPS=1e-07", "DFREQ",
                                  "TABLE", "VALUE"}));
}

TEST(WordBuildersTest, GraphicsChoiceAndReplacement) {
    OptionWords words;
    // Both flags give the bare keyword, only the first gives "=T", only the second gives "=G", and
    // neither gives nothing.
    AddGraphics(words, true, true, "PLOT");
    AddGraphics(words, true, false, "PLOT");
    AddGraphics(words, false, true, "PLOT");
    AddGraphics(words, false, false, "PLOT");
    EXPECT_EQ(words, (OptionWords{"PLOT", "PLOT=T", "PLOT=G"}));
    // The keyword is matched without regard to letter case, and the "=T" and "=G" suffixes are
    // kept.
    ReplaceOption(words, "plot", "CHART");
    EXPECT_EQ(words, (OptionWords{"CHART", "CHART=T", "CHART=G"}));
}

}  // namespace
}  // namespace vorlant
