/*
 * Packs a data file and its companion files into zip archives and unpacks them again. This serves
 * both the per-session backup in a private folder and the user's own backup and restore archives.
 * Each operation that writes or replaces these files first closes the session's data file.
 * Afterwards it reopens a file through the caller's opener, so the opener's bookkeeping runs
 * again. Zip results pass through Report, which shows any error and returns the success flag.
 */
#include "shell/archives/archives.h"

#include <optional>
#include <system_error>
#include <vector>

#include "core/dictionary/access_rights.h"
#include "core/settings/preferences.h"
#include "core/text/catalogue.h"
#include "core/text/catalogue_numbers.h"
#include "core/ui/user_interface.h"
#include "platform/text/letter_case.h"
#include "platform/zip/zip_archive.h"
#include "shell/archives/data_file_set.h"
#include "shell/session/session.h"

namespace vorlant {
namespace fs = std::filesystem;
namespace {

constexpr int kTextRestorePrevious = 747;
constexpr int kTextReplaceExisting = 1007;
constexpr int kTextOpenRestored = 1008;

// The set's files are stored flat under their file names, so unpacking into a folder puts them
// side by side again.
ZipResult PackSet(const fs::path& table, const fs::path& archive, int level) {
    std::vector<ZipSourceFile> files;
    for (const fs::path& file : DataFileSet(table)) {
        files.push_back({file.filename().string(), file});
    }
    return WriteZipArchive(archive, files, level);
}

bool Report(Session& session, const ZipResult& result) {
    if (!result) session.ui().ShowError(result.error);
    return result.ok;
}

// The first entry naming a table, as a path below the archive's root.
std::optional<fs::path> FirstTableEntry(const std::vector<ZipEntry>& entries) {
    for (const ZipEntry& entry : entries) {
        // The check ignores letter case, so data.dbf and DATA.DBF both count. Directory entries
        // are skipped, and the returned name may include subfolders.
        if (!entry.directory && AsciiUpper(entry.name).ends_with(".DBF")) {
            return fs::path(entry.name);
        }
    }
    return std::nullopt;
}

}  // namespace

bool SessionBackup::Exists() const {
    std::error_code error;
    // Without a folder there is no backup, and a filesystem error counts as no backup.
    return !folder_.empty() && fs::exists(Path(), error);
}

void SessionBackup::Make(Session& session) {
    DataFile& file = session.data_file();
    // No backup is made without a folder, an open file, the SessionBackup preference and the right
    // to modify data.
    if (folder_.empty() || !file.IsOpen() || !session.preferences().SessionBackup() ||
        !file.Allows(Right::kModifyData)) {
        return;
    }
    // After a failed pack the archive path is removed, so Exists reports no backup.
    if (!Report(session, PackSet(file.Path(), Path(), catalogue::kPathNotFound))) Delete();
}

bool SessionBackup::Revert(Session& session, const DataFileOpener& reopen) {
    DataFile& file = session.data_file();
    if (!file.IsOpen() || !Exists()) return false;
    fs::path table = file.Path();
    if (!session.ui().AskConfirmation(CatalogueText(kTextRestorePrevious) + table.string() + "?")) {
        return false;
    }
    // The file is closed before unpacking so the backed-up files can replace it; it is reopened
    // even when unpacking failed.
    file.Close();
    // A table given without a folder, such as DATA.DBF, is unpacked into the current directory.
    fs::path folder = table.parent_path().empty() ? fs::path(".") : table.parent_path();
    bool unpacked = Report(session, UnpackZipArchive(Path(), folder));
    reopen(table);
    return unpacked;
}

bool SessionBackup::Update(Session& session, const DataFileOpener& reopen) {
    DataFile& file = session.data_file();
    if (!file.IsOpen()) return false;
    fs::path table = file.Path();
    file.Close();
    bool packed = Report(session, PackSet(table, Path(), catalogue::kPathNotFound));
    // A failed pack removes the backup rather than leaving the old one, so Revert has nothing to
    // restore.
    if (!packed) Delete();
    reopen(table);
    return packed;
}

void SessionBackup::Delete() {
    std::error_code error;
    if (!folder_.empty()) fs::remove(Path(), error);
}

fs::path ProposedArchiveName(const fs::path& table) {
    fs::path archive = table;
    return archive.replace_extension(".ZIP");
}

bool BackupDataFile(Session& session, const fs::path& archive, const DataFileOpener& reopen) {
    DataFile& file = session.data_file();
    if (!file.IsOpen()) return false;
    fs::path table = file.Path();
    file.Close();
    bool packed =
        Report(session, PackSet(table, archive, session.preferences().CompressionFactor()));
    reopen(table);
    return packed;
}

bool RestoreDataFile(Session& session, const fs::path& archive, const fs::path& destination,
                     const DataFileOpener& open) {
    std::vector<ZipEntry> entries;
    if (!Report(session, ListZipEntries(archive, entries))) return false;
    std::optional<fs::path> entry = FirstTableEntry(entries);
    if (!entry) {
        session.ui().ShowError(CatalogueText(catalogue::kInvalidFileFormat));
        return false;
    }
    // The entry's path is kept below destination, so the entry sub/DATA.DBF is restored as
    // destination/sub/DATA.DBF.
    fs::path restored = destination / *entry;
    std::error_code error;
    if (fs::exists(restored, error) &&
        !session.ui().AskConfirmation(CatalogueText(kTextReplaceExisting) +
                                      restored.filename().string())) {
        return false;
    }
    DataFile& file = session.data_file();
    // The previous file is remembered before closing, so it can be reopened when the restored file
    // is declined or fails to open.
    fs::path previous = file.IsOpen() ? file.Path() : fs::path();
    file.Close();
    bool unpacked = Report(session, UnpackZipArchive(archive, destination));
    if (unpacked && session.ui().AskConfirmation(CatalogueText(kTextOpenRestored) +
                                                 restored.filename().string())) {
        // Only a successful open returns here; a failed open falls through and reopens the
        // previous file.
        if (open(restored)) return true;
    }
    if (!previous.empty()) open(previous);
    return unpacked;
}

}  // namespace vorlant
