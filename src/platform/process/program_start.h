#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorlant {

// Starting other programs: directly, with an argument list, never through a shell, so
// nothing in an argument can change what runs.

// Starts `program` with `arguments` (argv[1] on) in a process of its own and returns at
// once; a background thread collects the process when it ends. 0 when it started, or
// the errno value of the failure (a file that is no program, no permission).
int StartProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments);

// The program a name stands for in the folders of PATH; nullopt when none holds an
// executable file of that name. A name holding "/" is not looked up.
std::optional<std::filesystem::path> FindOnPath(std::string_view name);

}  // namespace vorlant
