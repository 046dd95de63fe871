#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/options/command_text.h"
#include "core/ui/script_screen.h"

namespace vorlant {

// The box, backdrop and window commands read from their command text into what the
// script screen shows. Every reader consumes the words it recognises, so the caller's
// leftover check finds the rest; errors are left in the command text.

// What boxes carry from one command to the next during a run.
struct BoxSettings {
    int colour = kColourIndexBlack;  // the text colour of later boxes
    int box_delay = 0;               // milliseconds: the last DELAY
    int demo_delay = 0;              // SET DEMO: boxes close by themselves after it
};

// LEFT and TOP; absent ones are -1, which centres.
ScreenPosition ReadPosition(CommandText& command);

// The first of the sixteen colour words, in their list order, that the command holds
// (removed); kNoColour when none.
int ReadColour(CommandText& command);

// BOX and QBOX: `options` is the command line after the command word, `lines` the text.
// FONTSIZE (11), a colour (kept as the box colour), NOBUTTON and BEEP (on the first line
// only), LEFT, TOP, and DELAY (default and new box delay).
ScriptMessageBox ReadMessageBox(CommandText& options, std::vector<std::string> lines,
                                BoxSettings& settings);

// QUESTION's block: the lines before the line ANSWERS are the question, those after it
// the answers.
struct QuestionBlock {
    std::vector<std::string> question;
    std::vector<std::string> answers;
};
QuestionBlock SplitQuestionBlock(const std::vector<std::string>& lines);

// QUESTION's options: NOBUTTON, FONTSIZE, LEFT, TOP, DELAY, two colours (question text,
// then answers, in the order they stand), CLEAR (nothing preselected) and NOSKIP (an
// answer is required).
struct QuestionOptions {
    ScriptQuestionBox box;
    bool clear = false;
    bool no_skip = false;
};
QuestionOptions ReadQuestionOptions(CommandText& options, QuestionBlock block,
                                    const BoxSettings& settings);

// INPUT and GETNUM: FONTSIZE, a colour, LEN, CLEAR, LEFT, TOP, MIN (-9999), MAX (9999),
// NOSKIP. The prompt and the variable are the caller's.
struct InputOptions {
    ScriptInputBox box;
    bool clear = false;
    bool no_skip = false;
    double minimum = -9999;
    double maximum = 9999;
};
InputOptions ReadInputOptions(CommandText& options, const BoxSettings& settings);

// One item of MENU's block: "caption, command" or a caption alone, both trimmed.
struct MenuItem {
    std::string caption;
    std::string command;
    bool operator==(const MenuItem&) const = default;
};
inline constexpr int kMaxMenuItems = 30;
// The items of the block lines (at most 30; empty lines give none).
std::vector<MenuItem> ReadMenuItems(const std::vector<std::string>& lines);

// SCREEN [colour] [HIDE].
struct ScreenCommand {
    bool hide = false;
    int colour = kNoColour;
};
ScreenCommand ReadScreen(CommandText& command);

// TITLE "text" with LEFT, TOP, a colour, SIZE (36), BOLD, ITALIC, HIDE. The text is
// followed by one blank; HIDE or an empty text hides the title.
BackdropTitle ReadTitle(CommandText& command);

// NOTE "text" (or the block's `lines`) with a colour (white), SIZE (12), BOLD, ITALIC,
// HIDE, LEFT, TOP.
BackdropNote ReadNote(CommandText& command, std::vector<std::string> lines);

// PICTURE [NO1 ... NO5 | ALL] with HIDE, SHOW, LEFT, TOP and CURRENTCHART; the file
// (quoted or the rest of the line) is taken afterwards by the caller.
struct PictureCommand {
    std::vector<int> places;  // 1 to 5: the one named, NO1 by default, all for ALL
    BackdropPicture picture;  // everything but the place and the file
};
PictureCommand ReadPicture(CommandText& command);

// The kind of medium a PLAY file name names: .AVI video, .WAV wave, .MID sequencer,
// anything else sound.
MediaKind MediaKindOf(const std::string& file);

// WINDOW [MINIMIZED | NORMAL | MAXIMIZED] [SILENT] NOTEBOOK | DATA | CHART | SCRIPT | ALL
// with LEFT, TOP, WIDTH, HEIGHT, and CASCADE or TILE. ALL gives the notebook, data,
// chart and script windows in this order, each reading the sizes in turn, so only the
// first finds them.
struct WindowCommands {
    std::vector<WindowCommand> windows;
    std::optional<WindowLayout> layout;
};
WindowCommands ReadWindow(CommandText& command);

// SET: what the command names; absent options stay empty. Every SET sets the
// demonstration delay (0 when DEMO is absent).
struct SetCommand {
    int demo_delay = 0;
    std::optional<bool> toolbar;
    std::optional<bool> status_bar;
    std::optional<bool> hints;
    std::optional<bool> beep;
    std::optional<int> decimals;
    std::optional<int> string_size;
    std::optional<bool> escape;
    // HEADER="left<centre>right": the part before "<", the part after ">" and the rest.
    std::optional<std::string> header_left;
    std::optional<std::string> header_centre;
    std::optional<std::string> header_right;
};
SetCommand ReadSet(CommandText& command);

// DELAY n, DELAY(n) or DELAY=n: the milliseconds, or nullopt when the text is no whole
// number (the caller shows "Integer value expected: " and the text).
std::optional<int> ReadDelay(const std::string& text);

}  // namespace vorlant
