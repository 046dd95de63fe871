#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorlant {

class ScriptDocument;

// One statement of a script: the lines from its first line up to one that holds ";",
// an empty line or the end of the script. Comment lines ("*") and label lines (":") are
// not part of it, and the first text in braces of each line is removed. A block command
// (BOX ... ENDBOX) takes only its command line as statement lines and the lines up to
// its end word as its block.
struct Statement {
    std::vector<std::string> lines;  // trimmed, inline comment removed
    std::vector<int> line_numbers;   // the script line of each statement line
    std::vector<std::string> block;  // a block command's lines, as written
    bool block_closed = true;        // false when a block ran out before its end word
    int last_line = 0;               // the last script line the statement took

    bool Empty() const { return lines.empty(); }
    int FirstLine() const { return line_numbers.empty() ? last_line : line_numbers.front(); }
};

// The end word of a block command's statement line, when the line opens a block: BOX
// (ENDBOX), MENU (ENDMENU), QUESTION (END), DATA (ENDDATA), and NOTE (ENDNOTE) unless the
// line ends with ";".
std::optional<std::string_view> BlockEndOf(std::string_view line);

// A block holds at most this many lines, its command line included; a DATA block has no
// limit, so every data line reaches the import however many there are.
inline constexpr int kMaxBlockLines = 32;

// Collects the statement that starts at script line `start` (from 1).
Statement CollectStatement(const ScriptDocument& script, int start);

// The line without its first text in braces ("{" up to the next "}"); a "{" that no
// "}" follows is kept.
std::string RemoveInlineComment(std::string_view line);

// The first word of a statement line: up to a blank, ";", "(" or "=", in upper case.
std::string FirstWord(std::string_view line);
// The line with its first word removed and trimmed.
std::string AfterFirstWord(std::string_view line);

// The label a line defines: the text after a leading ":" up to a blank or ";", in upper
// case; empty when the line is no label.
std::string LabelOf(std::string_view line);
// The script line of label `label` (letter case ignored), or 0.
int FindLabel(const ScriptDocument& script, std::string_view label);

}  // namespace vorlant
