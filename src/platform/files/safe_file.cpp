/*
 * Provides size-bounded whole-file reads and replacement of files by rename through temporary
 * siblings. A write runs CreateTemporarySibling, writes the data, calls fsync, optionally renames
 * the target to a backup, renames the temporary over the target, closes it and syncs the folder.
 * The temporary's flock is held until that close, so RemoveStaleTemporaries, which deletes only
 * siblings it can lock, skips any that a writer still holds. Sibling names have the form
 * ".NAME.XXXXXXXX.tmp"; CreateTemporarySibling makes them and IsTemporarySiblingName recognises
 * them.
 */
#include "platform/files/safe_file.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <random>

namespace vorlant {
namespace {

// Bounds the links ReplacementTarget follows, so a loop of symbolic links still ends.
constexpr int kMaxLinkDepth = 40;
constexpr std::string_view kTemporarySuffix = ".tmp";
constexpr std::size_t kTemporaryDigits = 8;

// Loops because write may store fewer bytes than asked for; interrupted calls are retried, and the
// result is 0 or the errno that stopped it.
int WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// An exclusive flock that fails at once, returning false, while another open file holds it; only
// EINTR is retried.
bool LockWithoutWaiting(int descriptor) {
    int result = 0;
    do {
        result = ::flock(descriptor, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

// Case is folded byte by byte through tolower, not per Unicode character.
bool SameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i]))) {
            return false;
        }
    }
    return true;
}

// True for empty text.
bool AllOf(std::string_view text, int (*test)(int)) {
    for (char letter : text) {
        if (test(static_cast<unsigned char>(letter)) == 0) return false;
    }
    return true;
}

}  // namespace

int ReadWholeFile(const std::filesystem::path& path, std::string& bytes) {
    // Non-blocking, so opening a FIFO without a writer does not wait for one.
    int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return errno;
    // fstat on the open descriptor checks the very file that will be read, not whatever the path
    // names later.
    struct stat status {};
    int error = 0;
    if (::fstat(descriptor, &status) != 0) {
        error = errno;
    } else if (!S_ISREG(status.st_mode)) {
        error = kNotRegularFile;
    } else if (static_cast<std::uint64_t>(status.st_size) > kReadLimit) {
        error = kFileTooLarge;
    }
    // An error from fstat or from the checks above skips the read loop entirely.
    std::string content;
    char buffer[65536];
    while (error == 0) {
        ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count == 0) break;
        if (count < 0) {
            // EINTR leaves error at 0, so the read is tried again.
            if (errno != EINTR) error = errno;
            continue;
        }
        // The file may grow while it is read.
        if (content.size() + static_cast<std::size_t>(count) > kReadLimit) {
            error = kFileTooLarge;
            break;
        }
        content.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(descriptor);
    if (error == 0) bytes = std::move(content);
    return error;
}

std::string ReadErrorText(int error) {
    switch (error) {
        case kNotRegularFile: return "Not a regular file";
        // kReadLimit >> 20 is 256, the limit in MiB.
        case kFileTooLarge: return fmt::format("Larger than {} MB", kReadLimit >> 20);
        default: return std::strerror(error);
    }
}

std::filesystem::path ReplacementTarget(const std::filesystem::path& path) {
    std::filesystem::path target = path;
    std::error_code error;
    for (int depth = 0; depth < kMaxLinkDepth && std::filesystem::is_symlink(target, error);
         ++depth) {
        std::filesystem::path link = std::filesystem::read_symlink(target, error);
        if (error) break;
        // A relative link is resolved against the link's own folder: /a/b pointing to ../c gives
        // /a/../c.
        target = link.is_absolute() ? link : target.parent_path() / link;
    }
    // is_symlink is false for a missing path or on error, so the walk stops at the first non-link;
    // after 40 links it returns wherever it has got to.
    return target;
}

int CreateTemporarySibling(const std::filesystem::path& path, mode_t new_mode,
                           TemporarySibling& sibling) {
    std::filesystem::path target = ReplacementTarget(path);
    struct stat existing {};
    // Only an existing regular file counts as being replaced; anything else gets new_mode.
    bool replaces = ::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);
    std::random_device entropy;
    std::filesystem::path folder = target.parent_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::filesystem::path temporary =
            folder /
            fmt::format(".{}.{:08x}{}", target.filename().string(), entropy(), kTemporarySuffix);
        int descriptor = ::open(temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC,
                                replaces ? S_IRUSR | S_IWUSR : new_mode);
        if (descriptor < 0) {
            // A name collision draws a new number; after 100 collisions the result is EEXIST.
            if (errno == EEXIST) continue;
            return errno;
        }
        (void)LockWithoutWaiting(descriptor);
        if (replaces) {
            // The owner can only be kept where the system allows; the mode always.
            (void)::fchown(descriptor, existing.st_uid, existing.st_gid);
            // 07777 keeps the permission, setuid, setgid and sticky bits and drops the file type
            // bits.
            if (::fchmod(descriptor, existing.st_mode & 07777) != 0) {
                int error = errno;
                ::close(descriptor);
                ::unlink(temporary.c_str());
                return error;
            }
        }
        sibling = {descriptor, std::move(temporary), std::move(target)};
        return 0;
    }
    return EEXIST;
}

