/*
 * Runs whole scripts through ScriptFixture and checks what the box commands hand to the screen.
 * Each box, input, question, menu, title, note, picture, media request and window change is
 * recorded there in order. Answers for input, question and menu boxes are queued beforehand in the
 * screen's answer lists, and each box that is asked takes the next one. Errors appear as messages,
 * read back through LastMessage or MessageTexts, and a command that stops the script leaves
 * completed false.
 */
#include <fstream>

#include "script_fixture.h"

namespace vorlant::testing {
namespace {

using Lines = std::vector<std::string>;

// Names the suite only; all state and helpers come from ScriptFixture.
class BoxHandlersTest : public ScriptFixture {};

TEST_F(BoxHandlersTest, BoxesShowTheirLinesWithSubstitution) {
    // $WHO is replaced both in the BOX lines and in the quoted QBOX text.
    ASSERT_TRUE(Run("DEFINE STRING $WHO;\nLET $WHO = Ann;\nBOX GREEN FONTSIZE=14\nHello $WHO\n"
                    "second line\nENDBOX\nQBOX \"Bye $WHO\" NOBUTTON;")
                    .completed);
    ASSERT_EQ(screen.boxes.size(), 2u);
    EXPECT_EQ(screen.boxes[0].lines, (Lines{"Hello Ann", "second line"}));
    // GREEN is recorded as colour 2.
    EXPECT_EQ(screen.boxes[0].colour, 2);
    EXPECT_EQ(screen.boxes[0].font_size, 14);
    EXPECT_EQ(screen.boxes[1].lines, Lines{"Bye Ann"});
    EXPECT_EQ(screen.boxes[1].colour, 2);  // the box colour stays
    EXPECT_FALSE(screen.boxes[1].button);
}

// Regression: the options were read before the quoted text, so option words inside it
// were taken as options ("TOP of" went, "LEFT here" stopped the script).
TEST_F(BoxHandlersTest, OptionWordsInsideTheQuotedTextStayText) {
    // The single answer for the INPUT below.
    screen.input_answers = {"x"};
    // Every quoted text here holds option words. Only the words after the closing quote count as
    // options.
    ASSERT_TRUE(Run("QBOX \"Results at the TOP of page\";\nQBOX \"Turn LEFT here\" TOP=5;\n"
                    "QBOX 'RED alert' NOBUTTON;\n"
                    "INPUT STRING $S \"LEN of the MIN side\" LEN=3;\n"
                    "TITLE \"SIZE and BOLD claims\" SIZE=20;\nNOTE \"HIDE and LEFT\" TOP=1;")
                    .completed)
        << LastMessage();
    ASSERT_EQ(screen.boxes.size(), 3u);
    EXPECT_EQ(screen.boxes[0].lines, Lines{"Results at the TOP of page"});
    // The TOP inside the text left top at -1.
    EXPECT_EQ(screen.boxes[0].position.top, -1);
    EXPECT_EQ(screen.boxes[1].lines, Lines{"Turn LEFT here"});
    EXPECT_EQ(screen.boxes[1].position.left, -1);
    EXPECT_EQ(screen.boxes[1].position.top, 5);
    EXPECT_EQ(screen.boxes[2].lines, Lines{"RED alert"});
    EXPECT_FALSE(screen.boxes[2].button);
    ASSERT_EQ(screen.inputs.size(), 1u);
    EXPECT_EQ(screen.inputs[0].prompt, "LEN of the MIN side");
    EXPECT_EQ(screen.inputs[0].length, 3);
    ASSERT_EQ(screen.titles.size(), 1u);
    // The title gets one trailing blank, as ReadTitle gives it.
    EXPECT_EQ(screen.titles[0].text, "SIZE and BOLD claims ");
    EXPECT_EQ(screen.titles[0].size, 20);
    // BOLD stayed in the text, so the title is not bold.
    EXPECT_FALSE(screen.titles[0].bold);
    ASSERT_EQ(screen.notes.size(), 1u);
    EXPECT_EQ(screen.notes[0].lines, Lines{"HIDE and LEFT"});
    EXPECT_FALSE(screen.notes[0].hidden);
}

TEST_F(BoxHandlersTest, DemoDelayLastsUntilTheNextSet) {
    ASSERT_TRUE(
        Run("SET DEMO=2000;\nQBOX \"a\";\nQBOX \"b\";\nSET DECIMAL=3;\nQBOX \"c\";").completed);
    ASSERT_EQ(screen.boxes.size(), 3u);
    EXPECT_EQ(screen.boxes[0].demo_delay, 2000);
    EXPECT_EQ(screen.boxes[1].demo_delay, 2000);
    // Any SET resets the delay, even one that names only DECIMAL.
    EXPECT_EQ(screen.boxes[2].demo_delay, 0);
    EXPECT_EQ(session.preferences().DefaultDecimal(), 3);
    // Each of the two SET commands applied the preferences once.
    EXPECT_EQ(screen.preferences_applied, 2);
}

TEST_F(BoxHandlersTest, SetWithALeftoverRestoresThePreferences) {
    bool toolbar = session.preferences().ShowToolbar();
    // The toolbar is set to the opposite of its current value, so any change that remains would be
    // visible.
    EXPECT_FALSE(Run("SET TOOLBAR=" + std::string(toolbar ? "OFF" : "ON") + " WIDGETS;").completed);
    EXPECT_EQ(LastMessage(), "Invalid option(s): WIDGETS");
    // The unknown word WIDGETS fails the whole SET, and the toolbar returns to its earlier value
    // even though TOOLBAR was read first.
    EXPECT_EQ(session.preferences().ShowToolbar(), toolbar);
}

TEST_F(BoxHandlersTest, GetnumAsksAgainUntilTheAnswerIsInRange) {
    // An empty answer, one below MIN, one not a number, then a valid one. Each bad answer adds one
    // message and the box is asked again, so four inputs are recorded.
    screen.input_answers = {"", "17", "abc", "42"};
    ASSERT_TRUE(Run("GETNUM NUMERIC $N \"Age\" MIN=18 MAX=99 NOSKIP;\nQBOX \"$N\";").completed);
    EXPECT_EQ(MessageTexts(), (Lines{"Value required", "Illegal value. Valid Range: 18 and 99",
                                     "Illegal numeric value"}));
    EXPECT_EQ(BoxTexts(), Lines{"42"});
    ASSERT_EQ(screen.inputs.size(), 4u);
    EXPECT_EQ(screen.inputs[0].prompt, "Age");
    EXPECT_TRUE(screen.inputs[0].numeric);
    EXPECT_EQ(screen.inputs[0].value, "0");  // the current value, without CLEAR
}

TEST_F(BoxHandlersTest, InputIntoTextsAndFieldsAndItsMistakes) {
    // "Lee" goes to $S, the empty answer to $EMPTY and "Kim" to DB.NAME.
    screen.input_answers = {"Lee", "", "Kim"};
    ASSERT_TRUE(Run(OpenSurvey() +
                    "INPUT STRING AS $S \"Name\" CLEAR LEN=8;\nINPUT NUMERIC $EMPTY \"Any\";\n"
                    "INPUT DB.NAME \"Name\";\nQBOX \"$S [$EMPTY] DB.NAME\";")
                    .completed)
        << LastMessage();
    EXPECT_EQ(BoxTexts(), Lines{"Lee [] Kim"});
    // CLEAR shows the box empty instead of showing the current value.
    EXPECT_EQ(screen.inputs[0].value, "");
    EXPECT_EQ(screen.inputs[0].length, 8);
    // The DB.NAME box shows the field's value before the answer replaced it.
    EXPECT_EQ(screen.inputs[2].value, "Smith");

    EXPECT_FALSE(Run("INPUT \"Name\";").completed);
    EXPECT_EQ(LastMessage(), "Variable name expected");
    EXPECT_FALSE(Run("GETNUM $NOSUCH \"x\";").completed);
    EXPECT_EQ(LastMessage(), "Unknown variable: $NOSUCH");
    // An unanswered box (the stop question answered Yes) stops the script.
    EXPECT_FALSE(Run("INPUT STRING $A \"x\";\nBEEP;").completed);
    // BEEP never ran, since the script stopped at the INPUT.
    EXPECT_EQ(screen.beeps, 0);
}

TEST_F(BoxHandlersTest, QuestionStoresTheAnswerNumber) {
    // Under NOSKIP, 0 is refused with a message; 2 then picks Coffee.
    screen.question_answers = {0, 2};
    ASSERT_TRUE(Run("DEFINE NUMERIC $A;\nLET $A = 1;\nQUESTION $A NOSKIP RED BLUE\n"
                    "Favourite $A?\nANSWERS\nTea\nCoffee\nEND\nQBOX \"$A\";")
                    .completed);
    EXPECT_EQ(MessageTexts(), Lines{"Answers required"});
    ASSERT_EQ(screen.questions.size(), 2u);
    EXPECT_EQ(screen.questions[0].question, Lines{"Favourite 1?"});
    EXPECT_EQ(screen.questions[0].answers, (Lines{"Tea", "Coffee"}));
    EXPECT_EQ(screen.questions[0].chosen, 1);  // preselected: the current answer
    // RED and BLUE, in that order, give question colour 10 and answer colour 12.
    EXPECT_EQ(screen.questions[0].question_colour, 10);
    EXPECT_EQ(screen.questions[0].answer_colour, 12);
    EXPECT_EQ(BoxTexts(), Lines{"2"});
}

TEST_F(BoxHandlersTest, MenuSetsItemAndRunsTheChosenCommand) {
    // Item 1 is chosen in the first menu and item 3 in the second.
    screen.menu_answers = {1, 3};
    ASSERT_TRUE(Run(OpenSurvey() +
                    "MENU LEFT=10\nRun frequencies, FREQUENCY AGE\nJust a caption\n"
                    "Say, QBOX \"item $ITEM\"\nENDMENU\nMENU\nA\nB\nC, QBOX \"item $ITEM\"\n"
                    "ENDMENU")
                    .completed)
        << LastMessage();
    ASSERT_EQ(screen.menus.size(), 2u);
    EXPECT_EQ(screen.menus[0].captions, (Lines{"Run frequencies", "Just a caption", "Say"}));
    EXPECT_EQ(screen.menus[0].position.left, 10);
    // Item 1 ran FREQUENCY AGE, which added one page to the notebook.
    EXPECT_EQ(session.notebook().PageCount(), 1);
    // Only the second menu's QBOX ran, and $ITEM held the chosen number 3.
    EXPECT_EQ(BoxTexts(), Lines{"item 3"});
}

TEST_F(BoxHandlersTest, BackdropPicturesMediaAndWindows) {
    std::ofstream(folder / "logo.png") << "picture";
    std::ofstream(folder / "ding.wav") << "sound";
    std::string logo = (folder / "logo.png").string();
    std::string ding = (folder / "ding.wav").string();
    // With no media device, playing the WAV only adds a message and the script goes on.
    screen.media_device = false;
    ASSERT_TRUE(Run("SCREEN TEAL;\nTITLE \"Welcome\" SIZE=40;\nNOTE WHITE\nOne\nENDNOTE\n"
                    "PICTURE ALL \"" +
                    logo + "\" LEFT=10;\nPLAY \"" + ding +
                    "\";\nPLAY;\n"
                    "WINDOW MINIMIZED CHART;\nSCREEN HIDE;")
                    .completed)
        << LastMessage();
    EXPECT_EQ(screen.backdrops, (std::vector<int>{7, -2, -2}));
    ASSERT_EQ(screen.titles.size(), 1u);
    EXPECT_EQ(screen.titles[0].text, "Welcome ");
    EXPECT_EQ(screen.notes[0].lines, Lines{"One"});
    ASSERT_EQ(screen.pictures.size(), 5u);
    EXPECT_EQ(screen.pictures[4].place, 5);
    EXPECT_EQ(screen.pictures[4].position.left, 10);
    // PLAY without a file records an empty name.
    EXPECT_EQ(screen.media, (Lines{ding, ""}));
    EXPECT_EQ(MessageTexts(), Lines{"Unable to play WAV file - device not installed"});
    ASSERT_EQ(screen.windows.size(), 1u);
    EXPECT_EQ(screen.windows[0].window, DocumentWindow::kCharts);
    EXPECT_EQ(screen.windows[0].state, WindowState::kMinimized);

    // A missing picture file stops the script with a message naming the file.
    EXPECT_FALSE(Run("PICTURE \"nothing.png\";").completed);
    EXPECT_EQ(LastMessage(), "nothing.png not found");
    // CURRENTCHART needs a chart, and this session has none.
    EXPECT_FALSE(Run("PICTURE NO2 CURRENTCHART;").completed);
    EXPECT_EQ(LastMessage(), "No chart");
}

TEST_F(BoxHandlersTest, DelayWaitsAndRejectsNonIntegers) {
    ASSERT_TRUE(Run("DELAY(30);\nQBOX \"x\";\nDELAY 1.5;\nBEEP;").completed);
    // DELAY sets the button delay that the next box shows.
    EXPECT_EQ(screen.boxes[0].button_delay, 30);  // DELAY makes the box delay
    // DELAY 1.5 only adds a message, and BEEP still runs.
    EXPECT_EQ(MessageTexts(), Lines{"Integer value expected: 1.5"});
    EXPECT_EQ(screen.beeps, 1);
}

TEST_F(BoxHandlersTest, WithoutAScreenBoxesStopTheScript) {
    // Without a screen, box commands report that they are not available and stop the script.
    session.SetScriptScreen(nullptr);
    EXPECT_FALSE(Run("QBOX \"x\";").completed);
    EXPECT_EQ(LastMessage(), "QBOX: Not available yet!");
}

}  // namespace
}  // namespace vorlant::testing
