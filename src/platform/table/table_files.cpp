/*
 * Wraps the POSIX calls the table code needs: positional reads and writes that cover the whole
 * buffer, retry on EINTR and turn errno into a TableStatus text; whole-file flock locks and
 * open-file-description range locks; finding a table's companion file by a name compared in any
 * letter case; and TemporaryFile, which builds a replacement beside a table. A TemporaryFile comes
 * from Create and is written through its descriptor. Commit then fsyncs it and renames it over its
 * target. Until Commit succeeds, the destructor unlinks it, and unless Release hands the
 * descriptor over, the destructor closes it.
 */
#include "platform/table/table_files.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "platform/files/safe_file.h"

namespace vorlant {
namespace {

std::string Lower(std::string_view text) {
    std::string result(text);
    for (char& letter : result) {
        // The cast to unsigned char keeps bytes above 127 from reaching tolower as negative
        // values, which is undefined.
        letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
    }
    return result;
}

// Uses open-file-description locks (F_OFD_*). F_OFD_SETLKW blocks until the range is granted,
// while F_OFD_SETLK fails at once on a conflict. A call interrupted by a signal is retried, so
// false means a real conflict or error.
bool SetRangeLock(int descriptor, short type, std::uint64_t start, std::uint64_t length,
                  bool wait) {
    struct flock lock {};
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    lock.l_start = static_cast<off_t>(start);
    lock.l_len = static_cast<off_t>(length);
    int result = 0;
    do {
        result = ::fcntl(descriptor, wait ? F_OFD_SETLKW : F_OFD_SETLK, &lock);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

}  // namespace

TableStatus SystemFailure(std::string_view action, const std::filesystem::path& path) {
    return TableStatus::Failure(
        fmt::format("Cannot {} {}: {}", action, path.string(), std::strerror(errno)));
}

TableStatus ReadAt(int descriptor, std::uint64_t offset, char* bytes, std::size_t size,
                   const std::filesystem::path& path) {
    std::size_t done = 0;
    while (done < size) {
        ssize_t count =
            ::pread(descriptor, bytes + done, size - done, static_cast<off_t>(offset + done));
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return SystemFailure("read", path);
        // pread returns 0 only at end of file: reading 32 bytes at offset 0 of a 20-byte file gets
        // 20, then 0, and fails here.
        if (count == 0) {
            return TableStatus::Failure(
                fmt::format("{} ends too early (truncated file?)", path.string()));
        }
        done += static_cast<std::size_t>(count);
    }
    return {};
}

TableStatus WriteAt(int descriptor, std::uint64_t offset, const char* bytes, std::size_t size,
                    const std::filesystem::path& path) {
    std::size_t done = 0;
    while (done < size) {
        ssize_t count =
            ::pwrite(descriptor, bytes + done, size - done, static_cast<off_t>(offset + done));
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) return SystemFailure("write", path);
        done += static_cast<std::size_t>(count);
    }
    return {};
}

std::uint64_t DescriptorSize(int descriptor) {
    struct stat status {};
    // A failed fstat reports size 0, which cannot be told apart from an empty file.
    if (::fstat(descriptor, &status) != 0) return 0;
    return static_cast<std::uint64_t>(status.st_size);
}

bool TryLockFile(int descriptor, bool exclusive) {
    int result = 0;
    do {
        result = ::flock(descriptor, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

bool LockRange(int descriptor, std::uint64_t start, std::uint64_t length, bool wait) {
    return SetRangeLock(descriptor, F_WRLCK, start, length, wait);
}

void UnlockRange(int descriptor, std::uint64_t start, std::uint64_t length) {
    SetRangeLock(descriptor, F_UNLCK, start, length, false);
}

std::filesystem::path CompanionPath(const std::filesystem::path& table_path,
                                    std::string_view extension) {
    std::filesystem::path folder = table_path.parent_path();
    std::string stem = table_path.stem().string();
    // With table "data/People.DBF" and "FPT", wanted is "people.fpt".
    std::string wanted = Lower(stem + "." + std::string(extension));
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(
             folder.empty() ? std::filesystem::path(".") : folder, error)) {
        std::string name = entry.path().filename().string();
        // The stem must match in its exact case, and only the extension may differ: "People.FPT"
        // and "People.fpt" match, "PEOPLE.fpt" does not. If the folder cannot be read, the
        // iterator is empty and the fallback below is used.
        if (Lower(name) == wanted && name.substr(0, stem.size()) == stem) {
            return folder / name;
        }
    }
    std::string table_extension = table_path.extension().string();
    // The fallback follows the case of the table's extension's first letter: ".DBF" gives
    // "People.FPT", ".dbf" gives "People.fpt". An empty extension counts as upper case.
    bool lower_case =
        table_extension.size() > 1 && std::islower(static_cast<unsigned char>(table_extension[1]));
    std::string suffix(extension);
    if (lower_case) suffix = Lower(suffix);
    return folder / (stem + "." + suffix);
}

TemporaryFile::TemporaryFile(TemporarySibling sibling, std::filesystem::path final_path)
    : path_(std::move(sibling.path)),
      final_path_(std::move(final_path)),
      target_(std::move(sibling.target)),
      descriptor_(sibling.descriptor) {}

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept
    : path_(std::move(other.path_)),
      final_path_(std::move(other.final_path_)),
      target_(std::move(other.target_)),
      descriptor_(other.descriptor_),
      committed_(other.committed_) {
    other.descriptor_ = -1;
    // The moved-from object is marked committed with no descriptor, so its destructor neither
    // unlinks the file nor closes the descriptor now owned here.
    other.committed_ = true;
}

TemporaryFile::~TemporaryFile() {
    // Until Commit succeeds, the partly written file is removed at destruction, so a failed or
    // abandoned build leaves no stray file.
    if (!committed_) ::unlink(path_.c_str());
    if (descriptor_ >= 0) ::close(descriptor_);
}

TableResult<TemporaryFile> TemporaryFile::Create(const std::filesystem::path& final_path) {
    TemporarySibling sibling;
    // CreateTemporarySibling reports failure as an errno value, which is stored in errno so
    // SystemFailure can render its text.
    if (int error = CreateTemporarySibling(final_path, 0644, sibling); error != 0) {
        errno = error;
        return SystemFailure("create a temporary file beside", final_path);
    }
    return TemporaryFile(std::move(sibling), final_path);
}

TableStatus TemporaryFile::Commit() {
    // The data is flushed before the rename, so the final name never points at contents not yet on
    // disk.
    if (::fsync(descriptor_) != 0) return SystemFailure("write", path_);
    // A symbolic link in the table's place stays; the file it names is replaced.
    if (::rename(path_.c_str(), target_.c_str()) != 0) return SystemFailure("replace", target_);
    // Set only after the rename succeeds; a failed rename leaves the temporary file for the
    // destructor to remove.
    committed_ = true;
    SyncFolder(target_.parent_path());
    return {};
}

// After Release the destructor no longer closes the descriptor, but a Release before Commit still
// leaves the file to be unlinked.
int TemporaryFile::Release() {
    int descriptor = descriptor_;
    descriptor_ = -1;
    return descriptor;
}

}  // namespace vorlant
