#include "platform/text/letter_case.h"

namespace vorlant {
namespace {

char UpperAscii(char letter) {
    return letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
}

bool SameLettersAt(std::string_view text, std::size_t at, std::string_view pattern) {
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (UpperAscii(text[at + i]) != UpperAscii(pattern[i])) return false;
    }
    return true;
}

}  // namespace

std::string AsciiUpper(std::string_view text) {
    std::string upper(text);
    for (char& letter : upper) letter = UpperAscii(letter);
    return upper;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && SameLettersAt(a, 0, b);
}

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && SameLettersAt(text, 0, prefix);
}

std::size_t FindIgnoringCase(std::string_view text, std::string_view pattern, std::size_t from) {
    if (pattern.size() > text.size()) return std::string_view::npos;
    for (std::size_t at = from; at + pattern.size() <= text.size(); ++at) {
        if (SameLettersAt(text, at, pattern)) return at;
    }
    return std::string_view::npos;
}

}  // namespace vorlant
