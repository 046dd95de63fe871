#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vorlant {

class DataFile;

struct MatchRequest {
    std::filesystem::path file;     // the other data file, as the user named it
    std::vector<std::string> keys;  // variables of both files
    std::vector<std::string> keep;  // variables to add; empty for all that can be
};

// What the other file offers: the variables of both files (key candidates) and its other
// variables (to add), in its field order.
struct MatchCandidates {
    std::vector<std::string> keys;
    std::vector<std::string> addable;
};

struct MatchReport {
    std::vector<std::string> added;  // the new variables
    std::uint64_t matched = 0;       // cases that found a record
    std::uint64_t unmatched = 0;     // cases that found none (their new values stay empty)
    std::uint64_t missing_key = 0;   // cases skipped: a key variable was empty
};

// The candidates of the other file, or nullopt after a message: "Unable to locate file ",
// "Identical file name" for the open data file or a file of the same table name, a table
// that cannot be read, "No variable with identical names".
std::optional<MatchCandidates> FindMatchCandidates(DataFile& file,
                                                   const std::filesystem::path& other);

// The question asked before adding `count` variables from the dialogs.
std::string MatchQuestion(std::size_t count);

// MATCH: adds the chosen variables of the other file with their type, width and decimals,
// and gives every visible case the values of the first record of the other file (in file
// order) whose key variables hold the same values as the case's (numbers as numbers, texts
// without blanks around: values are compared, never written into a condition). A case
// with an empty key variable is skipped and counted. The new variables arrive with their
// values in one restructuring. At most 2000 variables after the addition ("Too many
// variables"). nullopt after a message.
std::optional<MatchReport> MatchVariables(DataFile& file, const MatchRequest& request);

// The recorded command: MATCH FILE="..." KEY="..."; or, when only some variables were
// chosen, that line without ";" and "/KEEP" lines (a new line, opened by a blank, after 74
// characters), the last ending with ";".
std::vector<std::string> MatchCommandLines(const MatchRequest& request);

// The listing of a match: the file, the keys, the variables added and the three counts.
std::vector<std::string> MatchListing(const MatchRequest& request, const MatchReport& report);

}  // namespace vorlant
