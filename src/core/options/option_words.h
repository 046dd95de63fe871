#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vorlant {

// The words that describe the options of a command being recorded, in order; the
// recorder writes them after "/" and the option readers take them back.
using OptionWords = std::vector<std::string>;

// Adds a text under a hint:
//   "="         appends "=" and the text to the last word (an empty text removes the
//               last word instead)
//   KEY="       KEY="text"
//   "()"        puts the text into the last word's parentheses
//   ")"         appends "," text ")" to the last word; a last word that then holds
//               "(,)" is removed
//   KEY         KEY=text
//   KEY()       KEY(text)
//   KEY(        KEY(text, to be closed by a later word
// A text written bare (KEY=text, or after "=") is put in quotes when it holds a blank,
// ",", "/", ";" or a parenthesis, so that it reads back as one value.
void AddString(OptionWords& words, std::string_view hint, std::string_view text);

// Hint "=" appends "=" and the number to the last word; any other hint gives
// hint=number. Reals are written in the shortest form that reads back exactly.
void AddInteger(OptionWords& words, std::string_view hint, long long number);
void AddReal(OptionWords& words, std::string_view hint, double number);

// The word when the condition holds.
void AddBoolean(OptionWords& words, bool condition, std::string_view word);

// The first word when the condition holds, else the second.
void AddBetween(OptionWords& words, bool condition, std::string_view word_if_true,
                std::string_view word_if_false);

// The index-th (from 0) word of a comma-separated list; nothing when out of range.
void AddList(OptionWords& words, std::string_view list, int index);

// For an output choice of listing and chart: both give the word, the listing alone
// word=T, the chart alone word=G, neither nothing.
void AddGraphics(OptionWords& words, bool text_wanted, bool chart_wanted, std::string_view word);

// In every word, the first occurrence of `old_text` (letter case ignored) becomes
// `new_text`.
void ReplaceOption(OptionWords& words, std::string_view old_text, std::string_view new_text);

}  // namespace vorlant
