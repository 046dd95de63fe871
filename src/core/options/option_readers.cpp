/*
 * Reads a command's options out of its CommandText. Each reader first checks the interrupted flag,
 * finds its keyword with FindOption, parses what follows the found position and removes what it
 * used through ConsumeFound, ReplaceFound or TakeValue. Anonymous helpers parse integers and
 * numbers with either decimal mark, skip blanks, match parentheses and take quoted or
 * parenthesised pieces. Faults are reported through ShowError, after which the reader gives its
 * default, or through CommandError. CheckLeftovers belongs after all readers, and NumberValue and
 * ValueListCheck work on plain strings without a CommandText.
 */
#include "core/options/option_readers.h"

#include <fmt/format.h>

#include <charconv>
#include <string>
#include <vector>

#include "core/options/hint.h"
#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "platform/base/missing_values.h"
#include "platform/text/letter_case.h"
#include "platform/text/locale.h"
#include "platform/text/utf8.h"

namespace vorlant {
namespace {

std::optional<int> ParseInteger(std::string_view text) {
    // from_chars rejects a leading '+', so it is dropped first: "+12" gives 12, while "+" alone
    // leaves empty text and fails.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    // The whole text must be used: "12x" stops at x and is rejected, and a value out of int range
    // gives an error code.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// Scripts may use "," or "." as the decimal point, whatever the locale says.
std::optional<double> ParseNumber(std::string_view text) {
    std::string normalised(text);
    for (char& letter : normalised) {
        // Every comma becomes a point, so "1,5" is read as 1.5.
        if (letter == ',') letter = '.';
    }
    return ProgramLocale().ParseNumber(normalised);
}

std::size_t SkipBlanks(std::string_view text, std::size_t i) {
    while (i < text.size() && text[i] == ' ') ++i;
    return i;
}

// Position of the ")" that closes the "(" at `open`, or npos.
std::size_t MatchingParenthesis(std::string_view text, std::size_t open) {
    int depth = 0;
    // Starting at open counts that "(" itself, so depth returns to 0 only at its partner: in
    // "(a(b)c)" that is the last character.
    for (std::size_t i = open; i < text.size(); ++i) {
        if (text[i] == '(') ++depth;
        if (text[i] == ')' && --depth == 0) return i;
    }
    return std::string_view::npos;
}

// A quoted text (quotes dropped; an unclosed quote runs to the end of the line) or the
// plain value after the found position, "=" and blanks in front skipped.
std::string TakeTextValue(CommandText& text) {
    // FoundRest is the text following the keyword just found.
    std::string_view rest = text.FoundRest();
    std::size_t i = SkipBlanks(rest, 0);
    if (i < rest.size() && rest[i] == '=') i = SkipBlanks(rest, i + 1);
    if (i < rest.size() && (rest[i] == '"' || rest[i] == '\'')) {
        // The closing quote must be the same character as the opening one, so a double quote
        // inside single quotes stays in the value.
        std::size_t close = rest.find(rest[i], i + 1);
        std::size_t end = close == std::string_view::npos ? rest.size() : close;
        std::string value(rest.substr(i + 1, end - i - 1));
        // The "+1" also consumes the closing quote; an unclosed quote takes all the rest.
        text.ConsumeFound(close == std::string_view::npos ? rest.size() : close + 1);
        return value;
    }
    return text.TakeValue();
}

// For "(a,b)" at the found position: gives a and leaves "(b)" for the next reader;
// for "(a)" gives a and removes it. nullopt when no "(" follows.
std::optional<std::string> TakeParenthesisedPart(CommandText& text) {
    std::string_view rest = text.FoundRest();
    std::size_t open = SkipBlanks(rest, 0);
    if (open >= rest.size() || rest[open] != '(') return std::nullopt;
    std::size_t close = MatchingParenthesis(rest, open);
    std::size_t end = close == std::string_view::npos ? rest.size() : close;
    std::string_view inside = rest.substr(open + 1, end - open - 1);
    std::size_t comma = inside.find(',');
    // With no comma, substr up to npos takes the whole inside.
    std::string first(inside.substr(0, comma));
    std::size_t used = close == std::string_view::npos ? rest.size() : close + 1;
    if (comma == std::string_view::npos) {
        text.ConsumeFound(used);
    } else {
        // "(a,b,c)" gives a and leaves "(b,c)"; without a closing ")" the replacement is still
        // written closed.
        text.ReplaceFound(used, fmt::format("({})", inside.substr(comma + 1)));
    }
    return first;
}

}  // namespace

int IntegerOption(CommandText& text, std::string_view keyword, int default_value) {
    // Checking Interrupted first means nothing is searched or removed once the command has
    // stopped.
    if (text.Interrupted() || !text.FindOption(keyword)) return default_value;
    std::optional<int> value = ParseInteger(text.TakeValue());
    if (!value) {
        text.ShowError(CatalogueText(catalogue::kInvalidInteger));
        return default_value;
    }
    return *value;
}

double RealOption(CommandText& text, std::string_view keyword, double default_value) {
    if (text.Interrupted() || !text.FindOption(keyword)) return default_value;
    std::optional<double> value = ParseNumber(text.TakeValue());
    if (!value) {
        text.ShowError(CatalogueText(catalogue::kInvalidNumber));
        return default_value;
    }
    return *value;
}

int SwitchOption(CommandText& text, std::string_view keyword, int default_value) {
    if (text.Interrupted() || !text.FindOption(keyword)) return default_value;
    std::string value = text.TakeValue();
    // Letter case is ignored: on, On and ON all give 1.
    if (EqualsIgnoringCase(value, "ON")) return 1;
    if (EqualsIgnoringCase(value, "OFF")) return 0;
    text.CommandError(CatalogueText(catalogue::kInvalidSwitch));
    return default_value;
}

std::optional<NumberRange> RangeOption(CommandText& text, std::string_view keyword) {
    if (text.Interrupted() || !text.FindOption(keyword)) return std::nullopt;
    std::string_view rest = text.FoundRest();
    std::size_t i = SkipBlanks(rest, 0);
    if (i < rest.size() && rest[i] == '=') i = SkipBlanks(rest, i + 1);
    // The parenthesis is optional so that both SCALE(0,100) and SCALE=0 100 are read the same way.
    bool parenthesised = i < rest.size() && rest[i] == '(';
    if (parenthesised) i = SkipBlanks(rest, i + 1);
    auto next_number = [&] {
        std::size_t start = i;
        while (i < rest.size() && rest[i] != ' ' && rest[i] != ',' && rest[i] != ')') ++i;
        return rest.substr(start, i - start);
    };
    std::string_view low_text = next_number();
    i = SkipBlanks(rest, i);
    if (i < rest.size() && rest[i] == ',') i = SkipBlanks(rest, i + 1);
    std::string_view high_text = next_number();
    if (parenthesised) {
        i = SkipBlanks(rest, i);
        if (i < rest.size() && rest[i] == ')') ++i;
    }
    std::optional<double> low = ParseNumber(low_text);
    std::optional<double> high = ParseNumber(high_text);
    if (!low || !high) {
        // Names the piece that failed, the low one when both did.
        text.CommandError(CatalogueText(catalogue::kInvalidNumericValue) +
                          std::string(!low ? low_text : high_text));
        return std::nullopt;
    }
    // Text is consumed only on success, up to and including the ")"; after an error the option
    // stays in place.
    text.ConsumeFound(i);
    return NumberRange{*low, *high};
}

std::optional<std::string> ParenOption(CommandText& text, std::string_view keyword) {
    if (text.Interrupted() || !text.FindOption(keyword)) return std::nullopt;
    std::string_view rest = text.FoundRest();
    std::size_t i = SkipBlanks(rest, 0);
    if (i < rest.size() && rest[i] == '=') i = SkipBlanks(rest, i + 1);
    // Without "(" the value is plain or quoted, and TakeTextValue skips the "=" again from the
    // found position.
    if (i >= rest.size() || rest[i] != '(') return TakeTextValue(text);
    std::size_t close = MatchingParenthesis(rest, i);
    if (close == std::string_view::npos) {
        text.CommandError(CatalogueText(catalogue::kClosingParenthesisExpected));
        return std::nullopt;
    }
    // Nested pairs stay in the value: F((a)(b)) gives "(a)(b)".
    std::string value(rest.substr(i + 1, close - i - 1));
    text.ConsumeFound(close + 1);
    return value;
}

std::optional<std::string> TextOption(CommandText& text, std::string_view keyword) {
    // KEY=" names the form of the value, not a word to look for.
    std::size_t quote_form = keyword.find("=\"");
    if (quote_form != std::string_view::npos) keyword = keyword.substr(0, quote_form);
    bool parenthesised = false;
    // "()" is tried before "(" so KEY() loses both characters and KEY( only the last.
    for (std::string_view form : {"()", "("}) {
        if (keyword.ends_with(form)) {
            keyword.remove_suffix(form.size());
            parenthesised = true;
            break;
        }
    }
    if (text.Interrupted() || !text.FindOption(keyword)) return std::nullopt;
    if (parenthesised) {
        // When no "(" follows, a parenthesised keyword is read like a plain one.
        if (std::optional<std::string> part = TakeParenthesisedPart(text)) return part;
    }
    return TakeTextValue(text);
}

std::optional<std::string> ContinuedValue(CommandText& text, std::string_view parent) {
    // Drops a trailing "(" so the comparison is with the bare keyword.
    if (!parent.empty() && parent.back() == '(') parent.remove_suffix(1);
    // Works only straight after the parent's reader, while LastKeyword is still that keyword.
    if (text.Interrupted() || !EqualsIgnoringCase(text.LastKeyword(), parent)) {
        return std::nullopt;
    }
    return TakeParenthesisedPart(text);
}

int ChoiceOption(CommandText& text, std::string_view keywords, int default_value) {
    if (text.Interrupted()) return default_value;
    // With the list A,B,C and only C present the result is 2; the loop stops at the first keyword
    // found in list order.
    std::vector<std::string> words = HintKeywords(keywords);
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (text.FindOption(words[i])) return static_cast<int>(i);
    }
    return default_value;
}

std::optional<std::string> TextBetween(CommandText& text, std::string_view start_keyword,
                                       std::string_view end_keyword) {
    if (text.Interrupted() || !text.FindOption(start_keyword)) return std::nullopt;
    return text.TakeUntil(end_keyword);
}

void ConflictCheck(CommandText& text, std::string_view first, std::string_view second) {
    // Unlike the readers, this does not test Interrupted, and both options are always searched.
    bool has_first = text.FindOption(first);
    bool has_second = text.FindOption(second);
    if (has_first && has_second) {
        text.CommandError(CatalogueText(catalogue::kConflictingOptions) + std::string(first) +
                          CatalogueText(catalogue::kConflictingOptionsAnd) + std::string(second));
        return;
    }
    // Adds the chosen word, which is first when neither option was given.
    text.AddLine(std::string(has_second ? second : first));
}

bool CheckLeftovers(CommandText& text) {
    if (text.Interrupted()) return false;
    text.RemoveStatementMarks();
    for (const std::string& line : text.Lines()) {
        // Empty lines are skipped; the first line with text is reported, the command is marked
        // interrupted and checking stops.
        if (line.empty()) continue;
        text.ShowError(CatalogueText(catalogue::kInvalidOptions) + line);
        text.SetInterrupted(true);
        return false;
    }
    return true;
}

NumberValueResult NumberValue(std::string_view text) {
    // Only spaces are trimmed, on both ends.
    std::string_view trimmed = text.substr(SkipBlanks(text, 0));
    while (!trimmed.empty() && trimmed.back() == ' ') trimmed.remove_suffix(1);
    // An all-blank text is no error: it gives system-missing.
    if (trimmed.empty()) return {SYSMIS, {}};
    if (std::optional<double> value = ParseNumber(trimmed)) return {*value, {}};
    // The message quotes the text as given, blanks included.
    return {SYSMIS, CatalogueText(catalogue::kIllegalValue) + std::string(text)};
}

std::optional<std::string> ValueListCheck(std::string_view list) {
    // Blanking the words keeps every other character at its place for the message.
    std::string checked(list);
    for (std::string_view word : {"ELSE", "SYSMIS", "MISSING"}) {
        // Case-insensitive search that restarts just past each blanked word.
        for (std::size_t at = FindIgnoringCase(checked, word); at != std::string::npos;
             at = FindIgnoringCase(checked, word, at + word.size())) {
            // Replacing with as many blanks keeps every other character at its position.
            checked.replace(at, word.size(), word.size(), ' ');
        }
    }
    constexpr std::string_view kAllowed = " ,-.0123456789=Ee()";
    int depth = 0;
    for (std::size_t i = 0; i < checked.size(); ++i) {
        char letter = checked[i];
        if (kAllowed.find(letter) == std::string_view::npos) {
            // i counts bytes, and Utf8Length turns the prefix into characters, so the position
            // counts characters from 1: in "1,é" the é is at 3.
            return CatalogueText(catalogue::kInvalidCharacterAt) +
                   std::to_string(Utf8Length(list.substr(0, i)) + 1);
        }
        if (letter == '(') ++depth;
        if (letter == ')') --depth;
        // Depth 2 is a nested pair and -1 a ")" before any "("; either is reported at once.
        if (depth < 0 || depth > 1) return CatalogueText(catalogue::kParenthesisError);
    }
    // "(1,2" ends at depth 1 and is reported as unbalanced.
    if (depth != 0) return CatalogueText(catalogue::kUnbalancedParenthesis);
    return std::nullopt;
}

}  // namespace vorlant
