/*
 * Tests the option readers behind script box commands. Each reader takes a CommandText, consumes
 * the words it recognises and leaves the rest for CheckLeftovers to report. BoxSettings carries
 * state between calls: the colour and button delay of one message box carry into the next, while
 * its other fields start again from their defaults. The tests also pin down the smaller parsers
 * for quoted options, question blocks, menu lines, pictures, windows, SET and delays, including
 * their defaults, the order in which words are taken, and the exact error texts.
 */
#include "script/boxes/box_commands.h"

#include <gtest/gtest.h>

#include "core/options/option_readers.h"
#include "script/boxes/script_readers.h"

namespace vorlant {
namespace {

using Lines = std::vector<std::string>;

// Colour indexes the readers return for RED and BLUE.
constexpr int kRed = 10;
constexpr int kBlue = 12;

TEST(ScriptReadersTest, QuotedOptionAndItsErrors) {
    // value is nullopt both when the option is absent and when its text is malformed.
    struct Case {
        const char* text;
        std::optional<std::string> value;
        std::string error;  // the command error left, if any
        std::string left;   // what stays for the leftover check
    };
    // The cases cover the option with and without "=", blanks around "=", a missing option, an
    // unquoted value and an unclosed quote. The last two each leave an error behind, together with
    // the text after the option name.
    const Case cases[] = {
        {"HEADER=\"Page <left\" X", "Page <left", "", "X"},
        {"HEADER 'It is \"so\"'", "It is \"so\"", "", ""},
        {"HEADER = \"a\"", "a", "", ""},
        {"NOTHING", std::nullopt, "", "NOTHING"},
        {"HEADER=plain", std::nullopt, "HEADER string not found", "=plain"},
        {"HEADER=\"open", std::nullopt, "Closing \" character expected", "=\"open"},
    };
    for (const Case& each : cases) {
        CommandText command = CommandText::FromText(each.text);
        EXPECT_EQ(QuotedOption(command, "HEADER"), each.value) << each.text;
        // Only the first message is compared; an empty string stands for no message.
        std::string error = command.Messages().empty() ? "" : command.Messages()[0].text;
        EXPECT_EQ(error, each.error) << each.text;
        // Any error also interrupts the command; without an error, the command keeps running.
        EXPECT_EQ(command.Interrupted(), !each.error.empty()) << each.text;
        EXPECT_EQ(command.Lines()[0], each.left) << each.text;
    }
}

TEST(ScriptReadersTest, QuotedOrRestTakesTheFirstQuotedTextOrAll) {
    CommandText quoted = CommandText::FromText("LEFT=3 'data.dbf' TOP=1");
    EXPECT_EQ(QuotedOrRest(quoted), "data.dbf");
    // The quoted text and its quotes are cut out, but the blanks on both sides remain, hence the
    // double space.
    EXPECT_EQ(quoted.Lines()[0], "LEFT=3  TOP=1");
    CommandText plain = CommandText::FromText("some file.dbf\nmore");
    // Without quotes, every line is taken and joined with one blank, which leaves the command
    // blank.
    EXPECT_EQ(QuotedOrRest(plain), "some file.dbf more");
    EXPECT_TRUE(plain.IsBlank());
}

TEST(BoxCommandsTest, MessageBoxOptionsAndTheColourThatStays) {
    BoxSettings settings;
    // demo_delay passes into each box as set here, untouched by the box options.
    settings.demo_delay = 2000;
    CommandText options = CommandText::FromText("FONTSIZE=14 RED NOBUTTON LEFT=150 DELAY=500 BEEP");
    ScriptMessageBox box = ReadMessageBox(options, {"Hello", "World"}, settings);
    EXPECT_EQ(box.lines, (Lines{"Hello", "World"}));
    EXPECT_EQ(box.font_size, 14);
    EXPECT_EQ(box.colour, kRed);
    EXPECT_FALSE(box.button);
    EXPECT_TRUE(box.beep);
    EXPECT_EQ(box.position.left, 150);  // out of 0..100: the screen centres it
    // Without TOP, top stays -1.
    EXPECT_EQ(box.position.top, -1);
    EXPECT_EQ(box.button_delay, 500);
    EXPECT_EQ(box.demo_delay, 2000);
    // All six options were consumed, so nothing is left to report.
    EXPECT_TRUE(CheckLeftovers(options));

    // The next box keeps the colour and the delay, and has its defaults otherwise.
    CommandText plain;
    // settings still holds RED and DELAY=500 from the previous call.
    ScriptMessageBox next = ReadMessageBox(plain, {"Again"}, settings);
    EXPECT_EQ(next.colour, kRed);
    EXPECT_EQ(next.button_delay, 500);
    EXPECT_EQ(next.font_size, 11);
    EXPECT_TRUE(next.button);
    EXPECT_FALSE(next.beep);
}

TEST(BoxCommandsTest, NoButtonAndBeepCountOnTheFirstLineOnly) {
    BoxSettings settings;
    // NOBUTTON and BEEP stand on the second line, so they are not taken as flags and stay in the
    // text.
    CommandText options = CommandText::FromText("FONTSIZE=12\nNOBUTTON BEEP");
    ScriptMessageBox box = ReadMessageBox(options, {}, settings);
    EXPECT_TRUE(box.button);
    EXPECT_FALSE(box.beep);
    EXPECT_FALSE(CheckLeftovers(options));  // they stay and are reported
}

TEST(BoxCommandsTest, QuestionBlockAndOptions) {
    // The "answers" line, even with blanks around it, divides question lines from answer lines and
    // belongs to neither.
    QuestionBlock block = SplitQuestionBlock({"Which colour?", "  answers  ", "Red", "Blue"});
    EXPECT_EQ(block.question, Lines{"Which colour?"});
    EXPECT_EQ(block.answers, (Lines{"Red", "Blue"}));

    BoxSettings settings;
    // Two colour words are given. The first becomes the question colour and the second the answer
    // colour, so BLUE then RED gives a blue question with red answers.
    CommandText options = CommandText::FromText("BLUE NOSKIP RED CLEAR TOP=20");
    QuestionOptions question = ReadQuestionOptions(options, block, settings);
    EXPECT_EQ(question.box.question_colour, kBlue);  // in the order they stand
    EXPECT_EQ(question.box.answer_colour, kRed);
    EXPECT_TRUE(question.no_skip);
    EXPECT_TRUE(question.clear);
    EXPECT_EQ(question.box.position.top, 20);
    EXPECT_TRUE(CheckLeftovers(options));
}

TEST(BoxCommandsTest, InputOptionsWithTheirDefaults) {
    BoxSettings settings;
    CommandText defaults;
    InputOptions plain = ReadInputOptions(defaults, settings);
    EXPECT_EQ(plain.minimum, -9999);
    EXPECT_EQ(plain.maximum, 9999);
    EXPECT_EQ(plain.box.font_size, 11);
    EXPECT_EQ(plain.box.length, 0);
    EXPECT_FALSE(plain.no_skip);

    // Each of these options overrides its default; CLEAR is read as a flag of its own.
    CommandText options = CommandText::FromText("MIN=18 MAX=99 NOSKIP LEN=3 CLEAR");
    InputOptions input = ReadInputOptions(options, settings);
    EXPECT_EQ(input.minimum, 18);
    EXPECT_EQ(input.maximum, 99);
    EXPECT_TRUE(input.no_skip);
    EXPECT_TRUE(input.clear);
    EXPECT_EQ(input.box.length, 3);
}

TEST(BoxCommandsTest, MenuItemsAreCaptionsWithOptionalCommands) {
    // Text before the first comma is the caption and the rest is the command, both trimmed. A line
    // with no comma has an empty command, and an empty line gives no item.
    Lines lines = {"Run frequencies, FREQUENCY AGE", "  Quit  ", "", "Both, IF $A = 1 THEN STOP"};
    std::vector<MenuItem> items = ReadMenuItems(lines);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0], (MenuItem{"Run frequencies", "FREQUENCY AGE"}));
    EXPECT_EQ(items[1], (MenuItem{"Quit", ""}));
    EXPECT_EQ(items[2], (MenuItem{"Both", "IF $A = 1 THEN STOP"}));

