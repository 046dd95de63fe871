/*
 * Both message boxes share one path: they skip empty text, beep when the owner's condition allows,
 * then pass the text to the platform's ShowMessage.
 */
#include "core/ui/user_interface.h"

namespace vorlant {

void UserInterface::ShowError(std::string_view text) {
    if (text.empty()) return;
    if (script_line_ > 0) last_script_error_ = text;
    BeepIfWanted();
    ShowMessage(MessageKind::kError, text);
}

void UserInterface::ShowInformation(std::string_view text) {
    if (text.empty()) return;
    BeepIfWanted();
    ShowMessage(MessageKind::kInformation, text);
}

void UserInterface::BeepIfWanted() {
    // With no condition set, the boxes never beep.
    if (beep_condition_ && beep_condition_()) Beep();
}

}  // namespace vorlant
