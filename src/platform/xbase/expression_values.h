#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace vorlant {

// Value helpers of the expression language, shared by the evaluator and the index tags.
// Strings are Windows-1252 bytes, one byte per character, as tables store them.

// Blanks that pad a string: space, and the zero byte some writers pad with.
inline bool IsPadding(char letter) {
    return letter == ' ' || letter == '\0';
}

std::string_view WithoutTrailingBlanks(std::string_view text);
std::string_view WithoutLeadingBlanks(std::string_view text);

// Orders strings as if both went on with blanks for ever, so trailing blanks never
// matter; below zero, zero or above zero like memcmp. The order of string keys and of
// the relations < <= > >= = on strings.
int CompareBlankPadded(std::string_view a, std::string_view b);

// Eight characters of a string from `offset` on under that order, as one number: of two
// strings that agree before `offset`, different pieces order them, equal ones say nothing.
std::uint64_t BlankPaddedPiece(std::string_view text, std::size_t offset);

// STR(value, length, decimals): right-aligned in `length` characters, rounded half away
// from zero; decimals are given up one by one while the number does not fit, and what
// still does not fit is shown as asterisks.
void FormatStr(double value, int length, int decimals, std::string& out);

// VAL(text): the number at the start of the text after leading blanks ("." or
// `decimal_separator` as the decimal point, optional sign and exponent); 0 when none.
double LeadingNumber(std::string_view text, char decimal_separator);

// True for a day number within the years 1 to 9999 (never for SYSMIS, an empty date).
bool IsCalendarDay(double day_number);

// DTOS(day number): YYYYMMDD, or eight blanks for an empty or impossible date.
void FormatDtos(double day_number, std::string& out);

// Letter case of Windows-1252 characters.
char UpperByte(char letter);
char LowerByte(char letter);

}  // namespace vorlant
