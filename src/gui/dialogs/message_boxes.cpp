/*
 * Wraps QMessageBox for the program's messages and questions. Every box except the confirmation
 * box takes the application's display name as its title. The question boxes add their own buttons
 * and decide the answer by comparing the clicked button with the pointers they kept, so a button's
 * text never decides the result.
 */
#include "gui/dialogs/message_boxes.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace vorlant {
namespace {

QString Title() {
    return QApplication::applicationDisplayName();
}

}  // namespace

void ShowMessageBox(QWidget* parent, MessageKind kind, const QString& text) {
    QMessageBox box(kind == MessageKind::kError ? QMessageBox::Critical : QMessageBox::Information,
                    Title(), text, QMessageBox::Ok, parent);
    box.exec();
}

bool AskConfirmationBox(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), text, QMessageBox::NoButton,
                    parent);
    QPushButton* yes = box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
    // Enter answers Yes. Escape clicks No, so leaving the box that way gives false.
    box.setDefaultButton(yes);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

Choice AskChoiceBox(QWidget* parent, const QString& text, ChoiceButtons buttons) {
    QMessageBox box(QMessageBox::Question, Title(), text, QMessageBox::NoButton, parent);
    QPushButton* yes = box.addButton(QStringLiteral("&Yes"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("&No"), QMessageBox::NoRole);
    QPushButton* cancel = nullptr;
    QPushButton* all = nullptr;
    // Cancel is added for every button set other than kYesNo.
    if (buttons != ChoiceButtons::kYesNo) {
        cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    }
    if (buttons == ChoiceButtons::kYesNoCancelAll) {
        // "All" shares the Yes role, so it is told apart from Yes only by its pointer.
        all = box.addButton(QStringLiteral("&All"), QMessageBox::YesRole);
    }
    box.setDefaultButton(yes);
    box.setEscapeButton(cancel != nullptr ? cancel : no);
    box.exec();
    QAbstractButton* clicked = box.clickedButton();
    if (clicked == yes) return Choice::kYes;
    // all stays null when no All button was added; the null check stops a null clicked button from
    // matching it.
    if (clicked == all && all != nullptr) return Choice::kAll;
    if (clicked == no) return Choice::kNo;
    // This is reached for Cancel and for a box closed with no recorded click; a box without Cancel
    // answers No here.
    return cancel != nullptr ? Choice::kCancel : Choice::kNo;
}

}  // namespace vorlant
