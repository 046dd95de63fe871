/*
 * Checks the text index file: a tag definition is written and read back, the byte layout on disk
 * is fixed, and unreadable files are refused with reasons. It also covers the modification-time
 * comparison against the table and the creation of uniquely named private index files in a folder.
 */
#include "platform/xbase/index_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "testing/temporary_folder.h"

namespace vorlant {
namespace {

namespace fs = std::filesystem;
using testing::TemporaryFolder;

void WriteBytes(const fs::path& path, const std::string& bytes) {
    // The temporary stream is flushed and closed at the end of this statement.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    // Reads the whole file as raw bytes, with no line-ending conversion.
    return std::string(std::istreambuf_iterator<char>(file), {});
}

TEST(IndexFileTest, TagRoundTrip) {
    TemporaryFolder folder;
    fs::path path = folder / "SURVEY.IDX";
    // The third condition holds a literal backslash-t, an escaped backslash and a real tab. The
    // read must give back exactly these characters, even though a tab also separates the name from
    // the value in a line.
    const IndexTagDefinition tags[] = {
        {"MAIN", "RECNO()", "", false},
        {"MAIN", "SUBSTR(NAME,1,40)", "AGE > 30 .AND. CITY = 'Zürich'", true},
        {"MAIN", "NAME", "NOTE = 'a\\tb\\\\c' .OR. '\t' $ NAME", false},
    };
    for (const IndexTagDefinition& tag : tags) {
        ASSERT_TRUE(WriteIndexFile(path, tag).Ok());
        auto read = ReadIndexFile(path);
        ASSERT_TRUE(read.Ok()) << read.ErrorText();
        EXPECT_EQ(*read, tag);
    }
    // The layout on disk: Windows-1252 lines with CR LF.
    ASSERT_TRUE(WriteIndexFile(path, tags[1]).Ok());
    // Lines are the header, then TAG, KEY, CONDITION and ORDER, each as a tab-separated name and
    // value. The non-ASCII letter is written as a single byte.
    EXPECT_EQ(ReadBytes(path),
              "VORLANT INDEX 1\r\nTAG\tMAIN\r\nKEY\tSUBSTR(NAME,1,40)\r\n"
              "CONDITION\tAGE > 30 .AND. CITY = 'Z\xFCrich'\r\nORDER\tDESCENDING\r\n");
    EXPECT_EQ(folder.path() / "SURVEY.IDX", path);
    // Writing leaves only the index file itself in the folder, with no leftover temporary file.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);
}

// Builds the expected refusal: the path followed by the reason.
std::string Refusal(const fs::path& path, std::string_view why) {
    std::string text = "The index file ";
    text += path.string();
    text += ' ';
    text += why;
    return text;
}

TEST(IndexFileTest, UnreadableFilesCountAsAbsent) {
    TemporaryFolder folder;
    fs::path path = folder / "SURVEY.IDX";
    EXPECT_FALSE(ReadIndexFile(path).Ok());
    WriteBytes(path, "");
    EXPECT_EQ(ReadIndexFile(path).ErrorText(), Refusal(path, "is empty"));
    // The explicit length of 36 keeps the leading zero byte in the string.
    WriteBytes(path, std::string("\x00\x01\x02 binary index of another program", 36));
    EXPECT_EQ(ReadIndexFile(path).ErrorText(), Refusal(path, "is not an index file"));
    WriteBytes(path, "VORLANT INDEX 1\r\nTAG\tMAIN\r\n");
    EXPECT_EQ(ReadIndexFile(path).ErrorText(), Refusal(path, "holds no key"));
    // Lines it does not know are passed over; LF alone ends a line too.
    WriteBytes(path, "VORLANT INDEX 1\nCOMMENT\tlater\nKEY\tAGE\nORDER\tDESCENDING\n");
    auto read = ReadIndexFile(path);
    ASSERT_TRUE(read.Ok());
    // With no TAG line the name defaults to MAIN. A missing CONDITION reads as empty, and
    // DESCENDING sets the flag.
    EXPECT_EQ(*read, (IndexTagDefinition{"MAIN", "AGE", "", true}));
}

// The index counts as older only when its write time is before the table's.
TEST(IndexFileTest, OlderThanTheTable) {
    TemporaryFolder folder;
    fs::path table = folder / "SURVEY.DBF";
    fs::path index = folder / "SURVEY.IDX";
    WriteBytes(table, "table");
    WriteBytes(index, "index");
    auto now = fs::last_write_time(table);
    // Write times are set 5 seconds apart so the comparison does not depend on timer resolution.
    fs::last_write_time(index, now - std::chrono::seconds(5));
    EXPECT_TRUE(IndexFileIsOlder(index, table));
    fs::last_write_time(index, now + std::chrono::seconds(5));
    EXPECT_FALSE(IndexFileIsOlder(index, table));
    // A missing index file is not reported as older.
    EXPECT_FALSE(IndexFileIsOlder(folder / "NONE.IDX", table));
}

TEST(IndexFileTest, PrivateIndexFilesAreNewAndDistinct) {
    TemporaryFolder folder;
    std::set<fs::path> made;
    for (int i = 0; i < 200; ++i) {
        auto path = CreatePrivateIndexFile(folder.path());
        ASSERT_TRUE(path.Ok()) << path.ErrorText();
        std::string name = path->filename().string();
        ASSERT_EQ(name[0], 'I');
        int number = std::stoi(name.substr(1));
        EXPECT_GE(number, 0);
        EXPECT_LT(number, 100000);
        EXPECT_EQ(name.substr(1), std::to_string(number));
        EXPECT_TRUE(fs::is_regular_file(*path));
        EXPECT_TRUE(made.insert(*path).second) << "a taken name came back: " << name;
    }
    EXPECT_FALSE(CreatePrivateIndexFile(folder / "missing").Ok());
}

}  // namespace
}  // namespace vorlant
