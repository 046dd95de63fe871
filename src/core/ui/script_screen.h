#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/ui/user_interface.h"

namespace vorlant {

// What scripts show beyond messages: the interactive boxes (BOX, QBOX, QUESTION, INPUT,
// GETNUM, MENU), the backdrop with its title, note, pictures and media (SCREEN, TITLE,
// NOTE, PICTURE, PLAY) and the window commands (WINDOW, SET's interface switches). The
// interpreter reads the commands, keeps the run state (box colour, delays, the stop
// flags) and checks the answers; a screen only draws and asks. The desktop draws on
// screen; the command line answers in its own way.

// The sixteen standard colours, in the order scripts name them; a colour is an index
// into this list.
inline constexpr std::array<std::string_view, 16> kScriptColourNames = {
    "BLACK", "MAROON", "GREEN", "OLIVE", "NAVY", "YELLOW",  "PURPLE", "TEAL",
    "GRAY",  "SILVER", "RED",   "LIME",  "BLUE", "FUCHSIA", "AQUA",   "WHITE"};
inline constexpr int kColourIndexBlack = 0;
inline constexpr int kColourIndexWhite = 15;
inline constexpr int kNoColour = -1;

// LEFT and TOP: whole percentages of the screen's width and height, 0 to 100. Any other
// value (absent ones are -1) centres the object in that direction.
struct ScreenPosition {
    int left = -1;
    int top = -1;
};

// How a box ended: answered (OK, a key, a choice), or stopped by a stop question
// answered Yes ("Are you sure you want to stop?" or "... quit?"), which stops the script.
enum class BoxAnswer { kAnswered, kStop };

// BOX and QBOX.
struct ScriptMessageBox {
    std::vector<std::string> lines;
    int font_size = 11;
    int colour = kColourIndexBlack;
    bool button = true;  // NOBUTTON: no OK button; any other key closes the box
    ScreenPosition position{};
    int button_delay = 0;  // milliseconds before the OK button appears (DELAY)
    bool beep = false;     // the default beep before the box shows
    int demo_delay = 0;    // SET DEMO: milliseconds shown, then closed; 0 waits for OK
};

// INPUT and GETNUM: asked once; the interpreter checks the answer and asks again.
struct ScriptInputBox {
    std::string prompt;
    std::string value;  // the answer shown at first (empty with CLEAR)
    bool numeric = false;
    int length = 0;  // LEN: at most this many characters; 0 for no limit
    int font_size = 11;
    int colour = kColourIndexBlack;
    ScreenPosition position{};
};

// QUESTION: answers numbered from 1.
struct ScriptQuestionBox {
    std::vector<std::string> question;
    std::vector<std::string> answers;
    int chosen = 0;  // preselected answer, 0 for none
    bool button = true;
    int font_size = 11;
    int question_colour = kColourIndexBlack;
    int answer_colour = kColourIndexBlack;
    ScreenPosition position{};
    int button_delay = 0;
};

// MENU: at most 30 captions.
struct ScriptMenuBox {
    std::vector<std::string> captions;
    ScreenPosition position{};
};

// TITLE on the backdrop; without TOP it stands 5 pixels from the top.
struct BackdropTitle {
    std::string text;  // an empty text hides the title
    ScreenPosition position{};
    int colour = kNoColour;  // kNoColour keeps the title's colour
    int size = 36;
    bool bold = false;
    bool italic = false;
    bool hidden = false;
};

// NOTE on the backdrop; without TOP it stands at 98 % of the height left free below it.
struct BackdropNote {
    std::vector<std::string> lines;
    ScreenPosition position{};
    int colour = kColourIndexWhite;
    int size = 12;
    bool bold = false;
    bool italic = false;
    bool hidden = false;
};

// PICTURE for one of the five places (1 to 5).
struct BackdropPicture {
    int place = 1;
    std::string file{};          // loaded when not empty (found by the interpreter)
    bool current_chart = false;  // the chart window's current chart instead of a file
    bool hide = false;
    bool show = false;
    ScreenPosition position{};
};

enum class MediaKind { kVideo, kWave, kMidi, kOther };

// How WINDOW leaves a document window.
enum class WindowState { kUnchanged, kMinimized, kNormal, kMaximized };

// WINDOW for one document window; sizes in percent of the screen (the main window's
// work area on the desktop), applied when 0 or more (LEFT, TOP) or above 0 (WIDTH,
// HEIGHT).
struct WindowCommand {
    DocumentWindow window = DocumentWindow::kNotebook;
    WindowState state = WindowState::kUnchanged;
    bool silent = false;  // without SILENT the main window and this window are shown
    int left = -1;
    int top = -1;
    int width = 0;
    int height = 0;
};

enum class WindowLayout { kCascade, kTile };

class ScriptScreen {
public:
    virtual ~ScriptScreen() = default;

    // BOX and QBOX: waits for OK (or any key without a button, or the demonstration
    // delay).
    virtual BoxAnswer ShowMessageBox(const ScriptMessageBox& box) = 0;
    // INPUT and GETNUM: `answer` holds the text typed.
    virtual BoxAnswer AskInput(const ScriptInputBox& box, std::string& answer) = 0;
    // QUESTION: `chosen` holds the chosen answer's number, 0 for none.
    virtual BoxAnswer AskQuestion(const ScriptQuestionBox& box, int& chosen) = 0;
    // MENU: the chosen item's number, 0 when the menu closed without a choice.
    virtual int ShowMenu(const ScriptMenuBox& menu) = 0;

    // SCREEN: shows the backdrop behind the program's windows, in `colour` (with its
    // note panel) when one is named; HideBackdrop at SCREEN HIDE and when a run ends.
    virtual void ShowBackdrop(int colour = kNoColour) = 0;
    virtual void HideBackdrop() = 0;
    virtual void SetTitle(const BackdropTitle& title) = 0;
    virtual void SetNote(const BackdropNote& note) = 0;
    // False, with the reason in `error`, when the picture cannot be read. The backdrop
    // is shown if it was hidden.
    virtual bool SetPicture(const BackdropPicture& picture, std::string& error) = 0;

    // PLAY: video plays on the backdrop and returns when it has ended; sound starts and
    // returns at once. False when the device the kind needs is not installed (the
    // interpreter then shows "Unable to play ... - device not installed" and goes on).
    virtual bool PlayMedia(const std::string& file, MediaKind kind, ScreenPosition position) = 0;
    // PLAY without a file.
    virtual void StopMedia() = 0;

    // WINDOW.
    virtual void ArrangeWindow(const WindowCommand& command) = 0;
    virtual void ArrangeWindows(WindowLayout layout) = 0;

    // SET with TOOLBAR, STATUSBAR, HINTS or BEEP changed the preferences: apply them.
    virtual void ApplyPreferences() = 0;
    // BEEP.
    virtual void Beep() = 0;
};

}  // namespace vorlant
