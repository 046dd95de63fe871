/*
 * Checks the file helpers of safe_file: WriteFileSafely replaces a file by writing a temporary
 * sibling and renaming it, optionally keeping a backup; ReadWholeFile reads only regular files up
 * to kReadLimit and returns an errno-style code; and the temporary-sibling functions name, create
 * and clean up such siblings. Tests count the entries of a folder after writing to show that no
 * temporary is left behind, and compare stat modes to show which permission bits survive a
 * rewrite.
 */
#include "platform/files/safe_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>

#include "testing/temporary_folder.h"

namespace vorlant {
namespace {

namespace fs = std::filesystem;
using testing::TemporaryFolder;

// A failed read is recorded as a test failure and gives an empty string, since ReadWholeFile
// leaves the buffer untouched on error.
std::string Contents(const fs::path& path) {
    std::string bytes;
    EXPECT_EQ(ReadWholeFile(path, bytes), 0) << path;
    return bytes;
}

// Every entry is counted, hidden temporaries included, so a leftover temporary shows up as one
// entry too many.
int EntriesIn(const fs::path& folder) {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++count;
    return count;
}

TEST(SafeFileTest, ReplacesTheFileAndKeepsABackupWhenAsked) {
    TemporaryFolder folder;
    fs::path path = folder / "book.vnb";
    fs::path backup = folder / "book.bak";
    ASSERT_EQ(WriteFileSafely(path, "first"), 0);
    ASSERT_EQ(WriteFileSafely(path, "second", {.backup = backup}), 0);
    EXPECT_EQ(Contents(path), "second");
    EXPECT_EQ(Contents(backup), "first");
    // The backup always holds the content just replaced: after the third write it is "second", no
    // longer "first".
    ASSERT_EQ(WriteFileSafely(path, "third", {.backup = backup}), 0);
    EXPECT_EQ(Contents(backup), "second");
    // The two entries are the file and its backup.
    EXPECT_EQ(EntriesIn(folder.path()), 2);  // no temporary file left behind
}

TEST(SafeFileTest, AFailedWriteLeavesTheOldFileAndNoTemporary) {
    TemporaryFolder folder;
    fs::path path = folder / "settings.ini";
    ASSERT_EQ(WriteFileSafely(path, "old"), 0);
    // A folder in the target's place makes the final rename fail after the write.
    fs::path blocked = folder / "blocked";
    fs::create_directory(blocked);
    fs::create_directory(blocked / "inside");
    // Writing to the folder's own path must fail without removing the folder or what is inside it.
    EXPECT_NE(WriteFileSafely(blocked, "new"), 0);
    EXPECT_TRUE(fs::is_directory(blocked / "inside"));
    EXPECT_EQ(Contents(path), "old");
    // The two entries are settings.ini and the blocked folder, so the failed write left no
    // temporary.
    EXPECT_EQ(EntriesIn(folder.path()), 2);
}

TEST(SafeFileTest, OwnerOnlyFilesAreNotReadableByOthers) {
    TemporaryFolder folder;
    fs::path path = folder / "secret.ini";
    // An empty backup path means no backup is kept.
    ASSERT_EQ(WriteFileSafely(path, "Param=x", {.backup = {}, .owner_only = true}), 0);
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST(SafeFileTest, ReadingAMissingFileGivesErrnoAndKeepsTheBuffer) {
    TemporaryFolder folder;
    std::string bytes = "unchanged";
    EXPECT_EQ(ReadWholeFile(folder / "absent", bytes), ENOENT);
    EXPECT_EQ(bytes, "unchanged");
}

// Masks with 07777 rather than 0777 so the setuid, setgid and sticky bits are compared as well.
mode_t ModeOf(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

// Regression: a rewrite gave the file the default mode (0600 became 0644) and put a
// regular file in the place of a symbolic link.
TEST(SafeFileTest, ARewriteKeepsTheModeAndWritesThroughALink) {
    TemporaryFolder folder;
    fs::path real = folder / "real.STR";
    ASSERT_EQ(WriteFileSafely(real, "old"), 0);
    // The three modes differ in their group and other bits, so a rewrite that gave the file any
    // one fixed mode would fail at least one round.
    for (mode_t mode : {0600, 0640, 0604}) {
        ASSERT_EQ(::chmod(real.c_str(), mode), 0);
        ASSERT_EQ(WriteFileSafely(real, "new"), 0);
        EXPECT_EQ(ModeOf(real), mode);
    }
    fs::create_directory(folder / "elsewhere");
    fs::rename(real, folder / "elsewhere" / "real.STR");
    // The link target is relative, so it is resolved from the link's own folder.
    fs::create_symlink("elsewhere/real.STR", folder / "link.STR");
    ASSERT_EQ(WriteFileSafely(folder / "link.STR", "through the link"), 0);
    EXPECT_TRUE(fs::is_symlink(folder / "link.STR"));
    EXPECT_EQ(Contents(folder / "elsewhere" / "real.STR"), "through the link");
    // 0604 is the last mode the loop set, carried along by the rename.
    EXPECT_EQ(ModeOf(folder / "elsewhere" / "real.STR"), 0604u);
    EXPECT_EQ(EntriesIn(folder / "elsewhere"), 1);  // the temporary went where the file is
}

// Regression: a link to /dev/zero was read until memory ran out, a FIFO hung forever.
TEST(SafeFileTest, OnlyRegularFilesAreRead) {
    TemporaryFolder folder;
    fs::path fifo = folder / "fifo.SET";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The link points at a character device, so neither the link nor its target may be read as a
    // regular file.
    fs::create_symlink("/dev/zero", folder / "zero.VLB");
    struct Case {
        fs::path path;
        int error;
    };
    const Case cases[] = {
        {fifo, kNotRegularFile},
        {folder / "zero.VLB", kNotRegularFile},
        {folder.path(), kNotRegularFile},
        {folder / "absent", ENOENT},
    };
    // Each case starts from a non-empty buffer to show that a refused read leaves it as it was.
    for (const Case& c : cases) {
        std::string bytes = "unchanged";
        EXPECT_EQ(ReadWholeFile(c.path, bytes), c.error) << c.path;
        EXPECT_EQ(bytes, "unchanged") << c.path;
    }
    EXPECT_EQ(ReadErrorText(kNotRegularFile), "Not a regular file");

    // A sparse file just over the bound is refused without being read.
    fs::path large = folder / "large.STR";
    ASSERT_EQ(WriteFileSafely(large, "x"), 0);
    // One byte past kReadLimit is the smallest size that must be refused.
    fs::resize_file(large, kReadLimit + 1);
    std::string bytes;
    EXPECT_EQ(ReadWholeFile(large, bytes), kFileTooLarge);
    EXPECT_EQ(ReadErrorText(kFileTooLarge), "Larger than 256 MB");
}

TEST(SafeFileTest, TemporarySiblingNamesOfATable) {
    struct Case {
        const char* name;
        bool ours;
    };
    // A name belongs to the table only in the form dot, table name in any case, one non-empty
    // extension, eight hex digits and ".tmp"; each false row breaks part of that form, such as
    // seven digits, a "g", an empty or dotted extension, or a missing leading dot or suffix.
    const Case cases[] = {
        {".SURVEY.DBF.0a1b2c3d.tmp", true},  {".survey.str.ffffffff.tmp", true},
        {".SURVEY.FPT.12345678.tmp", true},  {".SURVEY.DBF.1234567.tmp", false},
        {".SURVEY.DBF.1234567g.tmp", false}, {".SURVEY2.DBF.12345678.tmp", false},
        {".SURVEY..12345678.tmp", false},    {".SURVEY.A.B.12345678.tmp", false},
        {"SURVEY.DBF.12345678.tmp", false},  {".SURVEY.DBF.12345678.tmp~", false},
        {".SURVEY.DBF.12345678", false},     {".SURVEY", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsTemporarySiblingName(c.name, "SURVEY"), c.ours) << c.name;
    }
}

// Regression: temporaries of killed rewrites stayed for ever. Only our own names for that
// table go, and only those nobody holds.
TEST(SafeFileTest, StaleTemporariesOfATableAreRemovedAndLiveOnesKept) {
    TemporaryFolder folder;
    fs::path table = folder / "SURVEY.DBF";
    ASSERT_EQ(WriteFileSafely(table, "table"), 0);
    // The sibling's descriptor stays open, standing for a rewrite still in progress.
    TemporarySibling live;
    ASSERT_EQ(CreateTemporarySibling(folder / "SURVEY.STR", 0666, live), 0);
    // Only the first two names belong to SURVEY; the second shows that a lowercase table name and
    // another extension still count.
    for (const char* name : {".SURVEY.DBF.0a1b2c3d.tmp", ".survey.fpt.00000001.tmp",
                             ".OTHER.DBF.0a1b2c3d.tmp", "notes.tmp"}) {
        ASSERT_EQ(WriteFileSafely(folder / name, "stale"), 0);
    }
    // The two stale SURVEY temporaries go; the live one is held open and the other two are not
    // SURVEY's siblings.
    EXPECT_EQ(RemoveStaleTemporaries(folder.path(), "SURVEY"), 2);
    EXPECT_TRUE(fs::exists(live.path));  // still being written
    EXPECT_TRUE(fs::exists(folder / ".OTHER.DBF.0a1b2c3d.tmp"));
    EXPECT_TRUE(fs::exists(folder / "notes.tmp"));
    EXPECT_FALSE(fs::exists(folder / ".SURVEY.DBF.0a1b2c3d.tmp"));
    ::close(live.descriptor);
    // Once its descriptor is closed, the same sibling counts as stale and goes on the next pass.
    EXPECT_EQ(RemoveStaleTemporaries(folder.path(), "SURVEY"), 1);
    EXPECT_FALSE(fs::exists(live.path));
}

}  // namespace
}  // namespace vorlant
