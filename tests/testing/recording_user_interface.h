#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "core/ui/user_interface.h"

namespace vorlant::testing {

// A UserInterface that remembers what it was asked to show and answers questions from
// a queue (Yes when the queue is empty).
class RecordingUserInterface : public UserInterface {
public:
    struct Message {
        MessageKind kind;
        std::string text;
        bool operator==(const Message&) const = default;
    };

    std::vector<Message> messages;
    std::vector<std::string> questions;
    std::vector<std::string> statuses;
    int beeps = 0;
    std::deque<Choice> answers;

    bool AskConfirmation(std::string_view text) override {
        return NextAnswer(text) == Choice::kYes;
    }
    Choice AskChoice(std::string_view text, ChoiceButtons) override { return NextAnswer(text); }
    void ShowStatus(std::string_view text) override { statuses.emplace_back(text); }

protected:
    void Beep() override { ++beeps; }
    void ShowMessage(MessageKind kind, std::string_view text) override {
        messages.push_back({kind, std::string(text)});
    }

private:
    Choice NextAnswer(std::string_view question) {
        questions.emplace_back(question);
        if (answers.empty()) return Choice::kYes;
        Choice answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

}  // namespace vorlant::testing
