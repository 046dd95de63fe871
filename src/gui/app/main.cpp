// vorlant-gui: the desktop program. Start-up settles the folders and the first start
// before any window, builds the session and the main window, and hands the command line
// to the main window's first activation.

#include <QApplication>
#include <QIcon>
#include <QMessageBox>
#include <QTimer>
#include <exception>
#include <string>
#include <vector>

#include "core/settings/ini_mem.h"
#include "core/settings/settings_files.h"
#include "gui/main_window/frame_form.h"
#include "gui/support/qt_text.h"
#include "gui/user_interface/qt_user_interface.h"
#include "platform/base/random_generator.h"
#include "platform/files/run_folder.h"
#include "shell/desktop/first_start.h"
#include "shell/desktop/start_arguments.h"
#include "shell/session/session.h"

namespace {

// Every exception that reaches the event loop is shown in an error box with its text,
// and the program goes on.
class VorlantApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& error) {
            QMessageBox::critical(activeWindow(), applicationDisplayName(),
                                  vorlant::ToQString(error.what()));
        }
        return false;
    }
};

}  // namespace

int main(int argc, char** argv) {
    using namespace vorlant;
    VorlantApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vorlant-gui"));
    QApplication::setApplicationDisplayName(QStringLiteral("Vorlant"));
    QApplication::setOrganizationName(QStringLiteral("Kestrova Research"));
    QApplication::setDesktopFileName(QStringLiteral("vorlant"));

    std::vector<std::string> words;
    for (const QString& argument : QApplication::arguments().mid(1)) {
        words.push_back(ToStdString(argument));
    }
    StartArguments arguments = ParseStartArguments(words);

    ProgramFolders folders{QStringToPath(QApplication::applicationDirPath()), SettingsFolder(),
                           DocumentsFolder()};
    TIniMem store(folders.settings.string(), std::string(kSettingsFileName));
    if (!folders.settings.empty()) PrepareFirstStart(folders, store);
    RunFolder run_folder;
    run_folder.Keep(arguments.keep_temporary);

    QtUserInterface ui;
    Session session(ui, folders.settings.string());
    session.data_file().SetPasswordSources(
        arguments.words, session.settings().ReadStr(kPreferencesSection, "Param", ""));
    ProgramRandom().SeedFromClock();

    TFrameForm frame(session, ui, run_folder.Path());
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/vorlant.svg")));
    frame.show();
    QTimer::singleShot(0, &frame, [&frame, &arguments] { frame.FirstActivation(arguments); });
    return QApplication::exec();
}
