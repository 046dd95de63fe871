/*
 * Provides the Qt setup shared by the painter tests. EnsureApplication creates one offscreen
 * QGuiApplication and then routes Qt's messages into a list guarded by a mutex. TakeWarnings hands
 * that list over and empties it.
 */
#include "qt_test_support.h"

#include <cstdlib>
#include <mutex>

namespace vorlant::testing {
namespace {

std::mutex warnings_mutex;
std::vector<std::string> warnings;

void RecordMessage(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // Debug and info messages are dropped, so warnings, critical and fatal messages are what is
    // kept.
    if (type == QtDebugMsg || type == QtInfoMsg) return;
    // Qt may report from any thread, so the shared list is locked.
    std::lock_guard lock(warnings_mutex);
    warnings.push_back(message.toStdString());
}

}  // namespace

void QtTestEnvironment::EnsureApplication() {
    if (QGuiApplication::instance() != nullptr) return;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // The overwrite flag 0 above keeps a platform already chosen in the environment.
    // QGuiApplication keeps using argc and argv after construction, so they are static and outlive
    // it.
    static int argc = 1;
    static char name[] = "vorlant-test";
    static char* argv[] = {name, nullptr};
    // The application is never deleted and lives for the rest of the test binary.
    new QGuiApplication(argc, argv);
    // Start-up notes (such as a missing runtime folder) are not the charts' business.
    qInstallMessageHandler(RecordMessage);
}

std::vector<std::string> QtTestEnvironment::TakeWarnings() {
    std::lock_guard lock(warnings_mutex);
    std::vector<std::string> taken;
    // Swapping under the lock hands over the list and leaves it empty in one step.
    taken.swap(warnings);
    return taken;
}

}  // namespace vorlant::testing
