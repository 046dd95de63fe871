#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/files/safe_file.h"
#include "platform/table/table_status.h"

namespace vorlant {

// File-system helpers of the table module: whole reads and writes with error texts,
// advisory locks, companion names and crash-safe replacement.

// Error text for a failed system call on `path`, from errno.
TableStatus SystemFailure(std::string_view action, const std::filesystem::path& path);

// Reads exactly `size` bytes at `offset`; a short read is an error (truncated file).
TableStatus ReadAt(int descriptor, std::uint64_t offset, char* bytes, std::size_t size,
                   const std::filesystem::path& path);
TableStatus WriteAt(int descriptor, std::uint64_t offset, const char* bytes, std::size_t size,
                    const std::filesystem::path& path);
std::uint64_t DescriptorSize(int descriptor);

// Whole-file advisory lock (flock) without waiting: exclusive for exclusive use,
// shared for shared and read-only use. False when another process holds a conflicting
// lock.
bool TryLockFile(int descriptor, bool exclusive);

// Byte-range lock owned by the open file (not the process), so two tables open on one
// file in the same process still exclude each other. `wait` blocks until granted.
bool LockRange(int descriptor, std::uint64_t start, std::uint64_t length, bool wait);
void UnlockRange(int descriptor, std::uint64_t start, std::uint64_t length);

// The companion of `table_path` with extension `extension` ("FPT"): an existing file
// whose extension matches in any letter case, else the name in the table's own case.
std::filesystem::path CompanionPath(const std::filesystem::path& table_path,
                                    std::string_view extension);

// A new file beside `final_path` (beside its link target when it is a symbolic link),
// with the replaced file's permissions, open for writing under an exclusive lock, and
// removed again unless committed.
class TemporaryFile {
public:
    static TableResult<TemporaryFile> Create(const std::filesystem::path& final_path);
    TemporaryFile(TemporaryFile&& other) noexcept;
    TemporaryFile& operator=(TemporaryFile&&) = delete;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile();

    int Descriptor() const { return descriptor_; }
    const std::filesystem::path& Path() const { return path_; }
    const std::filesystem::path& FinalPath() const { return final_path_; }

    // Flushes the contents to disk and renames the file over its final name; the
    // folder is flushed too so the rename survives a power cut. The descriptor stays
    // open (and keeps any lock) until Release.
    TableStatus Commit();
    // Hands over the descriptor; the caller closes it.
    int Release();

private:
    TemporaryFile(TemporarySibling sibling, std::filesystem::path final_path);
    std::filesystem::path path_;
    std::filesystem::path final_path_;
    std::filesystem::path target_;  // what Commit renames over
    int descriptor_ = -1;
    bool committed_ = false;
};

}  // namespace vorlant
