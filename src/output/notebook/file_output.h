#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vorlant {

// Writes `bytes` to `path` through a temporary file in the same folder that is synced
// and then renamed over the target, so a failed write leaves the old file as it was.
// With a `backup` path, an existing file is first renamed to it (a previous backup is
// deleted). Returns an IoResult (0 on success).
int WriteFileSafely(const std::filesystem::path& path, std::string_view bytes,
                    const std::filesystem::path& backup = {});

// Reads a whole file into `bytes`. Returns an IoResult (0 on success).
int ReadWholeFile(const std::filesystem::path& path, std::string& bytes);

}  // namespace vorlant
