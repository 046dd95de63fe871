#include "cli/offscreen_painting.h"

#include <QGuiApplication>
#include <cstdlib>
#include <string>

#include "core/settings/ini_mem.h"
#include "core/settings/settings_files.h"

namespace vorlant::cli {

void EnsureGuiApplication() {
    if (QGuiApplication::instance() != nullptr) return;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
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
