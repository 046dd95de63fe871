/*
 * Stands in for the screen that scripts drive. Each override appends what it was given to a public
 * vector, so a test can read back, in call order, every box, backdrop change, media call and
 * window command after the script has run. Inputs, questions and menus take their answers from the
 * front of a deque that the test fills before the run. An empty deque gives the stop reply, or no
 * choice for a menu. Message boxes and SetPicture always report success, and PlayMedia reports
 * whatever media_device holds.
 */
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "core/ui/script_screen.h"

namespace vorlant::testing {

// A ScriptScreen that remembers what scripts showed and answers boxes from queues: an
// input or question without a queued answer stops the script, as a person answering Yes
// to the stop question would; a menu without one closes without a choice.
class RecordingScriptScreen : public ScriptScreen {
public:
    std::vector<ScriptMessageBox> boxes;
    std::vector<ScriptInputBox> inputs;
    std::vector<ScriptQuestionBox> questions;
    std::vector<ScriptMenuBox> menus;
    std::vector<BackdropTitle> titles;
    std::vector<BackdropNote> notes;
    std::vector<BackdropPicture> pictures;
    std::vector<std::string> media;  // files played; "" for a stop
    std::vector<WindowCommand> windows;
    std::vector<WindowLayout> layouts;
    std::vector<int> backdrops;  // colour shown, or -2 for hidden
    int beeps = 0;
    int preferences_applied = 0;

    // Each call of the matching box takes one answer from the front, so a test queues answers in
    // the order the script asks.
    std::deque<std::string> input_answers;
    std::deque<int> question_answers;
    std::deque<int> menu_answers;
    // PlayMedia returns this flag, so setting it false makes every play report failure while the
    // file name is still recorded.
    bool media_device = true;

    BoxAnswer ShowMessageBox(const ScriptMessageBox& box) override {
        boxes.push_back(box);
        return BoxAnswer::kAnswered;
    }
    BoxAnswer AskInput(const ScriptInputBox& box, std::string& answer) override {
        inputs.push_back(box);
        // With no answer left, the box is still recorded first and the script is then told to
        // stop.
        if (input_answers.empty()) return BoxAnswer::kStop;
        answer = input_answers.front();
        input_answers.pop_front();
        return BoxAnswer::kAnswered;
    }
    BoxAnswer AskQuestion(const ScriptQuestionBox& box, int& chosen) override {
        questions.push_back(box);
        if (question_answers.empty()) return BoxAnswer::kStop;
        chosen = question_answers.front();
        question_answers.pop_front();
        return BoxAnswer::kAnswered;
    }
    int ShowMenu(const ScriptMenuBox& menu) override {
        menus.push_back(menu);
        // 0 is the no-choice reply. Queued values are returned unchanged, so a test must use the
        // numbering the script expects.
        if (menu_answers.empty()) return 0;
        int chosen = menu_answers.front();
        menu_answers.pop_front();
        return chosen;
    }
    void ShowBackdrop(int colour) override { backdrops.push_back(colour); }
    // -2 goes in the same list as the shown colours, so shows and hides keep their order relative
    // to each other.
    void HideBackdrop() override { backdrops.push_back(-2); }
    void SetTitle(const BackdropTitle& title) override { titles.push_back(title); }
    void SetNote(const BackdropNote& note) override { notes.push_back(note); }
    // The error text is left untouched because the picture always counts as set.
    bool SetPicture(const BackdropPicture& picture, std::string&) override {
        pictures.push_back(picture);
        return true;
    }
    bool PlayMedia(const std::string& file, MediaKind, ScreenPosition) override {
        media.push_back(file);
        return media_device;
    }
    // An empty name in the same list as played files marks a stop between plays.
    void StopMedia() override { media.emplace_back(); }
    void ArrangeWindow(const WindowCommand& command) override { windows.push_back(command); }
    void ArrangeWindows(WindowLayout layout) override { layouts.push_back(layout); }
    void ApplyPreferences() override { ++preferences_applied; }
    void Beep() override { ++beeps; }
};

}  // namespace vorlant::testing
