/*
 * Tests ScriptRecorder, which writes commands into a ScriptDocument, and the functions that build
 * the text of recorded commands. The fixture gives the recorder a callback that reads running, so
 * a test can mark a script as running between calls. RecordLine writes only while the switch is on
 * and no script runs. An encrypted document turns the switch off and keeps it off. AddLine inserts
 * at the document's insertion line even with the switch off, but not into an encrypted document.
 */
#include "script/recorder/script_recorder.h"

#include <gtest/gtest.h>

#include "core/dictionary/dictionary.h"
#include "core/dictionary/value_labels.h"
#include "script/document/script_document.h"
#include "script/recorder/recorded_commands.h"

namespace vorlant {
namespace {

using Lines = std::vector<std::string>;

class ScriptRecorderTest : public ::testing::Test {
protected:
    ScriptDocument document;
    bool running = false;
    // The lambda captures this, so the recorder sees every later change a test makes to running.
    ScriptRecorder recorder{document, [this] { return running; }};
};

TEST_F(ScriptRecorderTest, NothingIsWrittenUnlessOnAndIdle) {
    recorder.RecordLine("OPEN \"A.DBF\";");
    EXPECT_EQ(document.LineCount(), 0);  // off

    // Toggle returns true when it could flip the switch, here from off to on.
    ASSERT_TRUE(recorder.Toggle());
    EXPECT_TRUE(recorder.On());
    recorder.RecordLine("OPEN \"A.DBF\";");
    running = true;
    recorder.RecordLine("FREQUENCY AGE;");  // a script runs: executed, not appended
    running = false;
    recorder.RecordLine("DESC AGE;");
    EXPECT_EQ(document.Lines(), (Lines{"OPEN \"A.DBF\";", "DESC AGE;"}));

    ASSERT_TRUE(recorder.Toggle());
    EXPECT_FALSE(recorder.On());
}

TEST_F(ScriptRecorderTest, AnEncryptedScriptKeepsTheSwitchOff) {
    recorder.SetOn(true);
    document.SetEncrypted(true);
    // The recorder turns itself off only once DocumentChanged tells it about the encryption.
    recorder.DocumentChanged();
    EXPECT_FALSE(recorder.On());
    EXPECT_FALSE(recorder.Toggle());  // the caller beeps
    EXPECT_FALSE(recorder.On());
    recorder.AddLine("LIST ALL;");
    EXPECT_EQ(document.LineCount(), 0);
}

TEST_F(ScriptRecorderTest, AddLineInsertsAtTheCaretAndMovesBelow) {
    document = ScriptDocument::FromText("FIRST;\nLAST;");
    document.SetInsertionLine(2);
    // The switch was never turned on in this test, yet AddLine still writes.
    recorder.AddLine("ONE;");
    recorder.AddLine("TWO;");
    EXPECT_EQ(document.Lines(), (Lines{"FIRST;", "ONE;", "TWO;", "LAST;"}));
    EXPECT_EQ(document.InsertionLine(), 4);
}

TEST_F(ScriptRecorderTest, ALongProcedureCommandWrapsIntoOneStatement) {
    recorder.SetOn(true);
    ProcedureCommand command;
    command.command_word = "FREQUENCY";
    for (int i = 1; i <= 30; ++i) command.y_names.push_back("VARIABLE" + std::to_string(i));
    // Thirty names cannot fit on one line under 80 characters. The statement therefore spans
    // several lines, with ";" only on the last and one leading blank on each continuation line.
    recorder.RecordProcedure(command);
    ASSERT_GT(document.LineCount(), 1);
    for (int line = 1; line <= document.LineCount(); ++line) {
        const std::string& text = document.Line(line);
        EXPECT_LT(text.size(), 80u) << text;
        EXPECT_EQ(text.find(';') != std::string::npos, line == document.LineCount()) << text;
        if (line > 1) {
            EXPECT_EQ(text.substr(0, 2), " V") << text;  // one blank in front
        }
    }
}

TEST(RecordedCommandsTest, FilterSortAndPrint) {
    // Double quotes inside the filter become single quotes so that the whole expression fits
    // inside one double-quoted string.
    EXPECT_EQ(FilterCommandText("NAME = \"Smith\" .AND. AGE > 30"),
              "FILTER \"NAME = 'Smith' .AND. AGE > 30\";");
    EXPECT_EQ(FilterCommandText(""), "FILTER ;");
    EXPECT_EQ(SortCommandText("UPPER(NAME)", false), "SORT UPPER(NAME);");
    // true appends "(D)"; a page range is written as FROM= and TO=.
    EXPECT_EQ(SortCommandText("AGE", true), "SORT AGE (D);");
    EXPECT_EQ(PrintCommandText(PrintedDocument::kNotebook), "PRINT NOTEBOOK;");
    EXPECT_EQ(PrintCommandText(PrintedDocument::kChart, 2, 5), "PRINT CHART FROM=2 TO=5;");
    EXPECT_EQ(PrintCommandText(PrintedDocument::kData), "PRINT DATA;");
}

TEST(RecordedCommandsTest, VariableDefinitionsWithSharedLabels) {
    Dictionary dictionary;
    VariableInfo sex = InitNewVar("SEX", FieldType::kInteger, 0, 4);
    sex.description = "Sex of the \"respondent\"";
    sex.missing1 = "9";
    sex.value_labels = {LabelEntry("1", "Male"), LabelEntry("2", "Female")};
    VariableInfo sex2 = InitNewVar("SEX2", FieldType::kInteger, 0, 4);
    // label_link 0 ties SEX2 to the labels of variable 0, SEX, so a single VLABELS statement names
    // both variables.
    sex2.label_link = 0;
    VariableInfo income = InitNewVar("INCOME", FieldType::kFloat, 2, 10);
    income.key_value = "A B";
    dictionary.variables = {sex, sex2, income};
    // The description is single-quoted because it contains double quotes, and a variable with only
    // defaults left still gets a VARDEF with its WIDTH.
    EXPECT_EQ(VariableDefinitionLines(dictionary, {0, 1, 2}),
              (Lines{"VARDEF SEX / LABEL 'Sex of the \"respondent\"' WIDTH=4 MISSING=9;",
                     "VARDEF SEX2 / WIDTH=4;", "VARDEF INCOME / WIDTH=10 DECIMAL=2 KEY=\"A B\";",
                     "VLABELS SEX SEX2 /", "  1 = 'Male'", "  2 = 'Female';"}));
}

}  // namespace
}  // namespace vorlant
