/*
 * Tests the companion files kept beside a data table. Line files are written in Windows-1252 with
 * CRLF endings, or as UTF-8 behind a byte-order mark when some text has no Windows-1252 byte. The
 * other tests cover the project file created once for .DBF tables, deleting a table together with
 * its companions, and flattening text to one line. A failed WriteCompanionLines leaves the old
 * entry and no extra file behind. FileBytes reads the raw bytes so each encoding can be checked
 * exactly.
 */
#include "core/dictionary/companion_files.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "testing/temporary_folder.h"

namespace vorlant {
namespace {

namespace fs = std::filesystem;

std::string FileBytes(const fs::path& path) {
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return bytes.str();
}

void Touch(const fs::path& path) {
    // The stream is a temporary, so it is flushed and closed at the end of the statement.
    std::ofstream(path) << "x";
}

TEST(CompanionLinesTest, WritesWindows1252WithCrLf) {
    testing::TemporaryFolder folder;
    fs::path path = folder / "A.STR";
    ASSERT_TRUE(WriteCompanionLines(path, {"caf\u00e9\t\u20ac", "\u2020", ""}).Ok());
    // In Windows-1252, é is byte E9, € is 80 and † is 86; each line, the empty last one included,
    // ends in CRLF.
    EXPECT_EQ(FileBytes(path), "caf\xe9\t\x80\r\n\x86\r\n\r\n");
    auto lines = ReadCompanionLines(path);
    ASSERT_TRUE(lines);
    EXPECT_EQ(*lines, (std::vector<std::string>{"caf\u00e9\t\u20ac", "\u2020", ""}));
    // Reading a missing file gives a result that tests false.
    EXPECT_FALSE(ReadCompanionLines(folder / "missing.STR"));
}

// Regression: a label or description outside Windows-1252 became "?" in silence. Such a
// file is written as UTF-8 behind a byte-order mark, as the settings file is.
TEST(CompanionLinesTest, TextOutsideWindows1252IsKeptAsUtf8) {
    testing::TemporaryFolder folder;
    fs::path path = folder / "A.VLB";
    // Ω and the two CJK characters have no Windows-1252 byte, so the file is written as UTF-8; the
    // line with é also reads back intact.
    const std::vector<std::string> lines = {"1 = '\u03a9mega'", "2 = '\u5317\u4eac'", "caf\u00e9"};
    ASSERT_TRUE(WriteCompanionLines(path, lines).Ok());
    EXPECT_EQ(FileBytes(path).substr(0, 3), "\xEF\xBB\xBF");
    auto read = ReadCompanionLines(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, lines);
}

TEST(CompanionLinesTest, FailedWriteLeavesTheOldFileAndNoTemporary) {
    testing::TemporaryFolder folder;
    fs::path target = folder / "A.STR";
    fs::create_directory(target);  // a rename over a folder fails
    EXPECT_FALSE(WriteCompanionLines(target, {"new"}).Ok());
    EXPECT_TRUE(fs::is_directory(target));
    // One entry is left, the folder itself, so the failed write left no temporary file beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
    // A target inside folders that don't exist also fails.
    EXPECT_FALSE(WriteCompanionLines(folder / "no" / "such" / "A.STR", {"x"}).Ok());
}

TEST(CompanionLinesTest, ReplacesTheOldFile) {
    testing::TemporaryFolder folder;
    fs::path path = folder / "A.SET";
    ASSERT_TRUE(WriteCompanionLines(path, {"old"}).Ok());
    ASSERT_TRUE(WriteCompanionLines(path, {"new"}).Ok());
    EXPECT_EQ(FileBytes(path), "new\r\n");
    // Replacing a file leaves exactly one file, with no temporary or backup copy.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

TEST(ProjectFileTest, CreatedOnceForDbfFiles) {
    testing::TemporaryFolder folder;
    ASSERT_TRUE(EnsureProjectFile(folder / "DATA.DBF").Ok());
    // The project file takes the table's stem and a .wpj extension.
    EXPECT_EQ(FileBytes(folder / "DATA.wpj"),
              "[DATA]\r\nSingle=0\r\n\r\n[OPTIONS]\r\nDescription=Case #{CASENUM}\r\n"
              "Case Panel=33\r\nVariable Panel=33\r\n");
    std::ofstream(folder / "DATA.wpj") << "mine";
    // A project file that already exists is kept as it is.
    ASSERT_TRUE(EnsureProjectFile(folder / "DATA.DBF").Ok());
    EXPECT_EQ(FileBytes(folder / "DATA.wpj"), "mine");
    // A table that isn't .DBF gets no project file, yet the call still succeeds.
    ASSERT_TRUE(EnsureProjectFile(folder / "other.txt").Ok());
    EXPECT_FALSE(fs::exists(folder / "other.wpj"));
}

TEST(DeleteDataFileTest, RemovesTheTableAndItsCompanions) {
    testing::TemporaryFolder folder;
    // Companion extensions match in any case (D.str, D.vlb) and D.wpj is kept; only files with
    // exactly the stem D are removed, so DX.STR and E.STR survive.
    for (const char* name : {"D.DBF", "D.STR", "D.str", "D.vlb", "D.SET", "D.NTX", "D.SMT", "D.OPT",
                             "D.FPT", "D.IDX", "D.wpj", "DX.STR", "E.STR"}) {
        Touch(folder / name);
    }
    EXPECT_TRUE(DeleteDataFileWithCompanions(folder / "D.DBF"));
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
        left.push_back(entry.path().filename().string());
    }
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"D.wpj", "DX.STR", "E.STR"}));
}

TEST(OneLineTextTest, TabsAndLineBreaks) {
    // Tabs become spaces, and CRLF, a lone LF and a lone CR each become one † mark, so the CR LF
    // pair counts as a single break.
    EXPECT_EQ(OneLineText("a\tb\r\nc\nd\re"), "a b\u2020c\u2020d\u2020e");
    // Splitting keeps empty fields: two tabs in a row give three parts.
    EXPECT_EQ(SplitTabs("a\t\tb").size(), 3u);
}

}  // namespace
}  // namespace vorlant
