#pragma once

#include <string>
#include <string_view>

namespace vorlant {

// Letter case of the characters a notebook holds: ASCII and the letters of
// Windows-1252. Other characters have no case here.

// The lower-case partner of `code_point`, or the code point itself.
char32_t LowerCaseOf(char32_t code_point);

// `text` with every letter in lower case.
std::string LowerCase(std::string_view text);

// Letters, digits and "_": what a whole-word search does not cut through.
bool IsWordCharacter(char32_t code_point);

}  // namespace vorlant
