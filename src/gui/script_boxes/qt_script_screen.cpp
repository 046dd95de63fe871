/*
 * Carries out a script's screen requests on the desktop. Each box is built as a modal dialog under
 * the host's dialog parent, placed on the current screen and run with exec, and its answer is read
 * back once exec returns. The stop questions the dialogs ask go through the user interface by
 * catalogue number. The backdrop window is made on first use and shared by the colour, title, note
 * and picture requests, while window arrangement and preferences are passed on to the host.
 */
#include "gui/script_boxes/qt_script_screen.h"

#include <QApplication>
#include <QImageReader>
#include <QScreen>

#include "core/text/catalogue.h"
#include "core/ui/user_interface.h"
#include "gui/script_boxes/script_backdrop.h"
#include "gui/script_boxes/script_boxes.h"
#include "gui/support/frame_host.h"
#include "gui/support/qt_text.h"

namespace vorlant {

QtScriptScreen::QtScriptScreen(UserInterface& ui, FrameHost& host) : ui_(ui), host_(host) {}

QtScriptScreen::~QtScriptScreen() = default;

// Created lazily, so a script that never touches the backdrop never makes its window; it starts
// out covering the screen the host is on.
ScriptBackdrop& QtScriptScreen::Backdrop() {
    if (!backdrop_) {
        backdrop_ = std::make_unique<ScriptBackdrop>();
        backdrop_->setGeometry(Screen());
    }
    return *backdrop_;
}

// The dialog parent's screen, else the primary screen, else a fixed 1024 × 768 rectangle when Qt
// reports no screen at all.
QRect QtScriptScreen::Screen() const {
    QWidget* parent = host_.DialogParent();
    QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
    return screen != nullptr ? screen->geometry() : QRect(0, 0, 1024, 768);
}

bool QtScriptScreen::AskStop(int catalogue_number) {
    return ui_.AskConfirmation(CatalogueText(catalogue_number));
}

BoxAnswer QtScriptScreen::ShowMessageBox(const ScriptMessageBox& box) {
    if (box.beep) QApplication::beep();
    ScriptMessageDialog dialog(
        box, [this](int number) { return AskStop(number); }, host_.DialogParent());
    dialog.Place(box.position, Screen());
    dialog.exec();
    return dialog.Answer();
}

BoxAnswer QtScriptScreen::AskInput(const ScriptInputBox& box, std::string& answer) {
    ScriptInputDialog dialog(
        box, [this](int number) { return AskStop(number); }, host_.DialogParent());
    // The input dialog sizes itself through its fixed-size layout, so its size must be settled
    // before Place positions it from that size.
    dialog.adjustSize();
    dialog.Place(box.position, Screen());
    dialog.exec();
    answer = ToStdString(dialog.AnswerText());
    return dialog.Answer();
}

BoxAnswer QtScriptScreen::AskQuestion(const ScriptQuestionBox& box, int& chosen) {
    ScriptQuestionDialog dialog(
        box, [this](int number) { return AskStop(number); }, host_.DialogParent());
    dialog.adjustSize();
    dialog.Place(box.position, Screen());
    dialog.exec();
    chosen = dialog.Chosen();
    return dialog.Answer();
}

int QtScriptScreen::ShowMenu(const ScriptMenuBox& menu) {
    return ShowScriptMenu(menu, Screen(), host_.DialogParent());
}

void QtScriptScreen::ShowBackdrop(int colour) {
    ScriptBackdrop& backdrop = Backdrop();
    if (colour != kNoColour) backdrop.SetColour(colour);
    backdrop.ShowOver(Screen());
}

// Only hides a backdrop that already exists; it never creates one.
void QtScriptScreen::HideBackdrop() {
    if (backdrop_) backdrop_->hide();
}

void QtScriptScreen::SetTitle(const BackdropTitle& title) {
    Backdrop().SetTitle(title);
}

void QtScriptScreen::SetNote(const BackdropNote& note) {
    Backdrop().SetNote(note);
}

// A file that cannot be read returns false with "file: reason" in `error` and leaves the backdrop
// untouched; with neither the current chart nor a file the image stays null, and the backdrop only
// moves, shows or hides the place.
bool QtScriptScreen::SetPicture(const BackdropPicture& picture, std::string& error) {
    QImage image;
    if (picture.current_chart) {
        image = host_.CurrentChartImage();
    } else if (!picture.file.empty()) {
        QImageReader reader(ToQString(picture.file));
        reader.setAutoTransform(true);
        image = reader.read();
        if (image.isNull()) {
            error = picture.file + ": " + ToStdString(reader.errorString());
            return false;
        }
    }
    ScriptBackdrop& backdrop = Backdrop();
    if (!backdrop.isVisible()) backdrop.ShowOver(Screen());
    backdrop.SetPicture(picture, image);
    return true;
}

bool QtScriptScreen::PlayMedia(const std::string&, MediaKind, ScreenPosition) {
    return false;
}

void QtScriptScreen::StopMedia() {}

void QtScriptScreen::ArrangeWindow(const WindowCommand& command) {
    host_.ArrangeDocument(command);
}

void QtScriptScreen::ArrangeWindows(WindowLayout layout) {
    host_.ArrangeDocuments(layout);
}

void QtScriptScreen::ApplyPreferences() {
    host_.ApplyPreferences();
}

void QtScriptScreen::Beep() {
    QApplication::beep();
}

}  // namespace vorlant
