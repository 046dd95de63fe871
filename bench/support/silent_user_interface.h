#pragma once

#include <string_view>

#include "core/ui/user_interface.h"

namespace vorlant::bench {

// A user interface that shows nothing and gives every question one answer, so a
// benchmark measures the engine and nothing else.
class SilentUserInterface : public UserInterface {
public:
    explicit SilentUserInterface(Choice answer = Choice::kYes) : answer_(answer) {}

    bool AskConfirmation(std::string_view) override { return answer_ == Choice::kYes; }
    Choice AskChoice(std::string_view, ChoiceButtons) override { return answer_; }
    void ShowStatus(std::string_view) override {}
    void ShowProgress() override {}
    void HideProgress() override {}
    void SetProgressCount(std::int64_t) override {}
    void SetProgressCounter(std::string_view) override {}
    void SetGauge(int) override {}
    bool ProcessEvents() override { return false; }
    bool ShowOptionForm(OptionForm&) override { return true; }
    bool ChooseVariables(const Dictionary&, VariableSelection&) override { return false; }
    void BringToFront(DocumentWindow) override {}

protected:
    void Beep() override {}
    void ShowMessage(MessageKind, std::string_view) override {}

private:
    Choice answer_;
};

}  // namespace vorlant::bench
