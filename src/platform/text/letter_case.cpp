/*
 * Provides ASCII-only case-insensitive comparison and search for keywords and names, along with a
 * small case mapping for the letters Windows-1252 can hold. The comparison helpers all go through
 * SameLettersAt, which folds bytes with UpperAscii, so non-ASCII bytes must match exactly.
 * LowerCase decodes UTF-8, maps each character with LowerCaseOf and copies malformed bytes
 * through. IsWordCharacter reuses LowerCaseOf to recognise capitals.
 */
#include "platform/text/letter_case.h"

#include "platform/text/utf8.h"

namespace vorlant {
namespace {

char UpperAscii(char letter) {
    return letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
}

bool SameLettersAt(std::string_view text, std::size_t at, std::string_view pattern) {
    // This reads pattern.size() bytes from `at`, so each caller first checks that they fit inside
    // `text`.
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
    // An empty pattern matches at `from` whenever `from` is at most text.size(); a larger `from`
    // gives npos.
    if (pattern.size() > text.size()) return std::string_view::npos;
    for (std::size_t at = from; at + pattern.size() <= text.size(); ++at) {
        if (SameLettersAt(text, at, pattern)) return at;
    }
    return std::string_view::npos;
}

char32_t LowerCaseOf(char32_t code_point) {
    if (code_point >= U'A' && code_point <= U'Z') return code_point + 32;
    // Latin-1 capitals (the multiplication sign sits among them).
    if (code_point >= 0xC0 && code_point <= 0xDE && code_point != 0xD7) return code_point + 32;
    switch (code_point) {
        case 0x0160: return 0x0161;  // S caron
        case 0x0152: return 0x0153;  // OE
        case 0x017D: return 0x017E;  // Z caron
        case 0x0178: return 0x00FF;  // Y diaeresis
        default: return code_point;
    }
}

char32_t UpperCaseOf(char32_t code_point) {
    if (code_point >= U'a' && code_point <= U'z') return code_point - 32;
    // Latin-1 small letters (the division sign sits among them).
    if (code_point >= 0xE0 && code_point <= 0xFE && code_point != 0xF7) return code_point - 32;
    switch (code_point) {
        case 0x0161: return 0x0160;  // s caron
        case 0x0153: return 0x0152;  // oe
        case 0x017E: return 0x017D;  // z caron
        case 0x00FF: return 0x0178;  // y diaeresis
        default: return code_point;
    }
}

std::string LowerCase(std::string_view text) {
    std::string lower;
    lower.reserve(text.size());
    std::size_t position = 0;
    char32_t code_point = 0;
    while (position < text.size()) {
        std::size_t start = position;
        if (DecodeUtf8(text, position, code_point)) {
            AppendUtf8(lower, LowerCaseOf(code_point));
        } else {
            // Malformed input is copied byte for byte, as far as DecodeUtf8 moved position.
            lower.append(text.substr(start, position - start));
        }
    }
    return lower;
}

bool IsWordCharacter(char32_t code_point) {
    if ((code_point >= U'0' && code_point <= U'9') || code_point == U'_') return true;
    // Any character with a lower-case partner is a capital letter, and so a word character.
    if (LowerCaseOf(code_point) != code_point) return true;
    // Lower-case letters: ASCII, Latin-1 (less the division sign) and the caron pair.
    return (code_point >= U'a' && code_point <= U'z') ||
           (code_point >= 0xDF && code_point <= 0xFF && code_point != 0xF7) ||
           code_point == 0x0161 || code_point == 0x0153 || code_point == 0x017E ||
           code_point == 0x0192;
}

}  // namespace vorlant
