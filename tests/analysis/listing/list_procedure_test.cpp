/*
 * Tests the LIST procedure, run through RunProcedure with kListRow and script options, along with
 * its option form. ListData writes a header, one line per listed case with a right-aligned cell
 * per variable, and a rule as wide as the page. It splits the variables into blocks that fit the
 * width preference. The tests cover formatting by field type, damaged memos, blocks, copies of
 * weighted cases up to the N limit, line numbers past four digits, an empty listing and
 * cancelling. The form test checks how ALL and N=n pass between script words and the form.
 */
#include "analysis/listing/list_procedure.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "analysis/analysis_fixture.h"
#include "analysis/frame/run_frame.h"
#include "core/options/form_options.h"

namespace vorlant {
namespace {

using testing::AnalysisTest;
using Lines = std::vector<std::string>;

const ProcedureRow kListRow = {.command_word = "LIST",
                               .dispatcher = "List2Click",
                               .title = 129,
                               .loop = LoopShape::kOnce,
                               .make_form = MakeListOptionForm,
                               .compute = ListData};

// The closing rule has one em dash per column of page width.
std::string Rule(int width) {
    std::string rule;
    for (int i = 0; i < width; ++i) rule += "\u2014";
    return rule;
}

class ListProcedureTest : public AnalysisTest {
protected:
    // The options are given as a command, so every run here is scripted.
    bool List(const std::string& options) {
        CommandText command = CommandText::FromText(options);
        ProcedureServices services = Services();
        return RunProcedure(services, kListRow, &command);
    }
};

TEST_F(ListProcedureTest, ValuesAreWrittenByTheirType) {
    MakeFile("NAME,C,10;AGE,N,3,0;INC,DOUBLE,10,2;BORN,DATE,8;OK,L,1;CNT,I,4",
             {{" Anna", "25", "1000.5", "2001-02-03", "T", "7"},
              {"", "", "", "", "", ""},
              {"Bo b", "7", "0.25", "1999-12-31", "F", "-3"}});
    // Decimals decide how numbers print, and AGE set to 0 shows as a whole number.
    Variable("AGE").decimals = 0;
    selection.y_names = {"NAME", "AGE", "INC", "BORN", "OK", "CNT"};
    ASSERT_TRUE(List("ALL"));
    // Hand layout: "CASE", then every field right-justified in 11; strings and dates keep
    // a blank in front, numbers follow the decimals, the logical reads 1 or 0, empty
    // cells stay empty. Six variables fit the default width of 90: (90 - 4) / 11 = 7.
    EXPECT_EQ(sink.pages[0].title, "LISTING OF DATA");
    // Row 2 has only empty cells, so after its number the line is all blanks.
    EXPECT_EQ(PageLines(),
              (Lines{"LISTING OF DATA", "",
                     "CASE       NAME        AGE        INC       BORN         OK        CNT", "",
                     "   1       Anna         25    1000.50 2001-02-03          1          7",
                     "   2                                                                  ",
                     "   3       Bo b          7        .25 1999-12-31          0         -3",
                     Rule(90)}));
}

// Regression: a memo pointing past the end of its memo file was listed as an empty cell
// with no word of the damage.
TEST_F(ListProcedureTest, ADamagedMemoIsReportedNotPassedOffAsEmpty) {
    // Three rows, each with its own memo in the memo file.
    MakeFile("NOTE,M,10", {{"first"}, {"second"}, {"third"}});
    // Header of 512 bytes, one 64-byte block per memo: cut the file after the first.
    std::filesystem::resize_file(folder / "DATA.FPT", 512 + 64);
    selection.y_names = {"NOTE"};
    ASSERT_TRUE(List("ALL"));
    ASSERT_EQ(ui.messages.size(), 1U);  // once, however many cells are damaged
    EXPECT_NE(ui.messages[0].text.find("damaged"), std::string::npos) << ui.messages[0].text;
    Lines lines = PageLines();
    ASSERT_GE(lines.size(), 7U);
    // The intact first memo is still listed, padded in its cell like any string.
    EXPECT_EQ(lines[4], "   1      first");
}

TEST_F(ListProcedureTest, VariablesComeInBlocksAsWideAsThePage) {
    MakeFile("V1,N,1,0;V2,N,1,0;V3,N,1,0;V4,N,1,0;V5,N,1,0;V6,N,1,0;V7,N,1,0;V8,N,1,0",
             {{"1", "2", "3", "4", "5", "6", "7", "8"}, {"9", "8", "7", "6", "5", "4", "3", "2"}});
    // With 0 decimals every value prints as a single digit.
    for (VariableInfo& variable : file.dictionary().variables) variable.decimals = 0;
    preferences.Form().SetNumber("Largeur", 80);  // (80 - 4) / 11 = 6 variables a block
    // X variables come before Y in the columns: V8 and V7, then V1 to V6.
    selection.x_names = {"V8", "V7"};
    selection.y_names = {"V1", "V2", "V3", "V4", "V5", "V6"};
    ASSERT_TRUE(List("ALL"));
    const std::string cells = "          ";
    // The first block holds six variables and all cases, closed by a rule. The remaining two
    // variables follow in a second block with its own header.
    EXPECT_EQ(
        PageLines(),
        (Lines{"LISTING OF DATA", "",
               "CASE         V8         V7         V1         V2         V3         V4", "",
               "   1" + cells + "8" + cells + "7" + cells + "1" + cells + "2" + cells + "3" +
                   cells + "4",
               "   2" + cells + "2" + cells + "3" + cells + "9" + cells + "8" + cells + "7" +
                   cells + "6",
               Rule(80), "", "CASE         V5         V6", "", "   1" + cells + "5" + cells + "6",
               "   2" + cells + "5" + cells + "4", Rule(80)}));
}

TEST_F(ListProcedureTest, WeightCopiesAreNumberedUpToTheLimit) {
    // W has one decimal, and row 2 has no weight.
    MakeFile("X,N,2,0;W,N,4,1", {{"1", "2.5"}, {"2", ""}, {"3", "3.5"}});
    Variable("X").decimals = 0;
    selection = {{}, {"X"}, "W"};
    ASSERT_TRUE(List("N=5"));
    // Weight 2.5 lists twice, a missing weight never, 3.5 four times: cut at five lines.
    const std::string cells = "          ";
    // Lines are numbered by listed copy, not by record, so the copies of record 3 are numbered 3,
    // 4 and 5.
    EXPECT_EQ(Lines(PageLines().begin() + 4, PageLines().end()),
              (Lines{"   1" + cells + "1", "   2" + cells + "1", "   3" + cells + "3",
                     "   4" + cells + "3", "   5" + cells + "3", Rule(90)}));
}

TEST_F(ListProcedureTest, LineNumbersAreNeverCut) {
    // A weight of 10001 lists the single case that many times.
    MakeFile("X,N,2,0;W,N,6,0", {{"1", "10001"}});
    Variable("X").decimals = 0;
    selection = {{}, {"X"}, "W"};
    ASSERT_TRUE(List("ALL"));
    const Lines& lines = PageLines();
    // Four header lines, 10001 case lines and the rule.
    ASSERT_EQ(lines.size(), 4u + 10001u + 1u);
    // Up to 9999 the number fills four columns. From 10000 on, the line grows by one instead of
    // the number being cut.
    EXPECT_EQ(lines[4 + 9998], "9999          1");
    EXPECT_EQ(lines[4 + 9999], "10000          1");
    EXPECT_EQ(lines[4 + 10000], "10001          1");
}

TEST_F(ListProcedureTest, NothingListedEndsWithNoValidCases) {
    MakeFile("X,N,2,0", {{"1"}});
    selection.y_names = {"X"};
    // N=0 lists no case, so the header and rule are followed by the NO VALID CASES lines.
    ASSERT_TRUE(List("N=0"));
    EXPECT_EQ(PageLines(), (Lines{"LISTING OF DATA", "", "CASE          X", "", Rule(90), "",
                                  "*** NO VALID CASES ***"}));
}

TEST_F(ListProcedureTest, CancelStopsTheListing) {
    std::vector<std::vector<std::string>> rows(120, {"1", "2"});
    MakeFile("A,N,1,0;B,N,1,0", rows);
    preferences.Form().SetNumber("Largeur", 80);
    // Seven variables are more than the six a block holds at width 80.
    selection.y_names = {"A", "B", "A", "B", "A", "B", "A"};  // two blocks
    ui.cancel_at_event = 1;                                   // at line 50
    ASSERT_TRUE(List("ALL"));
    // The header, the 50 lines before the cancel and the first block's rule; the second block
    // never starts.
    EXPECT_EQ(PageLines().size(), 4u + 50u + 1u);  // the first block, cut, and its rule
    EXPECT_TRUE(context.interrupted);
}

TEST(ListOptionFormTest, TheNumberIsHiddenWhileAllIsChecked) {
    OptionForm form = MakeListOptionForm();
    EXPECT_EQ(form.Caption(), "List option");
    EXPECT_EQ(form.Section(), "LIST CASES");
    CommandText command = CommandText::FromText("N=12");
    ReadFormOptions(form, command);
    // ApplyRule hides NbCases while All is checked, and N=12 left All unchecked.
    form.ApplyRule();
    EXPECT_FALSE(form.Checked("All"));
    EXPECT_EQ(form.Number("NbCases"), 12);
    OptionWords words;
    ExtractOptions(form, words);
    // With All unchecked the form gives back N=12; with All checked it gives only ALL.
    EXPECT_EQ(words, (OptionWords{"N=12"}));

    form.SetChecked("All", true);
    form.ApplyRule();
    words.clear();
    ExtractOptions(form, words);
    EXPECT_EQ(words, (OptionWords{"ALL"}));
}

}  // namespace
}  // namespace vorlant
