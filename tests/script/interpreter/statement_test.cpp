/*
 * Tests CollectStatement, which gathers one script statement starting from a given line, and the
 * word and label helpers. A statement's lines run to a semicolon, an empty line or the end of the
 * script; "*" comment lines and labels before it are skipped, and brace comments are removed in
 * the cases shown. Block commands such as BOX, QUESTION, NOTE, MENU and DATA also gather the
 * following lines into block, up to their end word. Collected copies the three Statement fields
 * that most tests compare.
 */
#include "script/interpreter/statement.h"

#include <gtest/gtest.h>

#include "script/document/script_document.h"

namespace vorlant {
namespace {

using Lines = std::vector<std::string>;

struct Collected {
    Lines lines;
    Lines block;
    int last_line;
};

// start is a 1-based line number, as last_line is.
Collected Collect(const std::string& text, int start = 1) {
    Statement statement = CollectStatement(ScriptDocument::FromText(text), start);
    return {statement.lines, statement.block, statement.last_line};
}

TEST(StatementTest, LinesUpToTheSemicolonAnEmptyLineOrTheEnd) {
    struct Case {
        const char* script;
        Lines lines;
        int last_line;
    };
    // In the second case, last_line 2 is the empty line itself. A script that begins with an empty
    // line gives no lines and last_line 1, and an unclosed brace is kept as written.
    const Case cases[] = {
        {"FREQUENCY AGE\n  SEX\n  INCOME;\nDESC AGE;", {"FREQUENCY AGE", "SEX", "INCOME;"}, 3},
        {"FREQUENCY AGE\n\nDESC AGE;", {"FREQUENCY AGE"}, 2},
        {"FREQUENCY AGE\nSEX", {"FREQUENCY AGE", "SEX"}, 2},
        {"* a comment\n:START\nLIST ALL;", {"LIST ALL;"}, 3},
        {"FREQ AGE {the age}\n* skipped\nSEX;", {"FREQ AGE", "SEX;"}, 3},
        {"FREQ AGE {inline} SEX {kept};", {"FREQ AGE  SEX {kept};"}, 1},
        {"FREQ AGE {no end;", {"FREQ AGE {no end;"}, 1},
        {"\nLIST ALL;", {}, 1},
        {"* only a comment", {}, 1},
    };
    for (const Case& each : cases) {
        Collected collected = Collect(each.script);
        EXPECT_EQ(collected.lines, each.lines) << each.script;
        EXPECT_EQ(collected.last_line, each.last_line) << each.script;
        EXPECT_TRUE(collected.block.empty()) << each.script;
    }
}

TEST(StatementTest, BlockCommandsRunToTheirEndWords) {
    // "Hello; there" stays in the block despite its semicolon, the brace text is cut down to its
    // two leading blanks, and last_line 4 is the ENDBOX line.
    Collected box = Collect("BOX RED;\nHello; there\n  {not a comment? it is}\nENDBOX\nBEEP;");
    EXPECT_EQ(box.lines, Lines{"BOX RED;"});
    EXPECT_EQ(box.block, (Lines{"Hello; there", "  "}));
    EXPECT_EQ(box.last_line, 4);

    Collected question = Collect("QUESTION $A\nWhich?\nANSWERS\nYes\nNo\nEND;\nSTOP;");
    EXPECT_EQ(question.block, (Lines{"Which?", "ANSWERS", "Yes", "No"}));
    EXPECT_EQ(question.last_line, 6);

    // NOTE followed by a semicolon is a one-line statement; without one, it opens a block that
    // runs to ENDNOTE.
    Collected note_line = Collect("NOTE \"One line\";\nSTOP;");
    EXPECT_EQ(note_line.lines, Lines{"NOTE \"One line\";"});
    EXPECT_TRUE(note_line.block.empty());
    Collected note_block = Collect("NOTE RED\nFirst\nENDNOTE");
    EXPECT_EQ(note_block.block, Lines{"First"});

    // A block with no end word runs to the last line of the script.
    Collected unended = Collect("MENU\nOne\nTwo");
    EXPECT_EQ(unended.block, (Lines{"One", "Two"}));
    EXPECT_EQ(unended.last_line, 3);
}

// Regression: a QUESTION answer that began with the word "End" ended the block. Only the
// end word itself (letter case ignored, with or without ";" or an inline comment) does.
TEST(StatementTest, OnlyTheEndWordItselfEndsABlock) {
    struct Case {
        const char* script;
        Lines block;
        bool closed;
    };
    // "End of the survey", "END = stop" and "ENDBOXES are here" do not close their blocks, while
    // "End;", "end {done}" and "  endbox ;" do. DATA has only "ENDDATA now", so block_closed is
    // false and that line stays in the block.
    const Case cases[] = {
        {"QUESTION $A\nWhich?\nANSWERS\nEnd of the survey\nEnd;\nSTOP;",
         {"Which?", "ANSWERS", "End of the survey"},
         true},
        {"QUESTION $A\nWhich?\nANSWERS\nEND = stop\nend {done}\nSTOP;",
         {"Which?", "ANSWERS", "END = stop"},
         true},
        {"BOX\nENDBOXES are here\n  endbox ;\nSTOP;", {"ENDBOXES are here"}, true},
        {"DATA\nx\n1\nENDDATA now\n", {"x", "1", "ENDDATA now"}, false},
    };
    for (const Case& each : cases) {
        Statement statement = CollectStatement(ScriptDocument::FromText(each.script), 1);
        EXPECT_EQ(statement.block, each.block) << each.script;
        EXPECT_EQ(statement.block_closed, each.closed) << each.script;
    }
}

TEST(StatementTest, BlocksHoldAtMost32LinesExceptData) {
    std::string box = "BOX\n";
    for (int i = 1; i <= 40; ++i) box += "line " + std::to_string(i) + "\n";
    box += "ENDBOX\n";
    Collected capped = Collect(box);
    // Of the 40 lines, 31 are kept, so last_line 32 counts the BOX line as well.
    EXPECT_EQ(capped.block.size(), 31u);  // with the BOX line, 32
    EXPECT_EQ(capped.last_line, 32);
}

// Regression: the DATA block is read to ENDDATA whatever its length, so no data line is
// ever run as a command.
TEST(StatementTest, DataBlockRunsToEnddataHoweverLong) {
    std::string script = "DATA\nID VALUE\n";
    for (int i = 1; i <= 200; ++i)
        script += std::to_string(i) + "\t" + std::to_string(i * 2) + "\n";
    script += "ENDDATA\nLIST ALL;\n";
    Collected data = Collect(script);
    // The 201 block lines are the "ID VALUE" header plus 200 data lines; last_line 203 is ENDDATA
    // (1 + 201 + 1).
    ASSERT_EQ(data.block.size(), 201u);
    EXPECT_EQ(data.block[1], "1\t2");  // as written, TABs and all
    EXPECT_EQ(data.last_line, 203);
    EXPECT_EQ(Collect(script, 204).lines, Lines{"LIST ALL;"});
}

TEST(StatementTest, WordsAndLabels) {
    // FirstWord skips leading blanks, upper-cases the word and ends it at a blank, "(" or "=".
    // AfterFirstWord drops the blanks after the word but keeps trailing ones.
    EXPECT_EQ(FirstWord("  freq age;"), "FREQ");
    EXPECT_EQ(FirstWord("DELAY(500)"), "DELAY");
    EXPECT_EQ(FirstWord("LET=1"), "LET");
    EXPECT_EQ(AfterFirstWord("DELAY(500)"), "(500)");
    EXPECT_EQ(AfterFirstWord("GOTO  DONE ;"), "DONE ;");
    // LabelOf upper-cases the word after ":", ending it at a blank or ";", and gives "" for a line
    // with no ":".
    EXPECT_EQ(LabelOf(":done here"), "DONE");
    EXPECT_EQ(LabelOf(":Loop;"), "LOOP");
    EXPECT_EQ(LabelOf("DONE"), "");
    ScriptDocument script = ScriptDocument::FromText("BEEP;\n:Start\nBEEP;\n  :End ;");
    // FindLabel ignores letter case and leading blanks and returns the 1-based line, or 0 when the
    // label is absent.
    EXPECT_EQ(FindLabel(script, "start"), 2);
    EXPECT_EQ(FindLabel(script, "END"), 4);
    EXPECT_EQ(FindLabel(script, "missing"), 0);
}

}  // namespace
}  // namespace vorlant
