/*
 * Runs a script's dialogue boxes on plain text streams: prompts and choices go to the output.
 * Answers come first from the queue given to SetAnswers and then, line by line, from the terminal
 * stream. NextAnswer supplies each answer or reports that none is left, and ChoiceNumber turns a
 * QUESTION or MENU answer into a choice number. A missing or unmatched answer stops the script:
 * INPUT and QUESTION return kStop, and MENU calls the stop callback and returns 0.
 */
#include "shell/batch/batch_script_screen.h"

#include <charconv>
#include <istream>
#include <ostream>

#include "core/ui/user_interface.h"
#include "platform/text/letter_case.h"
#include "platform/text/trim.h"

namespace vorlant {
BatchScriptScreen::BatchScriptScreen(UserInterface& ui, std::ostream& output,
                                     std::istream* terminal, std::function<void()> stop)
    : ui_(ui), output_(output), terminal_(terminal), stop_(std::move(stop)) {}

std::optional<std::string> BatchScriptScreen::NextAnswer(std::string_view command) {
    std::string answer;
    if (!answers_.empty()) {
        // Shown as if typed, so the output reads as the dialogue did.
        answer = answers_.front();
        answers_.pop_front();
        output_ << answer << '\n';
    } else if (terminal_ == nullptr || !std::getline(*terminal_, answer)) {
        output_ << '\n';
        ui_.ShowError(std::string(command) +
                      ": no answer left (answer it in a terminal or give answers with --answers)");
        return std::nullopt;
    }
    // A line from a file with CRLF line ends keeps its carriage return after getline, so it is
    // stripped here.
    if (!answer.empty() && answer.back() == '\r') answer.pop_back();
    return answer;
}

int BatchScriptScreen::ChoiceNumber(const std::string& answer,
                                    const std::vector<std::string>& choices) {
    std::string_view text = TrimView(answer, " \t\r");
    int number = 0;
    // An answer that is wholly a number is taken as one. With three choices, "2" gives 2, "0"
    // gives 0 and "4" gives -1. "2x" is not wholly a number, so it falls through to the text
    // match.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (!text.empty() && error == std::errc{} && end == text.data() + text.size()) {
        return number >= 0 && number <= static_cast<int>(choices.size()) ? number : -1;
    }
    for (std::size_t i = 0; i < choices.size(); ++i) {
        // Text matching ignores case and surrounding blanks, so " yes " matches the choice "Yes"
        // and returns its 1-based position.
        if (EqualsIgnoringCase(TrimView(choices[i], " \t\r"), text)) return static_cast<int>(i + 1);
    }
    // An empty answer means no choice (0); any other unmatched text gives -1.
    return text.empty() ? 0 : -1;
}

void BatchScriptScreen::WriteChoices(const std::vector<std::string>& lines,
                                     const std::vector<std::string>& choices) {
    for (const std::string& line : lines) output_ << line << '\n';
    for (std::size_t i = 0; i < choices.size(); ++i) {
        output_ << "  " << i + 1 << ". " << choices[i] << '\n';
    }
    output_ << "> " << std::flush;
}

BoxAnswer BatchScriptScreen::ShowMessageBox(const ScriptMessageBox& box) {
    for (const std::string& line : box.lines) output_ << line << '\n';
    output_.flush();
    return BoxAnswer::kAnswered;
}

BoxAnswer BatchScriptScreen::AskInput(const ScriptInputBox& box, std::string& answer) {
    output_ << box.prompt << ' ' << std::flush;
    std::optional<std::string> next = NextAnswer("INPUT");
    if (!next) return BoxAnswer::kStop;
    answer = *next;
    return BoxAnswer::kAnswered;
}

BoxAnswer BatchScriptScreen::AskQuestion(const ScriptQuestionBox& box, int& chosen) {
    WriteChoices(box.question, box.answers);
    std::optional<std::string> next = NextAnswer("QUESTION");
    if (!next) return BoxAnswer::kStop;
    int number = ChoiceNumber(*next, box.answers);
    if (number < 0) {
        ui_.ShowError("QUESTION: '" + *next + "' is none of the answers");
        return BoxAnswer::kStop;
    }
    chosen = number;
    return BoxAnswer::kAnswered;
}

int BatchScriptScreen::ShowMenu(const ScriptMenuBox& menu) {
    WriteChoices({}, menu.captions);
    std::optional<std::string> next = NextAnswer("MENU");
    int number = next ? ChoiceNumber(*next, menu.captions) : -1;
    // A missing answer was already reported by NextAnswer, so only an unmatched answer is reported
    // here.
    if (next && number < 0) ui_.ShowError("MENU: '" + *next + "' is none of the items");
    if (number < 0) {
        // A menu has no stop result to return, so stopping goes through the callback and 0 is
        // returned.
        if (stop_) stop_();
        return 0;
    }
    return number;
}

}  // namespace vorlant
