#pragma once

#include <QElapsedTimer>
#include <functional>
#include <memory>

#include "core/ui/user_interface.h"

class QWidget;

namespace vorlant {

class FrameHost;
class ProgressWindow;

// The desktop's UserInterface: message boxes with the beep rule, the program's
// confirmations and choices, the progress window (" Cancel " and Escape), the gauge and
// status line of the main window, the generic options dialog with OK, Cancel and Choose,
// and the variable chooser. Until the main window is set, boxes have no parent and the
// gauge and status line show nothing.
class QtUserInterface : public UserInterface {
public:
    QtUserInterface();
    ~QtUserInterface() override;

    void SetHost(FrameHost* host) { host_ = host; }
    // What the options dialogs' Choose button does: the variable chooser on the session.
    void SetChooseHandler(std::function<void()> choose) { choose_ = std::move(choose); }

    bool AskConfirmation(std::string_view text) override;
    Choice AskChoice(std::string_view text, ChoiceButtons buttons) override;
    void ShowStatus(std::string_view text) override;
    void ShowProgress() override;
    void HideProgress() override;
    void SetProgressCount(std::int64_t count) override;
    void SetProgressCounter(std::string_view text) override;
    void SetGauge(int percent) override;
    // Window events go through at most every few hundredths of a second, however often
    // a loop asks; true once after Cancel or Escape in the progress window.
    bool ProcessEvents() override;
    bool ShowOptionForm(OptionForm& form) override;
    bool ChooseVariables(const Dictionary& dictionary, VariableSelection& selection) override;
    void BringToFront(DocumentWindow window) override;

    ProgressWindow& Progress();

protected:
    void Beep() override;
    void ShowMessage(MessageKind kind, std::string_view text) override;

private:
    QWidget* Parent() const;

    FrameHost* host_ = nullptr;
    std::function<void()> choose_;
    std::unique_ptr<ProgressWindow> progress_;
    QElapsedTimer since_events_;
};

}  // namespace vorlant
