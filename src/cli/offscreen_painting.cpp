#include "cli/offscreen_painting.h"

#include <QGuiApplication>
#include <cstdlib>
#include <string>

#include "core/settings/ini_mem.h"
#include "core/settings/settings_files.h"
#include "platform/files/run_folder.h"

namespace vorlant::cli {

void EnsureGuiApplication() {
    if (QGuiApplication::instance() != nullptr) return;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Qt wants a private runtime folder and complains on every run without one; a
    // batch run outside a desktop session has none, so it gets one of its own.
    if (std::getenv("XDG_RUNTIME_DIR") == nullptr) {
        static RunFolder runtime_folder("vorlant-runtime-");
        if (!runtime_folder.Path().empty()) {
            ::setenv("XDG_RUNTIME_DIR", runtime_folder.Path().c_str(), 1);
        }
    }
    static int argc = 1;
    static char name[] = "vorlant";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
}

ChartPreferences UserChartPreferences() {
    std::string folder = SettingsFolder();
    if (folder.empty()) return ChartPreferences();
    return ReadChartPreferences(TIniMem(folder, std::string(kSettingsFileName)).Load());
}

}  // namespace vorlant::cli
