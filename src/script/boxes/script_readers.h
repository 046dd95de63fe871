#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/options/command_text.h"

namespace vorlant {

// The interpreter's own readers beside the option readers. Errors are left in the
// command text as command errors, so a bad value stops the command and the script.

// The quoted text after `keyword` (found as FindOption finds it, then blanks and "="
// skipped): the text between a pair of double or single quotes, removed with them.
// nullopt when the keyword is absent. No quote gives the keyword and " string not
// found"; no closing quote "Closing ", the quote and " character expected".
std::optional<std::string> QuotedOption(CommandText& command, std::string_view keyword);

// The first quoted text of the command, removed with its quotes; nullopt when the command
// holds no quote. A missing closing quote leaves "Closing ", the quote and " character
// expected". Commands whose text may hold option words take it before their options.
std::optional<std::string> TakeQuoted(CommandText& command);

// All the text that is left, joined by blanks; the command is then empty.
std::string TakeRest(CommandText& command);

// TakeQuoted, or without any quote TakeRest.
std::string QuotedOrRest(CommandText& command);

}  // namespace vorlant
