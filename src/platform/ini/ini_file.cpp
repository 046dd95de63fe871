#include "platform/ini/ini_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "platform/text/code_page.h"

namespace vorlant {
namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor) : descriptor_(descriptor) {}
    ~FileDescriptor() {
        if (descriptor_ >= 0) ::close(descriptor_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return descriptor_; }
    // Closes now, so that a failing close is seen; returns 0 or errno.
    int Close() {
        int result = ::close(descriptor_) == 0 ? 0 : errno;
        descriptor_ = -1;
        return result;
    }

private:
    int descriptor_;
};

int ReadAll(const std::string& path, std::string& bytes) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0) return errno;
    char buffer[8192];
    for (;;) {
        ssize_t count = ::read(file.get(), buffer, sizeof buffer);
        if (count == 0) return 0;
        if (count < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
}

int WriteAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t count = ::write(descriptor, bytes.data(), bytes.size());
        if (count < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return 0;
}

std::string FolderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The folder entry of the renamed file must reach the disk too, or a crash could bring
// back the old file after we reported success.
void SyncFolder(const std::string& folder) {
    FileDescriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.get() >= 0) ::fsync(directory.get());
}

}  // namespace

IniLoadResult LoadIniFile(const std::string& path) {
    IniLoadResult result;
    std::string bytes;
    result.error = ReadAll(path, bytes);
    if (result.error != 0) return result;
    std::string_view text = bytes;
    if (text.substr(0, kUtf8Mark.size()) == kUtf8Mark) {
        text.remove_prefix(kUtf8Mark.size());
        result.document = IniDocument::Parse(text);
    } else {
        result.document = IniDocument::Parse(Windows1252ToUtf8(text));
    }
    return result;
}

int SaveIniFile(const std::string& path, const IniDocument& document) {
    std::string text = document.Serialize();
    std::string bytes =
        FitsWindows1252(text) ? Utf8ToWindows1252(text) : std::string(kUtf8Mark) + text;

    std::string folder = FolderOf(path);
    std::string temporary = path + ".XXXXXX";
    FileDescriptor file(::mkstemp(temporary.data()));
    if (file.get() < 0) return errno;
    int error = ::fchmod(file.get(), S_IRUSR | S_IWUSR) == 0 ? 0 : errno;
    if (error == 0) error = WriteAll(file.get(), bytes);
    if (error == 0 && ::fsync(file.get()) != 0) error = errno;
    if (int close_error = file.Close(); error == 0) error = close_error;
    if (error == 0 && ::rename(temporary.c_str(), path.c_str()) != 0) error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        return error;
    }
    SyncFolder(folder);
    return 0;
}

}  // namespace vorlant
