#pragma once

#include <QGuiApplication>
#include <QString>
#include <string>
#include <vector>

namespace vorlant::testing {

// The application object Qt's painting needs, created once for the whole test binary
// on the offscreen platform, and a record of every warning Qt reports meanwhile.
class QtTestEnvironment {
public:
    static void EnsureApplication();
    // Qt warnings and errors since the last call, emptied by reading.
    static std::vector<std::string> TakeWarnings();
};

}  // namespace vorlant::testing
