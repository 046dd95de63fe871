/*
 * Tests renaming, adding, deleting and reordering variables, and saving definitions and sets.
 * SetUp gives AGE a description and SEX two value labels that W borrows through label_link, and it
 * adds two sets and a selection. It then saves the companions, reopens the file and clears the
 * command log, so each test sees only its own commands. The checks follow each change into field
 * storage, values, labels, links, sets, selection, recorded commands and the view.
 */
#include "core/datafile/variable_changes.h"

#include <gtest/gtest.h>

#include "core/dictionary/companion_files.h"
#include "core/dictionary/value_labels.h"
#include "data_file_fixture.h"

namespace vorlant {
namespace {

namespace fs = std::filesystem;

class VariableChangesTest : public testing::DataFileTest {
protected:
    void SetUp() override {
        DataFileTest::SetUp();
        ASSERT_TRUE(file.Open(path));
        Dictionary& dictionary = file.dictionary();
        dictionary.variables[0].description = "Age in years";
        dictionary.variables[1].value_labels = {"1 = 'Male'", "2 = 'Female'"};
        // label_link holds the position of the variable whose labels are borrowed, so it has to
        // follow reorders and deletions.
        dictionary.variables[4].label_link = 1;  // W borrows the labels of SEX
        dictionary.sets = {{"WAVE1", {"AGE", "SEX"}}, {"MONEY", {"INCOME"}}};
        ASSERT_TRUE(file.SaveStructure());
        ASSERT_TRUE(file.SaveValueLabels());
        ASSERT_TRUE(file.SaveVariableSets());
        // Reopening loads what was just saved, so each test starts from the companion files rather
        // than from the edits made in memory.
        ASSERT_TRUE(file.Open(path));
        recorded.clear();
        selection = {{"AGE", "SEX"}, {"INCOME"}, "W"};
    }

    const VariableInfo& Variable(const char* name) const {
        // A negative position for an unknown name is reported by the EXPECT, and at() then throws
        // instead of reading out of range.
        int position = file.dictionary().Find(name);
        EXPECT_GE(position, 0) << name;
        return file.dictionary().variables.at(static_cast<std::size_t>(position));
    }

