/*
 * Checks LoadIniFile and SaveIniFile on real files: a missing file, the encoding on disk, the
 * owner-only mode, a failed replacement and keeping existing entries. Saving writes Windows-1252
 * when the text fits it and UTF-8 with a byte-order mark when it does not, and loading turns
 * either back into the same UTF-8 strings.
 */
#include "platform/ini/ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "testing/temporary_folder.h"

namespace vorlant {
namespace {

// Reads in binary mode so CR bytes and encoded characters are compared unchanged.
std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

TEST(IniFileTest, AMissingFileLoadsEmptyWithENOENT) {
    testing::TemporaryFolder folder;
    IniLoadResult loaded = LoadIniFile((folder / "VORLT32.INI").string());
    EXPECT_EQ(loaded.error, ENOENT);
    // A missing file is not fatal: the error is reported and an empty document returned.
    EXPECT_TRUE(loaded.document.empty());
}

TEST(IniFileTest, WritesWindows1252WithCrLfOwnerOnly) {
    testing::TemporaryFolder folder;
    std::string path = (folder / "VORLT32.INI").string();
    IniDocument document;
    document.SetValue("PREFERENCES", "HeaderLeft", "Café – $P");
    ASSERT_EQ(SaveIniFile(path, document), 0);
    // é is 0xE9 and the en dash 0x96 in Windows-1252.
    EXPECT_EQ(FileBytes(path), "[PREFERENCES]\r\nHeaderLeft=Caf\xE9 \x96 $P\r\n");
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    EXPECT_EQ(LoadIniFile(path).document.Value("preferences", "headerleft"), "Café – $P");
}

TEST(IniFileTest, TextOutsideWindows1252IsKeptAsUtf8) {
    testing::TemporaryFolder folder;
    std::string path = (folder / "VORLT32.INI").string();
    IniDocument document;
    document.SetValue("DATA FILES", "1", "/home/u/Данные/survey.dbf");
    ASSERT_EQ(SaveIniFile(path, document), 0);
    // EF BB BF is the UTF-8 byte-order mark, showing the file was written as UTF-8.
    EXPECT_EQ(FileBytes(path).substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(LoadIniFile(path).document.Value("DATA FILES", "1"), "/home/u/Данные/survey.dbf");
}

TEST(IniFileTest, AFailedReplacementLeavesNoTemporaryFile) {
    testing::TemporaryFolder folder;
    // A folder where the file should be makes the final rename fail.
    std::filesystem::create_directory(folder / "VORLT32.INI");
    std::filesystem::create_directory(folder / "VORLT32.INI" / "inside");
    IniDocument document;
    document.SetValue("S", "k", "v");
    EXPECT_NE(SaveIniFile((folder / "VORLT32.INI").string(), document), 0);
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        ++entries;
    }
    // The one entry is the blocked folder itself; no temporary remains beside it.
    EXPECT_EQ(entries, 1);
    EXPECT_TRUE(std::filesystem::is_directory(folder / "VORLT32.INI" / "inside"));
    // A missing parent folder gives ENOENT.
    EXPECT_EQ(SaveIniFile((folder / "no such folder" / "X.INI").string(), document), ENOENT);
}

TEST(IniFileTest, ReplacingKeepsOtherEntriesOfTheFile) {
    testing::TemporaryFolder folder;
    std::string path = (folder / "VORLT32.INI").string();
    std::ofstream(path, std::ios::binary) << "[A]\r\nkept=1\r\n";
    IniLoadResult loaded = LoadIniFile(path);
    ASSERT_EQ(loaded.error, 0);
    loaded.document.SetValue("B", "new", "2");
    ASSERT_EQ(SaveIniFile(path, loaded.document), 0);
    // The loaded entry and its line endings are kept, and the new section follows after a blank
    // line.
    EXPECT_EQ(FileBytes(path), "[A]\r\nkept=1\r\n\r\n[B]\r\nnew=2\r\n");
}

}  // namespace
}  // namespace vorlant
