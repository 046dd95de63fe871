#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vorlant {

// Zip archives through libzip: packing files, listing entries, reading one entry in
// memory and unpacking into a folder without ever writing outside it.

// The outcome of an archive operation; `error` says what failed and on which name.
struct ZipResult {
    bool ok = true;
    std::string error;
    explicit operator bool() const { return ok; }
    static ZipResult Failure(std::string error) { return ZipResult{false, std::move(error)}; }
};

// A file to pack and the name it gets inside the archive.
struct ZipSourceFile {
    std::string entry_name;
    std::filesystem::path file;
};

// Packs `files` into a new archive at `archive`, deflated at `level` (1 fastest to 9
// smallest). The archive is built in a temporary file, flushed and renamed, so a failure
// (a file that cannot be read, no file at all) leaves a previous archive of that name
// whole.
ZipResult WriteZipArchive(const std::filesystem::path& archive,
                          const std::vector<ZipSourceFile>& files, int level);

struct ZipEntry {
    std::string name;
    std::uint64_t size = 0;
    bool directory = false;
    bool link = false;  // a symbolic link stored by a Unix zip tool
};

// The entries of an archive, in stored order.
ZipResult ListZipEntries(const std::filesystem::path& archive, std::vector<ZipEntry>& entries);

// Why an entry may not be unpacked into a folder: an empty name, an absolute name (a
// leading "/" or "\", a drive letter), a ".." step, or a link. Empty when it may.
std::string UnsafeEntryReason(const ZipEntry& entry);

struct UnpackOptions {
    // Existing files are replaced; when false they are kept as they are.
    bool overwrite = true;
};

// Unpacks every entry under `destination` (which must exist). The archive is refused as
// a whole, before anything is written, when any entry is unsafe (UnsafeEntryReason) or
// a folder on an entry's way is a link leading out of the destination. Each file is
// written to a temporary file beside its target, flushed and renamed over it.
ZipResult UnpackZipArchive(const std::filesystem::path& archive,
                           const std::filesystem::path& destination,
                           const UnpackOptions& options = {});

// The bytes of the entry named `name` (letter case ignored), decrypted with `password`
// when it is not empty.
ZipResult ReadZipEntry(const std::filesystem::path& archive, std::string_view name,
                       std::string& bytes, const std::string& password = {});

}  // namespace vorlant