    // Every value of one field, in record order.
    std::vector<double> Values(const char* name) {
        std::vector<double> values;
        int field = file.table().FieldIndex(name);
        // Reads GetDouble for every record, from First to the last Next.
        for (bool more = file.table().First(); more; more = file.table().Next()) {
            values.push_back(file.table().GetDouble(field));
        }
        return values;
    }
};

TEST_F(VariableChangesTest, RenameKeepsTheFieldAndEverythingAboutIt) {
    keeper.applied.clear();
    // The view names SEX, which the rename below must rewrite.
    ASSERT_TRUE(file.SetView({"AGE>30 .AND. SEX=1", true, "SEX+AGE2", true}));
    // The new name is upper-cased, and the field's values stay as they were.
    ASSERT_TRUE(RenameVariable(file, 1, "gender"));

    EXPECT_EQ(FieldNames(), (std::vector<std::string>{"AGE", "GENDER", "INCOME", "NAME", "W"}));
    EXPECT_EQ(Values("GENDER"), (std::vector<double>{1, 2, 1, 2}));
    EXPECT_EQ(Variable("GENDER").value_labels.size(), 2u);  // .VLB followed the name
    EXPECT_EQ(Variable("W").label_link, 1);
    EXPECT_EQ(file.dictionary().sets[0].members, (std::vector<std::string>{"AGE", "GENDER"}));
    EXPECT_EQ(selection.x_names, (std::vector<std::string>{"AGE", "GENDER"}));
    EXPECT_EQ(recorded, std::vector<std::string>{"RENAME SEX / GENDER;"});
    // The filter and the sort follow token by token and are applied again.
    EXPECT_EQ(file.View(), (ViewState{"AGE>30 .AND. GENDER=1", true, "GENDER+AGE2", true}));
    // The rewritten view is handed to the keeper again.
    EXPECT_EQ(keeper.applied.back(), file.View());
}

// Regression: renaming rebuilt the field from a fixed list of definitions, so a numeric
// N(6,1) field came back as a double without decimals and Time fields could not be
// renamed at all.
TEST_F(VariableChangesTest, RenameKeepsTheFieldStorage) {
    // Field 4 is W, stored as N(6,1).
    ASSERT_TRUE(RenameVariable(file, 4, "WEIGHT"));
    const FieldInfo& field = file.Field(4);
    EXPECT_EQ(field.Name(), "WEIGHT");
    EXPECT_EQ(field.Kind(), FieldKind::kNumeric);
    EXPECT_EQ(field.Length(), 6);
    EXPECT_EQ(field.Decimals(), 1);
    EXPECT_EQ(Values("WEIGHT"), (std::vector<double>{0, 0.5, 1, 1.5}));
}

TEST_F(VariableChangesTest, RenameRefusals) {
    // Renaming to the same name in another letter case returns false without any message.
    EXPECT_FALSE(RenameVariable(file, 0, "age"));  // unchanged: nothing happens
    EXPECT_TRUE(ui.messages.empty());
    // Names are compared ignoring case, so "Income" clashes with INCOME; a name starting with a
    // digit is invalid.
    EXPECT_FALSE(RenameVariable(file, 0, "Income"));
    EXPECT_FALSE(RenameVariable(file, 0, "2ND"));
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text, "Variable name already exists");
    EXPECT_EQ(ui.messages[1].text, "Invalid variable name: 2ND");
    EXPECT_TRUE(recorded.empty());
    EXPECT_EQ(FieldNames()[0], "AGE");
}

TEST_F(VariableChangesTest, AddedVariablesStartMissingAndJoinTheShownSet) {
    std::vector<DefinitionRow> rows = {{"SCORE", "N", "6", "1", "Test score"},
                                       {"OK", "L", "1", "0", ""},
                                       {"COUNT", "I", "4", "0", ""}};
    // The new variables join the set named "wave1", matched as WAVE1 regardless of case.
    ASSERT_EQ(AddVariables(file, rows, "wave1"), AddResult::kAdded);
    EXPECT_EQ(FieldNames(), (std::vector<std::string>{"AGE", "SEX", "INCOME", "NAME", "W", "SCORE",
                                                      "OK", "COUNT"}));
    const FieldInfo& score = file.Field(5);
    EXPECT_TRUE(score.is_double);
    EXPECT_EQ(score.Decimals(), 1);
    // New numeric values start as SYSMIS, and new integers as kEmptyInteger.
    EXPECT_EQ(Values("SCORE"), std::vector<double>(4, SYSMIS));
    int count = file.table().FieldIndex("COUNT");
    ASSERT_TRUE(file.table().First());
    EXPECT_EQ(file.table().GetInteger(count), kEmptyInteger);

    // SCORE is stored as N(6,1) but gets 2 decimals in the dictionary and a width equal to its
    // field length.
    EXPECT_EQ(Variable("SCORE").decimals, 2);
    EXPECT_EQ(Variable("SCORE").display_width, 6);
    EXPECT_EQ(Variable("SCORE").description, "Test score");
    EXPECT_EQ(Variable("OK").display_width, 2);  // the length of its name
    EXPECT_EQ(file.dictionary().sets[0].members,
              (std::vector<std::string>{"AGE", "SEX", "SCORE", "OK", "COUNT"}));
    EXPECT_EQ(Variable("AGE").description, "Age in years");
}

TEST_F(VariableChangesTest, AddingAnExistingNameShowsTheGridAgain) {
    std::vector<DefinitionRow> rows = {{"NEW", "N", "3", "0", ""}, {"age", "N", "3", "0", ""}};
    // One clash cancels the whole batch: nothing is added and kShowAgain asks for the rows to be
    // edited.
    EXPECT_EQ(AddVariables(file, rows, ""), AddResult::kShowAgain);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Variable AGE already exists");
    EXPECT_EQ(file.dictionary().size(), 5);
    rows = {{"BAD", "C", "300", "0", ""}};  // beyond what a character field holds
    EXPECT_EQ(AddVariables(file, rows, ""), AddResult::kShowAgain);
    // A row the table cannot hold also returns kShowAgain and leaves the field count unchanged.
    EXPECT_EQ(file.table().FieldCount(), 5);
}

TEST_F(VariableChangesTest, DeleteKeepsLinksSetsAndChoiceInStep) {
    // Record 3 must still be current after the deletion.
    ASSERT_TRUE(file.table().GoTo(3).Ok());
    // Names match regardless of case, an unknown name is ignored, and only the deleted names
    // appear in the DELETE command.
    ASSERT_TRUE(DeleteVariables(file, {"age", "INCOME", "NOSUCH"}));
    EXPECT_EQ(FieldNames(), (std::vector<std::string>{"SEX", "NAME", "W"}));
    // SEX moves from position 1 to 0, and W's link follows it.
    EXPECT_EQ(Variable("W").label_link, 0);  // still SEX
    EXPECT_EQ(file.dictionary().sets[0].members, std::vector<std::string>{"SEX"});
    EXPECT_TRUE(file.dictionary().sets[1].members.empty());
    // Deleted names leave both selection lists, while the weight W stays.
    EXPECT_EQ(selection, (VariableSelection{{"SEX"}, {}, "W"}));
    EXPECT_EQ(recorded, std::vector<std::string>{"DELETE AGE INCOME;"});
    EXPECT_EQ(file.table().RecordNumber(), 3u);
    EXPECT_EQ(Values("SEX"), (std::vector<double>{1, 2, 1, 2}));
}

// Regression: the labels of a deleted variable stayed in the label file and came back
// with the next variable of that name.
TEST_F(VariableChangesTest, DeletedLabelsDoNotComeBack) {
    // Deleting the variable that a link points to sets the link to -1. Its labels go too, so a new
    // SEX starts with none.
    ASSERT_TRUE(DeleteVariables(file, {"SEX"}));
    EXPECT_EQ(Variable("W").label_link, -1);
    ASSERT_EQ(AddVariables(file, {{"SEX", "N", "1", "0", ""}}, ""), AddResult::kAdded);
    EXPECT_TRUE(Variable("SEX").value_labels.empty());
}

// Regression: deleting a field that the filter names left a filter that could no
// longer be evaluated.
TEST_F(VariableChangesTest, DeletingAFilteredFieldDropsFilterAndSort) {
    // The filter names AGE, so deleting AGE clears the filter and the sort together and shows an
    // information message.
    ASSERT_TRUE(file.SetView({"AGE>30", true, "AGE2", true}));
    ASSERT_TRUE(DeleteVariables(file, {"AGE"}));
    EXPECT_EQ(file.View(), ViewState{});
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].kind, MessageKind::kInformation);
    EXPECT_EQ(ui.messages[0].text, "Invalid filtering condition FILTER: AGE>30");

    ASSERT_TRUE(file.SetView({"SEX=1", true, "NAME", true}));
    // A deletion the view does not name leaves the view as it was.
    ASSERT_TRUE(DeleteVariables(file, {"INCOME"}));
    EXPECT_EQ(file.View(), (ViewState{"SEX=1", true, "NAME", true}));
}

