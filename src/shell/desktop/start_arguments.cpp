/*
 * Parses the desktop command line and decides what its document argument names, resolving a script
 * name to a file on disk.
 */
#include "shell/desktop/start_arguments.h"

#include <system_error>

#include "platform/files/file_names.h"
#include "platform/text/letter_case.h"

namespace vorlant {

StartArguments ParseStartArguments(std::span<const std::string> arguments) {
    StartArguments parsed;
    for (const std::string& argument : arguments) {
        parsed.words.push_back(argument);
        // Every argument, /XTEMP included, is kept in words; only the first argument that is not
        // the switch becomes the document.
        if (EqualsIgnoringCase(argument, "/XTEMP")) {
            parsed.keep_temporary = true;
        } else if (parsed.document.empty()) {
            parsed.document = argument;
        }
    }
    return parsed;
}

StartDocument ClassifyStartDocument(std::string_view document) {
    if (document.empty()) return StartDocument::kNone;
    std::string upper = AsciiUpper(document);
    // This is a substring test, not an extension test: "report.dbf.txt" also counts as a data
    // file.
    if (upper.find(".DBF") != std::string::npos || upper.find(".PPJ") != std::string::npos) {
        return StartDocument::kDataFile;
    }
    return StartDocument::kScript;
}

std::filesystem::path StartScriptPath(std::string_view document) {
    std::string upper = AsciiUpper(document);
    std::filesystem::path named = std::string(document);
    if (!upper.ends_with(".SCR") && !upper.ends_with(".SCZ")) named += ".SCR";
    // When FindFileIgnoringCase yields nothing, the name with any appended ".SCR" is returned as
    // is.
    return FindFileIgnoringCase(named).value_or(named);
}

}  // namespace vorlant
