/*
 * Tests the zip helpers against archives they write themselves and against archives built directly
 * through libzip, where entry names and attributes are set byte for byte. Each test works in its
 * own TemporaryFolder, so files from one case never reach another. The checks cover round trips,
 * entry lookup regardless of letter case, refusal of entries that would land outside the
 * destination, keeping or replacing existing files, an earlier archive surviving a failed write,
 * and reading an AES-encrypted entry with its password.
 */
#include "platform/zip/zip_archive.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/files/safe_file.h"
#include "testing/temporary_folder.h"

namespace vorlant {
namespace {

namespace fs = std::filesystem;
using testing::TemporaryFolder;

// A failed read is recorded as a test failure that names the path, and the test goes on with the
// string as returned.
std::string Contents(const fs::path& path) {
    std::string bytes;
    EXPECT_EQ(ReadWholeFile(path, bytes), 0) << path;
    return bytes;
}

// ASSERT in a void helper returns only from the helper, so the calling test keeps running after a
// failed write; the failure is still recorded.
void Write(const fs::path& path, std::string_view bytes) {
    ASSERT_EQ(WriteFileSafely(path, bytes), 0) << path;
}

// Counts files, folders and links at any depth. recursive_directory_iterator does not follow
// folder symlinks by default, so a link counts as one entry.
int EntriesIn(const fs::path& folder) {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : fs::recursive_directory_iterator(folder)) ++count;
    return count;
}

// One entry for WriteRawArchive. When link is set, the entry is marked as a Unix symbolic link and
// bytes holds the link target.
struct RawEntry {
    std::string name;
    std::string bytes;
    bool link = false;
};

// Builds an archive with libzip itself, names taken as given, as a hostile tool would.
void WriteRawArchive(const fs::path& path, const std::vector<RawEntry>& entries) {
    int code = 0;
    // ZIP_TRUNCATE discards any archive already at the path, so each call starts empty.
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(archive, nullptr);
    for (const RawEntry& entry : entries) {
        // Passing 0 as the last argument tells libzip not to free the buffer. The buffer belongs
        // to the entries vector, which outlives zip_close, where libzip actually reads the data.
        zip_source_t* source =
            zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
        // ZIP_FL_ENC_RAW stores the name bytes unchanged, so names such as "..\\evil.txt" or
        // "C:/evil.txt" reach the archive exactly as written.
        zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_RAW);
        ASSERT_GE(index, 0) << entry.name;
        if (entry.link) {
            // The Unix mode sits in the high 16 bits of the external attributes. S_IFLNK | 0777 is
            // mode 0120777, which is shifted left by 16.
            zip_file_set_external_attributes(archive, static_cast<zip_uint64_t>(index), 0,
                                             ZIP_OPSYS_UNIX, (S_IFLNK | 0777u) << 16);
        }
    }
    // libzip writes the file only in zip_close, so a nonzero result means no archive was produced.
    ASSERT_EQ(zip_close(archive), 0);
}

TEST(ZipArchiveTest, PacksListsAndUnpacksFiles) {
    TemporaryFolder folder;
    fs::create_directory(folder / "in");
    fs::create_directory(folder / "out");
    // 5000 repeated bytes compress to far fewer, so the listing below must report the original
    // length and not the stored one.
    Write(folder / "in" / "SURVEY.DBF", std::string(5000, 'x'));
    Write(folder / "in" / "survey.str", "AGE\r\n");
    // Each entry pairs its name in the archive with its source path; the listing below expects
    // them back in this order.
    ASSERT_TRUE(WriteZipArchive(folder / "set.zip",
                                {{"SURVEY.DBF", folder / "in" / "SURVEY.DBF"},
                                 {"survey.str", folder / "in" / "survey.str"}},
                                1));

    std::vector<ZipEntry> entries;
    ASSERT_TRUE(ListZipEntries(folder / "set.zip", entries));
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "SURVEY.DBF");
    EXPECT_EQ(entries[0].size, 5000u);
    EXPECT_EQ(entries[1].name, "survey.str");

    ASSERT_TRUE(UnpackZipArchive(folder / "set.zip", folder / "out"));
    EXPECT_EQ(Contents(folder / "out" / "SURVEY.DBF"), std::string(5000, 'x'));
    EXPECT_EQ(Contents(folder / "out" / "survey.str"), "AGE\r\n");
    EXPECT_EQ(EntriesIn(folder / "out"), 2);  // no temporary file left behind

    std::string bytes;
    ASSERT_TRUE(ReadZipEntry(folder / "set.zip", "SURVEY.STR", bytes));  // any letter case
    EXPECT_EQ(bytes, "AGE\r\n");
    // A name with no matching entry makes the read fail.
    EXPECT_FALSE(ReadZipEntry(folder / "set.zip", "OTHER.STR", bytes));
}

