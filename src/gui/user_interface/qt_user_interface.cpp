/*
 * Carries the engine's UserInterface calls over to Qt widgets. Text crosses through ToQString, and
 * boxes and dialogs are parented to the host's dialog parent. Status, gauge, chooser-filter and
 * front-window requests go to the FrameHost when one is set and are dropped otherwise. The
 * progress window is made on first use and owned here. ShowProgress resets the event timer so that
 * the next ProcessEvents pumps events at once. After that, events are pumped only once 30 ms have
 * passed, while every call still reports a pending cancel.
 */
#include "gui/user_interface/qt_user_interface.h"

#include <QApplication>
#include <QWidget>

#include "gui/dialogs/choose_xy.h"
#include "gui/dialogs/message_boxes.h"
#include "gui/dialogs/option_form_dialog.h"
#include "gui/dialogs/progress_window.h"
#include "gui/support/frame_host.h"
#include "gui/support/qt_text.h"

namespace vorlant {
namespace {

// How long a loop may run before window events are let through again.
constexpr qint64 kEventInterval = 30;  // milliseconds

}  // namespace

QtUserInterface::QtUserInterface() = default;

QtUserInterface::~QtUserInterface() = default;

QWidget* QtUserInterface::Parent() const {
    return host_ != nullptr ? host_->DialogParent() : nullptr;
}

// The progress window belongs to this object, not to the main window, which may go
// first; it is centred on the main window each time it shows.
ProgressWindow& QtUserInterface::Progress() {
    // Created on first use, so a run that never shows progress builds no window.
    if (!progress_) progress_ = std::make_unique<ProgressWindow>();
    return *progress_;
}

bool QtUserInterface::AskConfirmation(std::string_view text) {
    return AskConfirmationBox(Parent(), ToQString(text));
}

Choice QtUserInterface::AskChoice(std::string_view text, ChoiceButtons buttons) {
    return AskChoiceBox(Parent(), ToQString(text), buttons);
}

void QtUserInterface::ShowStatus(std::string_view text) {
    if (host_ != nullptr) host_->ShowStatusText(ToQString(text));
}

void QtUserInterface::ShowProgress() {
    ProgressWindow& progress = Progress();
    // Centring happens only when the window is not already visible, so a second ShowProgress
    // during a run leaves it where it is; without a parent it is never moved.
    if (QWidget* parent = Parent(); parent != nullptr && !progress.isVisible()) {
        progress.adjustSize();
        progress.move(parent->geometry().center() - progress.rect().center());
    }
    progress.Start();
    since_events_.invalidate();
}

// The status notes of a run ("Reading data...", "Computing") end with it.
void QtUserInterface::HideProgress() {
    if (progress_) progress_->Stop();
    // An empty text clears the status line.
    if (host_ != nullptr) host_->ShowStatusText({});
}

void QtUserInterface::SetProgressCount(std::int64_t count) {
    Progress().SetCount(count);
}

void QtUserInterface::SetProgressCounter(std::string_view text) {
    Progress().SetCounter(ToQString(text));
}

void QtUserInterface::SetGauge(int percent) {
    if (host_ != nullptr) host_->SetGauge(percent);
}

bool QtUserInterface::ProcessEvents() {
    // An invalid timer counts as due. With pumps at 0 ms, calls at 10 and 29 ms skip the pump and
    // a call at 35 ms pumps and restarts the timer.
    if (!since_events_.isValid() || since_events_.elapsed() >= kEventInterval) {
        QApplication::processEvents();
        since_events_.start();
    }
    // Cancel is checked on every call, pumped or not; without a progress window there is nothing
    // to cancel.
    return progress_ && progress_->TakeCancel();
}

bool QtUserInterface::ShowOptionForm(OptionForm& form) {
    OptionFormDialog dialog(form, Parent());
    if (choose_) dialog.SetChooseHandler(choose_);
    return dialog.exec() == QDialog::Accepted;
}

bool QtUserInterface::ChooseVariables(const Dictionary& dictionary, VariableSelection& selection) {
    // Without a host the chooser gets filter 0.
    int filter = host_ != nullptr ? host_->ChooserFilter() : 0;
    TChooseXY dialog(dictionary, selection, filter, Parent());
    if (dialog.exec() != QDialog::Accepted) return false;
    // The selection is written back, and the host told, only when the dialog is accepted; Cancel
    // leaves the caller's selection untouched.
    selection = dialog.Selection();
    if (host_ != nullptr) host_->SelectionChanged();
    return true;
}

void QtUserInterface::BringToFront(DocumentWindow window) {
    if (host_ != nullptr) host_->BringDocumentToFront(window);
}

void QtUserInterface::Beep() {
    QApplication::beep();
}

void QtUserInterface::ShowMessage(MessageKind kind, std::string_view text) {
    ShowMessageBox(Parent(), kind, ToQString(text));
}

}  // namespace vorlant
