/*
 * Holds one statement's lines while option readers find keywords, take the values after them and
 * cut both out, so that whatever no reader removed is left for the leftover check. Each successful
 * search records a found position through Found, and the value readers (FoundRest, ReplaceFound,
 * ConsumeFound, TakeUntil, TakeValue) continue from it, keeping it pointed at the following text
 * after every cut. Lines are trimmed after each removal but never dropped, so a recorded line
 * index stays valid.
 */
#include "core/options/command_text.h"

#include <algorithm>

#include "platform/text/letter_case.h"

namespace vorlant {
namespace {

// Trims blanks from both ends; returns how many were removed in front.
std::size_t TrimBlanks(std::string& line) {
    // Only the blank counts, since tabs become blanks in the constructor and AddLine. Example: "
    // ab  " becomes "ab" and 2 is returned; "   " is cleared and 3 is returned.
    std::size_t first = line.find_first_not_of(' ');
    if (first == std::string::npos) {
        std::size_t removed = line.size();
        line.clear();
        return removed;
    }
    line.erase(line.find_last_not_of(' ') + 1);
    line.erase(0, first);
    return first;
}

bool IsOneOf(char letter, std::string_view set) {
    return set.find(letter) != std::string_view::npos;
}

bool StandsAfter(std::string_view line, std::size_t position, std::string_view separators) {
    return position == 0 || IsOneOf(line[position - 1], separators);
}

// The quoted text of a line runs from its first double quote to the next one or, on a
// line without double quotes, from its first single quote to the next one. A line that
// itself begins with a quote is not checked.
bool InsideQuotes(std::string_view line, std::size_t position) {
    // Example: in TITLE "A CI" CI the double quotes stand at 6 and 11, so the CI at 9 is quoted
    // and the one at 13 is not. Once a line holds a double quote, its single quotes are ignored,
    // and an unclosed quote makes everything after it quoted.
    if (line.empty() || line.front() == '"' || line.front() == '\'') return false;
    char quote = line.find('"') != std::string_view::npos ? '"' : '\'';
    std::size_t open = line.find(quote);
    if (open == std::string_view::npos || position <= open) return false;
    std::size_t close = line.find(quote, open + 1);
    return close == std::string_view::npos || position < close;
}

}  // namespace

CommandText::CommandText(std::vector<std::string> lines) : lines_(std::move(lines)) {
    for (std::string& line : lines_) {
        std::replace(line.begin(), line.end(), '\t', ' ');
        TrimBlanks(line);
    }
}

CommandText CommandText::FromText(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t position = 0;
    // The <= makes the segment after the last LF a line too: A LF B LF gives A, B and an empty
    // third line, and empty text gives one empty line.
    while (position <= text.size()) {
        std::size_t end = text.find('\n', position);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(position, end - position);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.emplace_back(line);
        position = end + 1;
    }
    return CommandText(std::move(lines));
}

void CommandText::AddLine(std::string line) {
    std::replace(line.begin(), line.end(), '\t', ' ');
    TrimBlanks(line);
    lines_.push_back(std::move(line));
}

bool CommandText::IsBlank() const {
    return std::all_of(lines_.begin(), lines_.end(), [](const std::string& line) {
        return line.find_first_not_of(' ') == std::string::npos;
    });
}

void CommandText::ShowError(std::string text) {
    messages_.push_back({std::move(text), false});
}

void CommandText::CommandError(std::string text) {
    messages_.push_back({std::move(text), true});
    interrupted_ = true;
}

void CommandText::Found(std::size_t line, std::size_t column, std::size_t length,
                        std::string_view keyword) {
    std::string& text = lines_[line];
    text.erase(column, length);
    std::size_t removed = TrimBlanks(text);
    // The column was measured before trimming, so it moves left by the leading blanks removed and
    // is clamped to the shortened line. Example: removing CI from "CI 5" leaves " 5", one blank is
    // trimmed and the column stays 0; removing it from "A CI" leaves "A" and the column 2 is
    // clamped to 1.
    column = column > removed ? column - removed : 0;
    found_ = TextPosition{line, std::min(column, text.size())};
    last_keyword_ = AsciiUpper(keyword);
}

bool CommandText::FindOption(std::string_view keyword, bool first_line_only) {
    if (keyword.empty()) return false;
    std::size_t searched =
        first_line_only ? std::min<std::size_t>(1, lines_.size()) : lines_.size();
    for (std::size_t i = 0; i < searched; ++i) {
        std::string_view line = lines_[i];
        // FindIgnoringCase gives only the first match, so on ABCI /CI the match inside ABCI fails
        // the separator test and the line is passed over without trying /CI.
        std::size_t position = FindIgnoringCase(line, keyword);
        if (position == std::string_view::npos || !StandsAfter(line, position, " ,/=") ||
            InsideQuotes(line, position)) {
            continue;
        }
        Found(i, position, keyword.size(), keyword);
        return true;
    }
    return false;
}

bool CommandText::HasOption(std::string_view keyword) const {
    if (keyword.empty()) return false;
    for (std::string_view line : lines_) {
        // Unlike FindOption, every occurrence on every line is tried, and only a blank or "/"
        // before it counts, so =CI or ,CI is not reported.
        for (std::size_t position = FindIgnoringCase(line, keyword);
             position != std::string_view::npos;
             position = FindIgnoringCase(line, keyword, position + 1)) {
            if (StandsAfter(line, position, " /") && !InsideQuotes(line, position)) return true;
        }
    }
    return false;
}

bool CommandText::FindWordStart(std::string_view keyword) {
    if (keyword.empty()) return false;
    bool present = false;
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        std::string_view line = lines_[i];
        for (std::size_t position = FindIgnoringCase(line, keyword);
             position != std::string_view::npos;
             position = FindIgnoringCase(line, keyword, position + 1)) {
            // A match followed by more letters, as KEY in KEYS, only marks the word present and
            // the search goes on; when no exact word turns up, true is returned with nothing
            // removed and the found position unchanged.
            if (!StandsAfter(line, position, " ,/") || InsideQuotes(line, position)) continue;
            present = true;
            std::size_t end = position + keyword.size();
            if (end == line.size() || IsOneOf(line[end], " ,/;")) {
                Found(i, position, keyword.size(), keyword);
                return true;
            }
        }
    }
    return present;
}