    Lines many(40, "Item");
    // At most 30 items are read, so 10 of these 40 are dropped.
    EXPECT_EQ(ReadMenuItems(many).size(), 30u);
}

TEST(BoxCommandsTest, BackdropCommands) {
    CommandText screen_text = CommandText::FromText("NAVY");
    ScreenCommand screen = ReadScreen(screen_text);
    // NAVY gives colour 4, and the backdrop is not hidden.
    EXPECT_EQ(screen.colour, 4);
    EXPECT_FALSE(screen.hide);

    CommandText title_text = CommandText::FromText("\"Welcome\" SIZE=40 BOLD LEFT=10 YELLOW");
    BackdropTitle title = ReadTitle(title_text);
    EXPECT_EQ(title.text, "Welcome ");  // followed by one blank
    EXPECT_EQ(title.size, 40);
    EXPECT_TRUE(title.bold);
    EXPECT_FALSE(title.italic);
    EXPECT_EQ(title.colour, 5);
    EXPECT_EQ(title.position.left, 10);
    EXPECT_FALSE(title.hidden);

    // A title whose quoted text is empty is marked hidden.
    CommandText empty_title = CommandText::FromText("\"\"");
    EXPECT_TRUE(ReadTitle(empty_title).hidden);

    CommandText note_text = CommandText::FromText("ITALIC");
    BackdropNote note = ReadNote(note_text, {"First", "Second"});
    EXPECT_EQ(note.lines, (Lines{"First", "Second"}));
    // Without a colour word a note is white, with size 12.
    EXPECT_EQ(note.colour, kColourIndexWhite);
    EXPECT_EQ(note.size, 12);
    EXPECT_TRUE(note.italic);
}

