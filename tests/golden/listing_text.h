#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vorlant::golden {

// The lines of a listing file as `vorlant run --text` writes it: Windows-1252, every line
// ended by CR LF. `error` names the first place that breaks that form; then `lines` is empty.
struct ListingLines {
    std::vector<std::string> lines;  // UTF-8
    std::string error;
};
ListingLines DecodeListing(std::string_view bytes);
ListingLines ReadListingFile(const std::filesystem::path& path);

// Lines of a UTF-8 text ended by LF (the form of every expected file); a last line
// without LF counts too.
std::vector<std::string> SplitLines(std::string_view text);

// The whole file, or nullopt when it cannot be read.
std::optional<std::string> ReadBytes(const std::filesystem::path& path);

}  // namespace vorlant::golden
