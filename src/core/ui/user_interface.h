#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace vorlant {

class OptionForm;
struct Dictionary;
struct VariableSelection;

enum class ChoiceButtons { kYesNo = 2, kYesNoCancel = 3, kYesNoCancelAll = 4 };
enum class Choice { kYes, kNo, kCancel, kAll };
enum class MessageKind { kError, kInformation };

// The four document windows of the session.
enum class DocumentWindow { kData, kNotebook, kCharts, kScript };

// Everything a person sees or answers goes through this seam, so the engine runs the
// same under the desktop, the command line and tests. Later parts of the program add
// their own needs (file dialogs, script boxes, printing) here.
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

    // ---- The progress window ("Execute") of analyses and long passes. While it shows,
    // the main window takes no input and the busy cursor is on; its Cancel button asks
    // the run to stop (see ProcessEvents).
    virtual void ShowProgress() = 0;
    virtual void HideProgress() = 0;
    // The number under "Number of cases:".
    virtual void SetProgressCount(std::int64_t count) = 0;
    // Which analysis of how many is running ("2 of 6").
    virtual void SetProgressCounter(std::string_view text) = 0;
    // The main window's gauge, 0 to 100.
    virtual void SetGauge(int percent) = 0;
    // Lets pending input through: repaints, the Cancel button, Escape, Ctrl+C. Returns
    // true when the user asked to stop since the last call; the caller then sets the
    // run's interrupted flag. Long loops call it each time they show progress.
    virtual bool ProcessEvents() = 0;

    // A procedure's options dialog, modal, on the form's current state; true for OK,
    // with the form holding what the user chose.
    virtual bool ShowOptionForm(OptionForm& form) = 0;

    // The variable-selection dialog ("Choices Dialog") over the open file's variables;
    // true for OK, with `selection` holding the X list, the Y list and the weight.
    virtual bool ChooseVariables(const Dictionary& dictionary, VariableSelection& selection) = 0;

    // Brings a document window to the front (after a run, as the preferences say).
    virtual void BringToFront(DocumentWindow window) = 0;

    // Message boxes beep only when this says so: the owner wires it to the "beep on
    // error" preference and to whether a script is running. Without it, no beep.
    void SetBeepCondition(std::function<bool()> condition) {
        beep_condition_ = std::move(condition);
    }

    // While a script runs, the script line of the statement being executed (0 when no
    // script runs). Errors shown meanwhile are kept with it, so whoever ran the script can
    // point at the statement that failed.
    void SetScriptLine(int line) { script_line_ = line; }
    int ScriptLine() const { return script_line_; }
    // The last error shown while a script line was set; empty when there was none since
    // ForgetScriptError.
    const std::string& LastScriptError() const { return last_script_error_; }
    void ForgetScriptError() { last_script_error_.clear(); }

protected:
    virtual void Beep() = 0;
    virtual void ShowMessage(MessageKind kind, std::string_view text) = 0;

private:
    void BeepIfWanted();

    std::function<bool()> beep_condition_;
    int script_line_ = 0;
    std::string last_script_error_;
};

}  // namespace vorlant
