/*
 * Writes whole files through a uniquely named temporary file in the target's folder, which is
 * written, synced and closed before it is renamed over the target, optionally after the old file
 * is moved to a backup path. It also reads whole files in one pass. Errors come back as
 * IoResultFromErrno values, with 0 for success.
 */
#include "output/notebook/file_output.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

#include "core/ui/io_error.h"

namespace vorlant {
namespace {

// Shared by every call and thread, so the process id plus this count gives each temporary file its
// own name.
std::atomic<unsigned> temporary_counter{0};

int LastError() {
    return IoResultFromErrno(errno);
}

// Loops because write may take only part of the bytes. EINTR retries the same remainder; any other
// error returns false with errno still set.
bool WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Makes a rename inside `folder` survive a crash.
void SyncFolder(const std::filesystem::path& folder) {
    int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

}  // namespace

int WriteFileSafely(const std::filesystem::path& path, std::string_view bytes,
                    const std::filesystem::path& backup) {
    std::filesystem::path folder = path.parent_path();
    std::filesystem::path temporary;
    int descriptor = -1;
    // O_EXCL refuses a name that already exists, so a left-over temporary is never reused. Only
    // EEXIST moves on to the next counter value, for up to 100 names.
    for (int attempt = 0; attempt < 100 && descriptor < 0; ++attempt) {
        temporary = folder / fmt::format(".{}.tmp-{}-{}", path.filename().string(), ::getpid(),
                                         temporary_counter++);
        descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor < 0 && errno != EEXIST) return LastError();
    }
    if (descriptor < 0) return LastError();
    bool written = WriteAll(descriptor, bytes) && ::fsync(descriptor) == 0;
    // Saved before close, which can overwrite errno. A close failure after a good write still
    // counts as a failed write.
    int write_error = errno;
    if (::close(descriptor) != 0 && written) {
        written = false;
        write_error = errno;
    }
    if (!written) {
        std::remove(temporary.c_str());
        return IoResultFromErrno(write_error);
    }
    bool backed_up = false;
    // Only an existing target that is not the backup itself is moved. An old backup is deleted
    // first, and a missing one is no error.
    if (!backup.empty() && backup != path && ::access(path.c_str(), F_OK) == 0) {
        if ((std::remove(backup.c_str()) != 0 && errno != ENOENT) ||
            std::rename(path.c_str(), backup.c_str()) != 0) {
            int error = LastError();
            std::remove(temporary.c_str());
            return error;
        }
        backed_up = true;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        int error = LastError();
        // Puts the old file back from the backup so that the target does not go missing.
        if (backed_up) std::rename(backup.c_str(), path.c_str());
        std::remove(temporary.c_str());
        return error;
    }
    SyncFolder(folder);
    return 0;
}

int ReadWholeFile(const std::filesystem::path& path, std::string& bytes) {
    int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return LastError();
    // `bytes` is replaced only after the whole file has been read; on any error it keeps its old
    // value.
    std::string content;
    char buffer[65536];
    for (;;) {
        ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count == 0) break;
        if (count < 0) {
            if (errno == EINTR) continue;
            int error = LastError();
            ::close(descriptor);
            return error;
        }
        content.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(descriptor);
    bytes = std::move(content);
    return 0;
}

}  // namespace vorlant
