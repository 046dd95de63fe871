#pragma once

#include <ctime>
#include <string>
#include <vector>

namespace vorlant::golden {

// What differs between two runs of the same script, so that expected files can hold a
// fixed token in its place. Only these exact texts are replaced, never a whole line.
struct RunFacts {
    std::vector<std::string> folders;  // "<folder>": the run's temporary folder
    std::vector<std::string> dates;    // "<date>": a day of the run, yyyy-mm-dd or d mmmm yyyy
    int first_minute = 0;              // "<time>": hh:nn or hh:nn:ss of a minute of the run
    int last_minute = 0;
    std::string version;  // "<version>": the program's version number as `--version` gives it

    // Records the local days and minutes between the two moments.
    void NoteClock(std::time_t start, std::time_t end);
};

std::string NormaliseLine(std::string line, const RunFacts& facts);
std::vector<std::string> NormaliseLines(std::vector<std::string> lines, const RunFacts& facts);

}  // namespace vorlant::golden