void CommandText::Erase(std::size_t line, std::size_t column, std::size_t length) {
    if (line >= lines_.size()) return;
    lines_[line].erase(std::min(column, lines_[line].size()), length);
    TrimBlanks(lines_[line]);
}

void CommandText::RemoveWord(std::string_view text) {
    if (text.empty()) return;
    for (std::string& line : lines_) {
        std::size_t position = FindIgnoringCase(line, text);
        if (position == std::string::npos) continue;
        line.erase(position, text.size());
        TrimBlanks(line);
    }
}

std::string_view CommandText::FoundRest() const {
    if (!found_ || found_->line >= lines_.size()) return {};
    std::string_view line = lines_[found_->line];
    return line.substr(std::min(found_->column, line.size()));
}

void CommandText::ReplaceFound(std::size_t length, std::string_view text) {
    if (!found_ || found_->line >= lines_.size()) return;
    std::string& line = lines_[found_->line];
    std::size_t column = std::min(found_->column, line.size());
    line.replace(column, length, text);
    std::size_t removed = TrimBlanks(line);
    column = column > removed ? column - removed : 0;
    found_->column = std::min(column, line.size());
}

void CommandText::ConsumeFound(std::size_t length) {
    ReplaceFound(length, {});
}

std::string CommandText::TakeUntil(std::string_view end_keyword) {
    if (!found_ || found_->line >= lines_.size()) return {};
    std::string taken;
    for (std::size_t i = found_->line; i < lines_.size(); ++i) {
        std::string& line = lines_[i];
        std::size_t start = i == found_->line ? std::min(found_->column, line.size()) : 0;
        std::size_t end =
            end_keyword.empty() ? std::string::npos : FindIgnoringCase(line, end_keyword, start);
        if (i > found_->line) taken += "\r\n";
        if (end != std::string::npos) {
            taken += line.substr(start, end - start);
            line.erase(start, end - start + end_keyword.size());
            TrimBlanks(line);
            break;
        }
        taken += line.substr(start);
        line.erase(start);
        TrimBlanks(line);
    }
    found_->column = std::min(found_->column, lines_[found_->line].size());
    std::string trimmed = taken;
    TrimBlanks(trimmed);
    return trimmed;
}

void CommandText::RemoveStatementMarks() {
    for (std::string& line : lines_) {
        for (char mark : {'/', ';'}) {
            for (std::size_t position = line.find(mark); position != std::string::npos;
                 position = line.find(mark, position + 1)) {
                // Per line, one "/" and then one ";" are removed, each the first that follows a
                // separator, and the ";" is searched on the line as changed. Example: FREQ / X ;
                // loses both marks, while FREQ /X; keeps its ";" because X stands before it.
                if (StandsAfter(line, position, " ,/")) {
                    line.erase(position, 1);
                    break;
                }
            }
        }
        TrimBlanks(line);
    }
}

std::string CommandText::TakeValue() {
    std::string_view rest = FoundRest();
    std::size_t i = 0;
    while (i < rest.size() && IsOneOf(rest[i], " (=")) ++i;
    std::size_t start = i;
    while (i < rest.size() && rest[i] != ' ' && rest[i] != ',') ++i;
    std::string value(rest.substr(start, i - start));
    while (!value.empty() && (value.back() == ')' || value.back() == ';')) value.pop_back();
    ConsumeFound(i);
    return value;
}

}  // namespace vorlant
