/*
 * Pins how CommandText finds and removes options in a command's lines. FindOption cuts out a
 * keyword that starts a word outside quotes and records where it stood, and then TakeValue or
 * TakeUntil consume what follows. HasOption and FindWordStart only test, or remove an exact word.
 */
#include "core/options/command_text.h"

#include <gtest/gtest.h>

namespace vorlant {
namespace {

TEST(CommandTextTest, FindOptionTakesOnlyAKeywordThatStartsAWordOutsideQuotes) {
    struct Case {
        const char* line;
        const char* keyword;
        bool found;
        const char* left;
    };
    // Matching ignores case; a quoted keyword, even one after an unclosed quote, is not taken, and
    // the line stays as it was.
    const Case cases[] = {
        {"TABLE", "TABLE", true, ""},
        {"/ table;", "TABLE", true, "/ ;"},
        {"/DESC", "DESC", true, "/"},
        {"X=CI", "CI", true, "X="},
        {"A,CI", "CI", true, "A,"},
        // The keyword need not end a word: the rest stays for the leftover check.
        {"CIRCLE", "CI", true, "RCLE"},
        // Only the first occurrence on a line counts.
        {"ACIDITY CI", "CI", false, "ACIDITY CI"},
        {"TITLE=\"my TABLE\"", "TABLE", false, "TITLE=\"my TABLE\""},
        {"TITLE='my TABLE' X", "TABLE", false, "TITLE='my TABLE' X"},
        {"TITLE=\"open TABLE", "TABLE", false, "TITLE=\"open TABLE"},
        // A line that begins with a quote is not checked for quotes.
        {"\"Title TABLE", "TABLE", true, "\"Title"},
        {"TITLE=\"a\" TABLE", "TABLE", true, "TITLE=\"a\""},
    };
    for (const Case& c : cases) {
        CommandText text({c.line});
        EXPECT_EQ(text.FindOption(c.keyword), c.found) << c.line;
        EXPECT_EQ(text.Lines()[0], c.left) << c.line;
    }
}

TEST(CommandTextTest, FindOptionRecordsWhereTheKeywordStoodAndSearchesLinesInOrder) {
    CommandText text({"SEX BY AGE", "  /  LEVEL = 95 TABLE"});
    EXPECT_FALSE(text.FindOption("LEVEL", true));
    ASSERT_TRUE(text.FindOption("level"));
    EXPECT_EQ(text.LastKeyword(), "LEVEL");
    EXPECT_EQ(text.FoundPosition(), (TextPosition{1, 3}));
    EXPECT_EQ(text.Lines()[1], "/   = 95 TABLE");
    EXPECT_EQ(text.FoundRest(), " = 95 TABLE");
}

TEST(CommandTextTest, EveryValueFormReadsTheSameAndIsRemoved) {
    // All six forms yield 30 and leave an empty line, so the separator, the parentheses and a
    // trailing semicolon go with the value.
    for (const char* line : {"AGE=30", "AGE(30)", "AGE 30", "AGE = 30", "AGE=30;", "AGE=(30)"}) {
        CommandText text({line});
        ASSERT_TRUE(text.FindOption("AGE")) << line;
        EXPECT_EQ(text.TakeValue(), "30") << line;
        EXPECT_TRUE(text.IsBlank()) << line;
    }
    CommandText text({"AGE=30,40 NEXT"});
    ASSERT_TRUE(text.FindOption("AGE"));
    // Only the first of the comma-separated values is taken; the comma stays on the line.
    EXPECT_EQ(text.TakeValue(), "30");
    EXPECT_EQ(text.Lines()[0], ",40 NEXT");
}

TEST(CommandTextTest, HasOptionLooksAfterBlanksAndSlashesOnlyAndRemovesNothing) {
    CommandText text({"A/VERTICAL", "B,HORIZONTAL", "TITLE=\"PANEL\""});
    EXPECT_TRUE(text.HasOption("vertical"));
    EXPECT_FALSE(text.HasOption("HORIZONTAL"));
    EXPECT_FALSE(text.HasOption("PANEL"));
    EXPECT_EQ(text.Lines()[0], "A/VERTICAL");
}

TEST(CommandTextTest, AWordStartChecksAndOnlyTheExactWordIsRemoved) {
    CommandText longer({"/ TABLE=1 TABLES"});
    // TABLE=1 and TABLES pass the check but stay; the next line loses only the TABLE standing
    // alone before the semicolon.
    EXPECT_TRUE(longer.FindWordStart("TABLE"));
    EXPECT_EQ(longer.Lines()[0], "/ TABLE=1 TABLES");
    CommandText exact({"/ TABLES,TABLE;"});
    EXPECT_TRUE(exact.FindWordStart("TABLE"));
    EXPECT_EQ(exact.Lines()[0], "/ TABLES,;");
    CommandText inside({"/ XTABLE TITLE='TABLE'"});
    EXPECT_FALSE(inside.FindWordStart("TABLE"));
}

TEST(CommandTextTest, RemoveWordTakesTheFirstOccurrenceOfEveryLine) {
    CommandText text({"a ; b ;", "; c"});
    // Each line loses its first ";" and is trimmed, so "; c" becomes "c".
    text.RemoveWord(";");
    EXPECT_EQ(text.Lines(), (std::vector<std::string>{"a  b ;", "c"}));
}

TEST(CommandTextTest, TextIsSplitIntoTrimmedLinesWithTabsAsBlanks) {
    CommandText text = CommandText::FromText("FREQ\tAGE \r\n  / TABLE;\n");
    // The CR is dropped, and the trailing newline yields an empty last line.
    EXPECT_EQ(text.Lines(), (std::vector<std::string>{"FREQ AGE", "/ TABLE;", ""}));
}

TEST(CommandTextTest, TakeUntilGathersLinesUpToTheEndKeyword) {
    CommandText text({"BOX first", "second ENDBOX rest"});
    ASSERT_TRUE(text.FindOption("BOX"));
    // The text after BOX up to the case-blind ENDBOX is joined with CR LF and removed, leaving an
    // empty line and the rest after the end keyword.
    EXPECT_EQ(text.TakeUntil("endbox"), "first\r\nsecond");
    EXPECT_EQ(text.Lines(), (std::vector<std::string>{"", "rest"}));
}

}  // namespace
}  // namespace vorlant
