/*
 * Cuts a script document into statements and finds labels in it. CollectStatement walks lines from
 * a start line, skipping comment and label lines and stripping brace comments. It stops at a line
 * with ";", a blank line or the script's end. When the first kept line opens a block, it hands
 * over to CollectBlock, which gathers lines up to the end word. last_line tells the caller where
 * the next statement starts. Script lines count from 1 to LineCount.
 */
#include "script/interpreter/statement.h"

#include <algorithm>

#include "core/text/listing_text.h"
#include "platform/text/letter_case.h"
#include "script/document/script_document.h"
#include "script/interpreter/command_table.h"

namespace vorlant {
namespace {

constexpr std::string_view kDataEnd = "ENDDATA";
constexpr std::string_view kNoteEnd = "ENDNOTE";

// Checked on trimmed text, so indented comments and labels are skipped too.
bool IsCommentOrLabel(std::string_view text) {
    return !text.empty() && (text.front() == '*' || text.front() == ':');
}

// Returns the size when no stop character occurs, so the whole line is one word.
std::size_t WordEnd(std::string_view line, std::string_view stops) {
    std::size_t end = line.find_first_of(stops);
    return end == std::string_view::npos ? line.size() : end;
}

// Only the end word itself ends a block ("END" or "END;"), not a block line that begins
// with it: a QUESTION answer may well read "End of the survey".
bool IsBlockEnd(std::string_view line, std::string_view end_word) {
    // A brace comment and one trailing ";" are ignored, so "ENDBOX {done};" still closes the
    // block.
    std::string text = Trim(RemoveInlineComment(line));
    if (!text.empty() && text.back() == ';')
        text = Trim(std::string_view(text).substr(0, text.size() - 1));
    return EqualsIgnoringCase(text, end_word);
}

// The block lines after a block command's line at `command_line`, up to the end word
// (which the statement takes too), the block cap or the end of the script.
void CollectBlock(const ScriptDocument& script, int command_line, std::string_view end_word,
                  Statement& statement) {
    // DATA lines are kept verbatim and have no cap. Lines of other blocks lose their brace
    // comment.
    bool data = end_word == kDataEnd;
    int line = command_line + 1;
    for (; line <= script.LineCount(); ++line) {
        const std::string& text = script.Line(line);
        if (IsBlockEnd(text, end_word)) {
            statement.block_closed = true;
            break;
        }
        // A non-DATA block stops once it holds 31 lines. Stepping line back makes last_line the
        // last line taken, so the line that did not fit starts the next statement, and
        // block_closed stays false.
        if (!data && static_cast<int>(statement.block.size()) + 1 >= kMaxBlockLines) {
            --line;
            break;
        }
        statement.block.push_back(data ? text : RemoveInlineComment(text));
    }
    // When the loop ran off the end, line is LineCount + 1, and the min brings it back to the last
    // script line.
    statement.last_line = std::min(line, script.LineCount());
}

}  // namespace

std::optional<std::string_view> BlockEndOf(std::string_view line) {
    const ScriptCommand* command = FindScriptCommand(FirstWord(line));
    if (command == nullptr || command->block_end.empty()) return std::nullopt;
    // A NOTE line ending in ";" is complete in itself and opens no block.
    if (command->block_end == kNoteEnd && !Trim(line).empty() && Trim(line).back() == ';') {
        return std::nullopt;
    }
    return command->block_end;
}

Statement CollectStatement(const ScriptDocument& script, int start) {
    Statement statement;
    // For a start beyond the script, the loop never runs and the statement is empty with last_line
    // at start.
    statement.last_line = start;
    for (int line = start; line <= script.LineCount(); ++line) {
        statement.last_line = line;
        std::string text = Trim(script.Line(line));
        // A blank line ends the statement and still counts in last_line. As the first line, it
        // leaves the statement empty.
        if (text.empty()) break;
        // Comment and label lines are skipped but still advance last_line.
        if (IsCommentOrLabel(text)) continue;
        text = Trim(RemoveInlineComment(text));
        // The ";" is looked for anywhere on the line, after the brace comment is removed.
        bool ends = text.find(';') != std::string::npos;
        statement.lines.push_back(text);
        statement.line_numbers.push_back(line);
        // Only the statement's first line can open a block; a block word on a later line is plain
        // text.
        if (statement.lines.size() == 1) {
            if (std::optional<std::string_view> end = BlockEndOf(text)) {
                statement.block_closed = false;
                CollectBlock(script, line, *end, statement);
                break;
            }
        }
        if (ends) break;
    }
    return statement;
}

std::string RemoveInlineComment(std::string_view line) {
    std::size_t open = line.find('{');
    // Only the first pair is removed: "A {x} B {y}" becomes "A  B {y}".
    if (open == std::string_view::npos) return std::string(line);
    std::size_t close = line.find('}', open + 1);
    if (close == std::string_view::npos) return std::string(line);
    return std::string(line.substr(0, open)) + std::string(line.substr(close + 1));
}

std::string FirstWord(std::string_view line) {
    std::string text = Trim(line);
    // "PAUSE;" gives "PAUSE", and "$a=1" gives "$A".
    return AsciiUpper(std::string_view(text).substr(0, WordEnd(text, " \t;(=")));
}

std::string AfterFirstWord(std::string_view line) {
    std::string text = Trim(line);
    // The stop character itself begins the rest, so "$A=1" leaves "=1".
    return Trim(std::string_view(text).substr(WordEnd(text, " \t;(=")));
}

std::string LabelOf(std::string_view line) {
    std::string text = Trim(line);
    if (text.empty() || text.front() != ':') return {};
    std::string_view rest = std::string_view(text).substr(1);
    // A ":" followed by a blank gives an empty label, which never equals a wanted one.
    return AsciiUpper(rest.substr(0, WordEnd(rest, " \t;")));
}

int FindLabel(const ScriptDocument& script, std::string_view label) {
    std::string wanted = AsciiUpper(Trim(label));
    if (wanted.empty()) return 0;
    // The first line with the label wins, and later duplicates are never reached.
    for (int line = 1; line <= script.LineCount(); ++line) {
        if (LabelOf(script.Line(line)) == wanted) return line;
    }
    return 0;
}

}  // namespace vorlant
