#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace vorlant {

class Session;

// How the caller opens a data file (its file history and session backup included); the
// archive operations reopen through it, so a reopened file is handled like any other.
using DataFileOpener = std::function<bool(const std::filesystem::path&)>;

// The session backup: the open data file's set packed into "SESSION.TMP" in the run's
// private folder each time a data file is opened, so Revert can undo the session's
// changes and Update can take the current state as the new starting point.
class SessionBackup {
public:
    static constexpr std::string_view kFileName = "SESSION.TMP";

    explicit SessionBackup(std::filesystem::path folder) : folder_(std::move(folder)) {}

    std::filesystem::path Path() const { return folder_ / std::string(kFileName); }
    bool Exists() const;

    // After a data file was opened: packs its set at the fastest level when the
    // preference SessionBackup is on and the file's data may be modified. A failure is
    // reported and leaves no backup.
    void Make(Session& session);

    // Revert...: asks "Are you sure you want to restore previous version of " with the
    // file and "?"; Yes closes the data file, unpacks the backup over the files in its
    // folder and reopens it, whatever the unpacking gave. False without a backup or an
    // open file, for No, and when unpacking failed.
    bool Revert(Session& session, const DataFileOpener& reopen);

    // Update: closes the data file, makes a new backup of its current state and reopens
    // it.
    bool Update(Session& session, const DataFileOpener& reopen);

    // At closing the data file and at exit.
    void Delete();

private:
    std::filesystem::path folder_;
};

// The archive Backup proposes: the data file's name with ".ZIP", in its folder.
std::filesystem::path ProposedArchiveName(const std::filesystem::path& table);

// Archives > Backup...: closes the data file, packs its set into `archive` at the
// preference "Backup compression factor:", and reopens it whatever happened.
bool BackupDataFile(Session& session, const std::filesystem::path& archive,
                    const DataFileOpener& reopen);

// Archives > Restore...: the archive's first ".DBF" entry names the data file. When that
// file exists in `destination`, "Replace existing file " and its name must be answered
// Yes (No changes nothing). The data file is closed, the archive unpacked (refused as a
// whole when an entry would land outside `destination`), and "Do you want to open " the
// name: Yes opens the restored file, No (and any failure) reopens the previous one.
// Returns whether the archive was unpacked.
bool RestoreDataFile(Session& session, const std::filesystem::path& archive,
                     const std::filesystem::path& destination, const DataFileOpener& open);

}  // namespace vorlant
