/*
 * Reads and writes companion files as lists of lines, encoded in the ANSI code page and ended by
 * CRLF. It also provides the helpers that fit multi-line text into one tab-separated line. A
 * project file is written beside a .DBF table that has none. Companions are removed when a table
 * is replaced or deleted.
 */
#include "core/dictionary/companion_files.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstring>

#include "core/text/catalogue.h"
#include "platform/files/safe_file.h"
#include "platform/text/code_page.h"

namespace fs = std::filesystem;

namespace vorlant {

std::string OneLineText(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\t') {
            line += ' ';
        } else if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            line += kLineBreakMark;
        } else {
            line += c;
        }
    }
    return line;
}

std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (true) {
        std::size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) {
            // There is always at least one field: "" gives one empty field, and "a\t" gives "a"
            // and "".
            fields.push_back(line.substr(start));
            return fields;
        }
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
}

std::optional<std::vector<std::string>> ReadCompanionLines(const fs::path& path,
                                                           std::string* error) {
    std::string bytes;
    if (int failure = ReadWholeFile(path, bytes); failure != 0) {
        if (error != nullptr) {
            *error = failure == ENOENT
                         ? std::string()
                         : fmt::format("Cannot read {}: {}", path.string(), ReadErrorText(failure));
        }
        return std::nullopt;
    }
    std::string text = DecodeAnsiText(bytes);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        // Lines split on LF, and a CR before the LF is dropped. "a\r\n\r\nb" gives "a", "" and
        // "b", and a final newline adds no empty line.
        std::size_t stop = end > start && text[end - 1] == '\r' ? end - 1 : end;
        lines.emplace_back(text, start, stop - start);
        start = end + 1;
    }
    return lines;
}

TableStatus WriteCompanionLines(const fs::path& path, const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        // Every line, the last included, ends in CRLF.
        text += "\r\n";
    }
    if (int error = WriteFileSafely(path, EncodeAnsiText(text)); error != 0) {
        return TableStatus::Failure(
            fmt::format("Cannot write {}: {}", path.string(), std::strerror(error)));
    }
    return {};
}

TableStatus EnsureProjectFile(const fs::path& data_file) {
    std::string name = data_file.filename().string();
    for (char& letter : name)
        letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    // The upper-cased name must contain ".DBF", so "survey.dbf" qualifies and a table with any
    // other name gets no project file.
    if (name.find(".DBF") == std::string::npos) return {};
    std::error_code error;
    // An existing project file is left as it is.
    if (fs::exists(CompanionPath(data_file, kProjectExtension), error)) return {};
    fs::path path = data_file;
    path.replace_extension(".wpj");
    return WriteCompanionLines(
        path, {"[DATA]", "Single=0", "", "[OPTIONS]", "Description=Case #{CASENUM}",
               "Case Panel=33", "Variable Panel=33"});
}

void DeleteCompanions(const fs::path& data_file, std::span<const std::string_view> extensions) {
    std::error_code error;
    for (std::string_view extension : extensions) {
        // Several letter cases of one companion may lie side by side.
        for (fs::path companion = CompanionPath(data_file, extension);
             fs::exists(companion, error) && fs::remove(companion, error);
             companion = CompanionPath(data_file, extension)) {
        }
    }
}

bool DeleteDataFileWithCompanions(const fs::path& data_file) {
    std::error_code error;
    fs::remove(data_file, error);
    // The table counts as deleted only when the removal reported no error and the file is gone.
    // The companions are deleted either way.
    bool table_deleted = !error && !fs::exists(data_file, error);
    DeleteCompanions(data_file, kCarriedExtensions);
    return table_deleted;
}

}  // namespace vorlant