// Zip-slip: one bad entry refuses the whole archive before anything is written, even
// the good entry stored in front of it.
TEST(ZipArchiveTest, RefusesEveryEntryThatWouldLandOutsideTheDestination) {
    // Each bad name either climbs out with "..", starts at a root or drive, or is a link whose
    // target lies outside the folder. Each one is paired with a good entry stored first.
    const std::vector<RawEntry> bad_entries = {
        {"../evil.txt", "x"},          {"sub/../../evil.txt", "x"}, {"/tmp/absolute.txt", "x"},
        {"\\windows\\evil.txt", "x"},  {"C:/evil.txt", "x"},        {"..\\evil.txt", "x"},
        {"link", "/etc/passwd", true},
    };
    // A fresh folder per case keeps one case's leftovers from masking another's result.
    for (const RawEntry& bad : bad_entries) {
        TemporaryFolder folder;
        fs::create_directory(folder / "out");
        WriteRawArchive(folder / "bad.zip", {{"good.txt", "fine"}, bad});
        ZipResult result = UnpackZipArchive(folder / "bad.zip", folder / "out");
        EXPECT_FALSE(result) << bad.name;
        // The error must contain "refused", so the failure comes from the refusal itself and not
        // from some other error.
        EXPECT_NE(result.error.find("refused"), std::string::npos) << result.error;
        // Zero entries shows that the good entry in front was not written either.
        EXPECT_EQ(EntriesIn(folder / "out"), 0) << bad.name;
        // Had "../evil.txt" been followed, evil.txt would sit here, one level above out.
        EXPECT_FALSE(fs::exists(folder / "evil.txt")) << bad.name;
    }
}

TEST(ZipArchiveTest, RefusesAFolderLinkThatLeadsOutOfTheDestination) {
    TemporaryFolder folder;
    fs::create_directory(folder / "out");
    fs::create_directory(folder / "elsewhere");
    // The entry name "linked/evil.txt" holds no "..". Only resolving the link on disk shows that
    // it leads into the sibling folder.
    fs::create_directory_symlink(folder / "elsewhere", folder / "out" / "linked");
    WriteRawArchive(folder / "bad.zip", {{"linked/evil.txt", "x"}});
    EXPECT_FALSE(UnpackZipArchive(folder / "bad.zip", folder / "out"));
    // An empty elsewhere folder shows the write did not pass through the link.
    EXPECT_EQ(EntriesIn(folder / "elsewhere"), 0);
}

TEST(ZipArchiveTest, UnpacksIntoSubfoldersAndCanKeepExistingFiles) {
    TemporaryFolder folder;
    fs::create_directory(folder / "out");
    Write(folder / "out" / "kept.txt", "mine");
    // "Script/" with no bytes is a folder entry, and demo.scr must land inside it.
    WriteRawArchive(folder / "samples.zip",
                    {{"Script/", ""}, {"Script/demo.scr", "LIST ALL;"}, {"kept.txt", "theirs"}});
    // With overwrite false, kept.txt stays "mine" while new files are still written.
    ASSERT_TRUE(UnpackZipArchive(folder / "samples.zip", folder / "out",
                                 UnpackOptions{.overwrite = false}));
    EXPECT_EQ(Contents(folder / "out" / "Script" / "demo.scr"), "LIST ALL;");
    EXPECT_EQ(Contents(folder / "out" / "kept.txt"), "mine");

    // The default options replace existing files, so this unpack puts "theirs" in place.
    ASSERT_TRUE(UnpackZipArchive(folder / "samples.zip", folder / "out"));
    EXPECT_EQ(Contents(folder / "out" / "kept.txt"), "theirs");
}

TEST(ZipArchiveTest, AFailedWriteLeavesThePreviousArchiveWhole) {
    TemporaryFolder folder;
    Write(folder / "a.txt", "a");
    ASSERT_TRUE(WriteZipArchive(folder / "set.zip", {{"a.txt", folder / "a.txt"}}, 6));
    // The second source file does not exist, so this write fails and its error names the missing
    // file.
    ZipResult failed = WriteZipArchive(
        folder / "set.zip", {{"a.txt", folder / "a.txt"}, {"b.txt", folder / "missing.txt"}}, 6);
    EXPECT_FALSE(failed);
    EXPECT_NE(failed.error.find("missing.txt"), std::string::npos) << failed.error;
    std::vector<ZipEntry> entries;
    // The listing still shows only a.txt, so the failed write neither replaced nor damaged the
    // earlier archive.
    ASSERT_TRUE(ListZipEntries(folder / "set.zip", entries));
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].name, "a.txt");
    // A destination folder that does not exist makes the write fail.
    EXPECT_FALSE(WriteZipArchive(folder / "no-such-folder" / "x.zip", {}, 6));
}

TEST(ZipArchiveTest, ReadsAnEncryptedEntryWithItsPassword) {
    // Some libzip builds cannot encrypt with AES; the test is skipped there rather than failed.
    if (zip_encryption_method_supported(ZIP_EM_AES_256, 1) == 0) {
        GTEST_SKIP() << "this libzip cannot encrypt";
    }
    TemporaryFolder folder;
    int code = 0;
    // The archive is built with libzip directly, so reading is checked apart from the module's own
    // writing.
    zip_t* archive = zip_open((folder / "secret.zip").c_str(), ZIP_CREATE, &code);
    ASSERT_NE(archive, nullptr);
    static const char kText[] = "FREQ AGE;";
    // sizeof kText - 1 leaves out the terminating NUL.
    zip_int64_t index = zip_file_add(archive, "SCRIPT.SCR",
                                     zip_source_buffer(archive, kText, sizeof kText - 1, 0), 0);
    ASSERT_EQ(zip_file_set_encryption(archive, static_cast<zip_uint64_t>(index), ZIP_EM_AES_256,
                                      "Q7x4H8"),
              0);
    ASSERT_EQ(zip_close(archive), 0);

    std::string bytes;
    // The lookup ignores letter case here too, with the password supplied.
    ASSERT_TRUE(ReadZipEntry(folder / "secret.zip", "script.scr", bytes, "Q7x4H8"));
    EXPECT_EQ(bytes, "FREQ AGE;");
    // A wrong password makes the read fail.
    EXPECT_FALSE(ReadZipEntry(folder / "secret.zip", "SCRIPT.SCR", bytes, "wrong"));
}

}  // namespace
}  // namespace vorlant
