#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vorlant {

// Whole-file reads and crash-safe whole-file writes. Results are errno values (0 on
// success) so each caller can word failures its own way.

// Reads the whole file into `bytes`; `bytes` is left as it was on failure.
int ReadWholeFile(const std::filesystem::path& path, std::string& bytes);

struct SafeWriteOptions {
    // When set and the target exists, the target is renamed to this name first (an
    // older backup is deleted), and put back if the final rename fails.
    std::filesystem::path backup;
    // Creates the file readable and writable by its owner only (it may hold secrets).
    bool owner_only = false;
};

// Writes `bytes` to a new file beside `path`, flushes it to disk and renames it over
// `path`, so a failure at any point leaves the previous file whole.
int WriteFileSafely(const std::filesystem::path& path, std::string_view bytes,
                    const SafeWriteOptions& options = {});

// Flushes the folder's entries, so a rename inside it survives a power cut.
void SyncFolder(const std::filesystem::path& folder);

}  // namespace vorlant
