#pragma once

#include <sys/types.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace vorlant {

// Whole-file reads and crash-safe whole-file writes. Results are errno values (0 on
// success) so each caller can word failures its own way.

// Largest file ReadWholeFile takes: far above any companion file, script or document,
// far below what would exhaust memory.
inline constexpr std::uint64_t kReadLimit = std::uint64_t{256} << 20;

// ReadWholeFile's answers for a path that is no regular file (a folder, a FIFO, a
// device) and for a file above kReadLimit.
inline constexpr int kNotRegularFile = EINVAL;
inline constexpr int kFileTooLarge = EFBIG;

// Reads the whole of a regular file into `bytes`; `bytes` is left as it was on failure.
// A FIFO or device is refused without being read, so it can neither hang nor flood.
int ReadWholeFile(const std::filesystem::path& path, std::string& bytes);

// Words for a ReadWholeFile result: ours for the two above, the system's otherwise.
std::string ReadErrorText(int error);

struct SafeWriteOptions {
    // When set and the target exists, the target is renamed to this name first (an
    // older backup is deleted), and put back if the final rename fails.
    std::filesystem::path backup;
    // Creates the file readable and writable by its owner only (it may hold secrets).
    bool owner_only = false;
};

// Writes `bytes` to a new file beside `path`, flushes it to disk and renames it over
// `path`, so a failure at any point leaves the previous file whole. The new file keeps
// the old one's permissions; a symbolic link at `path` stays and its target is replaced.
int WriteFileSafely(const std::filesystem::path& path, std::string_view bytes,
                    const SafeWriteOptions& options = {});

// Flushes the folder's entries, so a rename inside it survives a power cut.
void SyncFolder(const std::filesystem::path& folder);

// ---- Temporary siblings: every file written beside another to replace it by rename.

// The file a replacement of `path` must rename over: `path`, or the file at the end of
// the symbolic links it names.
std::filesystem::path ReplacementTarget(const std::filesystem::path& path);

struct TemporarySibling {
    int descriptor = -1;           // open for reading and writing, under an exclusive flock
    std::filesystem::path path;    // ".NAME.XXXXXXXX.tmp" beside `target`
    std::filesystem::path target;  // ReplacementTarget of the path asked for
};

// Creates a new temporary sibling for replacing `path`. It carries the permissions (and,
// where allowed, the owner) of the file it will replace; a new file gets `new_mode`
// less the umask. The lock marks it as in use until the descriptor is closed.
int CreateTemporarySibling(const std::filesystem::path& path, mode_t new_mode,
                           TemporarySibling& sibling);

// Whether `name` is a temporary sibling name of a file whose name begins with `stem`
// followed by "." (any extension), letter case ignored.
bool IsTemporarySiblingName(std::string_view name, std::string_view stem);

// Removes, in `folder`, the temporary siblings of files named `stem`.* that nobody holds
// (left by a killed write); returns how many went. Meant for a caller that holds the
// table they belong to exclusively, so no other process is writing them.
int RemoveStaleTemporaries(const std::filesystem::path& folder, std::string_view stem);

}  // namespace vorlant