TEST_F(VariableChangesTest, ReorderKeepsDataAndLabelLinks) {
    ASSERT_TRUE(ReorderVariables(file, {"W", "NAME", "SEX", "AGE", "INCOME"}));
    EXPECT_EQ(FieldNames(), (std::vector<std::string>{"W", "NAME", "SEX", "AGE", "INCOME"}));
    EXPECT_EQ(Values("AGE"), (std::vector<double>{25, 31, 47, 52}));
    EXPECT_EQ(file.Field(0).Kind(), FieldKind::kNumeric);
    // Links go by position, so W's link follows SEX to position 2.
    EXPECT_EQ(Variable("W").label_link, 2);  // SEX, now third
    EXPECT_EQ(Variable("AGE").description, "Age in years");
    EXPECT_EQ(Variable("SEX").value_labels.size(), 2u);
    // Reordering needs every field exactly once; a missing or repeated name is refused.
    EXPECT_FALSE(ReorderVariables(file, {"W", "NAME"}));  // every name once
    EXPECT_FALSE(ReorderVariables(file, {"W", "W", "SEX", "AGE", "INCOME"}));
}

TEST_F(VariableChangesTest, RightsAreCheckedWhateverAsks) {
    Dictionary& dictionary = file.dictionary();
    // These rights refuse all six calls below, and each refusal adds one message.
    dictionary.security.rights = AccessRights::FromFlags("1001110");
    ASSERT_TRUE(file.SaveStructure());
    ASSERT_TRUE(file.Open(path));

    EXPECT_EQ(AddVariables(file, {{"X", "N", "3", "0", ""}}, ""), AddResult::kFailed);
    EXPECT_FALSE(DeleteVariables(file, {"AGE"}));
    EXPECT_FALSE(RenameVariable(file, 0, "YEARS"));
    EXPECT_FALSE(ReorderVariables(file, {"W", "NAME", "SEX", "AGE", "INCOME"}));
    VariableInfo edited = file.dictionary().variables[0];
    edited.description = "changed";
    EXPECT_FALSE(SaveVariableDefinition(file, 0, edited));
    EXPECT_FALSE(StoreVariableSets(file, {}));
    EXPECT_EQ(ui.messages.size(), 6u);
    // Neither the table nor the dictionary has changed.
    EXPECT_EQ(FieldNames(), (std::vector<std::string>{"AGE", "SEX", "INCOME", "NAME", "W"}));
    EXPECT_EQ(file.dictionary().variables[0].description, "Age in years");
    EXPECT_EQ(file.dictionary().sets.size(), 2u);
}