TEST(BoxCommandsTest, PictureAllTakesEveryPlaceWithTheSameOptions) {
    CommandText text = CommandText::FromText("ALL \"logo.png\" LEFT=10");
    PictureCommand picture = ReadPicture(text);
    // ALL expands to places 1 through 5, each sharing the same position.
    EXPECT_EQ(picture.places, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(picture.picture.position.left, 10);
    // ReadPicture leaves the quoted file name in the text, for QuotedOrRest to take afterwards.
    EXPECT_EQ(QuotedOrRest(text), "logo.png");

    // NO3 names only place 3.
    CommandText third = CommandText::FromText("NO3 HIDE");
    PictureCommand hidden = ReadPicture(third);
    EXPECT_EQ(hidden.places, std::vector<int>{3});
    EXPECT_TRUE(hidden.picture.hide);

    // The kind comes from the extension, in any letter case and behind a full Windows path; any
    // other extension gives kOther.
    EXPECT_EQ(MediaKindOf("intro.avi"), MediaKind::kVideo);
    EXPECT_EQ(MediaKindOf("C:\\SOUNDS\\DING.WAV"), MediaKind::kWave);
    EXPECT_EQ(MediaKindOf("tune.mid"), MediaKind::kMidi);
    EXPECT_EQ(MediaKindOf("speech.mp3"), MediaKind::kOther);
}

TEST(BoxCommandsTest, WindowAllSizesOnlyTheNotebook) {
    CommandText text = CommandText::FromText("MAXIMIZED ALL LEFT=10 WIDTH=50 TILE");
    // ALL yields the four document windows in a fixed order, and MAXIMIZED applies to all of them.
    // LEFT and WIDTH reach only the notebook, while the others keep -1 and 0.
    WindowCommands windows = ReadWindow(text);
    ASSERT_EQ(windows.windows.size(), 4u);
    const DocumentWindow order[] = {DocumentWindow::kNotebook, DocumentWindow::kData,
                                    DocumentWindow::kCharts, DocumentWindow::kScript};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(windows.windows[i].window, order[i]);
        EXPECT_EQ(windows.windows[i].state, WindowState::kMaximized);
        EXPECT_EQ(windows.windows[i].left, i == 0 ? 10 : -1);
        EXPECT_EQ(windows.windows[i].width, i == 0 ? 50 : 0);
    }
    // TILE sets the layout, apart from any single window.
    EXPECT_EQ(windows.layout, WindowLayout::kTile);
    EXPECT_TRUE(CheckLeftovers(text));
}

TEST(BoxCommandsTest, SetReadsEveryOptionAndTheHeaderParts) {
    CommandText text = CommandText::FromText(
        "DEMO=2000 TOOLBAR=OFF BEEP ON DECIMAL=3 SLENGTH=30 ESCAPE=OFF "
        "HEADER=\"Left<Centre>Right\" LANGUAGE=FR");
    SetCommand set = ReadSet(text);
    EXPECT_EQ(set.demo_delay, 2000);
    EXPECT_EQ(set.toolbar, false);
    EXPECT_EQ(set.beep, true);
    // An option left out of the text stays nullopt, so SET changes only what it names.
    EXPECT_EQ(set.status_bar, std::nullopt);
    EXPECT_EQ(set.decimals, 3);
    EXPECT_EQ(set.string_size, 30);
    EXPECT_EQ(set.escape, false);
    // The header text is split at "<" and ">" into left, centre and right parts.
    EXPECT_EQ(set.header_left, "Left");
    EXPECT_EQ(set.header_centre, "Centre");
    EXPECT_EQ(set.header_right, "Right");
    EXPECT_TRUE(CheckLeftovers(text));

    CommandText nothing;
    EXPECT_EQ(ReadSet(nothing).demo_delay, 0);  // every SET resets the demonstration delay
}

TEST(BoxCommandsTest, DelayForms) {
    EXPECT_EQ(ReadDelay("500"), 500);
    // The number may stand bare, in parentheses or after "=". A fraction, empty text or a word
    // gives nullopt.
    EXPECT_EQ(ReadDelay("(500)"), 500);
    EXPECT_EQ(ReadDelay("= 500"), 500);
    EXPECT_EQ(ReadDelay("1.5"), std::nullopt);
    EXPECT_EQ(ReadDelay(""), std::nullopt);
    EXPECT_EQ(ReadDelay("soon"), std::nullopt);
}

}  // namespace
}  // namespace vorlant
