/*
 * Runs the frequency, descriptives and multiple-response procedures end to end through a session
 * fixture on a seven-row survey file. It then compares the notebook pages and chart pages they
 * produce. SetUp creates the file, then gives SCORE a description, value labels and the missing
 * value 9, and sets zero decimals on the whole-number fields; each test relies on that state. Most
 * tests call Run with a command name, a variable list and script words. The last one dispatches
 * interactively with a form callback and checks the recorded command instead. ChartTypes also
 * checks each drawn page type against the registry row.
 */
#include "stats/frequencies/frequency_procedures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/dictionary/value_labels.h"
#include "session_fixture.h"
#include "stats/frequencies/frequency_rows.h"

namespace vorlant {
namespace {

using Lines = std::vector<std::string>;

// Expected numbers are worked out by hand.
class FrequencyProceduresTest : public testing::SessionFixture {
protected:
    void SetUp() override {
        OpenNewDataFile("SURVEY.DBF", "SCORE,N,3,0;FRUIT,C,10;W,N,4,1;Q1,N,2,0;Q2,N,2,0;Q3,N,2,0",
                        {
                            {"1", "pear", "1", "1", "2", ""},
                            {"1", "Apple", "1", "1", "", ""},
                            {"2", "pear", "2.5", "", "", ""},
                            {"3", "banana", "1", "2", "2", "3"},
                            {"4", "pear", "3.5", "", "", ""},
                            {"9", "Apple", "1", "", "", ""},
                            {"", "", "1", "", "", ""},
                        });
        // If the file could not be opened, the dictionary edits below would have no file to act
        // on, so SetUp stops.
        if (HasFatalFailure()) return;
        // A reference, so the edits change the session's own dictionary.
        VariableInfo& score = session_.data_file().dictionary().variables[0];
        score.description = "Test score";
        score.value_labels = {LabelEntry("1", "Low"), LabelEntry("4", "High")};
        score.missing1 = std::string("9");
        // The fields are numbers with decimals; these hold whole numbers.
        for (const char* name : {"SCORE", "Q1", "Q2", "Q3"}) {
            // Find gives the variable's index in the dictionary, which is cast to index the
            // variables vector.
            session_.data_file()
                .dictionary()
                .variables[static_cast<std::size_t>(session_.data_file().dictionary().Find(name))]
                .decimals = 0;
        }
    }