TEST_F(VariableChangesTest, DefinitionAndSetsAreSaved) {
    VariableInfo edited = file.dictionary().variables[0];
    edited.description = "Years since birth";
    edited.missing1 = "999";
    ASSERT_TRUE(SaveVariableDefinition(file, 0, edited));
    // Storing an empty list of sets removes SURVEY.SET.
    ASSERT_TRUE(StoreVariableSets(file, {}));
    EXPECT_FALSE(fs::exists(folder / "SURVEY.SET"));
    ASSERT_TRUE(file.Open(path));
    EXPECT_EQ(Variable("AGE").description, "Years since birth");
    EXPECT_EQ(Variable("AGE").missing1, "999");
    EXPECT_TRUE(file.dictionary().sets.empty());
}

TEST(ColumnAfterDeleteTest, StaysOrStepsBack) {
    // Column 2 of 5 stays, column 4 with 4 steps back to 3, and 0 with 0 stays 0.
    EXPECT_EQ(ColumnAfterDelete(2, 5), 2);
    EXPECT_EQ(ColumnAfterDelete(4, 4), 3);  // the last column went
    EXPECT_EQ(ColumnAfterDelete(0, 0), 0);
}

TEST(ConfirmDeletionTest, AsksOnlyWhenThePreferenceSaysSo) {
    testing::RecordingUserInterface ui;
    // With the preference off, deletion is confirmed without asking.
    EXPECT_TRUE(ConfirmVariableDeletion(false, ui));
    EXPECT_TRUE(ui.questions.empty());
    // The scripted No answer makes the confirmation false.
    ui.answers = {Choice::kNo};
    EXPECT_FALSE(ConfirmVariableDeletion(true, ui));
    EXPECT_EQ(ui.questions,
              std::vector<std::string>{"Do you really want to delete those variables?"});
}

}  // namespace
}  // namespace vorlant
