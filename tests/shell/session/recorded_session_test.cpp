/*
 * Checks that recording turns work done at the menus into a script that reproduces it. One session
 * records a frequency, two computes, a rename, a delete, a definition edit and descriptives on one
 * copy of a five-record table. Its script, with the file path swapped, is run on a second,
 * identical copy. The test then compares dictionaries, records, notebook pages and chart page
 * counts. A second test checks that computes add script lines only while recording is on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/datafile/variable_changes.h"
#include "core/dictionary/value_labels.h"
#include "core/text/listing_text.h"
#include "platform/table/table_operations.h"
#include "script/recorder/recorded_commands.h"
#include "shell/session/session.h"
#include "testing/recording_script_screen.h"
#include "testing/recording_user_interface.h"
#include "testing/temporary_folder.h"

namespace vorlant {
namespace {

namespace fs = std::filesystem;
using testing::RecordingUserInterface;
using testing::TemporaryFolder;
using Lines = std::vector<std::string>;

void MakeSurvey(const fs::path& path) {
    // Three fields: AGE, SEX and a weight W with one decimal.
    ASSERT_TRUE(CreateTable(path, "AGE,N,5,0;SEX,INTEGER,4;W,N,4,1").Ok());
    auto table = Table::Open(path, OpenMode::kExclusive);
    ASSERT_TRUE(table.Ok());
    const char* rows[][3] = {
        {"25", "1", "1"}, {"31", "2", "2"}, {"47", "1", "1"}, {"52", "2", "1"}, {"38", "1", "3"}};
    for (const auto& row : rows) {
        ASSERT_TRUE((*table)->Append().Ok());
        for (int field = 0; field < 3; ++field) {
            ASSERT_TRUE((*table)->SetText(field, row[field]).Ok());
        }
        ASSERT_TRUE((*table)->Post().Ok());
    }
    ASSERT_TRUE((*table)->Close().Ok());
}

// Everything a data file holds that a replay must reproduce: the dictionary entries
// and every value, field by field.
Lines Contents(DataFile& file) {
    Lines contents;
    for (const VariableInfo& variable : file.dictionary().variables) {
        // The type is cast to int so it can be joined as text; the label link and value labels are
        // included so definition edits are compared too.
        std::string line = variable.name + " " + std::to_string(static_cast<int>(variable.type)) +
                           " " + std::to_string(variable.display_width) + "/" +
                           std::to_string(variable.decimals) + " [" + variable.description + "] " +
                           variable.missing1 + " link " + std::to_string(variable.label_link);
        for (const std::string& label : variable.value_labels) line += " " + label;
        contents.push_back(line);
    }
    Table& table = file.table();
    // Stops on either a false First (an empty table) or Eof, so an empty table adds no record
    // lines.
    for (bool more = table.First(); more && !table.Eof(); more = table.Next()) {
        std::string record;
        for (int field = 0; field < table.FieldCount(); ++field) {
            // A '|' after every field keeps empty fields visible and fields from running together.
            record += table.GetText(field) + "|";
        }
        contents.push_back(record);
    }
    return contents;
}

// Each page starts with a "== kind" line, so two pages with the same content but different kinds
// do not compare equal.
Lines Pages(const Notebook& notebook) {
    Lines pages;
    for (const NBKPage& page : notebook.Pages()) {
        pages.push_back("== " + page.kind);
        pages.insert(pages.end(), page.content.begin(), page.content.end());
    }
    return pages;
}

// A session at the menus with recording on becomes a script that, run on a fresh copy
// of the same data, gives the same data file and the same notebook.
TEST(RecordedSessionTest, ARecordedSessionReplaysToTheSameState) {
    // Two folders, so the replay works on its own copy and cannot see the recorded session's
    // changes.
    TemporaryFolder first;
    TemporaryFolder second;
    fs::path first_file = first / "SURVEY.DBF";
    fs::path second_file = second / "SURVEY.DBF";
    MakeSurvey(first_file);
    MakeSurvey(second_file);

    RecordingUserInterface ui;
    Session recorded(ui);
    // Recording is on before the open, so the script also opens the file, and the path swap below
    // points the replay at the second copy.
    recorded.recorder().SetOn(true);
    ASSERT_TRUE(recorded.OpenDataFile(first_file));
    recorded.selection().y_names = {"AGE"};
    ASSERT_TRUE(recorded.Dispatch("Frequency1click"));
    ASSERT_EQ(recorded.Transform1Click(ComputeRequest::Unconditional("AGE2", "AGE * 2")).status,
              ComputeStatus::kDone);
    ASSERT_EQ(
        recorded.Transform1Click(ComputeRequest::Conditional("OLD", "AGE > 40", "1", "0")).status,
        ComputeStatus::kDone);
    DataFile& file = recorded.data_file();
    ASSERT_TRUE(RenameVariable(file, file.dictionary().Find("SEX"), "GENDER"));
    ASSERT_TRUE(DeleteVariables(file, {"W"}));
    // After SEX is renamed and W is deleted, index 1 is GENDER.
    VariableInfo gender = file.dictionary().variables[1];
    gender.description = "Gender of the respondent";
    gender.missing1 = "9";
    gender.value_labels = {LabelEntry("1", "Woman"), LabelEntry("2", "Man")};
    ASSERT_TRUE(SaveVariableDefinition(file, 1, gender));
    // The definition edit is added to the script by feeding the recorder the definition lines of
    // variables 0 and 1.
    for (const std::string& line : VariableDefinitionLines(file.dictionary(), {0, 1})) {
        recorded.recorder().RecordLine(line);
    }
    recorded.selection().y_names = {"AGE2", "GENDER"};
    // x is cleared so Descriptives works on AGE2 and GENDER alone.
    recorded.selection().x_names.clear();
    ASSERT_TRUE(recorded.Dispatch("Descriptives2Click"));

    std::string script =
        ReplaceAll(recorded.script().Text(), first_file.string(), second_file.string());
    // The << part prints the whole script if an expected command is missing.
    ASSERT_NE(script.find("FREQUENCY AGE"), std::string::npos) << script;
    ASSERT_NE(script.find("COMPUTE OLD IF AGE > 40"), std::string::npos) << script;
    ASSERT_NE(script.find("RENAME SEX / GENDER;"), std::string::npos) << script;

    RecordingUserInterface replay_ui;
    testing::RecordingScriptScreen screen;
    Session replay(replay_ui);
    replay.SetScriptScreen(&screen);
    // Recording is on during the replay only so that the last check can show running a script adds
    // nothing to it.
    replay.recorder().SetOn(true);
    replay.script() = ScriptDocument::FromText(script);
    RunResult result = replay.RunScript();
    // On failure this prints the script and the last message the replay showed.
    ASSERT_TRUE(result.completed) << script << "\n"
                                  << (replay_ui.messages.empty() ? ""
                                                                 : replay_ui.messages.back().text);
    EXPECT_EQ(Contents(replay.data_file()), Contents(recorded.data_file()));
    EXPECT_EQ(Pages(replay.notebook()), Pages(recorded.notebook()));
    EXPECT_EQ(replay.charts().page_count(), recorded.charts().page_count());
    // Running a script records nothing, even with recording on.
    EXPECT_EQ(replay.script().Text(), script);
}

TEST(RecordedSessionTest, ComputeRecordsOnlyWhenAsked) {
    TemporaryFolder folder;
    MakeSurvey(folder / "SURVEY.DBF");
    RecordingUserInterface ui;
    Session session(ui);
    ASSERT_TRUE(session.OpenDataFile(folder / "SURVEY.DBF"));
    session.Transform1Click(ComputeRequest::Unconditional("A", "1"));
    EXPECT_EQ(session.script().LineCount(), 0);  // recording off
    session.recorder().SetOn(true);
    // The string compute with size 4 records an XCOMPUTE line, remembers 4 as the string size and
    // makes the new field 4 long.
    session.STransform1Click(ComputeRequest::Unconditional("B", "'x'"), 4);
    EXPECT_EQ(session.script().Lines(), Lines{"XCOMPUTE B = 'x';"});
    EXPECT_EQ(session.StringSize(), 4);
    EXPECT_EQ(
        session.data_file().table().Field(session.data_file().table().FieldIndex("B")).Length(), 4);
}

}  // namespace
}  // namespace vorlant
