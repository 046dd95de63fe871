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

// The first quoted text of the command, removed with its quotes; without any quote, all
// the text that is left, joined by blanks (and the command is then empty). A missing
// closing quote leaves "Closing ", the quote and " character expected".
std::string QuotedOrRest(CommandText& command);

}  // namespace vorlant
