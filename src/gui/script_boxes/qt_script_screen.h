#pragma once

#include <memory>

#include "core/ui/script_screen.h"

class QRect;

namespace vorlant {

class FrameHost;
class ScriptBackdrop;
class UserInterface;

// The desktop's ScriptScreen: the boxes as modal dialogs placed on the screen, the
// script menu, the backdrop, and the window commands through the main window. Media
// need a media device the program does not use, so PLAY reports it as not installed.
class QtScriptScreen : public ScriptScreen {
public:
    QtScriptScreen(UserInterface& ui, FrameHost& host);
    ~QtScriptScreen() override;

    BoxAnswer ShowMessageBox(const ScriptMessageBox& box) override;
    BoxAnswer AskInput(const ScriptInputBox& box, std::string& answer) override;
    BoxAnswer AskQuestion(const ScriptQuestionBox& box, int& chosen) override;
    int ShowMenu(const ScriptMenuBox& menu) override;

    void ShowBackdrop(int colour) override;
    void HideBackdrop() override;
    void SetTitle(const BackdropTitle& title) override;
    void SetNote(const BackdropNote& note) override;
    bool SetPicture(const BackdropPicture& picture, std::string& error) override;

    bool PlayMedia(const std::string& file, MediaKind kind, ScreenPosition position) override;
    void StopMedia() override;

    void ArrangeWindow(const WindowCommand& command) override;
    void ArrangeWindows(WindowLayout layout) override;
    void ApplyPreferences() override;
    void Beep() override;

    ScriptBackdrop& Backdrop();

private:
    QRect Screen() const;
    bool AskStop(int catalogue_number);

    UserInterface& ui_;
    FrameHost& host_;
    std::unique_ptr<ScriptBackdrop> backdrop_;
};

}  // namespace vorlant
