/*
 * Answers user-interface requests without a screen. Each confirmation and choice is taken as Yes
 * and echoed to the error stream. Messages are written there, prefixed with the program name.
 * Ctrl+C becomes a flag that ProcessEvents reports and clears.
 */
#include "shell/batch/batch_user_interface.h"

#include <signal.h>

#include <csignal>
#include <iostream>

namespace vorlant {
namespace {

volatile std::sig_atomic_t interrupt_pending = 0;

extern "C" void OnInterrupt(int) {
    // A second SIGINT while the first is still pending restores the default action and raises it
    // again, which ends the program.
    if (interrupt_pending != 0) {
        // Nobody looked at the first press: the program is busy where it cannot stop.
        ::signal(SIGINT, SIG_DFL);
        ::raise(SIGINT);
        return;
    }
    interrupt_pending = 1;
}

}  // namespace

BatchUserInterface::BatchUserInterface(std::string program)
    : BatchUserInterface(std::move(program), std::cerr) {}

BatchUserInterface::BatchUserInterface(std::string program, std::ostream& errors)
    : program_(std::move(program)), errors_(errors) {}

void BatchUserInterface::CatchInterrupts() {
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    ::sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, nullptr);
}

void BatchUserInterface::RequestInterrupt() {
    interrupt_pending = 1;
}

bool BatchUserInterface::ProcessEvents() {
    if (interrupt_pending == 0) return false;
    interrupt_pending = 0;
    return true;
}

bool BatchUserInterface::AskConfirmation(std::string_view text) {
    errors_ << program_ << ": " << text << " - Yes\n";
    return true;
}

Choice BatchUserInterface::AskChoice(std::string_view text, ChoiceButtons) {
    errors_ << program_ << ": " << text << " - Yes\n";
    return Choice::kYes;
}

void BatchUserInterface::ShowMessage(MessageKind kind, std::string_view text) {
    errors_ << program_ << ": ";
    // Errors raised while a script line is known carry that line number.
    if (kind == MessageKind::kError && ScriptLine() > 0) errors_ << "line " << ScriptLine() << ": ";
    errors_ << text << '\n';
}

}  // namespace vorlant
