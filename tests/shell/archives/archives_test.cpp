/*
 * Tests the session backup and the zip archives of a data file. The fixture builds a two-record
 * SURVEY.DBF with a SURVEY.vlb companion and turns on the SessionBackup preference. Every open
 * that should make a backup goes through Open, which logs the path and calls backup.Make only
 * after a successful open. Tests that reopen with session.OpenDataFile directly make no new
 * backup, so the backup taken at the first Open stays the revert point. The archive functions get
 * the opener lambda so that they reopen files the same way.
 */
#include "shell/archives/archives.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/safe_file.h"
#include "platform/table/table_operations.h"
#include "platform/zip/zip_archive.h"
#include "shell/archives/data_file_set.h"
#include "shell/session/session.h"
#include "testing/recording_user_interface.h"
#include "testing/temporary_folder.h"

namespace vorlant {
namespace {

namespace fs = std::filesystem;
using testing::RecordingUserInterface;
using testing::TemporaryFolder;

class ArchivesTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(folder / "data");
        fs::create_directories(folder / "run");
        table = folder / "data" / "SURVEY.DBF";
        // One numeric field, AGE, so that each record is a single value and record counts show
        // which state the file is in.
        ASSERT_TRUE(CreateTable(table, "AGE,N,3,0").Ok());
        // Two records here, so a later count of 3 or 4 tells an appended file from a reverted or
        // restored one.
        AppendAges({"25", "31"});
        // A companion file, so DataFileSet, backups and restores have more than the table to
        // carry.
        ASSERT_EQ(WriteFileSafely(folder / "data" / "SURVEY.vlb", "labels\r\n"), 0);
        // The backup is only made while this preference is checked; NoBackupWithoutThePreference
        // unchecks it again.
        session.preferences().Form().SetChecked("SessionBackup", true);
    }

    // Opens the table exclusively, so callers first close the session's copy; Close writes the
    // appended records to disk before the session reopens the file.
    void AppendAges(const std::vector<std::string>& ages) {
        auto file = Table::Open(table, OpenMode::kExclusive);
        ASSERT_TRUE(file.Ok());
        for (const std::string& age : ages) {
            ASSERT_TRUE((*file)->Append().Ok());
            ASSERT_TRUE((*file)->SetText(0, age).Ok());
            ASSERT_TRUE((*file)->Post().Ok());
        }
        ASSERT_TRUE((*file)->Close().Ok());
    }

    // Counts records in the table the session has open, not in the file on disk.
    std::int64_t Records() { return session.data_file().table().RecordCount(); }

    // The desktop's way of opening: the file, then its session backup.
    bool Open(const fs::path& path) {
        // Logs the path even when the open fails.
        opened.push_back(path);
        bool ok = session.OpenDataFile(path);
        // Makes the backup only after a successful open, so a failed open leaves any earlier
        // backup in place.
        if (ok) backup.Make(session);
        return ok;
    }

    // Declared before backup because members are built in declaration order and backup needs
    // folder / "run" to exist as a path.
    TemporaryFolder folder;
    fs::path table;
    RecordingUserInterface ui;
    // The session keeps ui, which is declared just above and so is built first.
    Session session{ui};
    SessionBackup backup{folder / "run"};
    std::vector<fs::path> opened;
    // Captures this, so a reopen by the archive code runs Open and logs its path in opened.
    DataFileOpener opener = [this](const fs::path& path) { return Open(path); };
};

TEST_F(ArchivesTest, TheDataFileSetHoldsTheTableAndItsExistingCompanions) {
    std::vector<fs::path> set = DataFileSet(table);
    ASSERT_GE(set.size(), 2u);
    // The table itself is always the first entry of the set.
    EXPECT_EQ(set[0], table);
    EXPECT_NE(std::find(set.begin(), set.end(), folder / "data" / "SURVEY.vlb"), set.end());
    // A table that does not exist gives an empty set, not a set of companions.
    EXPECT_TRUE(DataFileSet(folder / "data" / "NONE.DBF").empty());
}

TEST_F(ArchivesTest, RevertBringsBackTheFileAsItWasOpened) {
    ASSERT_TRUE(Open(table));
    ASSERT_TRUE(backup.Exists());
    session.data_file().Close();
    AppendAges({"40", "52"});
    // 2 original plus 2 appended gives 4 records, while the backup still holds the 2 from Open.
    ASSERT_TRUE(session.OpenDataFile(table));  // no new backup: the session goes on
    ASSERT_EQ(Records(), 4);

    // A No to the confirmation makes Revert return false and leaves the 4-record file open.
    ui.answers = {Choice::kNo};
    EXPECT_FALSE(backup.Revert(session, opener));
    EXPECT_EQ(Records(), 4);

    // With no No queued, this call goes ahead and reopens the file with the 2 records from the
    // backup.
    EXPECT_TRUE(backup.Revert(session, opener));
    EXPECT_EQ(ui.questions.back(),
              "Are you sure you want to restore previous version of " + table.string() + "?");
    ASSERT_TRUE(session.data_file().IsOpen());
    EXPECT_EQ(Records(), 2);
}

