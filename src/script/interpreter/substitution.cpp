/*
 * Expands $ names and DB. field references in one left-to-right pass, asking the
 * SubstitutionSource callbacks for each value. Output goes into a new string while the scan goes
 * on over the input, so inserted values are never scanned again. A missing callback simply
 * disables that kind of reference.
 */
#include "script/interpreter/substitution.h"

#include "platform/text/letter_case.h"

namespace vorlant {
namespace {

bool IsNameCharacter(char letter) {
    return (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z') ||
           (letter >= '0' && letter <= '9') || letter == '_';
}

// Returns from itself when no name character follows, which callers take as no name.
std::size_t NameEnd(std::string_view text, std::size_t from) {
    while (from < text.size() && IsNameCharacter(text[from])) ++from;
    return from;
}

}  // namespace

std::string Substitute(std::string_view text, const SubstitutionSource& source) {
    constexpr std::string_view kDataPrefix = "DB.";
    std::string result;
    result.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        // A second "$" belongs to the name, so "$$DELAY" is asked for whole.
        if (text[i] == '$' && source.dollar) {
            std::size_t start = i + 1;
            if (start < text.size() && text[start] == '$') ++start;
            std::size_t end = NameEnd(text, start);
            if (end > start) {
                // The name passed keeps its "$" or "$$" and is upper-cased.
                if (std::optional<std::string> value =
                        source.dollar(AsciiUpper(text.substr(i, end - i)))) {
                    result += *value;
                    i = end;
                    continue;
                }
            }
        } else if ((i == 0 || !IsNameCharacter(text[i - 1])) && source.field &&
                   StartsWithIgnoringCase(text.substr(i), kDataPrefix)) {
            // Reached only at the text's start or after a non-name character, so "XDB.AGE" is left
            // alone. The callback gets the field name without the prefix.
            std::size_t start = i + kDataPrefix.size();
            std::size_t end = NameEnd(text, start);
            if (end > start) {
                if (std::optional<std::string> value =
                        source.field(AsciiUpper(text.substr(start, end - start)))) {
                    result += *value;
                    i = end;
                    continue;
                }
            }
        }
        // Anything not replaced is copied one character at a time. This includes a reference whose
        // callback gave nullopt and a "$" or "DB." with no name after it.
        result += text[i];
        ++i;
    }
    return result;
}

}  // namespace vorlant
