/*
 * Produces the script lines recorded for OPEN, RENAME and DELETE actions. Only DELETE can span
 * several lines, wrapping its list of names.
 */
#include "core/datafile/command_text.h"

namespace vorlant {
namespace {

constexpr std::size_t kRecordedLineLimit = 70;

}  // namespace

std::string OpenCommandText(const std::filesystem::path& path) {
    return "OPEN \"" + path.string() + "\";";
}

std::string RenameCommandText(std::string_view old_name, std::string_view new_name) {
    return "RENAME " + std::string(old_name) + " / " + std::string(new_name) + ";";
}

std::vector<std::string> DeleteCommandLines(const std::vector<std::string>& names) {
    std::vector<std::string> lines;
    std::string line = "DELETE ";
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Skips the extra blank after "DELETE " and after the two-blank continuation, so each name
        // follows exactly one separator.
        if (line.back() != ' ') line += ' ';
        line += names[i];
        // The length is checked after a name is appended, so a line may run past 70 before it
        // wraps. With no names at all, the result is the single line "DELETE ;".
        if (line.size() > kRecordedLineLimit && i + 1 < names.size()) {
            lines.push_back(std::move(line));
            line = "  ";
        }
    }
    lines.push_back(line + ";");
    return lines;
}

}  // namespace vorlant
