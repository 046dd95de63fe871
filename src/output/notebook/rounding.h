#pragma once

#include <string>
#include <string_view>

#include "output/notebook/notebook.h"

namespace vorlant {

// Round numbers. A number token is a run of digits, "-" and the locale's decimal
// separator; one that holds the separator and has more decimals than asked is written
// again by FormatNumber in the token's own width, so columns stay where they were. A
// token starting with "0" and the separator keeps its zero. Tokens that are no number
// (a lone "-" or separator, "--", two separators) stay as they are.

// `text` with its tokens rounded; the result has the same length as `text`.
std::string RoundNumbers(std::string_view text, int decimals);

// Rounds a whole page (scope Current page); an edited page keeps its styles. The book
// is marked modified.
void RoundPageNumbers(Notebook& book, int number, int decimals);

}  // namespace vorlant
