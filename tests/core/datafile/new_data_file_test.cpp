/*
 * Tests CreateDataFile, which builds a new table from definition rows of name, type letter,
 * length, decimals and description. It opens the table in the given DataFile and writes its
 * dictionary. The tests check how type letters are translated, that the dictionary reopens
 * unchanged, that creating over the open file clears its labels and sets, and that a failed
 * creation keeps the old file.
 */
#include "core/datafile/new_data_file.h"

#include <gtest/gtest.h>

#include <fstream>

#include "data_file_fixture.h"

namespace vorlant {
namespace {

namespace fs = std::filesystem;
using testing::DataFileTest;

TEST_F(DataFileTest, NewFileTranslatesTypeLettersAndKeepsTheRows) {
    std::vector<DefinitionRow> rows = {{"WEIGHT", "F", "8", "3", "Body weight"},
                                       {"NOTES", "T", "10", "0", ""},
                                       {"CODE", "K", "5", "0", "Code"},
                                       {"AGE", "N", "3", "0", "Age"},
                                       {"BORN", "D", "8", "0", ""}};
    fs::path new_path = folder / "NEW.DBF";
    // F becomes a double, T a binary field, K characters, N numeric and D a date.
    ASSERT_TRUE(CreateDataFile(file, new_path, rows));
    ASSERT_TRUE(file.IsOpen());
    EXPECT_TRUE(file.Field(0).is_double);               // F: a double field
    EXPECT_EQ(file.Field(1).type, FieldType::kBlob);    // T: a binary field
    EXPECT_EQ(file.Field(2).type, FieldType::kString);  // K: characters
    EXPECT_EQ(file.Field(2).Length(), 5);
    EXPECT_EQ(file.Field(3).Kind(), FieldKind::kNumeric);
    EXPECT_EQ(file.Field(4).type, FieldType::kDate);

    const Dictionary& dictionary = file.dictionary();
    EXPECT_EQ(dictionary.variables[0].decimals, 3);
    EXPECT_EQ(dictionary.variables[0].description, "Body weight");
    // The double WEIGHT is left-aligned and keeps its 3 decimals in the dictionary.
    EXPECT_EQ(dictionary.variables[0].alignment, Alignment::kLeft);
    // AGE's display width is its field length of 3.
    EXPECT_EQ(dictionary.variables[3].display_width, 3);
    EXPECT_EQ(dictionary.variables[3].decimals, 0);

    // What was written is what the next opening reads.
    ASSERT_TRUE(file.Open(new_path));
    EXPECT_EQ(file.dictionary().variables[0].description, "Body weight");
    EXPECT_EQ(file.dictionary().variables[0].decimals, 3);
}

TEST_F(DataFileTest, NewFileReplacesTheOldOneWithItsCompanions) {
    ASSERT_TRUE(file.Open(path));
    file.dictionary().variables[0].value_labels = {"1 = 'One'"};
    file.dictionary().sets = {{"S", {"AGE"}}};
    ASSERT_TRUE(file.SaveValueLabels());
    ASSERT_TRUE(file.SaveVariableSets());
    // Creating over the open SURVEY.DBF gives an empty table and drops the labels, the sets and
    // the SURVEY.SET file.
    ASSERT_TRUE(CreateDataFile(file, path, {{"AGE", "N", "3", "0", ""}}));
    EXPECT_EQ(file.table().RecordCount(), 0u);
    EXPECT_TRUE(file.dictionary().variables[0].value_labels.empty());
    EXPECT_TRUE(file.dictionary().sets.empty());
    EXPECT_FALSE(fs::exists(folder / "SURVEY.SET"));
}

// Regression: the old file was deleted before the new table was made, so a table that
// could not be created lost the old one.
TEST_F(DataFileTest, NewFileThatCannotBeCreatedLeavesTheOldFile) {
    ASSERT_TRUE(file.Open(path));
    ASSERT_TRUE(file.SaveStructure());
    // A character length of 999 cannot be created, so one message is shown and the old table, with
    // four cases and its structure file, stays.
    EXPECT_FALSE(CreateDataFile(file, path, {{"AGE", "C", "999", "0", ""}}));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_TRUE(fs::exists(folder / "SURVEY.STR"));
    ASSERT_TRUE(file.Open(path));
    EXPECT_EQ(file.table().RecordCount(), 4u);
}

}  // namespace
}  // namespace vorlant
