#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "run_facts.h"

namespace vorlant::golden {

// One golden page: tests/golden/TOPIC/NAME.scr with the expected files beside it.
struct GoldenCase {
    std::filesystem::path script;

    std::string Name() const;                                        // "TOPIC/NAME"
    std::filesystem::path Beside(std::string_view extension) const;  // NAME.EXTENSION
    // The expected listing, standard output and standard error, and the box answers.
    std::filesystem::path Listing() const { return Beside(".txt"); }
    std::filesystem::path Output() const { return Beside(".out"); }
    std::filesystem::path Errors() const { return Beside(".err"); }
    std::filesystem::path Answers() const { return Beside(".answers"); }
};

// gtest's name for a case in messages.
void PrintTo(const GoldenCase& golden, std::ostream* stream);

// Every TOPIC/NAME.scr below the folder, in name order.
std::vector<GoldenCase> FindGoldenCases(const std::filesystem::path& root);

// Every TOPIC/NAME.txt below the folder that has no NAME.scr beside it.
std::vector<std::filesystem::path> ListingsWithoutScript(const std::filesystem::path& root);

// The fixtures a script names in comment lines "* fixture: PATH...", each PATH relative
// to tests/fixtures.
std::vector<std::string> FixtureNames(std::string_view script_text);

// Where the runner finds the program and the data files.
struct RunnerPaths {
    std::filesystem::path program;   // build/bin/vorlant
    std::filesystem::path fixtures;  // tests/fixtures
};

// What one run left, with the run's varying texts replaced by their tokens.
struct RunOutcome {
    std::string problem;  // the run could not be made or its listing is malformed
    int status = -1;
    std::vector<std::string> listing;
    std::vector<std::string> output;
    std::vector<std::string> errors;
};

// Runs `vorlant run NAME.scr --text FILE` in a fresh temporary folder holding the script
// and its fixtures, with default preferences, no terminal and the answers file if any.
RunOutcome RunGoldenCase(const GoldenCase& golden, const RunnerPaths& paths);

}  // namespace vorlant::golden
