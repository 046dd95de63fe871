/*
 * Tests the session's menu dispatch, weighting, error handling and settings folder. Each test
 * opens a two-record table with AGE 25 and 31 and W set to 1. Commands are dispatched by name and
 * write their output as pages in the notebook.
 */
#include "shell/session/session.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/options/command_text.h"
#include "core/settings/form_ini.h"
#include "platform/table/table_operations.h"
#include "testing/recording_user_interface.h"
#include "testing/temporary_folder.h"

namespace vorlant {
namespace {

using testing::RecordingUserInterface;
using testing::TemporaryFolder;
using Lines = std::vector<std::string>;

class SessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = folder / "SURVEY.DBF";
        ASSERT_TRUE(CreateTable(path, "AGE,N,3,0;W,N,4,1").Ok());
        auto table = Table::Open(path, OpenMode::kExclusive);
        ASSERT_TRUE(table.Ok());
        for (const char* age : {"25", "31"}) {
            ASSERT_TRUE((*table)->Append().Ok());
            ASSERT_TRUE((*table)->SetText(0, age).Ok());
            ASSERT_TRUE((*table)->SetText(1, "1").Ok());
            ASSERT_TRUE((*table)->Post().Ok());
        }
        ASSERT_TRUE((*table)->Close().Ok());
    }

    TemporaryFolder folder;
    std::filesystem::path path;
    RecordingUserInterface ui;
};

TEST_F(SessionTest, ListRunsThroughTheTableIntoTheNotebook) {
    Session session(ui);
    ASSERT_TRUE(session.OpenDataFile(path));
    session.selection().y_names = {"AGE"};
    // Zero decimals, so AGE is listed as whole numbers.
    session.data_file().dictionary().variables[0].decimals = 0;
    // With command text, the List dispatch runs on "ALL" as given.
    CommandText command = CommandText::FromText("ALL");
    ASSERT_TRUE(session.Dispatch("list2click", &command));
    Notebook& notebook = session.notebook();
    ASSERT_EQ(notebook.PageCount(), 1);
    const NBKPage& page = notebook.Page(1);
    EXPECT_EQ(page.kind, "LISTING OF DATA");
    EXPECT_EQ(page.name, path.string());
    EXPECT_EQ(Lines(page.content.begin() + 2, page.content.begin() + 6),
              (Lines{"CASE        AGE", "", "   1         25", "   2         31"}));
    EXPECT_EQ(notebook.Tab(0).name, "Analysis");
    // An unknown name and a command that is not built both return false and add no page.
    EXPECT_FALSE(session.Dispatch("Nothing1Click", &command));
    EXPECT_FALSE(session.Dispatch("Banner1Click", &command));  // not built: runs nothing
    EXPECT_EQ(notebook.PageCount(), 1);
}

TEST_F(SessionTest, WeightNamesAVariableOrSaysWhyNot) {
    Session session(ui);
    ASSERT_TRUE(session.OpenDataFile(path));
    // The name is matched in any case and stored in upper case.
    EXPECT_TRUE(session.Weight("w"));
    EXPECT_EQ(session.selection().weight_name, "W");
    EXPECT_FALSE(session.Weight("HEIGHT"));
    // A name that is not a variable clears any earlier weight and reports why.
    EXPECT_EQ(session.selection().weight_name, "");
    EXPECT_EQ(ui.messages.back().text, "Invalid variable name: HEIGHT");
}

TEST_F(SessionTest, ErrorsBeepOnlyOutsideScriptsAndStopTheRun) {
    Session session(ui);
    // An error beeps and interrupts the run; during a script it interrupts without beeping.
    session.CommandError("first");
    EXPECT_EQ(ui.beeps, 1);  // "Beep on error" is on by default
    EXPECT_TRUE(session.context().interrupted);
    session.context().script_running = true;
    session.CommandError("second");
    EXPECT_EQ(ui.beeps, 1);
}

TEST_F(SessionTest, OptionsAndPreferencesComeFromTheSettingsFolder) {
    TIniMem store(folder.path().string(), "VORLT32.INI");
    // Written before the session is built, so the session loads it from the same folder.
    ASSERT_EQ(store.WriteInt("PREFERENCES", "Largeur", 120), IoResult::kOk);
    Session session(ui, folder.path().string());
    EXPECT_EQ(session.preferences().Largeur(), 120);
    ASSERT_TRUE(session.OpenDataFile(path));
    session.selection().y_names = {"AGE"};
    // Plays the user editing the List form: All unchecked and one case asked for; the settings are
    // then written back under "LIST CASES".
    ui.on_form = [](OptionForm& form) {
        form.SetChecked("All", false);
        form.SetNumber("NbCases", 1);
    };
    ASSERT_TRUE(session.Dispatch("List2Click"));
    EXPECT_EQ(store.ReadInt("LIST CASES", "NbCases", 0), 1);
    EXPECT_EQ(session.notebook().Page(1).content.size(), 6u);  // header, one case, rule
}

}  // namespace
}  // namespace vorlant
