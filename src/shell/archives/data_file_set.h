#pragma once

#include <array>
#include <filesystem>
#include <string_view>
#include <vector>

namespace vorlant {

// The companions that make up a data file with its table, for backups and archives.
inline constexpr std::array<std::string_view, 8> kDataFileSetExtensions = {
    "STR", "SET", "VLB", "OPT", "WPJ", "NOTE", "IDX", "FPT"};

// The table and those of its companions that exist (found whatever the letter case of
// their extension), the table first.
std::vector<std::filesystem::path> DataFileSet(const std::filesystem::path& table);

}  // namespace vorlant
