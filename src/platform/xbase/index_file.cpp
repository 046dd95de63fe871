/*
 * Saves and loads one index tag definition as a small text file with a signature line, and manages
 * the files kept beside a table. WriteIndexFile writes the signature and then one NAME<TAB>value
 * line per field, escaping each value and converting it to Windows-1252. ReadIndexFile reverses
 * this: it converts each line back before unescaping it, so the two functions must keep opposite
 * orders. IndexFileIsOlder compares the modification times of an index and its table.
 * CreatePrivateIndexFile reserves a fresh, empty, randomly numbered file in a folder.
 */
#include "platform/xbase/index_file.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <string>
#include <string_view>

#include "platform/files/safe_file.h"
#include "platform/table/table_files.h"
#include "platform/text/code_page.h"

namespace vorlant {
namespace {

constexpr std::string_view kSignature = "VORLANT INDEX 1";
constexpr std::string_view kAscending = "ASCENDING";
constexpr std::string_view kDescending = "DESCENDING";
constexpr int kPrivateNameRange = 100000;
constexpr int kPrivateNameAttempts = 1000;

// Turns backslash, TAB, CR and LF into two-character sequences so no value can break the
// TAB-separated, line-based layout; a key A<TAB>B is written as A, backslash, t, B.
std::string Escape(std::string_view text) {
    std::string escaped;
    for (char letter : text) {
        switch (letter) {
            case '\\': escaped += "\\\\"; break;
            case '\t': escaped += "\\t"; break;
            case '\r': escaped += "\\r"; break;
            case '\n': escaped += "\\n"; break;
            default: escaped.push_back(letter);
        }
    }
    return escaped;
}

// Reverses Escape. A lone backslash at the very end is kept as it is, and a backslash before any
// other letter yields just that letter, so backslash then x gives x.
std::string Unescape(std::string_view text) {
    std::string plain;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            plain.push_back(text[i]);
            continue;
        }
        switch (text[++i]) {
            case 't': plain.push_back('\t'); break;
            case 'r': plain.push_back('\r'); break;
            case 'n': plain.push_back('\n'); break;
            default: plain.push_back(text[i]); break;
        }
    }
    return plain;
}

TableStatus Unreadable(const std::filesystem::path& path, std::string_view why) {
    return TableStatus::Failure(fmt::format("The index file {} {}", path.string(), why));
}

}  // namespace

TableStatus WriteIndexFile(const std::filesystem::path& path, const IndexTagDefinition& tag) {
    std::string content(kSignature);
    content += "\r\n";
    // Each field is escaped while still UTF-8 and only then converted, the opposite of the order
    // ReadIndexFile uses.
    auto line = [&content](std::string_view name, std::string_view value) {
        content += name;
        content += '\t';
        content += Utf8ToWindows1252(Escape(value));
        content += "\r\n";
    };
    line("TAG", tag.name);
    line("KEY", tag.key);
    line("CONDITION", tag.condition);
    line("ORDER", tag.descending ? kDescending : kAscending);

    // WriteFileSafely returns 0 on success and otherwise an error code that strerror turns into
    // text.
    if (int error = WriteFileSafely(path, content); error != 0) {
        return TableStatus::Failure(
            fmt::format("Cannot write {}: {}", path.string(), std::strerror(error)));
    }
    return {};
}

TableResult<IndexTagDefinition> ReadIndexFile(const std::filesystem::path& path) {
    std::string content;
    if (int error = ReadWholeFile(path, content); error != 0) {
        return Unreadable(path, "cannot be read: " + ReadErrorText(error));
    }
    if (content.empty()) return Unreadable(path, "is empty");

    IndexTagDefinition tag;
    bool signed_file = false;
    bool has_key = false;
    std::size_t start = 0;
    // Splits on LF and strips one trailing CR, so files with LF or CR LF endings both read. The
    // first line must be the signature. Later lines without a TAB and lines with unknown names are
    // skipped, and a repeated name keeps its last value.
    while (start < content.size()) {
        std::size_t end = content.find('\n', start);
        if (end == std::string::npos) end = content.size();
        std::string_view line(content.data() + start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!signed_file) {
            if (line != kSignature) return Unreadable(path, "is not an index file");
            signed_file = true;
            continue;
        }
        std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) continue;
        std::string_view name = line.substr(0, tab);
        std::string value = Unescape(Windows1252ToUtf8(line.substr(tab + 1)));
        if (name == "TAG") {
            tag.name = std::move(value);
        } else if (name == "KEY") {
            tag.key = std::move(value);
            has_key = true;
        } else if (name == "CONDITION") {
            tag.condition = std::move(value);
        } else if (name == "ORDER") {
            // Any ORDER value other than exactly DESCENDING, or no ORDER line at all, leaves the
            // tag ascending.
            tag.descending = value == kDescending;
        }
    }
    // TAG and CONDITION may be missing, in which case the IndexTagDefinition defaults stay, but a
    // file without a KEY line is refused.
    if (!has_key) return Unreadable(path, "holds no key");
    return tag;
}

// Returns false when either time cannot be read, so a missing file never counts as older. The
// error_code is reused: the second call clears it when it succeeds.
bool IndexFileIsOlder(const std::filesystem::path& index, const std::filesystem::path& table) {
    std::error_code error;
    auto index_time = std::filesystem::last_write_time(index, error);
    if (error) return false;
    auto table_time = std::filesystem::last_write_time(table, error);
    return !error && index_time < table_time;
}

TableResult<std::filesystem::path> CreatePrivateIndexFile(const std::filesystem::path& folder) {
    std::random_device entropy;
    // Names drawn range from I0 to I99999.
    std::uniform_int_distribution<int> draw(0, kPrivateNameRange - 1);
    for (int attempt = 0; attempt < kPrivateNameAttempts; ++attempt) {
        std::filesystem::path path = folder / fmt::format("I{}", draw(entropy));
        // O_EXCL makes the create fail with EEXIST when the name is taken, even if another process
        // creates it at the same moment, and then another number is drawn. Any other error ends
        // the search at once.
        int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (descriptor >= 0) {
            ::close(descriptor);
            return path;
        }
        if (errno != EEXIST) return SystemFailure("create", path);
    }
    // Reached only after 1000 drawn names were all taken.
    return TableStatus::Failure(
        fmt::format("Cannot find a free name for a private index file in {}", folder.string()));
}

}  // namespace vorlant