TEST_F(ArchivesTest, UpdateMakesTheCurrentStateTheOneRevertReturnsTo) {
    ASSERT_TRUE(Open(table));
    session.data_file().Close();
    AppendAges({"40"});
    ASSERT_TRUE(session.OpenDataFile(table));
    // Update replaces the backup with the current 3-record file and leaves it open.
    ASSERT_TRUE(backup.Update(session, opener));
    ASSERT_TRUE(session.data_file().IsOpen());
    session.data_file().Close();
    AppendAges({"60"});
    ASSERT_TRUE(session.OpenDataFile(table));
    // After 60 is appended (4 records), Revert returns to the 3 records saved by Update, not to
    // the 2 from Open.
    ASSERT_TRUE(backup.Revert(session, opener));
    EXPECT_EQ(Records(), 3);
}

TEST_F(ArchivesTest, NoBackupWithoutThePreference) {
    session.preferences().Form().SetChecked("SessionBackup", false);
    ASSERT_TRUE(Open(table));
    EXPECT_FALSE(backup.Exists());
    // With no backup, Revert fails without asking anything.
    EXPECT_FALSE(backup.Revert(session, opener));
    EXPECT_TRUE(ui.questions.empty());
}

TEST_F(ArchivesTest, BackupAndRestoreCarryTheWholeSet) {
    ASSERT_TRUE(Open(table));
    fs::path archive = ProposedArchiveName(table);
    // The proposed name keeps the table's folder and stem and uses the extension ZIP.
    EXPECT_EQ(archive, folder / "data" / "SURVEY.ZIP");
    ASSERT_TRUE(BackupDataFile(session, archive, opener));
    // Backing up an open file leaves it open afterwards.
    EXPECT_TRUE(session.data_file().IsOpen());

    fs::create_directories(folder / "restored");
    ui.answers = {Choice::kYes};  // open the restored file
    // The restore asks whether to open the restored table; the Yes makes it the session's file.
    ASSERT_TRUE(RestoreDataFile(session, archive, folder / "restored", opener));
    EXPECT_EQ(ui.questions.back(), "Do you want to open SURVEY.DBF");
    EXPECT_EQ(session.data_file().Path(), folder / "restored" / "SURVEY.DBF");
    EXPECT_EQ(Records(), 2);
    EXPECT_TRUE(fs::exists(folder / "restored" / "SURVEY.vlb"));
}

TEST_F(ArchivesTest, RestoreOverAnExistingFileNeedsYesAndNoChangesNothing) {
    ASSERT_TRUE(Open(table));
    fs::path archive = folder / "old.zip";
    ASSERT_TRUE(BackupDataFile(session, archive, opener));
    session.data_file().Close();
    AppendAges({"70"});
    ASSERT_TRUE(Open(table));

    // The first question is whether to replace the existing SURVEY.DBF; a No makes the restore
    // fail and the 3-record file stays open.
    ui.answers = {Choice::kNo};
    EXPECT_FALSE(RestoreDataFile(session, archive, folder / "data", opener));
    EXPECT_EQ(ui.questions.back(), "Replace existing file SURVEY.DBF");
    EXPECT_EQ(Records(), 3);

    // The Yes replaces the table on disk with its 2-record archive copy; the No declines the
    // restored file, and the previous path, which now holds the restored data, is reopened.
    ui.answers = {Choice::kYes, Choice::kNo};  // replace, but reopen the previous file
    ASSERT_TRUE(RestoreDataFile(session, archive, folder / "data", opener));
    EXPECT_EQ(session.data_file().Path(), table);
    EXPECT_EQ(Records(), 2);
}

TEST_F(ArchivesTest, RestoreRefusesAnArchiveThatWritesOutsideTheDestination) {
    ASSERT_TRUE(Open(table));
    // Built directly with libzip, because BackupDataFile only writes plain names and this archive
    // needs an entry that climbs out with "../".
    fs::path archive = folder / "evil.zip";
    int code = 0;
    zip_t* zip = zip_open(archive.c_str(), ZIP_CREATE, &code);
    ASSERT_NE(zip, nullptr);
    // Static because zip_source_buffer with freep 0 neither copies nor frees the bytes, and they
    // are only read when zip_close writes the archive.
    static const char kBytes[] = "x";
    zip_file_add(zip, "SURVEY.DBF", zip_source_buffer(zip, kBytes, 1, 0), 0);
    zip_file_add(zip, "../escaped.txt", zip_source_buffer(zip, kBytes, 1, 0), 0);
    ASSERT_EQ(zip_close(zip), 0);

    fs::create_directories(folder / "restored");
    // The whole restore is refused, so not even the harmless SURVEY.DBF entry is written.
    EXPECT_FALSE(RestoreDataFile(session, archive, folder / "restored", opener));
    EXPECT_FALSE(fs::exists(folder / "escaped.txt"));
    EXPECT_FALSE(fs::exists(folder / "restored" / "SURVEY.DBF"));
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_NE(ui.messages.back().text.find("refused"), std::string::npos);
    EXPECT_EQ(session.data_file().Path(), table);  // the previous file is open again
}

}  // namespace
}  // namespace vorlant
