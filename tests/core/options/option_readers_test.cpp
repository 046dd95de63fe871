/*
 * Tests the readers that take one option at a time out of a CommandText. Each reader finds its
 * keyword, parses a value in the form it expects and removes what it used from the line. On bad
 * input a reader either keeps the caller's default and records a message, or stops the command.
 * Each message carries its text and whether it stops the command, and once a command is
 * interrupted the readers return defaults and consume nothing. CheckLeftovers then reports any
 * text that no reader took, and separate tests cover number parsing and the syntax check of
 * recoding value lists.
 */
#include "core/options/option_readers.h"

#include <gtest/gtest.h>

#include "platform/base/missing_values.h"

namespace vorlant {
namespace {

// Messages as the interpreter will report them: text and whether the command stops.
using Messages = std::vector<OptionMessage>;

TEST(IntegerOptionTest, ReadsTheValueOrShowsInvalidIntegerAndKeepsTheDefault) {
    struct Case {
        const char* line;
        int expected;
        bool error;
    };
    // The value may follow "=", sit in parentheses or follow a space, and a leading plus sign is
    // accepted. "9.5", "9x5" and a keyword with no value fall back to the default 80 with a
    // message. An absent keyword gives 80 silently.
    const Case cases[] = {
        {"LEVEL=95", 95, false}, {"LEVEL(95)", 95, false}, {"LEVEL -3", -3, false},
        {"LEVEL=+7", 7, false},  {"LEVEL=9x5", 80, true},  {"LEVEL=9.5", 80, true},
        {"LEVEL", 80, true},     {"OTHER=1", 80, false},
    };
    for (const Case& c : cases) {
        CommandText text({c.line});
        EXPECT_EQ(IntegerOption(text, "LEVEL", 80), c.expected) << c.line;
        Messages expected;
        if (c.error) expected.push_back({"Invalid integer", false});
        EXPECT_EQ(text.Messages(), expected) << c.line;
        EXPECT_FALSE(text.Interrupted()) << c.line;
    }
}

TEST(OptionReadersTest, AnInterruptedCommandGivesDefaultsAndConsumesNothing) {
    CommandText text({"LEVEL=95 ALPHA=0.1 GRID=ON TITLE=x"});
    // Once interrupted, every reader returns its default and leaves the line unchanged.
    text.SetInterrupted(true);
    EXPECT_EQ(IntegerOption(text, "LEVEL", 1), 1);
    EXPECT_EQ(RealOption(text, "ALPHA", 0.05), 0.05);
    EXPECT_EQ(SwitchOption(text, "GRID", -1), -1);
    EXPECT_EQ(TextOption(text, "TITLE"), std::nullopt);
    EXPECT_EQ(text.Lines()[0], "LEVEL=95 ALPHA=0.1 GRID=ON TITLE=x");
    // No new message is added here; the earlier interruption alone makes the check fail.
    EXPECT_FALSE(CheckLeftovers(text));
    EXPECT_TRUE(text.Messages().empty());
}

TEST(RealOptionTest, ReadsNumbersAndShowsInvalidNumber) {
    CommandText text({"ALPHA=0.025 BETA(1e-3) GAMMA=x"});
    EXPECT_DOUBLE_EQ(RealOption(text, "ALPHA", 0), 0.025);
    EXPECT_DOUBLE_EQ(RealOption(text, "BETA", 0), 0.001);
    // GAMMA=x keeps the default 2.5, and only GAMMA adds a message, which does not stop the
    // command.
    EXPECT_EQ(RealOption(text, "GAMMA", 2.5), 2.5);
    EXPECT_EQ(text.Messages(), (Messages{{"Invalid number", false}}));
}

TEST(SwitchOptionTest, OnOffOrTheDefaultAndAnythingElseStopsTheCommand) {
    // ON and OFF are accepted in any letter case, and "SHADOW OFF" shows the value may follow a
    // space. The absent DEPTH gives the default -1 without stopping anything.
    CommandText text({"GRID=on SHADOW OFF"});
    EXPECT_EQ(SwitchOption(text, "GRID", -1), 1);
    EXPECT_EQ(SwitchOption(text, "SHADOW", -1), 0);
    EXPECT_EQ(SwitchOption(text, "DEPTH", -1), -1);
    EXPECT_FALSE(text.Interrupted());
    // Any word other than on or off stops the command, and the reader returns its default, here 1.
    CommandText bad({"GRID=YES"});
    EXPECT_EQ(SwitchOption(bad, "GRID", 1), 1);
    EXPECT_EQ(bad.Messages(), (Messages{{"Invalid switch", true}}));
    EXPECT_TRUE(bad.Interrupted());
}

TEST(RangeOptionTest, TwoNumbersInParenthesesOrAfterAnEqualSign) {
    struct Case {
        const char* line;
        NumberRange range;
    };
    // The two numbers may be separated by a comma or by spaces, with an optional "=" and spaces
    // around the parentheses. The IsBlank check after each case shows the whole text was consumed.
    const Case cases[] = {
        {"SCALEX(0,100)", {0, 100}},
        {"SCALEX = 0 100", {0, 100}},
        {"SCALEX=(-1.5, 2)", {-1.5, 2}},
        {"SCALEX ( 3 , 4 )", {3, 4}},
    };
    for (const Case& c : cases) {
        CommandText text({c.line});
        EXPECT_EQ(RangeOption(text, "SCALEX"), c.range) << c.line;
        EXPECT_TRUE(text.IsBlank()) << c.line;
    }
    CommandText bad({"SCALEX(0,x)"});
    EXPECT_EQ(RangeOption(bad, "SCALEX"), std::nullopt);
    // The message quotes the offending text and stops the command.
    EXPECT_EQ(bad.Messages(), (Messages{{"Invalid numeric value: x", true}}));
}

TEST(ParenOptionTest, TakesTheParenthesisedTextOrReportsAMissingClosingParenthesis) {
    // Nested parentheses are kept whole, so "a(b)c" comes back intact. A value with "=" and no
    // parentheses is taken as a plain word.
    CommandText text({"FONT(Times New Roman) LIST(a(b)c) PLAIN=word"});
    EXPECT_EQ(ParenOption(text, "FONT"), "Times New Roman");
    EXPECT_EQ(ParenOption(text, "LIST"), "a(b)c");
    EXPECT_EQ(ParenOption(text, "PLAIN"), "word");
    EXPECT_EQ(ParenOption(text, "NONE"), std::nullopt);
    EXPECT_TRUE(text.IsBlank());
    CommandText open({"FONT(Times"});
    // Without a closing parenthesis the reader gives nothing and stops the command.
    EXPECT_EQ(ParenOption(open, "FONT"), std::nullopt);
    EXPECT_EQ(open.Messages(), (Messages{{"Closing parenthesis expected", true}}));
}

TEST(TextOptionTest, QuotedAndPlainTexts) {
    // The hint "TITLE=\"" reads like a plain keyword. Single quotes allow double quotes inside the
    // value. The unterminated NOTE="open still gives "open" and, like the rest, leaves the line
    // blank.
    CommandText text({"TITLE=\"Men's height\" LABEL='say \"hi\"' KEY=abc NOTE=\"open"});
    EXPECT_EQ(TextOption(text, "TITLE=\""), "Men's height");
    EXPECT_EQ(TextOption(text, "LABEL"), "say \"hi\"");
    EXPECT_EQ(TextOption(text, "KEY"), "abc");
    EXPECT_EQ(TextOption(text, "NOTE"), "open");
    EXPECT_EQ(TextOption(text, "ABSENT"), std::nullopt);
    EXPECT_TRUE(text.IsBlank());
}

TEST(TextOptionTest, AParenthesisedPairLeavesItsSecondPartForTheNextReader) {
    CommandText text({"RANGE(10,20) OTHER"});
    // With the "RANGE(" hint the reader stops at the comma and leaves "(20)" where the pair was.
    EXPECT_EQ(TextOption(text, "RANGE("), "10");
    EXPECT_EQ(text.Lines()[0], "(20) OTHER");
    // ContinuedValue only takes the leftover "(20)" for its own keyword; asked for OTHER it gives
    // nothing and leaves the line as it is.
    EXPECT_EQ(ContinuedValue(text, "OTHER"), std::nullopt);
    EXPECT_EQ(ContinuedValue(text, "RANGE("), "20");
    EXPECT_EQ(text.Lines()[0], "OTHER");
}

TEST(ChoiceOptionTest, TheFirstKeywordOfTheListThatIsPresentWins) {
    // VALUE is not found inside DVALUE: only the first occurrence on a line counts.
    CommandText text({"/ FREQ DVALUE"});
    // Keywords are tried in list order. DVALUE, index 0, is found first and removed from the line.
    EXPECT_EQ(ChoiceOption(text, "DVALUE,DFREQ,VALUE,FREQ", -1), 0);
    EXPECT_EQ(text.Lines()[0], "/ FREQ");
    // On the second call DVALUE, DFREQ and VALUE are all absent, so FREQ gives index 3. On the
    // third call nothing is left, so the result is -1.
    EXPECT_EQ(ChoiceOption(text, "DVALUE,DFREQ,VALUE,FREQ", -1), 3);
    EXPECT_EQ(ChoiceOption(text, "DVALUE,DFREQ,VALUE,FREQ", -1), -1);
}

TEST(TextBetweenTest, TakesTheTextBetweenTheKeywords) {
    CommandText text({"IF X THEN BEEP ELSE STOP"});
    // Both keywords and the text between them are removed, which leaves two spaces in "IF X
    // STOP".
    EXPECT_EQ(TextBetween(text, "THEN", "ELSE"), "BEEP");
    EXPECT_EQ(text.Lines()[0], "IF X  STOP");
    // An empty end keyword takes the rest of the line after X.
    EXPECT_EQ(TextBetween(text, "X", ""), "STOP");
    EXPECT_EQ(TextBetween(text, "THEN", "ELSE"), std::nullopt);
}

TEST(ConflictCheckTest, LeavesExactlyOneOfThePairOrStopsTheCommand) {
    struct Case {
        const char* line;
        const char* kept;
    };
    // In every case the last line ends up holding just the kept keyword. When neither keyword is
    // present, the first of the pair is the one kept.
    const Case cases[] = {{"/ LISTWISE", "1TAIL"}, {"/ 2TAIL", "2TAIL"}, {"/ 1TAIL", "1TAIL"}};
    for (const Case& c : cases) {
        CommandText text({c.line});
        ConflictCheck(text, "1TAIL", "2TAIL");
        EXPECT_TRUE(text.HasOption(c.kept)) << c.line;
        EXPECT_EQ(text.Lines().back(), c.kept) << c.line;
        EXPECT_TRUE(text.Messages().empty()) << c.line;
    }
    CommandText both({"/ 1TAIL 2TAIL"});
    ConflictCheck(both, "1TAIL", "2TAIL");
    // Having both keywords of the pair stops the command, and the message names both of them.
    EXPECT_EQ(both.Messages(), (Messages{{"Conflicting options: 1TAIL and 2TAIL", true}}));
    EXPECT_TRUE(both.Interrupted());
}

TEST(CheckLeftoversTest, SlashesAndTheEndMarkAreNotLeftovers) {
    // Slashes, the semicolon end mark and blanks are not leftovers, but a comma is, and it is
    // reported as the invalid option.
    for (const char* line : {"/ ;", "/;", " ; / ", "", "/ , ;"}) {
        CommandText text({line});
        if (std::string(line) == "/ , ;") {
            EXPECT_FALSE(CheckLeftovers(text)) << line;
            EXPECT_EQ(text.Messages(), (Messages{{"Invalid option(s): ,", false}}));
            EXPECT_TRUE(text.Interrupted());
        } else {
            EXPECT_TRUE(CheckLeftovers(text)) << line;
        }
    }
}

TEST(CheckLeftoversTest, ReportsTheFirstLineThatStillHoldsText) {
    // The empty first line is skipped. Only the first line with text is quoted, without its slash,
    // and the MORE on the third line is not mentioned.
    CommandText text({"", "/ TABEL", "MORE"});
    EXPECT_FALSE(CheckLeftovers(text));
    EXPECT_EQ(text.Messages(), (Messages{{"Invalid option(s): TABEL", false}}));
    EXPECT_TRUE(text.Interrupted());
    // A slash inside a word is no option mark.
    CommandText inside({"A/B"});
    // The whole word "A/B" is a leftover.
    EXPECT_FALSE(CheckLeftovers(inside));
}

TEST(NumberValueTest, EmptyIsSysmisAndBadTextStopsTheCommand) {
    // Empty or blank text gives SYSMIS rather than an error.
    EXPECT_EQ(NumberValue("").value, SYSMIS);
    EXPECT_EQ(NumberValue("  ").value, SYSMIS);
    // A comma is accepted as the decimal separator, and surrounding spaces and an exponent are
    // accepted too. A bad value reports "Illegal value:" followed by the text.
    EXPECT_DOUBLE_EQ(NumberValue("2,5").value, 2.5);
    EXPECT_DOUBLE_EQ(NumberValue(" -1.25E2 ").value, -125);
    EXPECT_TRUE(NumberValue("7").error.empty());
    EXPECT_EQ(NumberValue("7a").error, "Illegal value: 7a");
}

TEST(ValueListCheckTest, CharactersAndParenthesesOfARecodingList) {
    struct Case {
        const char* list;
        std::optional<std::string> error;
    };
    // Positions are counted from 1: "1=a" puts the "a" at 3, and "ELSE=2 X" puts the X at 8.
    // Nested or reversed parentheses give "Parenthesis error", and an unclosed one gives
    // "Unbalanced parenthesis". Keywords such as missing, SYSMIS and else are accepted in any
    // letter case.
    const Case cases[] = {
        {"1=2 3=4 ELSE=0", std::nullopt},         {"(1,2)=3 (4-6)=1.5E2", std::nullopt},
        {"missing=SYSMIS else=-1", std::nullopt}, {"1=a", "Invalid character at 3"},
        {"ELSE=2 X", "Invalid character at 8"},   {"((1))=2", "Parenthesis error"},
        {")1(=2", "Parenthesis error"},           {"(1=2", "Unbalanced parenthesis"},
    };
    for (const Case& c : cases) EXPECT_EQ(ValueListCheck(c.list), c.error) << c.list;
}

}  // namespace
}  // namespace vorlant
