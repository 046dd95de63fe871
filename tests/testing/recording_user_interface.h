#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/dictionary/variable_selection.h"
#include "core/options/option_form.h"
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

    // The progress window: how often it was shown, whether it shows now, and every
    // count, counter text and gauge position it was given, in order.
    int progress_shown = 0;
    bool progress_visible = false;
    std::vector<std::int64_t> progress_counts;
    std::vector<std::string> progress_counters;
    std::vector<int> gauges;
    // ProcessEvents calls so far; the call with this number (from 1) reports Cancel.
    int events_processed = 0;
    int cancel_at_event = 0;

    // Options forms shown (their captions); each is answered from the queue (OK when it
    // is empty) after `on_form` has played the user's part on it.
    std::vector<std::string> forms_shown;
    std::deque<bool> form_answers;
    std::function<void(OptionForm&)> on_form;

    // The variable chooser takes the next selection of the queue; with none left it is
    // cancelled.
    int chooser_calls = 0;
    std::deque<VariableSelection> chooser_answers;

    std::vector<DocumentWindow> brought_to_front;

    bool AskConfirmation(std::string_view text) override {
        return NextAnswer(text) == Choice::kYes;
    }
    Choice AskChoice(std::string_view text, ChoiceButtons) override { return NextAnswer(text); }
    void ShowStatus(std::string_view text) override { statuses.emplace_back(text); }

    void ShowProgress() override {
        ++progress_shown;
        progress_visible = true;
    }
    void HideProgress() override { progress_visible = false; }
    void SetProgressCount(std::int64_t count) override { progress_counts.push_back(count); }
    void SetProgressCounter(std::string_view text) override {
        progress_counters.emplace_back(text);
    }
    void SetGauge(int percent) override { gauges.push_back(percent); }
    bool ProcessEvents() override { return ++events_processed == cancel_at_event; }

    bool ShowOptionForm(OptionForm& form) override {
        forms_shown.push_back(form.Caption());
        if (on_form) on_form(form);
        if (form_answers.empty()) return true;
        bool answer = form_answers.front();
        form_answers.pop_front();
        return answer;
    }
    bool ChooseVariables(const Dictionary&, VariableSelection& selection) override {
        ++chooser_calls;
        if (chooser_answers.empty()) return false;
        selection = chooser_answers.front();
        chooser_answers.pop_front();
        return true;
    }
    void BringToFront(DocumentWindow window) override { brought_to_front.push_back(window); }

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
