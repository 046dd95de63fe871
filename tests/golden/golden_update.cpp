// Writes the expected files of golden pages from what the program prints now. Used by
// scripts/golden-update; never by the tests. What it writes must still be checked.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "golden_case.h"

namespace {

namespace fs = std::filesystem;
using vorlant::golden::GoldenCase;

// TOPIC/NAME, TOPIC/NAME.scr or a path to the script.
GoldenCase Resolve(const std::string& word) {
    fs::path path(word);
    if (path.extension() != ".scr") path += ".scr";
    if (!fs::exists(path)) path = fs::path(VORLANT_GOLDEN_DIR) / path;
    return {path};
}

// Writes the lines, or removes the file when there are none and `optional`; a failed
// write leaves the old file as it was.
bool WriteLines(const fs::path& path, const std::vector<std::string>& lines, bool optional) {
    std::error_code error;
    if (optional && lines.empty()) {
        fs::remove(path, error);
        return !error;
    }
    fs::path temporary = path;
    temporary += ".new";
    {
        std::ofstream stream(temporary, std::ios::binary | std::ios::trunc);
        for (const std::string& line : lines) stream << line << '\n';
        if (!stream.flush()) return false;
    }
    fs::rename(temporary, path, error);
    return !error;
}

bool Update(const GoldenCase& golden) {
    if (!fs::exists(golden.script)) {
        std::cerr << "golden-update: no script " << golden.script.string() << '\n';
        return false;
    }
    const vorlant::golden::RunOutcome run = vorlant::golden::RunGoldenCase(
        golden, {.program = VORLANT_PROGRAM, .fixtures = VORLANT_TEST_FIXTURES});
    if (!run.problem.empty() || run.status != 0) {
        std::cerr << "golden-update: " << golden.Name() << " did not run cleanly ("
                  << (run.problem.empty() ? "status " + std::to_string(run.status) : run.problem)
                  << "); nothing written\n";
        for (const std::string& line : run.errors) std::cerr << "  " << line << '\n';
        return false;
    }
    if (!WriteLines(golden.Listing(), run.listing, false) ||
        !WriteLines(golden.Output(), run.output, true) ||
        !WriteLines(golden.Errors(), run.errors, true)) {
        std::cerr << "golden-update: cannot write the files of " << golden.Name() << '\n';
        return false;
    }
    std::cout << "wrote " << golden.Listing().string() << '\n';
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "Usage: golden_update TOPIC/NAME...\n";
        return 2;
    }
    bool all_written = true;
    for (int i = 1; i < argc; ++i) all_written = Update(Resolve(argv[i])) && all_written;
    if (all_written) {
        std::cout << "Work out every number of these pages independently (by hand or in R) "
                     "and read them line by line before committing.\n";
    }
    return all_written ? 0 : 1;
}
