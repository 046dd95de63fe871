#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vorlant {

// The desktop program's command line: one document (a data file or a script), the
// switch /XTEMP, and any further words, which may carry a data file's full-access
// password.
struct StartArguments {
    std::string document;            // the first argument that is no switch; "" for none
    bool keep_temporary = false;     // /XTEMP: keep temporary and exchange files
    std::vector<std::string> words;  // every argument, as the password sources
};

// Letter case is ignored for the switch.
StartArguments ParseStartArguments(std::span<const std::string> arguments);

enum class StartDocument { kNone, kDataFile, kScript };

// A name holding ".DBF" or ".PPJ" (in any letter case) is a data file; any other name
// is a script.
StartDocument ClassifyStartDocument(std::string_view document);

// The script a start argument names: ".SCR" is appended unless the name already ends in
// ".SCR" or ".SCZ" (any letter case); a file that only differs in letter case is found
// when it is the only one (FindFileIgnoringCase).
std::filesystem::path StartScriptPath(std::string_view document);

}  // namespace vorlant
