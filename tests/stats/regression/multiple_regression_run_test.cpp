/*
 * Runs MULTREG and GLMANOVA through a Session over a small file written for each test, both from
 * command text and from the menu. The fixture writes eight cases, opens them and installs a
 * recorder that appends every command the session hands it to recorded_. The tests check four
 * things: that a predictor count over the limit is refused without adding a page, that the menu
 * path records only the controls its method uses, that the near-dependent data give the expected
 * equation, and that a menu run and a replay of its recorded words give identical pages.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/options/command_text.h"
#include "shell/session/session.h"
#include "testing/recording_user_interface.h"
#include "testing/table_rows.h"
#include "testing/temporary_folder.h"

namespace vorlant {
namespace {

using Lines = std::vector<std::string>;

// MULTREG and GLMANOVA through the Session, from a script and from the menu (the options
// dialog played by the test, the command handed to the recorder).
class RegressionRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path path = folder_ / "HALD.DBF";
        // Hald's cement data (Draper and Smith), the first eight cases.
        const std::vector<std::vector<std::string>> rows = {
            {"7", "26", "6", "60", "78.5"},   {"1", "29", "15", "52", "74.3"},
            {"11", "56", "8", "20", "104.3"}, {"11", "31", "8", "47", "87.6"},
            {"7", "52", "6", "33", "95.9"},   {"11", "55", "9", "22", "109.2"},
            {"3", "71", "17", "6", "102.7"},  {"1", "31", "22", "44", "72.5"},
        };
        // ASSERT inside SetUp ends the test before it runs if the file cannot be written or
        // opened, so no test sees a session without data.
        ASSERT_TRUE(
            testing::WriteTableRows(path, "X1,N,4,0;X2,N,4,0;X3,N,4,0;X4,N,4,0;Y,N,6,1", rows));
        ASSERT_TRUE(session_.OpenDataFile(path));
        session_.SetRecorder(
            [this](const ProcedureCommand& command) { recorded_.push_back(command); });
    }

    // Declared before session_ so the folder and its file are created first and removed only after
    // the session is destroyed.
    testing::TemporaryFolder folder_;
    testing::RecordingUserInterface ui_;
    // Takes ui_, which is declared earlier and so already constructed; members are destroyed in
    // reverse order, so ui_ outlives the session.
    Session session_{ui_};
    std::vector<ProcedureCommand> recorded_;
};

TEST_F(RegressionRunTest, MoreThanFortyPredictorsAreRefusedBeforeAnythingRuns) {
    session_.selection().y_names = {"Y"};
    session_.selection().x_names.clear();
    // Names cycle X1 to X4 (i = 40 gives X1 again), so the 41 entries repeat names; the refusal
    // still counts each entry.
    for (int i = 0; i < 41; ++i) {
        std::string name = "X";
        name += std::to_string(i % 4 + 1);
        session_.selection().x_names.push_back(name);
    }
    // Comparing the page count before and after shows the refusal adds no output page.
    const int pages = session_.notebook().PageCount();
    CommandText command = CommandText::FromText("ALL");
    session_.Dispatch("Multipleregression1Click", &command);
    EXPECT_EQ(session_.notebook().PageCount(), pages);
    ASSERT_FALSE(ui_.messages.empty());
    EXPECT_EQ(ui_.messages.back().text, "Too many independent variables - Maximum 40 ");
}

TEST_F(RegressionRunTest, TheMenuRunRecordsTheOrdersAndOnlyTheMethodsOwnControls) {
    session_.selection().y_names = {"Y"};
    session_.selection().x_names = {"X1", "X2", "X3"};
    struct Case {
        int method;
        const char* orders;
        const char* p_to_enter;
        const char* p_to_remove;
        std::vector<std::string> words;
    };
    // POUT=.055 in the stepwise case is the entered .05 raised above PIN; ALL records no ORDER,
    // PIN or POUT although the form fields are filled.
    const Case cases[] = {
        {0, "2 2 1", "0", "0", {"HIERARCHICAL", "ORDER=\"2 2 1\""}},
        {3, "", ".05", ".05", {"STEPWISE", "PIN=.05", "POUT=.055", "TOLERANCE=0"}},
        {4, "2 2 1", ".05", ".10", {"ALL"}},
    };
    for (const Case& c : cases) {
        recorded_.clear();
        // Captures c by reference and is replaced on every pass, so each Dispatch plays the
        // current case's settings into the dialog.
        ui_.on_form = [&](OptionForm& form) {
            form.SetIndex("Method", c.method);
            form.SetText("Orders", c.orders);
            form.SetText("PtoEnter", c.p_to_enter);
            form.SetText("PtoRemove", c.p_to_remove);
        };
        ASSERT_TRUE(session_.Dispatch("Multipleregression1Click"));
        // Exactly one command per menu run, which is why recorded_ is cleared at the top of the
        // loop.
        ASSERT_EQ(recorded_.size(), 1u);
        const std::vector<std::string>& words = recorded_.front().option_words;
        for (const std::string& word : c.words) {
            EXPECT_NE(std::ranges::find(words, word), words.end()) << word;
        }
        // Each key must appear as "KEY=" exactly when the expected words hold it; for example
        // ORDER is wanted for method 0 and must be absent for methods 3 and 4.
        for (const char* absent : {"ORDER", "PIN", "POUT", "TOLERANCE"}) {
            const bool wanted = std::ranges::any_of(
                c.words, [&](const std::string& w) { return w.starts_with(absent); });
            const bool present = std::ranges::any_of(words, [&](const std::string& w) {
                return w.starts_with(std::string(absent) + "=");
            });
            EXPECT_EQ(present, wanted) << absent << " with method " << c.method;
        }
    }
}

TEST_F(RegressionRunTest, NearlyDependentPredictorsAreFittedFromTheCasesReadAgain) {
    // X2 follows X1 within .03 (tolerance 1 - .99993): the cross products would lose too
    // many digits, so the fit reads the cases again. R 4.2: coef(lm(y ~ x1 + x2, d)) =
    // 1.0558 .7343 1.2557.
    const std::filesystem::path path = folder_ / "NEAR.DBF";
    const std::vector<std::vector<std::string>> rows = {
        {"1", "1.01", "3.1"},  {"2", "1.98", "4.9"},  {"3", "3.02", "7.2"},  {"4", "4.01", "8.8"},
        {"5", "4.97", "11.1"}, {"6", "6.03", "13.0"}, {"7", "7.00", "15.2"}, {"8", "7.99", "16.8"},
    };
    ASSERT_TRUE(testing::WriteTableRows(path, "X1,N,4,0;X2,N,6,2;Y,N,6,1", rows));
    // Opens a second file in the same session, so the selection below refers to NEAR's columns.
    ASSERT_TRUE(session_.OpenDataFile(path));
    session_.selection().y_names = {"Y"};
    session_.selection().x_names = {"X1", "X2"};
    CommandText command = CommandText::FromText("ALL EQUATION");
    ASSERT_TRUE(session_.Dispatch("Multipleregression1Click", &command));
    // Index PageCount() picks the page this run just added.
    const Lines page = session_.notebook().Page(session_.notebook().PageCount()).content;
    EXPECT_NE(std::ranges::find(page, " Equation: Y = 1.0558 + (0.7343 * X1) + (1.2557 * X2)"),
              page.end());
    EXPECT_EQ(page.back(), "VALID CASES: 8     MISSING CASES: 0");
}

TEST_F(RegressionRunTest, GlmFromTheMenuGivesThePageItsRecordedLineGives) {
    session_.selection().y_names = {"Y"};
    session_.selection().x_names = {"X1", "X3"};
    ui_.on_form = [](OptionForm& form) {
        form.SetText("Roles", "Q Q");
        form.SetChecked("AdjustedMean", true);
        form.SetChecked("Caseplot", false);
    };
    ASSERT_TRUE(session_.Dispatch("GLMAnova1Click"));
    ASSERT_EQ(recorded_.size(), 1u);
    const Lines menu_page = session_.notebook().Page(session_.notebook().PageCount()).content;
    std::string options;
    // Rebuilds a command line from the recorded words, each followed by a space, so the script run
    // gets exactly what the menu recorded.
    for (const std::string& word : recorded_.front().option_words) options += word + " ";
    CommandText command = CommandText::FromText(options);
    // Clearing the form hook keeps the scripted run from being steered by the dialog settings
    // above.
    ui_.on_form = nullptr;
    ASSERT_TRUE(session_.Dispatch("GLMAnova1Click", &command));
    const Lines script_page = session_.notebook().Page(session_.notebook().PageCount()).content;
    EXPECT_EQ(menu_page, script_page);
    EXPECT_TRUE(std::ranges::any_of(
        menu_page, [](const std::string& line) { return line.starts_with("   X1 (Q)"); }));
}

}  // namespace
}  // namespace vorlant
