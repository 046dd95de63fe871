/*
 * Runs the script commands that reach the user through the script screen: message, question and
 * input boxes, menus, the backdrop with its title, note and pictures, media playback, window
 * layout, preferences, beeps and delays. Most handlers first read their options from the command
 * text, then call run.Accept to reject leftovers, and only then fetch the screen, so option errors
 * are reported even when there is no screen. Answers flow back through a ValueTarget, which
 * BoxTarget resolves to a script variable or a data reference. A Stop answer from any box
 * interrupts the run.
 */
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "core/options/command_text.h"
#include "core/settings/ini_mem.h"
#include "core/settings/preferences.h"
#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "core/text/listing_text.h"
#include "core/ui/script_screen.h"
#include "core/ui/user_interface.h"
#include "output/charts/chart_book.h"
#include "platform/text/letter_case.h"
#include "platform/text/locale.h"
#include "script/boxes/box_commands.h"
#include "script/boxes/script_readers.h"
#include "script/interpreter/command_handlers.h"
#include "script/interpreter/script_run.h"
#include "script/interpreter/script_values.h"
#include "script/interpreter/script_words.h"

namespace vorlant {
namespace {

// Numbers of texts in the catalogue, passed to CatalogueText.
constexpr int kTextVariableNameExpected = 665;
constexpr int kTextUnknownVariable = 666;
constexpr int kTextAnswersRequired = 667;
constexpr int kTextValueRequired = 678;
constexpr int kTextIllegalNumber = 679;
constexpr int kTextValidRange = 680;
constexpr int kTextRangeAnd = 681;
constexpr int kTextIntegerExpected = 688;
constexpr int kTextNoDevice = 690;  // 690 video, 691 wave, 692 sequencer

// How long DELAY sleeps between looks at pending input.
constexpr std::chrono::milliseconds kDelayStep{20};

// The screen boxes are shown on; without one the command stops the script.
ScriptScreen* Screen(ScriptRun& run, std::string_view word) {
    ScriptScreen* screen = run.services().screen;
    if (screen == nullptr)
        run.CommandError(std::string(word) + ": " + CatalogueText(catalogue::kNotAvailableYet));
    return screen;
}

// A box's stop question answered Yes stops the script.
void Answered(ScriptRun& run, BoxAnswer answer) {
    if (answer == BoxAnswer::kStop) run.Interrupt();
}

// The variable a box fills: the first word of the command line, after an optional type
// word (NUMERIC or STRING, which declares a new script variable) and AS. The words read
// are removed from `line`.
std::optional<ValueTarget> BoxTarget(ScriptRun& run, std::string& line) {
    // Each pass takes the word before the first space and trims it off `line`. NUMERIC or STRING
    // records a type, AS is skipped, and the first other word is the name. Example: `STRING AS
    // $NAME "Your name"` gives type string and name $NAME, and leaves `"Your name"` in `line`.
    std::optional<ScriptValueType> type;
    std::string name;
    for (;;) {
        std::string word = line.substr(0, line.find(' '));
        line = Trim(std::string_view(line).substr(word.size()));
        if (EqualsIgnoringCase(word, "NUMERIC")) {
            type = ScriptValueType::kNumber;
        } else if (EqualsIgnoringCase(word, "STRING")) {
            type = ScriptValueType::kString;
        } else if (!EqualsIgnoringCase(word, "AS")) {
            name = word;
            break;
        }
    }
    // An empty name (nothing after the type words) or a name that is neither a $ variable nor a
    // data reference is refused before anything is declared.
    if (name.empty() || (name.front() != '$' && !IsDataReference(name))) {
        run.CommandError(CatalogueText(kTextVariableNameExpected));
        return std::nullopt;
    }
    // A type word declares only names IsScriptVariableName accepts. FindTarget then resolves the
    // name, so a $ variable never declared and given no type word is reported as unknown.
    if (type && IsScriptVariableName(name)) run.variables().Declare(name, *type);
    std::optional<ValueTarget> target = FindTarget(run, name);
    if (!target) run.CommandError(CatalogueText(kTextUnknownVariable) + name);
    return target;
}

// The command's first line, or empty for a command without lines.
std::string FirstLine(const CommandText& command) {
    return command.Lines().empty() ? std::string() : command.Lines().front();
}

// Whether a numeric answer passes; the reason it does not is shown.
bool CheckNumber(ScriptRun& run, const InputOptions& options, const std::string& answer,
                 std::optional<double>& number) {
    // An empty answer passes as a skip, leaving `number` empty, unless no_skip is set. Any other
    // answer must parse in the program locale and lie within minimum..maximum, bounds included.
    // The range message rounds the bounds, so 0.25 and 9.75 show as 0 and 10.
    if (answer.empty()) {
        if (options.no_skip) run.ui().ShowError(CatalogueText(kTextValueRequired));
        return !options.no_skip;
    }
    number = ProgramLocale().ParseNumber(answer);
    if (!number) {
        run.ui().ShowError(CatalogueText(kTextIllegalNumber));
        return false;
    }
    if (*number < options.minimum || *number > options.maximum) {
        run.ui().ShowError(CatalogueText(kTextValidRange) + fmt::format("{:.0f}", options.minimum) +
                           CatalogueText(kTextRangeAnd) + fmt::format("{:.0f}", options.maximum));
        return false;
    }
    return true;
}

}  // namespace

// The box takes its lines from the block up to ENDBOX before leftovers are checked.
void RunBox(ScriptRun& run, CommandText& command) {
    ScriptMessageBox box = ReadMessageBox(command, run.Block(), run.boxes());
    if (!run.Accept(command)) return;
    if (ScriptScreen* screen = Screen(run, "BOX")) Answered(run, screen->ShowMessageBox(box));
}

// The quoted text is taken first so its words are not read as options; without quotes, whatever
// follows the options becomes the box's single line.
void RunQbox(ScriptRun& run, CommandText& command) {
    std::optional<std::string> quoted = TakeQuoted(command);
    ScriptMessageBox box = ReadMessageBox(command, {}, run.boxes());
    box.lines = {quoted ? *quoted : TakeRest(command)};
    if (!run.Accept(command)) return;
    if (ScriptScreen* screen = Screen(run, "QBOX")) Answered(run, screen->ShowMessageBox(box));
}

// The first line is copied out of the command so that BoxTarget can consume the target words from
// the copy. The rest of the options and every block line are substituted here, since QUESTION does
// its own substitution.
void RunQuestion(ScriptRun& run, CommandText& command) {
    std::string line = FirstLine(command);
    if (!command.Lines().empty()) command.Erase(0, 0, line.size());
    std::optional<ValueTarget> target = BoxTarget(run, line);
    if (!target) return;
    CommandText options({run.Substitute(line)});
    std::vector<std::string> block;
    for (const std::string& each : run.Block()) block.push_back(run.Substitute(each));
    QuestionOptions question = ReadQuestionOptions(options, SplitQuestionBlock(block), run.boxes());
    // Leftovers are checked on the substituted copy, not on the original command.
    if (!run.Accept(options)) return;
    ScriptScreen* screen = Screen(run, "QUESTION");
    if (screen == nullptr) return;
    int chosen = 0;
    // Unless clear is set, the target's current number preselects an answer when it lies between 1
    // and the answer count: a value of 2 with four answers starts on the second, while 0 or 5
    // starts on none.
    if (!question.clear) {
        std::optional<double> current = TargetNumber(run, *target);
        int answers = static_cast<int>(question.box.answers.size());
        if (current && *current >= 1 && *current <= answers) chosen = static_cast<int>(*current);
    }
    // The box is shown again while nothing is chosen and no_skip demands an answer; a Stop answer
    // interrupts at once and stores nothing.
    for (;;) {
        question.box.chosen = chosen;
        if (screen->AskQuestion(question.box, chosen) == BoxAnswer::kStop) {
            run.Interrupt();
            return;
        }
        if (chosen > 0 || !question.no_skip || run.Interrupted()) break;
        run.ui().ShowError(CatalogueText(kTextAnswersRequired));
    }
    // The choice is stored as both text and number; 0 means no answer was chosen.
    if (!run.Interrupted()) StoreTarget(run, *target, std::to_string(chosen), chosen);
}

// GETNUM shares this handler; the target is read from the first line just as QUESTION reads it.
void RunInput(ScriptRun& run, CommandText& command) {
    std::string line = FirstLine(command);
    if (!command.Lines().empty()) command.Erase(0, 0, line.size());
    std::optional<ValueTarget> target = BoxTarget(run, line);
    if (!target) return;
    CommandText options({run.Substitute(line)});
    std::optional<std::string> prompt = TakeQuoted(options);
    InputOptions input = ReadInputOptions(options, run.boxes());
    input.box.prompt = prompt ? *prompt : TakeRest(options);
    if (!run.Accept(options)) return;
    ScriptScreen* screen = Screen(run, "INPUT");
    if (screen == nullptr) return;
    // A numeric target makes the box numeric, and unless clear is set the box opens with the
    // target's current text.
    input.box.numeric = target->numeric;
    input.box.value = input.clear ? std::string() : TargetText(run, *target);
    for (;;) {
        std::string answer;
        if (screen->AskInput(input.box, answer) == BoxAnswer::kStop) {
            run.Interrupt();
            return;
        }
        // The answer is trimmed before checking. A text target takes any answer; a numeric one
        // keeps asking until CheckNumber passes, each failure having shown its reason.
        answer = Trim(answer);
        std::optional<double> number;
        if (!target->numeric || CheckNumber(run, input, answer, number)) {
            StoreTarget(run, *target, answer, number);
            return;
        }
        // An interruption that arrives during the error message ends the loop without storing.
        if (run.Interrupted()) return;
    }
}

// The position is read and leftovers are checked before the ENDMENU block is parsed into items;
// only the captions go to the screen.
void RunMenu(ScriptRun& run, CommandText& command) {
    ScriptMenuBox menu;
    menu.position = ReadPosition(command);
    if (!run.Accept(command)) return;
    std::vector<MenuItem> items = ReadMenuItems(run.Block());
    for (const MenuItem& item : items) menu.captions.push_back(item.caption);
    ScriptScreen* screen = Screen(run, "MENU");
    if (screen == nullptr) return;
    int chosen = screen->ShowMenu(menu);
    // A result outside 1..item count does nothing.
    if (chosen < 1 || chosen > static_cast<int>(items.size())) return;
    // Choosing item 3 of 4 sets the number variable $ITEM to 3 and, if the third item has a
    // command, runs that command next.
    run.variables().Declare("$ITEM", ScriptValueType::kNumber).value = std::to_string(chosen);
    const std::string& next = items[static_cast<std::size_t>(chosen - 1)].command;
    if (!next.empty()) run.ExecuteNext(next);
}

void RunScreen(ScriptRun& run, CommandText& command) {
    ScreenCommand screen_command = ReadScreen(command);
    if (!run.Accept(command)) return;
    ScriptScreen* screen = Screen(run, "SCREEN");
    if (screen == nullptr) return;
    if (screen_command.hide) {
        screen->HideBackdrop();
    } else {
        screen->ShowBackdrop(screen_command.colour);
    }
}

void RunTitle(ScriptRun& run, CommandText& command) {
    BackdropTitle title = ReadTitle(command);
    if (!run.Accept(command)) return;
    if (ScriptScreen* screen = Screen(run, "TITLE")) screen->SetTitle(title);
}

void RunNote(ScriptRun& run, CommandText& command) {
    BackdropNote note = ReadNote(command, run.Block());
    if (!run.Accept(command)) return;
    if (ScriptScreen* screen = Screen(run, "NOTE")) screen->SetNote(note);
}

// A named file is located relative to the script folder and the found path replaces the name;
// current_chart instead requires at least one chart page.
void RunPicture(ScriptRun& run, CommandText& command) {
    std::optional<std::string> quoted = TakeQuoted(command);
    PictureCommand picture = ReadPicture(command);
    std::string file = quoted ? *quoted : TakeRest(command);
    if (!run.Accept(command)) return;
    ScriptScreen* screen = Screen(run, "PICTURE");
    if (screen == nullptr) return;
    if (picture.picture.current_chart) {
        if (run.services().charts.page_count() == 0) {
            run.CommandError(CatalogueText(catalogue::kNoChart));
            return;
        }
    } else if (!file.empty()) {
        std::optional<std::filesystem::path> found = run.Locate(file, {run.ScriptFolder()});
        if (!found) {
            run.CommandError(file + CatalogueText(catalogue::kNotFound));
            return;
        }
        picture.picture.file = found->string();
    }
    // The same picture is set at each place in turn, and the loop stops at the first place the
    // screen refuses.
    for (int place : picture.places) {
        picture.picture.place = place;
        std::string error;
        if (!screen->SetPicture(picture.picture, error)) {
            run.CommandError(error);
            return;
        }
    }
}

void RunPlay(ScriptRun& run, CommandText& command) {
    std::optional<std::string> quoted = TakeQuoted(command);
    ScreenPosition position = ReadPosition(command);
    std::string file = quoted ? *quoted : TakeRest(command);
    if (!run.Accept(command)) return;
    ScriptScreen* screen = Screen(run, "PLAY");
    if (screen == nullptr) return;
    // PLAY with no file name stops whatever media is playing.
    if (file.empty()) {
        screen->StopMedia();
        return;
    }
    std::optional<std::filesystem::path> found = run.Locate(file, {run.ScriptFolder()});
    if (!found) {
        run.CommandError(file + CatalogueText(catalogue::kNotFound));
        return;
    }
    MediaKind kind = MediaKindOf(file);
    if (!screen->PlayMedia(found->string(), kind, position)) {
        // MIDI selects the sequencer message; every kind other than video and MIDI selects the
        // wave message.
        int device = kind == MediaKind::kVideo ? 0 : kind == MediaKind::kMidi ? 2 : 1;
        run.ui().ShowError(CatalogueText(kTextNoDevice + device));
    }
}

void RunWindow(ScriptRun& run, CommandText& command) {
    WindowCommands windows = ReadWindow(command);
    if (!run.Accept(command)) return;
    ScriptScreen* screen = Screen(run, "WINDOW");
    if (screen == nullptr) return;
    // Single windows are placed before any overall layout is applied.
    for (const WindowCommand& window : windows.windows) screen->ArrangeWindow(window);
    if (windows.layout) screen->ArrangeWindows(*windows.layout);
}

void RunSet(ScriptRun& run, CommandText& command) {
    // demo_delay is stored before the leftover check, so it takes effect even when Accept fails;
    // in that case the preferences are reloaded from the stored settings.
    SetCommand set = ReadSet(command);
    run.boxes().demo_delay = set.demo_delay;
    ScriptServices& services = run.services();
    if (!run.Accept(command)) {
        if (services.settings != nullptr) services.preferences.Load(*services.settings);
        return;
    }
    OptionForm& form = services.preferences.Form();
    // Only the options the command gave change anything. The string size is clamped to
    // 1..kMaxStringSize, so 0 becomes 1. The screen then reapplies the preferences.
    auto check = [&](std::string_view name, const std::optional<bool>& value) {
        if (value) form.SetChecked(name, *value);
    };
    check("ShowToolbar", set.toolbar);
    check("ShowStatusBar", set.status_bar);
    check("ShowHints", set.hints);
    check("BeepOnError", set.beep);
    if (set.decimals) services.preferences.SetDefaultDecimal(*set.decimals);
    if (set.string_size) services.string_size = std::clamp(*set.string_size, 1, kMaxStringSize);
    if (set.escape) run.SetEscape(*set.escape);
    if (set.header_left) form.SetText("HeaderLeft", *set.header_left);
    if (set.header_centre) form.SetText("HeaderCenter", *set.header_centre);
    if (set.header_right) form.SetText("HeaderRight", *set.header_right);
    if (services.screen != nullptr) services.screen->ApplyPreferences();
}

void RunBeep(ScriptRun& run, CommandText& command) {
    if (!run.Accept(command)) return;
    if (ScriptScreen* screen = Screen(run, "BEEP")) screen->Beep();
}

// The duration is also kept in box_delay. The wait runs in steps of at most kDelayStep so pending
// events keep being processed, and ProcessEvents returning true interrupts the run. A 250 ms delay
// sleeps twelve 20 ms steps and one 10 ms step; 0 or less ends at once.
void RunDelay(ScriptRun& run, CommandText& command) {
    std::string text = TakeAllText(command);
    std::optional<int> milliseconds = ReadDelay(text);
    if (!milliseconds) {
        run.ui().ShowError(CatalogueText(kTextIntegerExpected) + text);
        return;
    }
    run.boxes().box_delay = *milliseconds;
    auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(*milliseconds);
    while (!run.Interrupted()) {
        auto left = until - std::chrono::steady_clock::now();
        if (left <= std::chrono::steady_clock::duration::zero()) break;
        if (run.ui().ProcessEvents()) {
            run.Interrupt();
            break;
        }
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(left, kDelayStep));
    }
}

}  // namespace vorlant
