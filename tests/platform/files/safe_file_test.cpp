#include "platform/files/safe_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "testing/temporary_folder.h"

namespace vorlant {
namespace {

namespace fs = std::filesystem;
using testing::TemporaryFolder;

std::string Contents(const fs::path& path) {
    std::string bytes;
    EXPECT_EQ(ReadWholeFile(path, bytes), 0) << path;
    return bytes;
}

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
    ASSERT_EQ(WriteFileSafely(path, "third", {.backup = backup}), 0);
    EXPECT_EQ(Contents(backup), "second");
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
    EXPECT_NE(WriteFileSafely(blocked, "new"), 0);
    EXPECT_TRUE(fs::is_directory(blocked / "inside"));
    EXPECT_EQ(Contents(path), "old");
    EXPECT_EQ(EntriesIn(folder.path()), 2);
}

TEST(SafeFileTest, OwnerOnlyFilesAreNotReadableByOthers) {
    TemporaryFolder folder;
    fs::path path = folder / "secret.ini";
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

}  // namespace
}  // namespace vorlant