    // The kinds of the pages drawn, each one the registry row declares.
    std::vector<ChartType> ChartTypes() {
        std::vector<ChartType> types;
        const auto declared = kFrequencyRow.chart_types;
        for (const ChartPage& page : session_.charts().pages()) {
            // EXPECT_NE records an undeclared type but lets the loop go on, so the returned list
            // is still complete.
            EXPECT_NE(std::find(declared.begin(), declared.end(), page.type()), declared.end())
                << static_cast<int>(page.type());
            types.push_back(page.type());
        }
        return types;
    }
};

TEST_F(FrequencyProceduresTest, FrequencyCountsWeightedCasesAndMissingKinds) {
    // Weights 2.5 and 3.5 count as 2 and 4 (halves to even): 1 1 2 2 3 4 4 4 4, N = 9;
    // 9 is declared missing and one cell is empty, M = 2.
    ASSERT_TRUE(session_.Weight("W"));
    ASSERT_TRUE(Run("Frequency1click", {"SCORE"}, "/ TABLE;"));
    ASSERT_EQ(session_.notebook().PageCount(), 1);
    EXPECT_EQ(session_.notebook().Page(1).kind, "FREQUENCIES: SCORE   Test score");
    // The percents divide by 11: 2/11 = 18.2, 1/11 = 9.1 and 4/11 = 36.4. The valid percents
    // divide by 9: 2/9 = 22.2, 1/9 = 11.1 and 4/9 = 44.4, with cumulative percents 22.2, 44.4,
    // 55.6 and 100.0.
    const Lines expected = {
        "FREQUENCIES: SCORE   Test score",
        "",
        "                                                          Valid     Cum",
        "                             Value  Frequency  Percent  Percent  Percent",
        "",
        "Low                              1         2     18.2     22.2     22.2",
        "                                 2         2     18.2     22.2     44.4",
        "                                 3         1      9.1     11.1     55.6",
        "High                             4         4     36.4     44.4    100.0",
        "                                 9         1      9.1   MISSING",
        "                                           1      9.1   MISSING",
        "                                     ————————  ———————  ———————",
        "                             TOTAL        11    100.0    100.0",
        "",
        "VALID CASES: 9     MISSING CASES: 2",
    };
    EXPECT_EQ(PageLines(1), expected);
    // The script names only TABLE, so the charts checked by default on the form are unchecked and
    // no chart is drawn.
    EXPECT_TRUE(session_.charts().pages().empty());
}

TEST_F(FrequencyProceduresTest, EachVariableGetsItsPageAndItsCharts) {
    ASSERT_TRUE(Run("Frequency1click", {"SCORE", "FRUIT"}, "TABLE DVALUE HISTOGRAM BOXPLOT PIE"));
    ASSERT_EQ(session_.notebook().PageCount(), 2);
    const Lines& fruit = PageLines(2);
    ASSERT_GE(fruit.size(), 8U);
    EXPECT_EQ(fruit[0], "FREQUENCIES: FRUIT   ");
    // Sorted by value, descending: the texts' alphabetical codes 2, 1, 0; one of the 7
    // cells is empty.
    EXPECT_EQ(fruit[5], "pear                             2         3     42.9     50.0     50.0");
    // Percents of 7 and valid percents of 6: pear 3/7 = 42.9 and 3/6 = 50.0, banana 1/7 and 1/6,
    // Apple 2/7 and 2/6.
    EXPECT_EQ(fruit[6], "banana                           1         1     14.3     16.7     66.7");
    EXPECT_EQ(fruit[7], "Apple                            0         2     28.6     33.3    100.0");
    // SCORE: histogram, box plot, pie; FRUIT, a string: only the pie.
    EXPECT_EQ(ChartTypes(), (std::vector<ChartType>{ChartType::kHistogram, ChartType::kBoxPlot,
                                                    ChartType::kPie, ChartType::kPie}));
    // page(4) is the fourth chart drawn, FRUIT's pie. Title(2) is the main-title slot, and FRUIT
    // has no description, so the name appears.
    EXPECT_EQ(session_.charts().page(4).Title(2), "Piechart of FRUIT");
}

TEST_F(FrequencyProceduresTest, AVariableWithoutValidValuesPrintsOnlyItsHeader) {
    // Q3 holds one value, 3, and it is declared missing.
    session_.data_file().dictionary().variables[5].missing1 = std::string("3");
    ASSERT_TRUE(Run("Frequency1click", {"Q3"}, "TABLE DESC HISTOGRAM"));
    EXPECT_EQ(PageLines(1), (Lines{"FREQUENCIES: Q3   ", "", "*** NO VALID CASES ***"}));
    // HISTOGRAM was asked for, but with no valid values no chart is drawn.
    EXPECT_TRUE(session_.charts().pages().empty());
}

TEST_F(FrequencyProceduresTest, DescriptivesOneLinePerVariable) {
    // SCORE 1 1 2 3 4 (9 missing, one empty): mean 2.2, s = sqrt(1.7), sum 11.
    // W 1 1 2.5 1 3.5 1 1: mean 11/7, s = sqrt(6.2142857/6).
    ASSERT_TRUE(Run("Descriptives2Click", {"SCORE", "W"}, ""));
    // For SCORE the squared deviations from 2.2 are 1.44 + 1.44 + 0.04 + 0.64 + 3.24 = 6.8, and
    // 6.8/4 = 1.7 gives s = 1.30. No weight is set in this test, so W's own values are averaged.
    const Lines expected = {
        "DESCRIPTIVES",
        "",
        "Variable         Mean    Std Dev   Minimum   Maximum       Total      N  Label",
        "",
        "SCORE            2.20       1.30      1.00      4.00       11.00      5  Test score",
        "W                1.57       1.02      1.00      3.50       11.00      7  ",
    };
    EXPECT_EQ(PageLines(1), expected);
}

TEST_F(FrequencyProceduresTest, DescriptivesLeaveStringsOutThroughTheTypeGuard) {
    // From a script the guard says so and removes the string variable.
    ASSERT_TRUE(Run("Descriptives2Click", {"SCORE", "FRUIT"}, ""));
    ASSERT_FALSE(ui_.messages.empty());
    EXPECT_EQ(ui_.messages[0].text, "FRUIT is not numeric - Remove all invalid variable types");
    const Lines& lines = PageLines(1);
    // The five lines are the title, a blank, the column header, a blank and SCORE's row; FRUIT
    // gets no row.
    ASSERT_EQ(lines.size(), 5U);
    EXPECT_EQ(lines[4].substr(0, 5), "SCORE");
}

TEST_F(FrequencyProceduresTest, ResponsesOfASetArePooled) {
    // Q1 Q2 Q3 as one set: responses 1 2 | 1 | - | 2 2 3 | - | - | -: R = 6 from C = 3
    // cases, and 15 empty responses; k = 3.
    ASSERT_TRUE(Run("MultFreq1Click", {"Q1", "Q2", "Q3"}, "TABLE MULTY"));
    ASSERT_EQ(session_.notebook().PageCount(), 1);
    // Pct of Responses divides by R + M = 21 (2/21 = 9.5, 15/21 = 71.4), Pct of Cases by C + M =
    // 18 (2/18 = 11.1, 15/18 = 83.3), and the valid columns by R = 6 and C = 3 (2/6 = 33.3, 2/3 =
    // 66.7). VALID CASES shows R and MISSING CASES shows M.
    const Lines expected = {
        "MULTIPLE RESPONSE FREQUENCIES: Q1   ",
        "                               Q2   ",
        "                               Q3   ",
        "",
        "                                                               Valid    Valid",
        "                                          Pct of   Pct of     Pct of   Pct of",
        "                      Value  Frequency  Responses   Cases  Responses    Cases",
        "",
        "                          1         2       9.5      11.1      33.3      66.7",
        "                          2         3      14.3      16.7      50.0     100.0",
        "                          3         1       4.8       5.6      16.7      33.3",
        "                          .        15      71.4      83.3   MISSING   MISSING",
        "                             ————————   ———————   ———————   ———————   ———————",
        "                      TOTAL        21     100.0     300.0     100.0     200.0",
        "",
        "VALID CASES: 6     MISSING CASES: 15",
    };
    EXPECT_EQ(PageLines(1), expected);
}

TEST_F(FrequencyProceduresTest, ResponsesVariableByVariableWithoutTheSetOption) {
    ASSERT_TRUE(Run("MultFreq1Click", {"Q1", "Q2"}, "TABLE"));
    ASSERT_EQ(session_.notebook().PageCount(), 2);
    EXPECT_EQ(PageLines(1)[0], "MULTIPLE RESPONSE FREQUENCIES: Q1   ");
    EXPECT_EQ(PageLines(2)[0], "MULTIPLE RESPONSE FREQUENCIES: Q2   ");
    // Q2 alone: two responses (2, 2) from two cases, 5 empty. Its cases total 100%, not 100%
    // for each variable of the list.
    const Lines& q2 = PageLines(2);
    ASSERT_GE(q2.size(), 3U);
    // The TOTAL row is third from the end, above a blank and the valid-cases line.
    EXPECT_EQ(q2[q2.size() - 3],
              "                      TOTAL         7     100.0     100.0     100.0     100.0");
}

TEST_F(FrequencyProceduresTest, InteractiveRunRecordsTheTableWordsFirst) {
    std::vector<ProcedureCommand> recorded;
    session_.SetRecorder([&](const ProcedureCommand& command) { recorded.push_back(command); });
    // The callback changes the form as a user would before it is accepted: sort by count, with
    // both default charts turned off.
    ui_.on_form = [](OptionForm& form) {
        form.SetIndex("SortBy", 1);
        form.SetChecked("GraphicBoxPlot", false);
        form.SetChecked("GraphicHistogram", false);
    };
    session_.selection().y_names = {"SCORE"};
    ASSERT_TRUE(session_.Dispatch("Frequency1click"));
    ASSERT_EQ(recorded.size(), 1U);
    EXPECT_EQ(recorded[0].command_word, "FREQUENCY");
    EXPECT_EQ(recorded[0].y_names, (Lines{"SCORE"}));
    const OptionWords& words = recorded[0].option_words;
    ASSERT_GE(words.size(), 4U);
    // FREQ rather than DFREQ, because TypeOfSort keeps its ascending default. DESC and CI=95 come
    // from the defaults the callback did not touch.
    EXPECT_EQ(Lines(words.begin(), words.begin() + 4), (Lines{"TABLE", "FREQ", "DESC", "CI=95"}));
}

}  // namespace
}  // namespace vorlant
