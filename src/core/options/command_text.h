#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorlant {

// The text of one script statement while its options are read. Every word a reader
// recognises is removed from the lines, so whatever is left at the end is an invalid
// option. Keywords are compared without regard to letter case; values keep their case.

// A message a reader leaves for whoever runs the command, in the order they arose.
// Command errors are shown and stop the run (CommandError); the others are only shown
// (ShowError). Whether the command may run afterwards is CommandText::Interrupted(),
// which the leftover check also sets after its shown message.
struct OptionMessage {
    std::string text;
    bool command_error = false;
    friend bool operator==(const OptionMessage&, const OptionMessage&) = default;
};

struct TextPosition {
    std::size_t line = 0;    // from 0
    std::size_t column = 0;  // byte offset in the line
    friend bool operator==(const TextPosition&, const TextPosition&) = default;
};

class CommandText {
public:
    CommandText() = default;
    // Tabs become blanks and every line is trimmed.
    explicit CommandText(std::vector<std::string> lines);
    // One line per line of `text` (LF or CR LF).
    static CommandText FromText(std::string_view text);

    const std::vector<std::string>& Lines() const { return lines_; }
    void AddLine(std::string line);
    // True when no line holds anything but blanks.
    bool IsBlank() const;

    // Where the last keyword found stood (its line and the column where the text after
    // it now begins); value readers continue from there.
    const std::optional<TextPosition>& FoundPosition() const { return found_; }
    // The last keyword found, in upper case.
    const std::string& LastKeyword() const { return last_keyword_; }

    // Set by every error that stops the command. While it is set, readers return their
    // defaults and the leftover check fails. The owner may set it from the run's own
    // flag before reading.
    bool Interrupted() const { return interrupted_; }
    void SetInterrupted(bool interrupted) { interrupted_ = interrupted; }

    const std::vector<OptionMessage>& Messages() const { return messages_; }
    // A message that is only shown.
    void ShowError(std::string text);
    // A command error: it also sets the interrupted flag.
    void CommandError(std::string text);

    // Searches the lines in order (only the first with `first_line_only`) for the
    // keyword. On a line only its first occurrence counts, and only when it begins the
    // line or follows a blank, ",", "/" or "=", outside the line's quoted text. The
    // keyword need not end a word: CI is found at the start of CIRCLE and RCLE stays.
    // The keyword is removed, the found position and last keyword are recorded.
    bool FindOption(std::string_view keyword, bool first_line_only = false);

    // Whether the keyword begins a line or follows a blank or "/" anywhere outside
    // quoted text; nothing is removed.
    bool HasOption(std::string_view keyword) const;

    // Whether a word beginning with the keyword is present (at the start of a line or
    // after a blank, "," or "/", outside quoted text). A word that is exactly the
    // keyword is removed as FindOption does; a longer word (KEY=1, KEYS) stays.
    bool FindWordStart(std::string_view keyword);

    // Removes `length` bytes at a place of a line and trims the line.
    void Erase(std::size_t line, std::size_t column, std::size_t length);

    // Removes the first occurrence of `text` on every line, wherever it stands.
    void RemoveWord(std::string_view text);

    // The found line from the found position on; empty when nothing was found.
    std::string_view FoundRest() const;
    // Removes `length` bytes at the found position and trims the line; the found
    // position keeps pointing at what follows.
    void ConsumeFound(std::size_t length);
    // Replaces `length` bytes at the found position by `text`.
    void ReplaceFound(std::size_t length, std::string_view text);

    // All text from the found position up to `end_keyword` (letter case ignored), or to
    // the end of the command; the text and the end keyword are removed. Lines are
    // joined by CR LF.
    std::string TakeUntil(std::string_view end_keyword);

    // Removes on each line the first "/" and the first ";" that begin the line or follow
    // a blank, "," or "/": the marks that open a command's options and end it.
    void RemoveStatementMarks();

    // The plain value after the found position: blanks, "(" and "=" in front are
    // skipped, the value runs up to a blank, "," or the end of the line, and trailing
    // ")" and ";" are dropped. All of it is removed. So AGE=30, AGE(30), AGE 30 and
    // AGE = 30 all give 30.
    std::string TakeValue();

private:
    void Found(std::size_t line, std::size_t column, std::size_t length, std::string_view keyword);

    std::vector<std::string> lines_;
    std::optional<TextPosition> found_;
    std::string last_keyword_;
    bool interrupted_ = false;
    std::vector<OptionMessage> messages_;
};

}  // namespace vorlant
