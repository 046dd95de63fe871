#pragma once

#include <span>
#include <string_view>

namespace vorlant::cli {

// Exit status for a command line that could not be understood.
inline constexpr int kUsageError = 2;

// One sub-command of the `vorlant` program: its word, a synopsis of its arguments, a
// one-line summary for --help, and the function that runs it on the remaining
// arguments and returns the exit status.
struct Command {
    std::string_view name;
    std::string_view arguments;
    std::string_view summary;
    int (*run)(std::span<char* const> arguments);
};

}  // namespace vorlant::cli
