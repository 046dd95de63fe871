#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vorlant {

// Keywords, section names and variable names are compared without regard to letter
// case. They are ASCII, so only A-Z and a-z change case here; every other byte, UTF-8
// sequences included, compares as it is.

std::string AsciiUpper(std::string_view text);

bool EqualsIgnoringCase(std::string_view a, std::string_view b);

bool StartsWithIgnoringCase(std::string_view text, std::string_view prefix);

// Byte offset of the first occurrence of `pattern` at or after `from`, or npos.
std::size_t FindIgnoringCase(std::string_view text, std::string_view pattern, std::size_t from = 0);

// Letter case of the characters a notebook holds: ASCII and the letters of
// Windows-1252. Other characters have no case here.

// The lower-case partner of `code_point`, or the code point itself.
char32_t LowerCaseOf(char32_t code_point);

// The upper-case partner of `code_point`, or the code point itself ("ß" has none).
char32_t UpperCaseOf(char32_t code_point);

// `text` with every letter in lower case.
std::string LowerCase(std::string_view text);

// Letters, digits and "_": what a whole-word search does not cut through.
bool IsWordCharacter(char32_t code_point);

}  // namespace vorlant
