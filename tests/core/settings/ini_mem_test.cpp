/*
 * Tests TIniMem, a store that reads and writes the sections and keys of an INI file in a folder,
 * using CRLF line ends. The tests show that each call goes to the file itself. Writes by another
 * store and edits made by hand are seen at once. A missing file is created with owner-only
 * permissions on the first write, a file that cannot be read is left untouched, and an empty
 * section or file name turns reads into defaults and writes into no-ops. Typed readers and
 * writers, path building, a scoped switch to another file, window placements and file histories
 * are covered as well.
 */
#include "core/settings/ini_mem.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "testing/temporary_folder.h"

namespace vorlant {
namespace {

class IniMemTest : public ::testing::Test {
protected:
    void WriteFile(const std::string& text) {
        std::ofstream(folder_ / "VORLT32.INI", std::ios::binary) << text;
    }
    std::string FileText() const {
        std::ifstream file(folder_ / "VORLT32.INI", std::ios::binary);
        return {std::istreambuf_iterator<char>(file), {}};
    }
    bool FileExists() const { return std::filesystem::exists(folder_ / "VORLT32.INI"); }

    testing::TemporaryFolder folder_;
    TIniMem store_{folder_.path().string(), "VORLT32.INI"};
};

TEST_F(IniMemTest, TypedValuesAreReadByTheirRules) {
    WriteFile(
        "[T]\r\nyes=yes\r\nYES=x\r\nb1=TRUE\r\nb2=1\r\nb3=2\r\nb4=no\r\n"
        "i1=12.7\r\ni2=-12.7\r\ni3=abc\r\ni4=1e3\r\ni5=99999999999\r\ni6=\r\n"
        "r1=0.25\r\nr2=x1\r\n");
    struct BoolCase {
        const char* key;
        bool expected;
    };
    // The key "YES" is the first key "yes" again: keys ignore letter case.
    for (BoolCase c : {BoolCase{"yes", true}, BoolCase{"YES", true}, BoolCase{"b1", true},
                       BoolCase{"b2", true}, BoolCase{"b3", false}, BoolCase{"b4", false}}) {
        // Each default is the opposite of the expected value, so a fallback to the default would
        // fail the check.
        EXPECT_EQ(store_.ReadBool("t", c.key, !c.expected), c.expected) << c.key;
    }
    EXPECT_TRUE(store_.ReadBool("T", "missing", true));
    struct IntCase {
        const char* key;
        int expected;
    };
    // Decimals are cut toward zero (12.7 gives 12 and -12.7 gives -12) and 1e3 gives 1000. Text,
    // an empty value, a value too large for int and a missing key all give the default 7.
    for (IntCase c : {IntCase{"i1", 12}, IntCase{"i2", -12}, IntCase{"i3", 7}, IntCase{"i4", 1000},
                      IntCase{"i5", 7}, IntCase{"i6", 7}, IntCase{"none", 7}}) {
        EXPECT_EQ(store_.ReadInt("T", c.key, 7), c.expected) << c.key;
    }
    EXPECT_EQ(store_.ReadReal("T", "r1", 0), 0.25);
    EXPECT_EQ(store_.ReadReal("T", "r2", 1.5), 1.5);
    // A key that is present with an empty value reads as "", not as the default.
    EXPECT_EQ(store_.ReadStr("T", "i6", "default"), "");
    EXPECT_EQ(store_.ReadStr("T", "none", "default"), "default");
}

TEST_F(IniMemTest, WritesUseTheFileEncodings) {
    ASSERT_EQ(store_.WriteBool("PREFERENCES", "BeepOnError", false), IoResult::kOk);
    ASSERT_EQ(store_.WriteInt("PREFERENCES", "Largeur", 120), IoResult::kOk);
    ASSERT_EQ(store_.WriteReal("PREFERENCES", "Ratio", 0.1), IoResult::kOk);
    // A font is written as its name and size followed by a trailing comma, and a blank line
    // separates the two sections.
    ASSERT_EQ(store_.WriteFont("PREFERENCES", "EditorFont", {.name = "Courier New", .size = 10}),
              IoResult::kOk);
    ASSERT_EQ(store_.WriteColour("CHART", "Back", Colour::FromRgb(0, 0, 128)), IoResult::kOk);
    EXPECT_EQ(FileText(),
              "[PREFERENCES]\r\nBeepOnError=False\r\nLargeur=120\r\nRatio=0.1\r\n"
              "EditorFont=Courier New,10,\r\n\r\n[CHART]\r\nBack=clNavy\r\n");
    Font fallback{.name = "Arial", .size = 9};
    // The section and key are both matched without regard to letter case.
    EXPECT_EQ(store_.ReadFont("preferences", "editorfont", fallback).name, "Courier New");
    EXPECT_EQ(store_.ReadColour("chart", "back", kColourWhite), Colour::FromRgb(0, 0, 128));
}

TEST_F(IniMemTest, LongValuesAreReadBackAt255Characters) {
    std::string long_value(300, 'x');
    // In UTF-8 each é takes two bytes, so three bytes are replaced by six. The read gives 250 x's,
    // ééé and two more x's, which is 255 characters but 258 bytes, so the limit counts characters.
    long_value.replace(250, 3, "ééé");
    ASSERT_EQ(store_.WriteStr("S", "k", long_value), IoResult::kOk);
    std::string read = store_.ReadStr("S", "k", "");
    EXPECT_EQ(read, fmt::format("{}éééxx", std::string(250, 'x')));
}

TEST_F(IniMemTest, NothingIsCachedAndAMissingFileIsCreatedOwnerOnlyByTheFirstWrite) {
    // Neither reading nor erasing creates the missing file.
    EXPECT_EQ(store_.ReadStr("S", "k", "default"), "default");
    EXPECT_EQ(store_.EraseEntry("S", "k"), IoResult::kOk);
    EXPECT_FALSE(FileExists());
    ASSERT_EQ(store_.WriteStr("S", "k", "one"), IoResult::kOk);
    struct stat status {};
    ASSERT_EQ(::stat((folder_ / "VORLT32.INI").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    // Another store on the same file, and a hand edit, are seen at once.
    TIniMem other(folder_.path().string(), "VORLT32.INI");
    ASSERT_EQ(other.WriteStr("S", "k", "two"), IoResult::kOk);
    EXPECT_EQ(store_.ReadStr("S", "k", ""), "two");
    WriteFile("[S]\r\nk=edited by hand\r\n");
    EXPECT_EQ(store_.ReadStr("S", "k", ""), "edited by hand");
}

TEST_F(IniMemTest, NoSectionOrNoFileNameMeansDefaultsAndNoWrites) {
    // With an empty section the write reports kOk but no file is created.
    EXPECT_EQ(store_.WriteStr("", "k", "v"), IoResult::kOk);
    EXPECT_FALSE(FileExists());
    EXPECT_EQ(store_.ReadStr("", "k", "d"), "d");
    // Without a file name the full path is empty, writes do nothing and reads give defaults, and
    // the folder stays empty.
    TIniMem unnamed(folder_.path().string());
    EXPECT_EQ(unnamed.FullPath(), "");
    EXPECT_EQ(unnamed.WriteStr("S", "k", "v"), IoResult::kOk);
    EXPECT_EQ(unnamed.ReadStr("S", "k", "d"), "d");
    EXPECT_TRUE(std::filesystem::is_empty(folder_.path()));
}

TEST_F(IniMemTest, AFileThatCannotBeReadIsNeverOverwritten) {
    // A folder in the file's place reads with an error; writing over it would lose it.
    std::filesystem::create_directory(folder_ / "VORLT32.INI");
    EXPECT_NE(store_.WriteStr("S", "k", "v"), IoResult::kOk);
    EXPECT_EQ(store_.ReadStr("S", "k", "d"), "d");
    EXPECT_TRUE(std::filesystem::is_directory(folder_ / "VORLT32.INI"));
    // A link that leads nowhere readable stays a link.
    TIniMem looped(folder_.path().string(), "LOOP.INI");
    // The link points at itself, so the file can never be read through it.
    std::filesystem::create_symlink("LOOP.INI", folder_ / "LOOP.INI");
    EXPECT_NE(looped.WriteStr("S", "k", "v"), IoResult::kOk);
    EXPECT_TRUE(std::filesystem::is_symlink(folder_ / "LOOP.INI"));
}

TEST_F(IniMemTest, EraseSectionAndEntry) {
    WriteFile("[A]\r\nx=1\r\ny=2\r\n[B]\r\nz=3\r\n");
    // Section and key names are matched without regard to letter case. Erasing B removes its
    // header together with its key.
    ASSERT_EQ(store_.EraseEntry("a", "X"), IoResult::kOk);
    ASSERT_EQ(store_.EraseSection("b"), IoResult::kOk);
    EXPECT_EQ(FileText(), "[A]\r\ny=2\r\n");
}

TEST(IniMemPathTest, FileNamesAreTakenInTheFolderAndGetAnExtension) {
    struct Case {
        const char* folder;
        const char* name;
        const char* path;
    };
    // A trailing slash on the folder is handled. A name without an extension gets ".INI", while
    // one with an extension keeps it. An absolute name ignores the folder, and an empty folder
    // leaves the name as it is.
    const Case cases[] = {
        {"/home/u/.config/Kestrova Research", "VORLT32.INI",
         "/home/u/.config/Kestrova Research/VORLT32.INI"},
        {"/home/u/.config/Kestrova Research/", "MENU",
         "/home/u/.config/Kestrova Research/MENU.INI"},
        {"/home/u/.config", "MENU.DEF", "/home/u/.config/MENU.DEF"},
        {"/settings", "/elsewhere/OTHER", "/elsewhere/OTHER.INI"},
        {"", "LOCAL.INI", "LOCAL.INI"},
    };
    for (const Case& c : cases) EXPECT_EQ(TIniMem(c.folder, c.name).FullPath(), c.path);
}

TEST_F(IniMemTest, ASwitchToAnotherFileEndsWithItsScope) {
    std::ofstream(folder_ / "MENU.DEF", std::ios::binary) << "[CUSTOMMENU]\r\nFile1=false\r\n";
    {
        // For the lifetime of this object the store reads and writes MENU.DEF, and the Edit1 key
        // is written there.
        IniFileSwitch menu(store_, "MENU.DEF");
        EXPECT_FALSE(store_.ReadBool("CUSTOMMENU", "File1", true));
        ASSERT_EQ(store_.WriteBool("CUSTOMMENU", "Edit1", true), IoResult::kOk);
    }
    EXPECT_EQ(store_.FileName(), "VORLT32.INI");
    // Back on VORLT32.INI the key is missing, so the default true is returned, and the main file
    // was never created.
    EXPECT_TRUE(store_.ReadBool("CUSTOMMENU", "File1", true));
    EXPECT_FALSE(FileExists());
}

TEST_F(IniMemTest, WindowPlacementsNeedLeftBeforeRight) {
    // A placement has ten fields and is stored as one comma-separated key in the DESKTOP section.
    WindowPlacement placement{0, 1, -1, -1, -1, -1, 44, 44, 590, 301};
    ASSERT_EQ(store_.WriteFormPlace("Notebook", placement), IoResult::kOk);
    EXPECT_EQ(FileText(), "[DESKTOP]\r\nNotebook=0,1,-1,-1,-1,-1,44,44,590,301\r\n");
    // The key is matched without regard to letter case, and the empty default is not used because
    // the key exists.
    EXPECT_EQ(store_.ReadFormPlace("notebook", ""), placement);
    // A missing key takes the caller's default.
    EXPECT_EQ(store_.ReadFormPlace("Data", "0,1,-1,-1,-1,-1,66,66,612,323"),
              (WindowPlacement{0, 1, -1, -1, -1, -1, 66, 66, 612, 323}));
    WriteFile(
        "[DESKTOP]\r\nGraph=0,1,-1,-1,-1,-1,300,22,300,279\r\nScript=0,1,2,x,,5,6\r\n"
        "Short=1,1,0,0,0,0,10,20,30\r\n");
    // The stored value has left 300 and right 300, so left is not before right. The result is
    // nullopt rather than the caller's default.
    EXPECT_EQ(store_.ReadFormPlace("Graph", "0,1,-1,-1,-1,-1,22,22,568,279"), std::nullopt);
    // Missing and unreadable values count as 0, so right is 0 and left is 6.
    EXPECT_EQ(store_.ReadFormPlace("Script", ""), std::nullopt);
    EXPECT_EQ(ParsePlacement("0,1,2,x,,5,6"), (WindowPlacement{0, 1, 2, 0, 0, 5, 6, 0, 0, 0}));
    // The missing tenth field counts as 0, and left 10 is before right 30, so the placement is
    // accepted.
    EXPECT_EQ(store_.ReadFormPlace("Short", ""),
              (WindowPlacement{1, 1, 0, 0, 0, 0, 10, 20, 30, 0}));
}

TEST_F(IniMemTest, FileHistoriesKeepTenExistingFilesOnce) {
    std::vector<std::string> entries;
    for (int i = 1; i <= 12; ++i) {
        std::string path = (folder_ / fmt::format("f{}.dbf", i)).string();
        std::ofstream(path) << "x";
        entries.push_back(path);
    }
    // An empty entry is inserted at index 1, making 13 entries in all.
    entries.insert(entries.begin() + 1, "");
    ASSERT_EQ(store_.WriteFileHistory("DATA FILES", entries), IoResult::kOk);
    // The first eleven entries minus the empty one are ten existing files, so f11 and f12 are not
    // kept.
    std::vector<std::string> expected(entries.begin(), entries.begin() + 11);
    expected.erase(expected.begin() + 1);
    EXPECT_EQ(store_.ReadFileHistory("DATA FILES"), expected);
    EXPECT_EQ(store_.ReadStr("DATA FILES", "2", ""), entries[2]);

    // A deleted file is dropped on reading; a repeated entry is kept once.
    std::filesystem::remove(entries[0]);
    // entries[0] has just been deleted, and entries[2] appears twice.
    ASSERT_EQ(store_.WriteFileHistory("DATA FILES", {entries[0], entries[2], entries[2]}),
              IoResult::kOk);
    EXPECT_EQ(store_.ReadFileHistory("DATA FILES"), (std::vector<std::string>{entries[2]}));
    // Writing cleared the keys of the longer list.
    EXPECT_EQ(store_.ReadStr("DATA FILES", "4", "none"), "none");
}

}  // namespace
}  // namespace vorlant
