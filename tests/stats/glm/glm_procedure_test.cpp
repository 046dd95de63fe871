/*
 * Runs GLMAnova1Click through a Session on small data files written into a temporary folder, and
 * checks the notebook page and charts it produces. The fixture's Open writes a table and opens it
 * as the data file; Run sets the X list and Y, dispatches the options as a script command, and
 * returns the last notebook page. The tests cover a frequency weight matching repeated cases, a
 * dictionary role value making a covariate, residual charts staying within kGlmAnovaRow's declared
 * kinds, refusal of more than five independent variables, and the names that saved predicted and
 * residual values take.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/options/command_text.h"
#include "shell/session/session.h"
#include "stats/glm/glm_rows.h"
#include "testing/recording_user_interface.h"
#include "testing/table_rows.h"
#include "testing/temporary_folder.h"

namespace vorlant {
namespace {

using Lines = std::vector<std::string>;

// GLMANOVA through the Session: the registry's row, the run frame and the notebook.
class GlmProcedureTest : public ::testing::Test {
protected:
    // A (two levels), X a covariate, Y and a frequency weight W; `rows` as texts.
    void Open(const std::string& name, const std::vector<std::vector<std::string>>& rows) {
        const std::filesystem::path path = folder_ / name;
        ASSERT_TRUE(testing::WriteTableRows(path, "A,N,2,0;X,N,6,2;Y,N,6,2;W,N,2,0", rows));
        ASSERT_TRUE(session_.OpenDataFile(path));
    }

    Lines Run(const std::vector<std::string>& x, const char* options) {
        session_.selection().x_names = x;
        session_.selection().y_names = {"Y"};
        CommandText command = CommandText::FromText(options);
        EXPECT_TRUE(session_.Dispatch("GLMAnova1Click", &command)) << options;
        const int pages = session_.notebook().PageCount();
        // Pages are fetched by number up to PageCount, so this is the last page, which is the one
        // the run just wrote.
        return session_.notebook().Page(pages).content;
    }

    // The lines from the analysis of variance on, without the case count.
    static Lines Anova(const Lines& lines) {
        auto from = std::ranges::find(lines, " Analysis of Variance");
        auto to = std::ranges::find_if(
            lines, [](const std::string& line) { return line.starts_with("VALID CASES"); });
        // The slice stops before the VALID CASES line, so a weighted run and its repeated-rows
        // twin can be compared without their case counts.
        return Lines(from, to);
    }

    testing::TemporaryFolder folder_;
    testing::RecordingUserInterface ui_;
    Session session_{ui_};
};

// The weights of the six complete rows add up to 10 (2+1+3+1+2+1), which is the valid count
// expected below.
const std::vector<std::vector<std::string>> kWeighted = {
    {"1", "1.5", "3.1", "2"}, {"1", "2.5", "4.0", "1"}, {"1", "3.0", "4.4", "3"},
    {"2", "1.0", "5.2", "1"}, {"2", "2.0", "6.1", "2"}, {"2", "4.0", "7.9", "1"},
    {"2", "3.5", "", "1"},  // Y missing: left out
};

TEST_F(GlmProcedureTest, AWeightCountsAsThatManyEqualCases) {
    Open("WEIGHTED.DBF", kWeighted);
    ASSERT_TRUE(session_.Weight("W"));
    const Lines weighted = Run({"A", "X"}, "REGRESSION ROLES=\"N Q\" INTERACTIONS=\"\"");
    EXPECT_EQ(weighted.back(), "VALID CASES: 10     MISSING CASES: 1");
    session_.Weight("");  // no name: the weight is cleared
    std::vector<std::vector<std::string>> repeated;
    for (const auto& row : kWeighted) {
        if (row[2].empty()) continue;
        // Each complete row is copied W times, so the unweighted file holds the same 10 cases.
        for (int copy = 0; copy < std::stoi(row[3]); ++copy) repeated.push_back(row);
    }
    Open("REPEATED.DBF", repeated);
    const Lines plain = Run({"A", "X"}, "REGRESSION ROLES=\"N Q\" INTERACTIONS=\"\"");
    EXPECT_FALSE(Anova(weighted).empty());
    EXPECT_EQ(Anova(weighted), Anova(plain));
}

TEST_F(GlmProcedureTest, TheRoleByteMakesACovariate) {
    Open("ROLES.DBF", kWeighted);
    // 100 plus the order: a covariate entered first.
    session_.data_file().dictionary().variables.at(1).reserved = 101;
    // NONEXP should be reported as the non-experimental adjustment, and STEP enters X on its own
    // first step.
    const Lines lines = Run({"A", "X"}, "NONEXP STEP INTERACTIONS=\"\"");
    EXPECT_NE(std::ranges::find(lines, " Variable(s) entered on step 1:          X  "),
              lines.end());
    EXPECT_TRUE(std::ranges::any_of(
        lines, [](const std::string& line) { return line.starts_with("   X (Q)"); }));
    EXPECT_TRUE(std::ranges::any_of(lines, [](const std::string& line) {
        return line.starts_with(" Adjustment for unequal cells size:  Non-experimental");
    }));
}

TEST_F(GlmProcedureTest, ResidualChartsAreTheKindsTheRowDeclares) {
    Open("CHARTS.DBF", kWeighted);
    struct Case {
        const char* options;
        std::vector<ChartType> drawn;
    };
    const Case cases[] = {
        {"REGRESSION RPLOT PPLOT", {ChartType::kScatter, ChartType::kProbabilityPlot}},
        {"REGRESSION PPLOT", {ChartType::kProbabilityPlot}},
        {"REGRESSION", {}},
    };
    for (const Case& c : cases) {
        // Only the chart pages added after `before` belong to this run, so charts left by earlier
        // cases are not counted.
        const std::size_t before = session_.charts().pages().size();
        Run({"A"}, c.options);
        std::vector<ChartType> drawn;
        const auto& pages = session_.charts().pages();
        for (std::size_t page = before; page < pages.size(); ++page) {
            EXPECT_NE(std::ranges::find(kGlmAnovaRow.chart_types, pages[page].type()),
                      kGlmAnovaRow.chart_types.end());
            drawn.push_back(pages[page].type());
        }
        EXPECT_EQ(drawn, c.drawn) << c.options;
    }
}

TEST_F(GlmProcedureTest, MoreThanFiveIndependentVariablesAreRefusedBeforeAnythingRuns) {
    Open("SIX.DBF", kWeighted);
    const int pages = session_.notebook().PageCount();
    // Six names, repeats included, go past the limit of five; the check below also expects no
    // notebook page to be added.
    session_.selection().x_names = {"A", "X", "W", "A", "X", "W"};
    session_.selection().y_names = {"Y"};
    CommandText command = CommandText::FromText("REGRESSION");
    session_.Dispatch("GLMAnova1Click", &command);
    EXPECT_EQ(session_.notebook().PageCount(), pages);
    ASSERT_FALSE(ui_.messages.empty());
    EXPECT_EQ(ui_.messages.back().text, "Too many independent variables (maximum 5)");
}

TEST_F(GlmProcedureTest, SavedValuesTakeTheNextFreeNames) {
    Open("SAVE.DBF", kWeighted);
    const Lines lines = Run({"A"}, "REGRESSION SAVE");
    const auto note = std::ranges::find_if(lines, [](const std::string& line) {
        return line.find("Predicted values saved in ") != std::string::npos;
    });
    ASSERT_NE(note, lines.end());
    const Dictionary& dictionary = session_.data_file().dictionary();
    // The saved name is taken as nine characters starting at PRED, and the residual variable is
    // expected directly after it in the dictionary.
    const int predicted = dictionary.Find(note->substr(note->find("PRED"), 9));
    ASSERT_GE(predicted, 0);
    EXPECT_EQ(dictionary.variables.at(static_cast<std::size_t>(predicted) + 1).name.substr(0, 5),
              "RESID");
}

}  // namespace
}  // namespace vorlant
