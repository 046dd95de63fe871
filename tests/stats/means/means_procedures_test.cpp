#include "stats/means/means_procedures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "core/options/command_text.h"
#include "core/text/listing_text.h"
#include "shell/session/session.h"
#include "stats/means/means_rows.h"
#include "testing/joined_lines.h"
#include "testing/recording_user_interface.h"
#include "testing/table_rows.h"
#include "testing/temporary_folder.h"

namespace vorlant {
namespace {

using Lines = std::vector<std::string>;

// Runs through the Session: the registry's rows, the run frame, the pair reading and the
// notebook. Expected lines are laid out by hand from the listing rules.
class MeansProceduresTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path path = folder_ / "MEANS.DBF";
        // G = 1 holds a constant Y (5, 5, 5); G = 2 holds 1, 2, 3, 4; G = 3 one case.
        // C is constant; B = A + 1 on every case; W weights the first case 2; D is
        // constant within each group.
        const std::vector<std::vector<std::string>> rows = {
            {"1", "5", "7", "1", "2", "2", "5"}, {"1", "5", "7", "4", "5", "1", "5"},
            {"1", "5", "7", "2", "3", "1", "5"}, {"2", "1", "7", "8", "9", "1", "8"},
            {"2", "2", "7", "3", "4", "1", "8"}, {"2", "3", "7", "6", "7", "1", "8"},
            {"2", "4", "7", "5", "6", "1", "8"}, {"3", "9", "7", "7", "8", "1", "8"},
        };
        ASSERT_TRUE(testing::WriteTableRows(
            path, "G,N,2,0;Y,N,4,0;C,N,2,0;A,N,4,0;B,N,4,0;W,N,2,0;D,N,2,0", rows));
        ASSERT_TRUE(session_.OpenDataFile(path));
        for (VariableInfo& info : session_.data_file().dictionary().variables) info.decimals = 0;
    }

    const Lines& Run(const char* dispatcher, const char* x, const char* y, const char* options) {
        session_.selection().x_names = {x};
        session_.selection().y_names = {y};
        CommandText command = CommandText::FromText(options);
        EXPECT_TRUE(session_.Dispatch(dispatcher, &command)) << options;
        const int pages = session_.notebook().PageCount();
        return session_.notebook().Page(pages).content;
    }

    static bool Has(const Lines& lines, const std::string& line) {
        return std::ranges::find(lines, line) != lines.end();
    }
    static bool HasText(const Lines& lines, const std::string& part) {
        return std::ranges::any_of(
            lines, [&](const std::string& line) { return line.find(part) != std::string::npos; });
    }

    testing::TemporaryFolder folder_;
    testing::RecordingUserInterface ui_;
    Session session_{ui_};
};

