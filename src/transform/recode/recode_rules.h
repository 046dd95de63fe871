#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorlant {

// The old value that stands for "everything else"; it matches only as the last entry.
inline constexpr double kElseMarker = -987654321;
// Entries a rules text may hold in all; one more is refused as a syntax error.
inline constexpr std::size_t kMaxRecodeEntries = 60;

// One entry: the closed interval [low, high] (low = high for a single value, SYSMIS for
// MISSING, kElseMarker for ELSE) and its new value (SYSMIS for a missing one).
struct RecodeEntry {
    double low = 0;
    double high = 0;
    double value = 0;
};

// Parsed rules, in the order they were written.
struct RecodeRules {
    std::vector<RecodeEntry> entries;

    // The new value of `value`: the first entry that holds it, or ELSE when it is the
    // last entry; nullopt when none does (the value stays).
    std::optional<double> NewValue(double value) const;
};

// The check of the dialog's OK: with the words ELSE, SYSMIS and MISSING (any case)
// passed over, every character must be a blank, ",", "-", ".", a digit, "=", "E", "e",
// "(" or ")" ("Invalid character at " and its 1-based position); parentheses must not
// nest nor close before they open ("Parenthesis error") and must balance at the end
// ("Unbalanced parenthesis"). The error text, or nullopt for a good text.
std::optional<std::string> CheckRulesText(std::string_view text);

// The rules of "(1 2 = 0) (3..5 = 1) (ELSE = SYSMIS)": numbers use "-", digits, "." and
// `decimal_separator` (both read as the decimal point; a number ends before ".."), items
// are separated by blanks or commas, keywords are upper case. Either the rules or the
// 1-based position of the first fault (a rule not opened by "(", no "=", a missing or
// bad range end, new value or ")", an entry beyond kMaxRecodeEntries).
struct ParsedRules {
    RecodeRules rules;
    int error_position = 0;  // 0 when the text parsed
    bool Ok() const { return error_position == 0; }
};
ParsedRules ParseRecodeRules(std::string_view text, char decimal_separator);

// "Syntax error at " and the position: how a script reports a text that does not parse.
std::string RulesSyntaxErrorText(int position);

}  // namespace vorlant
