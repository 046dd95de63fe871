#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/options/command_text.h"

namespace vorlant {

// The readers a command's options are taken with. Each finds its keyword as
// CommandText::FindOption does, removes what it reads, and leaves its error in the
// command text's messages. While the command is interrupted every reader returns its
// default and finds nothing.

// The whole number after the keyword; the default when absent. A bad number shows
// "Invalid integer" and gives the default; the command goes on.
int IntegerOption(CommandText& text, std::string_view keyword, int default_value);

// The number after the keyword ("," or "." as decimal point); the default when absent.
// A bad number shows "Invalid number" and gives the default; the command goes on.
double RealOption(CommandText& text, std::string_view keyword, double default_value);

// 1 for ON, 0 for OFF after the keyword; the default when absent. Anything else stops
// the command with "Invalid switch".
int SwitchOption(CommandText& text, std::string_view keyword, int default_value);

struct NumberRange {
    double low = 0;
    double high = 0;
    friend bool operator==(const NumberRange&, const NumberRange&) = default;
};

// Two numbers after the keyword, separated by blanks or a comma, in parentheses or
// after "=": SCALE(0,100), SCALE=0 100. A bad number stops the command with "Invalid
// numeric value: " and the text. nullopt when absent or bad.
std::optional<NumberRange> RangeOption(CommandText& text, std::string_view keyword);

// The text in parentheses after the keyword (nested pairs kept whole); without
// parentheses, the plain or quoted value after it. A missing ")" stops the command with
// "Closing parenthesis expected". nullopt when absent or bad.
std::optional<std::string> ParenOption(CommandText& text, std::string_view keyword);

// The text after the keyword: a quoted text without its quotes, or the plain value after
// "=". For a keyword ending in "(" or "()" a parenthesised text "a,b" gives a and keeps
// "(b)" at the found position for the next reader (ContinuedValue); a keyword with the
// "=\"" form is looked for without it. nullopt when absent.
std::optional<std::string> TextOption(CommandText& text, std::string_view keyword);

// The value that a parenthesised TextOption of `parent` left for the next reader, when
// `parent` was the last keyword found.
std::optional<std::string> ContinuedValue(CommandText& text, std::string_view parent);

// The 0-based number of the first keyword of the comma-separated list that is present
// (it is removed); the default when none is.
int ChoiceOption(CommandText& text, std::string_view keywords, int default_value);

// All text after the start keyword up to the end keyword, or to the end of the command;
// both keywords and the text are removed. Lines are joined by CR LF. nullopt when the
// start keyword is absent.
std::optional<std::string> TextBetween(CommandText& text, std::string_view start_keyword,
                                       std::string_view end_keyword);

// For two options of which a procedure accepts one, the first by default: afterwards
// exactly one of them stands on a line of its own. Both present stops the command with
// "Conflicting options: " first " and " second.
void ConflictCheck(CommandText& text, std::string_view first, std::string_view second);

// After all readers: removes on each line the first "/" and the first ";" that begin
// the line or follow a blank, "," or "/", then fails when anything is left, with
// "Invalid option(s): " and the first line that still holds text. That message is
// shown and the command stops. An interrupted command fails without a message.
bool CheckLeftovers(CommandText& text);

struct NumberValueResult {
    double value = 0;
    // Empty, or the error that stops the command: "Illegal value: " and the text.
    std::string error;
};

// A number written with "," or "." as decimal point; an empty text gives SYSMIS.
NumberValueResult NumberValue(std::string_view text);

// Checks a list of values for recoding. After the words ELSE, SYSMIS and MISSING only
// blanks, ",", "-", ".", digits, "=", "E", "e" and parentheses may appear, parentheses
// may not nest and must balance. Returns the message to show for the first fault
// ("Invalid character at " and its 1-based position in the list, "Parenthesis error",
// "Unbalanced parenthesis"), or nullopt for a good list.
std::optional<std::string> ValueListCheck(std::string_view list);

}  // namespace vorlant
