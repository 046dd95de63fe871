#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorlant {

class CommandText;

// Word-level helpers of the commands that take their text apart themselves (IF, LET,
// COMPUTE, RENAME, RUN).

// The command's lines joined by one blank.
std::string JoinedLines(const std::vector<std::string>& lines);

// All that is left of a command, joined by blanks; the command is then empty.
std::string TakeAllText(CommandText& command);

// Byte offset of `word` (letter case ignored) standing as a word of its own (at the
// start or after a blank, and at the end or before a blank) outside quoted text, from
// `from` on; npos when there is none.
std::size_t FindWord(std::string_view text, std::string_view word, std::size_t from = 0);

// The text's words, split at blanks and commas.
std::vector<std::string> SplitWords(std::string_view text);

// The text without one pair of enclosing double or single quotes.
std::string Unquoted(std::string_view text);

}  // namespace vorlant