TEST_F(MeansProceduresTest, TtestWithAConstantGroupStillFinishesBothDeviations) {
    // sd(c(1, 2, 3, 4)) = 1.290994 in R, standard error 1.290994 / 2 = .645497; the sum
    // of squares left unfinished would have printed sqrt(5) = 2.236.
    const Lines& lines = Run("Ttest1Click", "G", "Y", "GROUP(1,2) 2TAIL");
    const Lines expected = {
        "INDEPENDENT SAMPLES T-TEST: Y by G",
        "",
        "                            Number               Standard   Standard",
        "                           of Cases     Mean    Deviation     Error",
        "",
        " G = 1                         3        5.000       .000      .000",
        " G = 2                         4        2.500      1.291      .645",
        "",
        "",
        " Mean difference = 2.500",
        "",
        "*** No variance for independent sample t-test ***",
        "",
        "VALID CASES: 8     MISSING CASES: 0",
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(MeansProceduresTest, PairedEdgeCases) {
    struct Case {
        const char* x;
        const char* y;
        const char* present;  // a line part the listing must hold
        const char* absent;   // and one it must not
    };
    const Case cases[] = {
        // A constant variable: no t, said by a line, and no probability or effect size.
        {"C", "A", "*** Unable to calculate this statistic ***", "Effect size"},
        // B = A + 1 on every case: all differences equal, t = 0 with probability 1.
        {"A", "B", "   -1.0000     .0000     .0000   |", "Unable"},
        {"A", "B", " |     .00       7     1.000", "Unable"},
    };
    for (const Case& c : cases) {
        const Lines& lines = Run("Ttest1Click", c.x, c.y, "PAIRED 2TAIL");
        EXPECT_TRUE(HasText(lines, c.present)) << c.x << c.y << " " << c.present;
        EXPECT_FALSE(HasText(lines, c.absent)) << c.x << c.y << " " << c.absent;
        EXPECT_EQ(lines.front(), std::string("PAIRED SAMPLES T-TEST: ") + c.y + " by " + c.x);
    }
}

TEST_F(MeansProceduresTest, WeightsCountAsCopiesOfACase) {
    // With W, the first case counts twice: group 1 is 1, 1, 4, 2 against 8, 3, 6, 5 in A.
    // t.test(c(1,1,4,2), c(8,3,6,5), var.equal = TRUE): t = -2.7815, df = 6, p = .03193;
    // Welch: df = 5.2829, p = .03658; Levene (abs-deviation anova): F = .5, p = .506
    ASSERT_TRUE(session_.Weight("W"));
    const Lines& lines = Run("Ttest1Click", "G", "A", "GROUP(1,2) 2TAIL");
    EXPECT_TRUE(Has(lines, " G = 1                         4        2.000      1.414      .707"));
    EXPECT_TRUE(Has(lines, " Levene's test of homogeneity of variance:  F = .500   P = .506"));
    EXPECT_TRUE(Has(lines, "      Equal variance       -2.78        6         .032"));
    EXPECT_TRUE(Has(lines, "      Unequal variance     -2.78        5.28      .037"));
    EXPECT_TRUE(Has(lines, "VALID CASES: 9     MISSING CASES: 0"));
}

TEST_F(MeansProceduresTest, OnewayWithoutVarianceWithinGroupsHasNoEffectSize) {
    // D is 5 in G = 1 and 8 in G = 2: two groups, no variance inside them, so r of G and
    // D is 1 and d = 2r / sqrt(1 - r^2) has no value. F is not valid: no effect size, no
    // comparisons; the descriptives stand, without intervals. Total: y <- c(5,5,5,8,8,8,8):
    // mean 6.7143, sd 1.6036, se .6061, t.test(y)$conf.int 5.2312 to 8.1973.
    const Lines& lines = Run("Oneway1Click", "G", "D", "RANGE(1,2) DESC LSD");
    const Lines expected = {
        "ONEWAY ANOVA: D by G",
        "",
        "*** Unable to calculate this statistic ***",
        "",
        "",
        " Group              Count      Mean   Std Dev   Std Err   95 Pct C.I. for Mean",
        "",
        " G = 1                  3      5.00       .00       .00",
        " G = 2                  4      8.00       .00       .00",
        "",
        " Total                  7      6.71      1.60       .61      5.23 to      8.20",
        "",
        "VALID CASES: 8     MISSING CASES: 0",
    };
    EXPECT_EQ(lines, expected);
}

TEST_F(MeansProceduresTest, FewerThanTwoGroupsInTheRange) {
    // RANGE(2,2) leaves G = 2 alone.
    const Lines& oneway = Run("Oneway1Click", "G", "Y", "RANGE(2,2) DESC TUKEY");
    EXPECT_EQ(oneway,
              (Lines{"ONEWAY ANOVA: Y by G", "", "*** Vorlant cannot calculate this statistic",
                     "    because there are fewer than two groups ***", "",
                     "VALID CASES: 8     MISSING CASES: 0"}));
    // BREAKDOWN says so and nothing else.
    const Lines& breakdown = Run("Breakdown2Click", "G", "Y", "RANGE(2,2)");
    EXPECT_EQ(breakdown,
              (Lines{"BREAKDOWN: Y by G", "", "*** Vorlant cannot calculate this statistic",
                     "    because there are fewer than two groups ***"}));
}

TEST_F(MeansProceduresTest, ChartsAreTheKindsTheRowsDeclare) {
    struct Case {
        const ProcedureRow* row;
        const char* x;
        const char* y;
        const char* options;
        std::vector<ChartType> drawn;
    };
    const Case cases[] = {
        {&kBreakdownRow, "G", "Y", "BOXPLOT", {ChartType::kBoxPlot}},
        {&kBreakdownRow, "G", "Y", "BRIEF", {}},
        {&kOnewayRow,
         "G",
         "Y",
         "CI=95 ERRORCHART BARCHART CIBAR DEVCHART",
         {ChartType::kMeansBars, ChartType::kGroupBars}},
        {&kOnewayRow, "G", "Y", "ERRORCHART SE", {ChartType::kMeansPoints}},
        {&kTtestRow,
         "G",
         "A",
         "GROUP(1,2) ERRORCHART BARCHART HISTOGRAM",
         {ChartType::kMeansBars, ChartType::kDualHistogramHorizontal}},
        {&kTtestRow, "A", "B", "PAIRED HISTOGRAM VERTICAL", {ChartType::kDualHistogram}},
    };
    for (const Case& c : cases) {
        const int before = static_cast<int>(session_.charts().pages().size());
        Run(std::string(c.row->dispatcher).c_str(), c.x, c.y, c.options);
        std::vector<ChartType> drawn;
        const auto& pages = session_.charts().pages();
        for (std::size_t page = static_cast<std::size_t>(before); page < pages.size(); ++page) {
            const ChartType type = pages[page].type();
            EXPECT_NE(std::ranges::find(c.row->chart_types, type), c.row->chart_types.end())
                << c.options;
            drawn.push_back(type);
        }
        EXPECT_EQ(drawn, c.drawn) << c.options;
    }
    // The paired histogram: Y's values on the first side, X's on the second.
    const ChartPage& paired = session_.charts().pages().back();
    EXPECT_EQ(paired.titles[2], "Dual histogram of A and B");
    EXPECT_EQ(paired.titles[4], "B");
    EXPECT_EQ(paired.data2.Get(1, 1), 5.5);  // mean of B: 2 5 3 9 4 7 6 8
}

TEST_F(MeansProceduresTest, AMenuRunRecordsALineThatRepeatsItsPage) {
    // The dialogs as a user leaves them: the form is changed in the fake dialog, the run
    // records its command, and the recorded script gives the same page.
    struct Case {
        const char* dispatcher;
        const char* x;
        const char* y;
        std::function<void(OptionForm&)> answer;
        const char* recorded;  // the recorded lines, trimmed and joined by "|"
    };
    const Case cases[] = {
        {"Ttest1Click", "G", "A",
         [](OptionForm& form) {
             form.SetText("Value1", "2");
             form.SetText("Value2", "1");
         },
         "T-TEST A by G|/GROUP(2,1) 2TAIL CI=95 HISTOGRAM NBAR=10;"},
        {"Ttest1Click", "A", "B",
         [](OptionForm& form) {
             form.SetIndex("Design", 0);
             form.SelectSuffix("Test", "OneTail");
         },
         "T-TEST B by A|/PAIRED 1TAIL CI=95 HISTOGRAM NBAR=10;"},
        {"Oneway1Click", "G", "Y",
         [](OptionForm& form) {
             form.SetChecked("DescriptiveStats", true);
             form.SetIndex("PostHoc", 4);
         },
         "ONEWAY Y by G|/DESC CI=95 SCHEFFE;"},
        {"Breakdown2Click", "G", "Y",
         [](OptionForm& form) {
             form.SetText("RangeFrom", "1");
             form.SetText("RangeTo", "2");
             form.SetIndex("Statistics", 1);
         },
         "BREAKDOWN Y by G|/RANGE(1,2) BOXPLOT DETAIL;"},
    };
    session_.recorder().SetOn(true);
    for (const Case& c : cases) {
        session_.script() = ScriptDocument::FromText("");
        ui_.on_form = c.answer;
        session_.selection().x_names = {c.x};
        session_.selection().y_names = {c.y};
        ASSERT_TRUE(session_.Dispatch(c.dispatcher)) << c.recorded;
        const Lines page = session_.notebook().Page(session_.notebook().PageCount()).content;
        const std::string script = session_.script().Text();
        EXPECT_EQ(testing::JoinedLines(session_.script().Lines()), c.recorded);

        // Run as a script the line gives the same page again.
        session_.script() = ScriptDocument::FromText(script);
        const int before = session_.notebook().PageCount();
        ASSERT_TRUE(session_.RunScript().completed) << script;
        const int pages = session_.notebook().PageCount();
        ASSERT_EQ(pages, before + 1) << script;
        EXPECT_EQ(session_.notebook().Page(pages).content, page) << script;
    }
}

}  // namespace
}  // namespace vorlant
