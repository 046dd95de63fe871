#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace vorlant {

enum class ChoiceButtons { kYesNo = 2, kYesNoCancel = 3, kYesNoCancelAll = 4 };
enum class Choice { kYes, kNo, kCancel, kAll };
enum class MessageKind { kError, kInformation };

// Everything a person sees or answers goes through this seam, so the engine runs the
// same under the desktop, the command line and tests. Later parts of the program add
// their own needs (progress, option dialogs, file dialogs, script boxes) here.
class UserInterface {
public:
    virtual ~UserInterface() = default;

    // Modal error box; an empty text shows nothing. Beeps first when the beep
    // condition holds.
    void ShowError(std::string_view text);

    // Modal information box, with the same beep rule as ShowError.
    void ShowInformation(std::string_view text);

    // The program's own confirmation (caption "Confirm", buttons "&Yes" and "&No");
    // true only for Yes.
    virtual bool AskConfirmation(std::string_view text) = 0;

    // A standard question with two, three or four buttons.
    virtual Choice AskChoice(std::string_view text, ChoiceButtons buttons) = 0;

    // A one-line note in the status area (for example while rows are being sorted);
    // an empty text clears it.
    virtual void ShowStatus(std::string_view text) = 0;

    // Message boxes beep only when this says so: the owner wires it to the "beep on
    // error" preference and to whether a script is running. Without it, no beep.
    void SetBeepCondition(std::function<bool()> condition) {
        beep_condition_ = std::move(condition);
    }

protected:
    virtual void Beep() = 0;
    virtual void ShowMessage(MessageKind kind, std::string_view text) = 0;

private:
    void BeepIfWanted();

    std::function<bool()> beep_condition_;
};

}  // namespace vorlant
