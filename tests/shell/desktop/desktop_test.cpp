/*
 * Tests the helpers the desktop uses at start-up. They parse the command-line words into a
 * document and the keep-temporary switch, sort the document into data file or script, and find the
 * script file. Other helpers keep the ten-entry list of recent files, read the MENU.DEF custom
 * menu through the settings store, and fill the projects folder on a first start. The last one
 * finds the Documents folder the way XDG does.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/settings/ini_mem.h"
#include "core/settings/preferences.h"
#include "core/settings/settings_files.h"
#include "platform/files/safe_file.h"
#include "platform/zip/zip_archive.h"
#include "shell/desktop/custom_menu.h"
#include "shell/desktop/file_history.h"
#include "shell/desktop/first_start.h"
#include "shell/desktop/start_arguments.h"
#include "testing/temporary_folder.h"

namespace vorlant {
namespace {

namespace fs = std::filesystem;
using testing::TemporaryFolder;

// ASSERT in a helper only ends the helper; the calling test goes on and gtest marks it failed.
void Write(const fs::path& path, std::string_view bytes) {
    ASSERT_EQ(WriteFileSafely(path, bytes), 0) << path;
}

TEST(StartArgumentsTest, FindsTheDocumentAndTheSwitch) {
    struct Case {
        std::vector<std::string> arguments;
        std::string document;
        bool keep;
        StartDocument kind;
    };
    // The switch /XTEMP is matched in any case and is never the document; the first other word is,
    // so "SECRET" after it is ignored. Words keep every argument unchanged, a .ppj counts as a
    // data file and a bare "demo" as a script.
    const Case cases[] = {
        {{}, "", false, StartDocument::kNone},
        {{"survey.dbf"}, "survey.dbf", false, StartDocument::kDataFile},
        {{"/XTEMP", "/data/Survey.DBF", "SECRET"},
         "/data/Survey.DBF",
         true,
         StartDocument::kDataFile},
        {{"project.ppj"}, "project.ppj", false, StartDocument::kDataFile},
        {{"demo", "/xtemp"}, "demo", true, StartDocument::kScript},
    };
    for (const Case& each : cases) {
        StartArguments parsed = ParseStartArguments(each.arguments);
        EXPECT_EQ(parsed.document, each.document);
        EXPECT_EQ(parsed.keep_temporary, each.keep);
        EXPECT_EQ(parsed.words, each.arguments);
        EXPECT_EQ(ClassifyStartDocument(parsed.document), each.kind) << each.document;
    }
    // A name with no extension gets .SCR added; .scr and .Scz are kept as given.
    EXPECT_EQ(StartScriptPath("demo"), fs::path("demo.SCR"));
    EXPECT_EQ(StartScriptPath("tour.scr"), fs::path("tour.scr"));
    EXPECT_EQ(StartScriptPath("secret.Scz"), fs::path("secret.Scz"));
    TemporaryFolder folder;
    Write(folder / "tour.scr", "LIST ALL;");
    // When a file with the .scr extension exists, the bare name resolves to it.
    EXPECT_EQ(StartScriptPath((folder / "tour").string()), folder / "tour.scr");
    Write(folder / "Intro.SCR", "LIST ALL;");
    // The name is matched against files on disk regardless of case, so intro.scr finds Intro.SCR.
    EXPECT_EQ(StartScriptPath((folder / "intro.scr").string()), folder / "Intro.SCR");
}

TEST(FileHistoryTest, KeepsTenFilesNewestFirstAndDropsDeletedOnes) {
    TemporaryFolder folder;
    TIniMem store(folder.path().string(), "VORLT32.INI");
    FileHistory history{std::string(kDataFilesHistory)};
    // Adding F0 to F11 fills more than the 10 slots, so F0 and F1 fall off the end.
    for (int i = 0; i < 12; ++i) {
        fs::path file = folder / fmt::format("F{}.DBF", i);
        Write(file, "x");
        history.Add(file.string());
    }
    // Re-adding F5 moves it to the top: F5, F11, F10 … F6, F4, F3, F2, so F2 is still tenth.
    history.Add((folder / "F5.DBF").string());  // reopened: moves to the top
    ASSERT_EQ(history.Entries().size(), 10u);
    EXPECT_EQ(history.Entries()[0], (folder / "F5.DBF").string());
    EXPECT_EQ(history.Entries()[1], (folder / "F11.DBF").string());
    EXPECT_EQ(history.Entries()[9], (folder / "F2.DBF").string());
    ASSERT_EQ(history.Write(store), IoResult::kOk);

    // A file removed from disk is dropped when the history is read back, so 9 entries remain and
    // F10 moves up to second.
    fs::remove(folder / "F11.DBF");
    FileHistory read{std::string(kDataFilesHistory)};
    read.Read(store);
    ASSERT_EQ(read.Entries().size(), 9u);
    EXPECT_EQ(read.Entries()[0], (folder / "F5.DBF").string());
    EXPECT_EQ(read.Entries()[1], (folder / "F10.DBF").string());
}

TEST(CustomMenuTest, ReadsMenuDefThroughTheSettingsStoreAndSwitchesBack) {
    TemporaryFolder folder;
    TIniMem store(folder.path().string(), "VORLT32.INI");
    EXPECT_FALSE(CustomMenu::Read(store).Exists());
    EXPECT_EQ(CustomMenu::Read(store).Shown("ScriptMenu"), std::nullopt);

    // MENU.DEF lives in the store's folder; names are matched in any case, and an empty value
    // counts as not set.
    Write(folder / "MENU.DEF", "[CUSTOMMENU]\r\nScriptMenu=False\r\nHelpAbout=True\r\nEmpty=\r\n");
    CustomMenu menu = CustomMenu::Read(store);
    EXPECT_TRUE(menu.Exists());
    EXPECT_EQ(menu.Shown("scriptmenu"), false);
    EXPECT_EQ(menu.Shown("HelpAbout"), true);
    EXPECT_EQ(menu.Shown("Empty"), std::nullopt);
    EXPECT_EQ(menu.Shown("Missing"), std::nullopt);
    // Reading MENU.DEF leaves the store pointed at VORLT32.INI again.
    EXPECT_EQ(store.FileName(), "VORLT32.INI");

    ASSERT_EQ(CustomMenu::Write(store, {{"ScriptMenu", true}, {"WindowsTile", false}}),
              IoResult::kOk);
    menu = CustomMenu::Read(store);
    EXPECT_EQ(menu.Shown("ScriptMenu"), true);
    EXPECT_EQ(menu.Shown("WindowsTile"), false);
    // Write goes to MENU.DEF too, and the settings file is never created.
    EXPECT_FALSE(fs::exists(folder / "VORLT32.INI"));  // nothing went to the settings file
}

class FirstStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        folders = {folder / "program", folder / "config" / "Kestrova Research",
                   folder / "Documents"};
        fs::create_directories(folders.program / "Resources");
        fs::create_directories(folders.documents);
        Write(folder / "demo.scr", "LIST ALL;");
        Write(folder / "SURVEY.DBF", "table");
        // The sample archive holds a script under Script/ and a SURVEY.DBF that clashes with the
        // user's file in the first-start test.
        ASSERT_TRUE(WriteZipArchive(
            folders.program / std::string(kSampleArchive),
            {{"Script/demo.scr", folder / "demo.scr"}, {"SURVEY.DBF", folder / "SURVEY.DBF"}}, 6));
    }

    TemporaryFolder folder;
    ProgramFolders folders;
};

TEST_F(FirstStartTest, AFirstStartFillsTheProjectsFolderOnce) {
    TIniMem store(folders.settings.string(), "VORLT32.INI");
    fs::path projects = folders.documents / std::string(kProjectsFolderName);
    fs::create_directories(projects);
    // A user file already in the projects folder, to check that extraction skips files that exist.
    Write(projects / "SURVEY.DBF", "the user's own");

    ASSERT_TRUE(PrepareFirstStart(folders, store));
    EXPECT_TRUE(fs::exists(projects / "Script" / "demo.scr"));
    std::string bytes;
    ASSERT_EQ(ReadWholeFile(projects / "SURVEY.DBF", bytes), 0);
    EXPECT_EQ(bytes, "the user's own");  // never replaced

    Preferences preferences;
    preferences.Load(store);
    // The first start points the data, listing and script folders into the projects folder.
    EXPECT_EQ(preferences.DataDirectory(), projects.string());
    EXPECT_EQ(preferences.ListingDirectory(), projects.string());
    EXPECT_EQ(preferences.ScriptDirectory(), (projects / "Script").string());

    fs::remove(projects / "Script" / "demo.scr");
    // Once the settings file exists, a second call does nothing and returns false, so the deleted
    // sample is not put back.
    EXPECT_FALSE(PrepareFirstStart(folders, store));  // the settings file exists now
    EXPECT_FALSE(fs::exists(projects / "Script" / "demo.scr"));
}

TEST_F(FirstStartTest, TheShippedSettingsFileIsCopiedOnTheFirstStart) {
    // A VORLT32.INI shipped in the program folder is copied on the first start; its Largeur
    // survives and the folders are still filled in.
    Write(folders.program / "VORLT32.INI", "[PREFERENCES]\r\nLargeur=120\r\n");
    TIniMem store(folders.settings.string(), "VORLT32.INI");
    ASSERT_TRUE(PrepareFirstStart(folders, store));
    Preferences preferences;
    preferences.Load(store);
    EXPECT_EQ(preferences.Largeur(), 120);
    EXPECT_FALSE(preferences.DataDirectory().empty());
}

// HOME and XDG_CONFIG_HOME are saved first and put back at the end, so other tests see the
// environment unchanged.
TEST(DocumentsFolderTest, FollowsTheXdgConvention) {
    TemporaryFolder folder;
    std::string old_home = getenv("HOME") != nullptr ? getenv("HOME") : "";
    const char* old_config = getenv("XDG_CONFIG_HOME");
    std::string saved_config = old_config != nullptr ? old_config : "";
    unsetenv("XDG_DOCUMENTS_DIR");
    setenv("HOME", folder.path().c_str(), 1);
    setenv("XDG_CONFIG_HOME", (folder / "conf").c_str(), 1);
    // With no variable and no user-dirs.dirs, the folder is $HOME/Documents.
    EXPECT_EQ(DocumentsFolder(), folder / "Documents");
    fs::create_directories(folder / "conf");
    Write(folder / "conf" / "user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n");
    // user-dirs.dirs under XDG_CONFIG_HOME wins over the default, with $HOME expanded.
    EXPECT_EQ(DocumentsFolder(), folder.path().string() + "/Dokumente");
    setenv("XDG_DOCUMENTS_DIR", "/srv/papers", 1);
    // The XDG_DOCUMENTS_DIR variable wins over both.
    EXPECT_EQ(DocumentsFolder(), fs::path("/srv/papers"));
    unsetenv("XDG_DOCUMENTS_DIR");
    setenv("HOME", old_home.c_str(), 1);
    if (old_config != nullptr) {
        setenv("XDG_CONFIG_HOME", saved_config.c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
    }
}

}  // namespace
}  // namespace vorlant
