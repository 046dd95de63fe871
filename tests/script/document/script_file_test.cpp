#include "script/document/script_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/files/safe_file.h"
#include "script/document/script_document.h"
#include "testing/temporary_folder.h"

namespace vorlant {
namespace {

namespace fs = std::filesystem;
using testing::TemporaryFolder;
using Lines = std::vector<std::string>;

std::string FileBytes(const fs::path& path) {
    std::string bytes;
    EXPECT_EQ(ReadWholeFile(path, bytes), 0) << path;
    return bytes;
}

TEST(ScriptDocumentTest, LinesCaptionAndInsertionPoint) {
    ScriptDocument document = ScriptDocument::FromText("OPEN \"A.DBF\";\r\nFREQ AGE;\n");
    EXPECT_EQ(document.Lines(), (Lines{"OPEN \"A.DBF\";", "FREQ AGE;"}));
    EXPECT_EQ(document.Caption(), "Script - UNTITLED");
    EXPECT_EQ(document.DisplayName(), "Untitled");
    EXPECT_EQ(document.InsertionLine(), 3);
    EXPECT_FALSE(document.Modified());

    document.SetInsertionLine(2);
    document.InsertLine(2, "DESC AGE;");
    EXPECT_EQ(document.InsertionLine(), 3);  // the caret stays below what was inserted
    document.AppendLine("LIST ALL;");
    EXPECT_EQ(document.InsertionLine(), 3);  // appending elsewhere leaves the caret
    EXPECT_EQ(document.Lines(), (Lines{"OPEN \"A.DBF\";", "DESC AGE;", "FREQ AGE;", "LIST ALL;"}));
    EXPECT_TRUE(document.Modified());
    EXPECT_EQ(document.Line(0), "");
    EXPECT_EQ(document.Line(5), "");

    document.SetFileName("/data/demo.scr");
    EXPECT_EQ(document.Caption(), "Script - /data/demo.scr");
    document.Clear();
    EXPECT_TRUE(document.Untitled());
    EXPECT_EQ(document.LineCount(), 0);
}

TEST(ScriptFileTest, NamesWithoutExtensionGetScr) {
    EXPECT_EQ(ScriptFilePath("demo"), fs::path("demo.SCR"));
    EXPECT_EQ(ScriptFilePath("demo.scz"), fs::path("demo.scz"));
    EXPECT_TRUE(IsScriptArchive("X.Scz"));
    EXPECT_FALSE(IsScriptArchive("X.SCR"));
}

TEST(ScriptFileTest, TextIsReadAsUtf8OrWindows1252) {
    // "Müller" in each encoding; the mark and valid UTF-8 are taken as UTF-8.
    EXPECT_EQ(DecodeScriptText("M\xC3\xBCller"), "M\xC3\xBCller");
    EXPECT_EQ(DecodeScriptText("\xEF\xBB\xBFM\xC3\xBCller"), "M\xC3\xBCller");
    EXPECT_EQ(DecodeScriptText("M\xFCller"), "M\xC3\xBCller");
    // Written as Windows-1252 when it fits, as UTF-8 behind a mark when it does not.
    EXPECT_EQ(EncodeScriptText(ScriptDocument::FromText("M\xC3\xBCller")), "M\xFCller\r\n");
    EXPECT_EQ(EncodeScriptText(ScriptDocument::FromText("\xE2\x88\x9A")),
              "\xEF\xBB\xBF\xE2\x88\x9A\r\n");  // a square root sign has no 1252 code
}

// Regression: a UTF-16 script (as Windows editors save "Unicode" text) was read as
// Windows-1252 with a NUL between letters, so its first command was unknown. The bytes
// are UTF-16 by hand: "Mü" then U+1D11E (a surrogate pair), then an unpaired surrogate.
TEST(ScriptFileTest, Utf16ScriptsAreConvertedByTheirMark) {
    using namespace std::string_literals;
    struct Case {
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {
        {"\xFF\xFEM\0\xFC\0;\0\r\0\n\0"s, "M\xC3\xBC;\r\n"},
        {"\xFE\xFF\0M\0\xFC\0;"s, "M\xC3\xBC;"},
        {"\xFF\xFE\x34\xD8\x1E\xDD"s, "\xF0\x9D\x84\x9E"},
        {"\xFF\xFE\x34\xD8X\0"s, "\xEF\xBF\xBDX"},
        {"\xFF\xFEX\0Y"s, "X\xEF\xBF\xBD"},
    };
    for (const Case& each : cases) EXPECT_EQ(DecodeScriptText(each.bytes), each.text);
}

TEST(ScriptFileTest, PlainScriptRoundTrip) {
    TemporaryFolder folder;
    ScriptDocument document = ScriptDocument::FromText(
        "QBOX \"Gr\xC3\xBC\xC3\x9F"
        "e\";\nSTOP;");
    ASSERT_TRUE(SaveScriptFile(document, folder / "a.scr", "").Ok());
    EXPECT_FALSE(document.Modified());
    EXPECT_FALSE(document.Encrypted());
    EXPECT_EQ(FileBytes(folder / "a.scr"),
              "QBOX \"Gr\xFC\xDF"
              "e\";\r\nSTOP;\r\n");

    ScriptDocument read;
    ASSERT_TRUE(ReadScriptFile(folder / "a.scr", read, "").Ok());
    EXPECT_EQ(read.Lines(), document.Lines());
    EXPECT_EQ(read.FileName(), folder / "a.scr");

    ScriptFileResult missing = ReadScriptFile(folder / "none.scr", read, "");
    EXPECT_EQ(missing.io_result, IoResult::kFileNotFound);
    EXPECT_EQ(read.Lines(), document.Lines());  // unchanged
}

TEST(ScriptFileTest, ArchiveRoundTripNeedsThePassword) {
    TemporaryFolder folder;
    const std::string secret = "QBOX \"the secret plan\";";
    ScriptDocument document = ScriptDocument::FromText(secret);
    ASSERT_TRUE(
        SaveScriptFile(document, folder / "s.scz", std::string(kDefaultScriptPassword)).Ok());
    EXPECT_TRUE(document.Encrypted());
    // The text is nowhere in the clear: not in the archive, and no file beside it.
    EXPECT_EQ(FileBytes(folder / "s.scz").find("secret"), std::string::npos);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);

    ScriptDocument read;
    ASSERT_TRUE(ReadScriptFile(folder / "s.scz", read, std::string(kDefaultScriptPassword)).Ok());
    EXPECT_EQ(read.Lines(), Lines{secret});
    EXPECT_TRUE(read.Encrypted());

    ScriptDocument wrong;
    ScriptFileResult refused = ReadScriptFile(folder / "s.scz", wrong, "not it");
    EXPECT_FALSE(refused.Ok());
    EXPECT_FALSE(refused.archive_error.empty());
    EXPECT_EQ(wrong.LineCount(), 0);

    // An encrypted script is never written in the clear.
    EXPECT_EQ(SaveScriptFile(read, folder / "clear.scr", "").io_result, IoResult::kAccessDenied);
    EXPECT_FALSE(fs::exists(folder / "clear.scr"));
}

// Independent peers: Info-ZIP's zip wrote the fixture, Python's zipfile reads ours.
TEST(ScriptFileTest, ArchivesOfOtherToolsAndForThem) {
    ScriptDocument read;
    fs::path fixture = fs::path(VORLANT_TEST_FIXTURES) / "script" / "HELLO.SCZ";
    ASSERT_TRUE(ReadScriptFile(fixture, read, "Q7x4H8").Ok());
    EXPECT_EQ(read.Lines(), (Lines{"QBOX \"Made by zip\";", "LET $X = 1;"}));

    TemporaryFolder folder;
    ScriptDocument document = ScriptDocument::FromText("FREQUENCY AGE;\nDESC AGE;");
    ASSERT_TRUE(SaveScriptFile(document, folder / "out.scz", "Q7x4H8").Ok());
    std::string command =
        "/usr/bin/python3 -c \"import zipfile,sys; "
        "z=zipfile.ZipFile(sys.argv[1]); "
        "open(sys.argv[2],'wb').write(z.read('SCRIPT.SCR', pwd=b'Q7x4H8'))\" " +
        (folder / "out.scz").string() + " " + (folder / "plain.txt").string();
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(FileBytes(folder / "plain.txt"), "FREQUENCY AGE;\r\nDESC AGE;\r\n");
}

}  // namespace
}  // namespace vorlant
