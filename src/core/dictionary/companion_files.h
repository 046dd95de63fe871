#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/table/table_files.h"
#include "platform/table/table_status.h"

namespace vorlant {

// Companion files sit beside the table with its base name and their own extension
// (found by CompanionPath of the table module whatever the letter case). They are
// Windows-1252 text with CR LF line ends on disk and UTF-8 lines in memory.

// Extensions of the companion files (without the dot).
inline constexpr std::string_view kStructureExtension = "STR";
inline constexpr std::string_view kValueLabelExtension = "VLB";
inline constexpr std::string_view kSetExtension = "SET";
inline constexpr std::string_view kIndexExtension = "IDX";
inline constexpr std::string_view kProjectExtension = "wpj";

// A free text made fit for one field of a companion line: a TAB becomes a blank and a
// line break (CR LF, CR or LF) the mark "†".
std::string OneLineText(std::string_view text);

// The TAB-separated fields of a companion line.
std::vector<std::string_view> SplitTabs(std::string_view line);

// The lines of a text file, read with or without CR; nullopt when it cannot be read, and
// then `error` (when given) says why: empty for a file that does not exist, a text for
// one that exists but is unreadable, no regular file or too large.
std::optional<std::vector<std::string>> ReadCompanionLines(const std::filesystem::path& path,
                                                           std::string* error = nullptr);

// Writes the lines with CR LF through a temporary file in the same folder, flushed to
// disk and renamed over the old file, so a failed write leaves the old file intact.
TableStatus WriteCompanionLines(const std::filesystem::path& path,
                                const std::vector<std::string>& lines);

// Creates the project stub (.wpj) of a data file whose name contains ".DBF" when it does
// not exist yet.
TableStatus EnsureProjectFile(const std::filesystem::path& data_file);

// The companions that go with a data file when it is deleted or replaced.
inline constexpr std::array<std::string_view, 8> kCarriedExtensions = {"STR", "VLB", "NTX", "SET",
                                                                       "SMT", "OPT", "FPT", "IDX"};

// Deletes the companions of `data_file` with these extensions, whatever their letter case.
void DeleteCompanions(const std::filesystem::path& data_file,
                      std::span<const std::string_view> extensions);

// Deletes the table and every carried companion. Returns false when the table could not
// be deleted.
bool DeleteDataFileWithCompanions(const std::filesystem::path& data_file);

}  // namespace vorlant
