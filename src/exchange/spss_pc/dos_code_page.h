#pragma once

#include <string>
#include <string_view>

namespace vorlant {

// The DOS code page of SPSS/PC+ system files, as far as the program's table of 46 pairs
// (Windows code, DOS code) reaches; other characters pass unchanged.

// DOS bytes to UTF-8: a byte from 129 up that is the DOS code of a pair becomes the
// Windows character of the first such pair; the rest is read as Windows-1252.
std::string DosToUtf8(std::string_view bytes);

// UTF-8 to DOS bytes: a character whose Windows-1252 code is 129 or more and is the
// Windows code of a pair becomes that pair's DOS code; characters without a
// Windows-1252 code become "?".
std::string Utf8ToDos(std::string_view text);

}  // namespace vorlant
