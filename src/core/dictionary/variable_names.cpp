/*
 * Compares, checks and builds variable names. Comparison and upper-casing fold only the ASCII
 * letters a to z, and validation accepts only ASCII letters, digits and "_"; ConvertToVariableName
 * decodes UTF-8 text and forces it into that form.
 */
#include "core/dictionary/variable_names.h"

#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "core/ui/user_interface.h"
#include "platform/text/utf8.h"

namespace vorlant {
namespace {

char UpperAscii(char letter) {
    return letter >= 'a' && letter <= 'z' ? static_cast<char>(letter - 'a' + 'A') : letter;
}

bool IsLetter(char32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool IsNameCharacter(char32_t c) {
    return IsLetter(c) || (c >= '0' && c <= '9') || c == '_';
}

}  // namespace

bool SameVariableName(std::string_view a, std::string_view b) {
    // Names of different byte lengths differ at once; bytes other than a to z, including those of
    // UTF-8 sequences, must match exactly.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
    }
    return true;
}

std::string UpperCaseName(std::string_view name) {
    std::string upper(name);
    for (char& letter : upper) letter = UpperAscii(letter);
    return upper;
}

bool IsValidVariableName(std::string_view name) {
    if (name.empty() || name.size() > static_cast<std::size_t>(kMaxVariableNameLength)) {
        return false;
    }
    // The cast to unsigned char keeps bytes above 127 from becoming negative values; such bytes
    // fail the letter test, so non-ASCII names are invalid.
    if (!IsLetter(static_cast<unsigned char>(name.front()))) return false;
    for (char letter : name) {
        if (!IsNameCharacter(static_cast<unsigned char>(letter))) return false;
    }
    return true;
}

bool CheckVariableName(std::string_view name, UserInterface& ui) {
    if (IsValidVariableName(name)) return true;
    ui.ShowError(CatalogueText(catalogue::kInvalidVariableName) + std::string(name));
    return false;
}

std::string ConvertToVariableName(std::string_view text) {
    std::u32string characters;
    for (std::size_t at = 0; at < text.size();) {
        char32_t c = 0;
        // A sequence that fails to decode counts as '?', which the copy loop below replaces with
        // '_'.
        if (!DecodeUtf8(text, at, c)) c = U'?';
        characters.push_back(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }
    // Leading non-letters are skipped only while two or more characters remain, so the result
    // keeps at least one character: "12" gives "2", and empty text gives an empty name.
    std::size_t first = 0;
    while (characters.size() - first >= 2 && !IsLetter(characters[first])) ++first;
    std::string name;
    for (std::size_t i = first; i < characters.size(); ++i) {
        // Each pushed character is one byte, so this cuts the name at 10 characters.
        if (name.size() == static_cast<std::size_t>(kMaxVariableNameLength)) break;
        char32_t c = characters[i];
        name.push_back(IsNameCharacter(c) ? static_cast<char>(c) : '_');
    }
    return name;
}

}  // namespace vorlant