bool IsTemporarySiblingName(std::string_view name, std::string_view stem) {
    // "." stem "." extension "." eight hex digits ".tmp"
    if (stem.empty() || name.size() < stem.size() + 2 || name.front() != '.' ||
        !SameLetters(name.substr(1, stem.size()), stem) || name[1 + stem.size()] != '.') {
        return false;
    }
    // For ".report.vnb.1a2b3c4d.tmp" and stem "report", rest is "vnb.1a2b3c4d.tmp" (16 chars) and
    // tail is 13, giving extension "vnb", a '.' at rest[3] and digits "1a2b3c4d".
    std::string_view rest = name.substr(stem.size() + 2);
    std::size_t tail = 1 + kTemporaryDigits + kTemporarySuffix.size();
    // rest must be longer than tail, so the extension has at least one character; a dotted one
    // such as "tar.gz" then fails isalnum.
    if (rest.size() <= tail ||
        rest.substr(rest.size() - kTemporarySuffix.size()) != kTemporarySuffix) {
        return false;
    }
    std::string_view extension = rest.substr(0, rest.size() - tail);
    std::string_view digits = rest.substr(extension.size() + 1, kTemporaryDigits);
    return rest[extension.size()] == '.' && AllOf(extension, std::isalnum) &&
           AllOf(digits, std::isxdigit);
}

int RemoveStaleTemporaries(const std::filesystem::path& folder, std::string_view stem) {
    int removed = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(
             folder.empty() ? std::filesystem::path(".") : folder, error)) {
        std::filesystem::path candidate = entry.path();
        if (!IsTemporarySiblingName(candidate.filename().string(), stem)) continue;
        // With O_NOFOLLOW, a symbolic link whose name matches fails to open and is skipped instead
        // of followed.
        int descriptor = ::open(candidate.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        if (descriptor < 0) continue;
        struct stat status {};
        // A writer holds its lock until it has renamed or removed the file.
        if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
            LockWithoutWaiting(descriptor) && ::unlink(candidate.c_str()) == 0) {
            // Only entries actually unlinked are counted; a held lock, a failed unlink or a
            // non-regular entry leaves the entry in place.
            ++removed;
        }
        ::close(descriptor);
    }
    return removed;
}

int WriteFileSafely(const std::filesystem::path& path, std::string_view bytes,
                    const SafeWriteOptions& options) {
    TemporarySibling temporary;
    // A new file gets 0666 less the umask.
    if (int error = CreateTemporarySibling(path, 0666, temporary); error != 0) return error;
    int error = 0;
    // owner_only overrides any mode copied from the file being replaced.
    if (options.owner_only && ::fchmod(temporary.descriptor, S_IRUSR | S_IWUSR) != 0) {
        error = errno;
    }
    if (error == 0) error = WriteAll(temporary.descriptor, bytes);
    // fsync comes before any rename, so the target name never points at data that is not yet on
    // disk.
    if (error == 0 && ::fsync(temporary.descriptor) != 0) error = errno;
    const std::filesystem::path& target = temporary.target;
    const std::filesystem::path& backup = options.backup;
    bool backed_up = false;
    // The backup is skipped when it names the path or its target, because removing the old backup
    // would then delete the target. It is also skipped when no target exists yet.
    if (error == 0 && !backup.empty() && backup != path && backup != target &&
        ::access(target.c_str(), F_OK) == 0) {
        // A missing old backup is fine; any other removal failure, or a failed rename of the
        // target, stops the write with errno.
        if ((std::remove(backup.c_str()) != 0 && errno != ENOENT) ||
            std::rename(target.c_str(), backup.c_str()) != 0) {
            error = errno;
        } else {
            backed_up = true;
        }
    }
    if (error == 0 && std::rename(temporary.path.c_str(), target.c_str()) != 0) {
        error = errno;
        // Puts the old file back under its name when the new one could not take it.
        if (backed_up) std::rename(backup.c_str(), target.c_str());
    }
    // Any failure deletes the temporary, leaving only the target or its backup.
    if (error != 0) std::remove(temporary.path.c_str());
    // Closing releases the lock only now, after the rename or the removal.
    if (::close(temporary.descriptor) != 0 && error == 0) error = errno;
    // Syncing the target's folder makes the rename itself durable.
    if (error == 0) SyncFolder(target.parent_path());
    return error;
}

void SyncFolder(const std::filesystem::path& folder) {
    int descriptor =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Failures are ignored, and an empty folder means the current one.
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

}  // namespace vorlant
