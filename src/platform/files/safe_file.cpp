#include "platform/files/safe_file.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

namespace vorlant {
namespace {

std::atomic<unsigned> temporary_counter{0};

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

// Opens a fresh, uniquely named file beside `path`; returns the descriptor or -errno.
int CreateSibling(const std::filesystem::path& path, mode_t mode,
                  std::filesystem::path& temporary) {
    std::filesystem::path folder = path.parent_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = folder / fmt::format(".{}.tmp-{}-{}", path.filename().string(), ::getpid(),
                                         temporary_counter++);
        int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (descriptor >= 0) return descriptor;
        if (errno != EEXIST) return -errno;
    }
    return -EEXIST;
}

}  // namespace

int ReadWholeFile(const std::filesystem::path& path, std::string& bytes) {
    int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return errno;
    std::string content;
    char buffer[65536];
    for (;;) {
        ssize_t count = ::read(descriptor, buffer, sizeof buffer);
        if (count == 0) break;
        if (count < 0) {
            if (errno == EINTR) continue;
            int error = errno;
            ::close(descriptor);
            return error;
        }
        content.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(descriptor);
    bytes = std::move(content);
    return 0;
}

int WriteFileSafely(const std::filesystem::path& path, std::string_view bytes,
                    const SafeWriteOptions& options) {
    std::filesystem::path temporary;
    int descriptor = CreateSibling(path, options.owner_only ? S_IRUSR | S_IWUSR : 0666, temporary);
    if (descriptor < 0) return -descriptor;
    int error = WriteAll(descriptor, bytes);
    if (error == 0 && ::fsync(descriptor) != 0) error = errno;
    if (::close(descriptor) != 0 && error == 0) error = errno;
    if (error != 0) {
        std::remove(temporary.c_str());
        return error;
    }
    const std::filesystem::path& backup = options.backup;
    bool backed_up = false;
    if (!backup.empty() && backup != path && ::access(path.c_str(), F_OK) == 0) {
        if ((std::remove(backup.c_str()) != 0 && errno != ENOENT) ||
            std::rename(path.c_str(), backup.c_str()) != 0) {
            error = errno;
            std::remove(temporary.c_str());
            return error;
        }
        backed_up = true;
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = errno;
        if (backed_up) std::rename(backup.c_str(), path.c_str());
        std::remove(temporary.c_str());
        return error;
    }
    SyncFolder(path.parent_path());
    return 0;
}

void SyncFolder(const std::filesystem::path& folder) {
    int descriptor =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

}  // namespace vorlant
