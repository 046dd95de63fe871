/*
 * Tests the screen that shows script boxes when no desktop is present. Each box is printed to the
 * output stream. Answers are taken in order from the SetAnswers list, and then from the optional
 * terminal stream. When neither has an answer left, or an answer matches nothing, it reports
 * through the user interface and returns kStop. ShowMenu instead returns 0 and calls the stop
 * callback.
 */
#include "shell/batch/batch_script_screen.h"

#include <gtest/gtest.h>

#include <sstream>

#include "testing/recording_user_interface.h"

namespace vorlant {
namespace {

ScriptInputBox Input(const char* prompt) {
    ScriptInputBox box;
    box.prompt = prompt;
    return box;
}

ScriptQuestionBox Question(std::vector<std::string> question, std::vector<std::string> answers) {
    ScriptQuestionBox box;
    box.question = std::move(question);
    box.answers = std::move(answers);
    return box;
}

class BatchScriptScreenTest : public ::testing::Test {
protected:
    testing::RecordingUserInterface ui;
    std::ostringstream output;
    int stops = 0;
    // No terminal stream here, so only SetAnswers supplies answers; the callback counts how often
    // the screen asks the script to stop.
    BatchScriptScreen screen{ui, output, nullptr, [this] { ++stops; }};
};

TEST_F(BatchScriptScreenTest, BoxesPrintAndAnswersAreTakenInOrder) {
    // The four answers are used in order: "Ann" for the input, "2" by number and "coffee" by
    // caption for the two questions, and "Quit" for the menu.
    screen.SetAnswers({"Ann", "2", "coffee", "Quit"});
    ScriptMessageBox box;
    box.lines = {"Hello", "there"};
    EXPECT_EQ(screen.ShowMessageBox(box), BoxAnswer::kAnswered);

    std::string answer;
    ASSERT_EQ(screen.AskInput(Input("Your name?"), answer), BoxAnswer::kAnswered);
    EXPECT_EQ(answer, "Ann");

    ScriptQuestionBox question = Question({"Drink?"}, {"Tea", "Coffee"});
    int chosen = 0;
    ASSERT_EQ(screen.AskQuestion(question, chosen), BoxAnswer::kAnswered);
    EXPECT_EQ(chosen, 2);
    // "coffee" matches the caption "Coffee" whatever its case, giving the same choice 2 as the
    // number did.
    ASSERT_EQ(screen.AskQuestion(question, chosen), BoxAnswer::kAnswered);  // by its text
    EXPECT_EQ(chosen, 2);

    ScriptMenuBox menu;
    menu.captions = {"Run", "Quit"};
    EXPECT_EQ(screen.ShowMenu(menu), 2);
    EXPECT_EQ(stops, 0);
    // Each answer is echoed after its prompt or after "> ", so the output reads as a transcript of
    // the run.
    EXPECT_EQ(output.str(),
              "Hello\nthere\nYour name? Ann\nDrink?\n  1. Tea\n  2. Coffee\n> 2\n"
              "Drink?\n  1. Tea\n  2. Coffee\n> coffee\n  1. Run\n  2. Quit\n> Quit\n");
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(BatchScriptScreenTest, WithoutAnswersOrATerminalTheScriptStops) {
    std::string answer;
    EXPECT_EQ(screen.AskInput(Input("Name?"), answer), BoxAnswer::kStop);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_NE(ui.messages[0].text.find("INPUT: no answer left"), std::string::npos);

    ScriptMenuBox menu;
    menu.captions = {"One"};
    // A menu with no answer returns 0 and calls the stop callback.
    EXPECT_EQ(screen.ShowMenu(menu), 0);
    EXPECT_EQ(stops, 1);

    screen.SetAnswers({"7"});
    int chosen = 0;
    // "7" is neither a number from 1 to 2 nor a caption, so the question stops the script.
    EXPECT_EQ(screen.AskQuestion(Question({}, {"Yes", "No"}), chosen), BoxAnswer::kStop);
    EXPECT_EQ(ui.messages.back().text, "QUESTION: '7' is none of the answers");
}

TEST_F(BatchScriptScreenTest, ATerminalAnswersWhenTheListIsDone) {
    std::istringstream terminal("typed\n");
    // An empty stop callback is allowed; the terminal is read once the empty answer list is used
    // up.
    BatchScriptScreen interactive(ui, output, &terminal, {});
    std::string answer;
    ASSERT_EQ(interactive.AskInput(Input("Say:"), answer), BoxAnswer::kAnswered);
    EXPECT_EQ(answer, "typed");
    // The terminal's single line has been read, so a second input has no answer and stops.
    EXPECT_EQ(interactive.AskInput(Input("Again:"), answer), BoxAnswer::kStop);
}

}  // namespace
}  // namespace vorlant
