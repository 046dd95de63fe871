#pragma once

#include <QString>

#include "core/ui/user_interface.h"

class QWidget;

namespace vorlant {

// The program's message and question boxes, under the application's name.

// An error or information box with OK.
void ShowMessageBox(QWidget* parent, MessageKind kind, const QString& text);

// The program's own confirmation: caption "Confirm", buttons "&Yes" and "&No"; true for
// Yes. Escape answers No.
bool AskConfirmationBox(QWidget* parent, const QString& text);

// A question with Yes and No, Yes, No and Cancel, or those and "All". Escape answers
// Cancel where there is one, else No.
Choice AskChoiceBox(QWidget* parent, const QString& text, ChoiceButtons buttons);

}  // namespace vorlant
