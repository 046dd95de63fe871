#pragma once

#include <deque>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ui/script_screen.h"

namespace vorlant {

// The command line's script screen. BOX and QBOX write their lines to the output.
// INPUT, GETNUM, QUESTION and MENU write their prompt and take the next answer given
// (an answers file, one answer a line); when those run out they read a line from the
// terminal when one is attached, and otherwise show why they cannot go on and stop the
// script. A QUESTION or MENU answer is the number of the choice (0 for none) or its text.
// The backdrop, pictures, media and windows show nothing; BEEP is silent.
class BatchScriptScreen : public ScriptScreen {
public:
    // `ui` shows the errors; `terminal` is read when the answers run out (nullptr when
    // no terminal is attached); `stop` stops the script (a menu without an answer).
    BatchScriptScreen(UserInterface& ui, std::ostream& output, std::istream* terminal,
                      std::function<void()> stop);

    void SetAnswers(std::deque<std::string> answers) { answers_ = std::move(answers); }

    BoxAnswer ShowMessageBox(const ScriptMessageBox& box) override;
    BoxAnswer AskInput(const ScriptInputBox& box, std::string& answer) override;
    BoxAnswer AskQuestion(const ScriptQuestionBox& box, int& chosen) override;
    int ShowMenu(const ScriptMenuBox& menu) override;
    void ShowBackdrop(int) override {}
    void HideBackdrop() override {}
    void SetTitle(const BackdropTitle&) override {}
    void SetNote(const BackdropNote&) override {}
    bool SetPicture(const BackdropPicture&, std::string&) override { return true; }
    bool PlayMedia(const std::string&, MediaKind, ScreenPosition) override { return true; }
    void StopMedia() override {}
    void ArrangeWindow(const WindowCommand&) override {}
    void ArrangeWindows(WindowLayout) override {}
    void ApplyPreferences() override {}
    void Beep() override {}

private:
    // The next answer to `command`'s box; nullopt after saying that there is none.
    std::optional<std::string> NextAnswer(std::string_view command);
    // The number of `answer` among `choices` (1-based, 0 for none); -1 when it names none.
    static int ChoiceNumber(const std::string& answer, const std::vector<std::string>& choices);
    void WriteChoices(const std::vector<std::string>& lines,
                      const std::vector<std::string>& choices);

    UserInterface& ui_;
    std::ostream& output_;
    std::istream* terminal_;
    std::function<void()> stop_;
    std::deque<std::string> answers_;
};

}  // namespace vorlant
