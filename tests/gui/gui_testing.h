#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "gui/user_interface/qt_user_interface.h"

namespace vorlant::testing {

// Plays the user's part on the next modal dialog of type `Dialog` once it is shown
// (within a few seconds), from inside its event loop.
template <typename Dialog>
void WhenModal(std::function<void(Dialog&)> act, int attempts = 300) {
    QTimer::singleShot(10, [act = std::move(act), attempts] {
        if (auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
            act(*dialog);
        } else if (attempts > 0) {
            WhenModal<Dialog>(act, attempts - 1);
        }
    });
}

// The desktop's user interface with its message boxes and questions recorded and
// answered from a queue (Yes when it is empty), so the windows under test never block
// on a box; options dialogs and the chooser stay the real ones.
class TestUserInterface : public QtUserInterface {
public:
    std::vector<std::string> messages;
    std::vector<std::string> questions;
    std::deque<Choice> answers;

    bool AskConfirmation(std::string_view text) override { return Next(text) == Choice::kYes; }
    Choice AskChoice(std::string_view text, ChoiceButtons) override { return Next(text); }

protected:
    void Beep() override {}
    void ShowMessage(MessageKind, std::string_view text) override { messages.emplace_back(text); }

private:
    Choice Next(std::string_view question) {
        questions.emplace_back(question);
        if (answers.empty()) return Choice::kYes;
        Choice answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

}  // namespace vorlant::testing
