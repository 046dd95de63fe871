#pragma once

#include <iosfwd>
#include <string>
#include <string_view>

#include "core/ui/user_interface.h"

namespace vorlant {

// The command line's UserInterface. Messages go to standard error behind the program's
// name; nothing ever waits for a person: a confirmation or choice takes Yes, the answer
// that lets a script go on (the question and the answer are written to standard error),
// an options form is taken as it was filled, the variable chooser is cancelled, and
// progress, status notes and windows show nothing. Ctrl+C asks the run to stop.
class BatchUserInterface : public UserInterface {
public:
    // `program` prefixes every message ("vorlant list").
    explicit BatchUserInterface(std::string program);
    BatchUserInterface(std::string program, std::ostream& errors);

    // Catches Ctrl+C (SIGINT) from now on: the first press is reported by the next
    // ProcessEvents, so the run sets its interrupted flag and stops at the next case; a
    // second press before that ends the program as Ctrl+C normally does.
    static void CatchInterrupts();
    // What Ctrl+C does once caught.
    static void RequestInterrupt();

    bool AskConfirmation(std::string_view text) override;
    Choice AskChoice(std::string_view text, ChoiceButtons buttons) override;
    void ShowStatus(std::string_view) override {}
    void ShowProgress() override {}
    void HideProgress() override {}
    void SetProgressCount(std::int64_t) override {}
    void SetProgressCounter(std::string_view) override {}
    void SetGauge(int) override {}
    // True once after Ctrl+C.
    bool ProcessEvents() override;
    bool ShowOptionForm(OptionForm&) override { return true; }
    bool ChooseVariables(const Dictionary&, VariableSelection&) override { return false; }
    void BringToFront(DocumentWindow) override {}

protected:
    void Beep() override {}
    void ShowMessage(MessageKind kind, std::string_view text) override;

private:
    std::string program_;
    std::ostream& errors_;
};

}  // namespace vorlant
