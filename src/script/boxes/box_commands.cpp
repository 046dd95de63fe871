/*
 * Turns the text of one box, backdrop, window or SET command into the values the script screen
 * uses. Each option is read through the option readers, with a fixed default or the BoxSettings
 * carried through the run when it is absent. Message boxes write their colour and delay back into
 * BoxSettings so later boxes inherit them, while question and input boxes only read those
 * settings. Where a command has free text, the quoted text is taken before the options and the
 * unquoted rest after them, so the rest holds only the text.
 */
#include "script/boxes/box_commands.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include "core/options/option_readers.h"
#include "core/text/listing_text.h"
#include "platform/text/letter_case.h"
#include "script/boxes/script_readers.h"

namespace vorlant {
namespace {

constexpr int kDefaultFontSize = 11;
constexpr int kDefaultTitleSize = 36;
constexpr int kDefaultNoteSize = 12;
// Passed as the default of LEFT and TOP, so an absent one stays -1.
constexpr int kNoPlace = -1;  // LEFT or TOP absent: centred
// The default IntegerOption gets in ReadNumber: an ordinary written value, such as -1 or 0,
// differs from it and so counts as given.
constexpr int kAbsent = INT_MIN;

// SwitchOption's default -1 marks the keyword as absent, and a present switch is on only for 1:
// TOOLBAR=1 gives true, TOOLBAR=0 false, and no TOOLBAR gives nullopt.
std::optional<bool> ReadSwitch(CommandText& command, std::string_view keyword) {
    int value = SwitchOption(command, keyword, -1);
    if (value < 0) return std::nullopt;
    return value == 1;
}

std::optional<int> ReadNumber(CommandText& command, std::string_view keyword) {
    int value = IntegerOption(command, keyword, kAbsent);
    if (value == kAbsent) return std::nullopt;
    return value;
}

// The colours a command names, in the order they stand on its lines; each is removed.
std::vector<int> ColoursInLineOrder(CommandText& command) {
    std::vector<int> colours;
    // Each line is cut at single blanks and each word is upper-cased before it is compared with
    // the colour names, so "blue" matches. Two blanks in a row give an empty word, and a word with
    // punctuation attached, like "RED,", matches nothing. A colour written twice is listed twice.
    for (const std::string& line : command.Lines()) {
        std::size_t start = 0;
        while (start < line.size()) {
            std::size_t end = line.find(' ', start);
            if (end == std::string::npos) end = line.size();
            std::string word = AsciiUpper(std::string_view(line).substr(start, end - start));
            auto named = std::find(kScriptColourNames.begin(), kScriptColourNames.end(), word);
            if (named != kScriptColourNames.end()) {
                colours.push_back(static_cast<int>(named - kScriptColourNames.begin()));
            }
            start = end + 1;
        }
    }
    // The words are removed only after the scan, so the list keeps the order in which they were
    // written rather than ReadColour's list order: "GREEN ... RED" gives GREEN's index, then
    // RED's.
    for (int colour : colours) {
        (void)command.FindOption(kScriptColourNames[static_cast<std::size_t>(colour)]);
    }
    return colours;
}

}  // namespace

ScreenPosition ReadPosition(CommandText& command) {
    ScreenPosition position;
    position.left = IntegerOption(command, "LEFT", kNoPlace);
    position.top = IntegerOption(command, "TOP", kNoPlace);
    return position;
}

int ReadColour(CommandText& command) {
    // Names are tried in list order and the loop returns at the first hit, so only that word is
    // removed; with two colour words, the one later in the list stays in the command.
    for (std::size_t i = 0; i < kScriptColourNames.size(); ++i) {
        if (command.FindOption(kScriptColourNames[i])) return static_cast<int>(i);
    }
    return kNoColour;
}

ScriptMessageBox ReadMessageBox(CommandText& options, std::vector<std::string> lines,
                                BoxSettings& settings) {
    ScriptMessageBox box;
    box.lines = std::move(lines);
    box.font_size = IntegerOption(options, "FONTSIZE", kDefaultFontSize);
    // A named colour also becomes settings.colour, so a later box without a colour keeps it; a box
    // that names none takes the carried colour.
    if (int colour = ReadColour(options); colour != kNoColour) settings.colour = colour;
    box.colour = settings.colour;
    box.button = !options.FindOption("NOBUTTON", true);
    box.beep = options.FindOption("BEEP", true);
    box.position = ReadPosition(options);
    // The previous box delay is the default, so one DELAY stays in force for every later box until
    // another DELAY replaces it.
    settings.box_delay = IntegerOption(options, "DELAY", settings.box_delay);
    box.button_delay = settings.box_delay;
    box.demo_delay = settings.demo_delay;
    return box;
}

QuestionBlock SplitQuestionBlock(const std::vector<std::string>& lines) {
    QuestionBlock block;
    bool answers = false;
    for (const std::string& line : lines) {
        std::string text = Trim(line);
        // Only the first line reading ANSWERS (any case, blanks trimmed) switches to the answers;
        // a later one is kept as answer text, and empty lines are kept. {"Pick one", "answers",
        // "Yes"} gives the question {"Pick one"} and the answers {"Yes"}.
        if (!answers && EqualsIgnoringCase(text, "ANSWERS")) {
            answers = true;
            continue;
        }
        (answers ? block.answers : block.question).push_back(text);
    }
    return block;
}

QuestionOptions ReadQuestionOptions(CommandText& options, QuestionBlock block,
                                    const BoxSettings& settings) {
    QuestionOptions result;
    ScriptQuestionBox& box = result.box;
    box.question = std::move(block.question);
    box.answers = std::move(block.answers);
    box.button = !options.FindOption("NOBUTTON");
    box.font_size = IntegerOption(options, "FONTSIZE", kDefaultFontSize);
    box.position = ReadPosition(options);
    // DELAY applies to this box only: the settings are const here, so the carried delay is not
    // changed.
    box.button_delay = IntegerOption(options, "DELAY", settings.box_delay);
    std::vector<int> colours = ColoursInLineOrder(options);
    // No colour word gives the carried colour to both parts, and a single colour word gives its
    // colour to both. "RED BLUE" gives RED to the question and BLUE to the answers; a third colour
    // is ignored but still removed.
    box.question_colour = colours.empty() ? settings.colour : colours[0];
    box.answer_colour = colours.size() < 2 ? box.question_colour : colours[1];
    result.clear = options.FindOption("CLEAR");
    result.no_skip = options.FindOption("NOSKIP");
    return result;
}

InputOptions ReadInputOptions(CommandText& options, const BoxSettings& settings) {
    InputOptions result;
    ScriptInputBox& box = result.box;
    box.font_size = IntegerOption(options, "FONTSIZE", kDefaultFontSize);
    int colour = ReadColour(options);
    // The colour is for this box only; settings.colour is not updated.
    box.colour = colour == kNoColour ? settings.colour : colour;
    // A negative LEN reads as 0, the same as an absent one.
    box.length = std::max(0, IntegerOption(options, "LEN", 0));
    result.clear = options.FindOption("CLEAR");
    box.position = ReadPosition(options);
    result.minimum = RealOption(options, "MIN", result.minimum);
    result.maximum = RealOption(options, "MAX", result.maximum);
    result.no_skip = options.FindOption("NOSKIP");
    return result;
}

std::vector<MenuItem> ReadMenuItems(const std::vector<std::string>& lines) {
    std::vector<MenuItem> items;
    for (const std::string& line : lines) {
        // The limit is checked before each line, so once 30 items are read the remaining lines are
        // not looked at; skipped empty lines do not count.
        if (static_cast<int>(items.size()) == kMaxMenuItems) break;
        std::string text = Trim(line);
        if (text.empty()) continue;
        // Only the first comma splits, so "Open, RUN a, b" gives the caption "Open" and the
        // command "RUN a, b".
        std::size_t comma = text.find(',');
        if (comma == std::string::npos) {
            items.push_back({text, {}});
        } else {
            items.push_back({Trim(text.substr(0, comma)), Trim(text.substr(comma + 1))});
        }
    }
    return items;
}

ScreenCommand ReadScreen(CommandText& command) {
    ScreenCommand screen;
    screen.colour = ReadColour(command);
    screen.hide = command.FindOption("HIDE");
    return screen;
}

BackdropTitle ReadTitle(CommandText& command) {
    BackdropTitle title;
    // Taking the quoted text first removes it before the options are searched, so a word such as
    // BOLD inside the quotes stays title text.
    std::optional<std::string> quoted = TakeQuoted(command);
    title.position = ReadPosition(command);
    title.colour = ReadColour(command);
    title.size = IntegerOption(command, "SIZE", kDefaultTitleSize);
    title.bold = command.FindOption("BOLD");
    title.italic = command.FindOption("ITALIC");
    title.hidden = command.FindOption("HIDE");
    // Without quotes the text is whatever is left once the options are removed: "Hello BOLD" gives
    // the text "Hello " with bold on.
    std::string text = quoted ? *quoted : TakeRest(command);
    title.hidden = title.hidden || text.empty();
    title.text = text.empty() ? text : text + " ";
    return title;
}

BackdropNote ReadNote(CommandText& command, std::vector<std::string> lines) {
    BackdropNote note;
    std::optional<std::string> quoted;
    // With block lines, the command line is not read for text; a quote or word left on it stays in
    // the command.
    if (lines.empty()) quoted = TakeQuoted(command);
    int colour = ReadColour(command);
    note.colour = colour == kNoColour ? kColourIndexWhite : colour;
    note.size = IntegerOption(command, "SIZE", kDefaultNoteSize);
    note.bold = command.FindOption("BOLD");
    note.italic = command.FindOption("ITALIC");
    note.hidden = command.FindOption("HIDE");
    note.position = ReadPosition(command);
    // The text is taken last, after every option word is removed; an empty result adds no line.
    if (lines.empty()) {
        std::string text = quoted ? *quoted : TakeRest(command);
        if (!text.empty()) lines.push_back(std::move(text));
    }
    note.lines = std::move(lines);
    return note;
}

PictureCommand ReadPicture(CommandText& command) {
    constexpr int kAll = 5;
    PictureCommand result;
    // The index of the word in the list, 0 when none is named, plus one gives the place: NO3 is
    // index 2 and gives {3}, ALL is index 5.
    int place = ChoiceOption(command, "NO1,NO2,NO3,NO4,NO5,ALL", 0);
    if (place == kAll) {
        result.places = {1, 2, 3, 4, 5};
    } else {
        result.places = {place + 1};
    }
    result.picture.hide = command.FindOption("HIDE");
    result.picture.show = command.FindOption("SHOW");
    result.picture.position = ReadPosition(command);
    result.picture.current_chart = command.FindOption("CURRENTCHART");
    return result;
}

MediaKind MediaKindOf(const std::string& file) {
    std::string name = AsciiUpper(file);
    // The extensions are found anywhere in the name, not only at its end, and are tried in this
    // order: "clip.wav.avi" is video and "tune.midi" is kMidi.
    if (name.find(".AVI") != std::string::npos) return MediaKind::kVideo;
    if (name.find(".WAV") != std::string::npos) return MediaKind::kWave;
    if (name.find(".MID") != std::string::npos) return MediaKind::kMidi;
    return MediaKind::kOther;
}

WindowCommands ReadWindow(CommandText& command) {
    constexpr DocumentWindow kInOrder[] = {DocumentWindow::kNotebook, DocumentWindow::kData,
                                           DocumentWindow::kCharts, DocumentWindow::kScript};
    constexpr int kAll = 4;
    WindowCommands result;
    // MINIMIZED, NORMAL and MAXIMIZED become WindowState values 1 to 3; with none named (-1),
    // every window gets kUnchanged.
    int state = ChoiceOption(command, "MINIMIZED,NORMAL,MAXIMIZED", -1);
    bool silent = command.FindOption("SILENT");
    // The index picks from kInOrder, so CHART selects kCharts; with no window word, no window is
    // listed and LEFT, TOP, WIDTH and HEIGHT are never read.
    int target = ChoiceOption(command, "NOTEBOOK,DATA,CHART,SCRIPT,ALL", -1);
    std::vector<DocumentWindow> windows;
    if (target == kAll) {
        windows.assign(std::begin(kInOrder), std::end(kInOrder));
    } else if (target >= 0) {
        windows.push_back(kInOrder[target]);
    }
    for (DocumentWindow window : windows) {
        WindowCommand each;
        each.window = window;
        each.state = state < 0 ? WindowState::kUnchanged : static_cast<WindowState>(state + 1);
        each.silent = silent;
        each.left = IntegerOption(command, "LEFT", -1);
        each.top = IntegerOption(command, "TOP", -1);
        each.width = IntegerOption(command, "WIDTH", 0);
        each.height = IntegerOption(command, "HEIGHT", 0);
        result.windows.push_back(each);
    }
    // CASCADE is index 0 and TILE index 1, cast straight to WindowLayout; with neither, layout
    // stays empty.
    int layout = ChoiceOption(command, "CASCADE,TILE", -1);
    if (layout >= 0) result.layout = static_cast<WindowLayout>(layout);
    return result;
}

SetCommand ReadSet(CommandText& command) {
    SetCommand set;
    set.demo_delay = IntegerOption(command, "DEMO", 0);
    set.toolbar = ReadSwitch(command, "TOOLBAR");
    set.status_bar = ReadSwitch(command, "STATUSBAR");
    set.hints = ReadSwitch(command, "HINTS");
    set.beep = ReadSwitch(command, "BEEP");
    set.decimals = ReadNumber(command, "DECIMAL");
    set.string_size = ReadNumber(command, "SLENGTH");
    set.escape = ReadSwitch(command, "ESCAPE");
    // "A<B>C" gives left "A", centre "B" and right "C", while "B>C" gives left "", centre "B" and
    // right "C". The ">" is searched only after the left part is erased, so "x>y<z" gives left
    // "x>y", centre "z" and right "". A present HEADER sets all three parts, if need be to empty
    // strings.
    if (std::optional<std::string> header = QuotedOption(command, "HEADER")) {
        std::string centre = *header;
        std::size_t left_end = centre.find('<');
        set.header_left = left_end == std::string::npos ? "" : centre.substr(0, left_end);
        if (left_end != std::string::npos) centre.erase(0, left_end + 1);
        std::size_t right_start = centre.find('>');
        set.header_right = right_start == std::string::npos ? "" : centre.substr(right_start + 1);
        if (right_start != std::string::npos) centre.erase(right_start);
        set.header_centre = centre;
    }
    // Accepted for old scripts; the interface language comes from the settings.
    if (command.FindOption("LANGUAGE")) (void)command.TakeValue();
    return set;
}

std::optional<int> ReadDelay(const std::string& text) {
    std::string value;
    for (char letter : text) {
        // Blanks, parentheses, "=" and ";" are dropped wherever they stand, so "(250);", "= 250"
        // and "2 50" all give 250.
        if (letter != ' ' && letter != '(' && letter != ')' && letter != '=' && letter != ';') {
            value += letter;
        }
    }
    int milliseconds = 0;
    auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), milliseconds);
    // The whole remainder must be one integer that fits in an int: "12ms" leaves "ms" unread and
    // an overflowing number sets an error, so both give nullopt, as does "()". A leading minus is
    // accepted.
    if (value.empty() || error != std::errc{} || end != value.data() + value.size()) {
        return std::nullopt;
    }
    return milliseconds;
}

}  // namespace vorlant
