/*
 * Wraps libzip to pack files into a zip archive, list an archive's entries, unpack it into a
 * folder and read one entry into memory. Archives are held in unique_ptrs whose deleter discards
 * them, so any early return abandons an archive; a successful write closes it and releases it
 * explicitly. Unpacking lists the entries first and refuses the whole archive if any entry has no
 * name, is a link, is absolute, uses '..' or resolves outside the destination. Only then is
 * anything written, each file through a temporary file renamed into place.
 */
#include "platform/zip/zip_archive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <system_error>

#include "platform/files/safe_file.h"

namespace vorlant {
namespace fs = std::filesystem;
namespace {

struct ArchiveCloser {
    // zip_discard frees the archive without writing anything, so a written archive must be closed
    // and released rather than left to this deleter.
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ArchivePointer = std::unique_ptr<zip_t, ArchiveCloser>;

struct EntryCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using EntryPointer = std::unique_ptr<zip_file_t, EntryCloser>;

std::string OpenErrorText(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

// On failure `archive` is null and the libzip error code is turned into text.
ZipResult OpenForReading(const fs::path& path, ArchivePointer& archive) {
    int code = 0;
    archive.reset(zip_open(path.c_str(), ZIP_RDONLY, &code));
    if (archive) return {};
    return ZipResult::Failure(path.string() + ": " + OpenErrorText(code));
}

std::string SystemText(int error) {
    return std::generic_category().message(error);
}

// Entry names use "/" between folders; some Windows tools write "\" instead.
std::string ForwardSlashes(std::string name) {
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}

bool Inside(const fs::path& folder, const fs::path& path) {
    // A component-wise prefix test: with folder /a/b, /a/b/c is inside, but /a/bc is not, because
    // the component bc differs from b.
    auto [end, unused] = std::mismatch(folder.begin(), folder.end(), path.begin(), path.end());
    return end == folder.end();
}

// The deepest existing folder on the way to `path`, resolved through any links.
fs::path ResolvedExistingAncestor(fs::path path) {
    std::error_code error;
    // symlink_status counts a link, even a dangling one, as existing, so a link is resolved rather
    // than climbed past; parent == path stops the climb at the root.
    while (!path.empty() && !fs::exists(fs::symlink_status(path, error))) {
        fs::path parent = path.parent_path();
        if (parent == path) break;
        path = parent;
    }
    return fs::weakly_canonical(path, error);
}

int WriteAll(int descriptor, const char* bytes, std::size_t size) {
    // Loops over short writes and retries on EINTR; returns 0 or the errno value.
    while (size > 0) {
        ssize_t written = ::write(descriptor, bytes, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return 0;
}

// Streams one entry into a new file beside `target`, then renames it into place.
ZipResult WriteEntry(zip_t* archive, zip_uint64_t index, const fs::path& target) {
    EntryPointer entry(zip_fopen_index(archive, index, 0));
    if (!entry) return ZipResult::Failure(target.string() + ": " + zip_strerror(archive));
    // The temporary file is hidden and sits in the target's folder, so the rename stays on one
    // file system and replaces the target in one step; mkostemp fills in the six X's.
    std::string hidden_name = ".";
    hidden_name += target.filename().string();
    hidden_name += ".XXXXXX";
    std::string pattern = target.parent_path() / hidden_name;
    int descriptor = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (descriptor < 0) return ZipResult::Failure(target.string() + ": " + SystemText(errno));
    ::fchmod(descriptor, 0644);
    char buffer[65536];
    int error = 0;
    std::string read_error;
    for (;;) {
        zip_int64_t count = zip_fread(entry.get(), buffer, sizeof buffer);
        if (count == 0) break;
        if (count < 0) {
            read_error = zip_file_strerror(entry.get());
            break;
        }
        error = WriteAll(descriptor, buffer, static_cast<std::size_t>(count));
        if (error != 0) break;
    }
    // Data is synced before the rename so the new name never points at unsaved contents. fsync and
    // rename run only while no error has occurred, but close always runs.
    if (error == 0 && read_error.empty() && ::fsync(descriptor) != 0) error = errno;
    if (::close(descriptor) != 0 && error == 0) error = errno;
    if (error == 0 && read_error.empty() && ::rename(pattern.c_str(), target.c_str()) != 0) {
        error = errno;
    }
    // On any failure the temporary file is removed and the target is left as it was; a read error
    // from the archive is reported ahead of a system error.
    if (error != 0 || !read_error.empty()) {
        ::unlink(pattern.c_str());
        return ZipResult::Failure(target.string() + ": " +
                                  (read_error.empty() ? SystemText(error) : read_error));
    }
    return {};
}

// Errors opening or syncing the file are ignored here.
void SyncFile(const fs::path& path) {
    int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return;
    ::fsync(descriptor);
    ::close(descriptor);
}

}  // namespace

ZipResult WriteZipArchive(const fs::path& archive, const std::vector<ZipSourceFile>& files,
                          int level) {
    // libzip removes an archive left without entries, so an empty set would delete a
    // previous archive instead of replacing it.
    if (files.empty()) return ZipResult::Failure(archive.string() + ": no file to pack");
    // Every source is checked for readability first, so an unreadable file is reported by its own
    // name before any archive work starts.
    for (const ZipSourceFile& file : files) {
        if (::access(file.file.c_str(), R_OK) != 0) {
            return ZipResult::Failure(file.file.string() + ": " + SystemText(errno));
        }
    }
    int code = 0;
    // libzip builds the archive in a temporary file beside it and renames it on close.
    ArchivePointer zip(zip_open(archive.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code));
    if (!zip) return ZipResult::Failure(archive.string() + ": " + OpenErrorText(code));
    for (const ZipSourceFile& file : files) {
        zip_source_t* source = zip_source_file(zip.get(), file.file.c_str(), 0, -1);
        if (source == nullptr) {
            return ZipResult::Failure(file.file.string() + ": " + zip_strerror(zip.get()));
        }
        zip_int64_t index = zip_file_add(zip.get(), file.entry_name.c_str(), source,
                                         ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            // A source that zip_file_add refused still belongs to the caller, so it is freed here.
            zip_source_free(source);
            return ZipResult::Failure(file.entry_name + ": " + zip_strerror(zip.get()));
        }
        // The level is clamped to 1..9, so 0 becomes 1 and 12 becomes 9.
        zip_set_file_compression(zip.get(), static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE,
                                 static_cast<zip_uint32_t>(std::clamp(level, 1, 9)));
    }
    // When zip_close fails, the archive stays open and the deleter discards it on return.
    if (zip_close(zip.get()) != 0) {
        return ZipResult::Failure(archive.string() + ": " + zip_strerror(zip.get()));
    }
    // zip_close has freed the archive, so the pointer is released to keep the deleter from
    // touching it.
    zip.release();
    SyncFile(archive);
    // The archive file is synced, then its folder is passed to SyncFolder; a bare file name has an
    // empty parent, so the current folder is used.
    SyncFolder(archive.parent_path().empty() ? fs::path(".") : archive.parent_path());
    return {};
}

ZipResult ListZipEntries(const fs::path& archive, std::vector<ZipEntry>& entries) {
    ArchivePointer zip;
    if (ZipResult opened = OpenForReading(archive, zip); !opened) return opened;
    entries.clear();
    zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t stat;
        // Entries are read by index 0 to count-1, so entries[i] matches archive index i, which
        // UnpackZipArchive relies on.
        if (zip_stat_index(zip.get(), index, 0, &stat) != 0) {
            return ZipResult::Failure(archive.string() + ": " + zip_strerror(zip.get()));
        }
        ZipEntry entry;
        entry.name = stat.name != nullptr ? stat.name : "";
        entry.size = (stat.valid & ZIP_STAT_SIZE) != 0 ? stat.size : 0;
        // A name ending in / marks a folder entry.
        entry.directory = !entry.name.empty() && (entry.name.back() == '/');
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(zip.get(), index, 0, &system, &attributes) == 0 &&
            system == ZIP_OPSYS_UNIX) {
            // Entries made on Unix keep the file mode in the upper 16 bits of the external
            // attributes, and a link type there flags the entry as a link; entries from other
            // systems are never flagged.
            entry.link = ((attributes >> 16) & S_IFMT) == S_IFLNK;
        }
        entries.push_back(std::move(entry));
    }
    return {};
}

std::string UnsafeEntryReason(const ZipEntry& entry) {
    std::string name = ForwardSlashes(entry.name);
    if (name.empty()) return "an entry without a name";
    if (entry.link) return "'" + entry.name + "' is a link";
    // A drive letter such as C: in the first two characters also counts as absolute.
    bool drive = name.size() >= 2 && name[1] == ':';
    if (name.front() == '/' || drive) return "'" + entry.name + "' is an absolute path";
    std::string_view rest = name;
    // Checks each /-separated part; only a part that is exactly .. is refused, so a/..b passes and
    // a/../b does not.
    while (!rest.empty()) {
        std::size_t slash = rest.find('/');
        if (rest.substr(0, slash) == "..") return "'" + entry.name + "' leads out of the folder";
        if (slash == std::string_view::npos) break;
        rest.remove_prefix(slash + 1);
    }
    return {};
}

ZipResult UnpackZipArchive(const fs::path& archive, const fs::path& destination,
                           const UnpackOptions& options) {
    std::vector<ZipEntry> entries;
    if (ZipResult listed = ListZipEntries(archive, entries); !listed) return listed;
    std::error_code error;
    // canonical needs the destination to exist and resolves it through links, so every Inside test
    // compares resolved paths.
    fs::path root = fs::canonical(destination, error);
    if (error) return ZipResult::Failure(destination.string() + ": " + error.message());
    // All entries are checked before anything is written, so a refused archive leaves the
    // destination untouched.
    for (const ZipEntry& entry : entries) {
        std::string reason = UnsafeEntryReason(entry);
        if (reason.empty() &&
            !Inside(root, ResolvedExistingAncestor(root / ForwardSlashes(entry.name)))) {
            reason = "'" + entry.name + "' leads out of the folder through a link";
        }
        if (!reason.empty()) {
            return ZipResult::Failure(archive.string() + ": refused, " + reason);
        }
    }

    // The archive is opened a second time to read the entry data.
    ArchivePointer zip;
    if (ZipResult opened = OpenForReading(archive, zip); !opened) return opened;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        fs::path target = root / ForwardSlashes(entries[i].name);
        fs::path folder = entries[i].directory ? target : target.parent_path();
        fs::create_directories(folder, error);
        if (error) return ZipResult::Failure(folder.string() + ": " + error.message());
        // Checked again once the folders exist, since a folder on the way may be a link that
        // resolves outside root.
        if (!Inside(root, fs::canonical(folder, error)) || error) {
            return ZipResult::Failure(archive.string() + ": refused, '" + entries[i].name +
                                      "' leads out of the folder through a link");
        }
        if (entries[i].directory) continue;
        // Without overwrite, an existing target, including a link, is skipped and kept as it is.
        if (!options.overwrite && fs::exists(fs::symlink_status(target, error))) continue;
        if (ZipResult written = WriteEntry(zip.get(), i, target); !written) return written;
    }
    SyncFolder(root);
    return {};
}

ZipResult ReadZipEntry(const fs::path& archive, std::string_view name, std::string& bytes,
                       const std::string& password) {
    ArchivePointer zip;
    if (ZipResult opened = OpenForReading(archive, zip); !opened) return opened;
    std::string entry_name(name);
    EntryPointer entry(zip_fopen_encrypted(zip.get(), entry_name.c_str(), ZIP_FL_NOCASE,
                                           password.empty() ? nullptr : password.c_str()));
    if (!entry) return ZipResult::Failure(entry_name + ": " + zip_strerror(zip.get()));
    std::string content;
    char buffer[65536];
    for (;;) {
        zip_int64_t count = zip_fread(entry.get(), buffer, sizeof buffer);
        if (count == 0) break;
        if (count < 0)
            return ZipResult::Failure(entry_name + ": " + zip_file_strerror(entry.get()));
        content.append(buffer, static_cast<std::size_t>(count));
    }
    // bytes changes only on success; after a failure it keeps its old contents.
    bytes = std::move(content);
    return {};
}

}  // namespace vorlant
