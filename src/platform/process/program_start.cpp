/*
 * Starts programs with posix_spawn and finds them in PATH. StartProgram builds a null-terminated
 * argv whose first word is the program path, spawns the program with the current environment, and
 * leaves a detached thread to reap the child. FindOnPath walks the colon-separated PATH entries
 * for an executable regular file.
 */
#include "platform/process/program_start.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <thread>

extern char** environ;

namespace vorlant {
namespace fs = std::filesystem;

int StartProgram(const fs::path& program, const std::vector<std::string>& arguments) {
    std::vector<std::string> words;
    words.push_back(program.string());
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // argv points into words, which stay alive until posix_spawn returns.
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t child = 0;
    // posix_spawn returns the error number itself and does not search PATH, so `program` must
    // already be a path.
    int failure = ::posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (failure != 0) return failure;
    // The program runs on its own; only its exit status is collected, so no zombie stays.
    std::thread([child] {
        int status = 0;
        // The wait is retried when a signal interrupts it. The thread holds the child id by value.
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return 0;
}

std::optional<fs::path> FindOnPath(std::string_view name) {
    if (name.empty() || name.find('/') != std::string_view::npos) return std::nullopt;
    const char* path = std::getenv("PATH");
    if (path == nullptr) return std::nullopt;
    std::string_view folders = path;
    while (!folders.empty()) {
        std::size_t end = folders.find(':');
        std::string_view folder = folders.substr(0, end);
        // Empty entries, as in "a::b" or a trailing ":", are skipped rather than taken as the
        // current folder.
        if (!folder.empty()) {
            fs::path candidate = fs::path(folder) / name;
            std::error_code error;
            // The error_code overload turns a failing check into "not found" instead of an
            // exception, and access then tests execute permission.
            if (fs::is_regular_file(candidate, error) && ::access(candidate.c_str(), X_OK) == 0) {
                return candidate;
            }
        }
        if (end == std::string_view::npos) break;
        folders.remove_prefix(end + 1);
    }
    return std::nullopt;
}

}  // namespace vorlant
