/*
 * Keeps a script as a vector of lines with a one-based insertion line, where LineCount()+1 means
 * after the last line. SetText, AppendLine and InsertLine keep that line in range and mark the
 * document modified, while FromText and SetInsertionLine leave the flag alone.
 */
#include "script/document/script_document.h"

#include <algorithm>

#include "core/text/catalogue.h"

namespace vorlant {
namespace {

constexpr int kTextUntitled = 639;
constexpr int kTextUntitledCaption = 640;
constexpr std::string_view kCaptionStart = "Script - ";

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    // Empty text gives no line, while "\n" gives one empty line.
    if (text.empty()) return lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        std::string_view line =
            text.substr(start, end == std::string_view::npos ? end : end - start);
        // A "\r" before the break is dropped, so "a\r\nb\n" gives {"a", "b"}.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    // A final line break ends the last line; it opens no line of its own.
    if (!text.empty() && text.back() == '\n') lines.pop_back();
    return lines;
}

}  // namespace

ScriptDocument ScriptDocument::FromText(std::string_view text) {
    ScriptDocument document;
    document.lines_ = SplitLines(text);
    document.insertion_line_ = document.LineCount() + 1;
    return document;
}

const std::string& ScriptDocument::Line(int number) const {
    static const std::string kNoLine;
    // A number out of range gets a shared empty string instead of an error.
    if (number < 1 || number > LineCount()) return kNoLine;
    return lines_[static_cast<std::size_t>(number - 1)];
}

std::string ScriptDocument::Text() const {
    std::string text;
    for (const std::string& line : lines_) {
        text += line;
        // Every line, the last one included, ends with "\n", so SplitLines gives back the same
        // lines.
        text += '\n';
    }
    return text;
}

void ScriptDocument::SetText(std::string_view text) {
    lines_ = SplitLines(text);
    insertion_line_ = std::min(insertion_line_, LineCount() + 1);
    modified_ = true;
}

void ScriptDocument::AppendLine(std::string line) {
    // The insertion line follows the end only if it was there: with three lines, 4 becomes 5 but 2
    // stays 2.
    bool at_end = insertion_line_ == LineCount() + 1;
    lines_.push_back(std::move(line));
    if (at_end) insertion_line_ = LineCount() + 1;
    modified_ = true;
}

void ScriptDocument::InsertLine(int number, std::string line) {
    number = std::clamp(number, 1, LineCount() + 1);
    lines_.insert(lines_.begin() + (number - 1), std::move(line));
    // A line inserted at or above the insertion line pushes it down one, so it stays on the same
    // text: inserting at 3 while it is 3 makes it 4.
    if (insertion_line_ >= number) ++insertion_line_;
    modified_ = true;
}

void ScriptDocument::SetInsertionLine(int number) {
    insertion_line_ = std::clamp(number, 1, LineCount() + 1);
}

std::string ScriptDocument::DisplayName() const {
    return Untitled() ? CatalogueText(kTextUntitled) : file_name_.string();
}

std::string ScriptDocument::Caption() const {
    if (Untitled()) return CatalogueText(kTextUntitledCaption);
    return std::string(kCaptionStart) + file_name_.string();
}

void ScriptDocument::Clear() {
    *this = ScriptDocument();
}

}  // namespace vorlant
