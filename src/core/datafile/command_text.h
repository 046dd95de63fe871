#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vorlant {

// The script commands the data file records for the actions it carries out.

// OPEN "name";
std::string OpenCommandText(const std::filesystem::path& path);

// RENAME OLD / NEW;
std::string RenameCommandText(std::string_view old_name, std::string_view new_name);

// DELETE and the names, each after a blank; a line that has grown beyond 70 characters
// while names remain is continued on a new line beginning with two blanks; ";" ends it.
std::vector<std::string> DeleteCommandLines(const std::vector<std::string>& names);

}  // namespace vorlant
