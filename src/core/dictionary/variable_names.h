#pragma once

#include <string>
#include <string_view>

namespace vorlant {

class UserInterface;

// Limits of a data file.
inline constexpr int kMaxVariables = 2000;
inline constexpr int kMaxVariableNameLength = 10;

// Names are compared without regard to letter case and kept in upper case.
bool SameVariableName(std::string_view a, std::string_view b);
std::string UpperCaseName(std::string_view name);

// A valid name has 1 to 10 characters, begins with a letter A to Z and continues with
// letters, digits or "_" (letter case ignored).
bool IsValidVariableName(std::string_view name);

// IsValidVariableName that reports "Invalid variable name: " and the name when it fails.
bool CheckVariableName(std::string_view name, UserInterface& ui);

// Makes a valid name from any text: upper case, leading characters that are not letters
// removed while at least two characters remain, every later character other than A-Z,
// 0-9 and "_" replaced by "_", cut to 10 characters ("2ND_ITEM" -> "ND_ITEM",
// "a-b" -> "A_B").
std::string ConvertToVariableName(std::string_view text);

}  // namespace vorlant
