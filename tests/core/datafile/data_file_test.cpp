/*
 * Tests DataFile opening and saving through the fixture. It covers companion files written or read
 * next to the table, the stored view replayed through the fake keeper, access rights and
 * passwords, Windows-1252 CRLF output, grid columns and the MISSING rewrite. Most tests open the
 * file, change something and open it again to see what was kept on disk.
 */
#include "core/datafile/data_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/dictionary/companion_files.h"
#include "data_file_fixture.h"

namespace vorlant {
namespace {

namespace fs = std::filesystem;
using testing::DataFileTest;

// Reads the whole file in binary mode, so CRLF pairs and single-byte characters stay as written.
std::string FileText(const fs::path& path) {
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

TEST_F(DataFileTest, OpeningWithoutStructureFileWritesTheDefaults) {
    // A selection left over from before must be cleared by Open.
    selection = {{"X"}, {"Y"}, "W"};
    ASSERT_TRUE(file.Open(path));
    ASSERT_TRUE(file.IsOpen());
    EXPECT_EQ(selection, VariableSelection{});  // the choice belongs to the old file
    // Each open is logged as an OPEN command with the path in double quotes.
    EXPECT_EQ(recorded, std::vector<std::string>{"OPEN \"" + path.string() + "\";"});

    std::string structure = FileText(folder / "SURVEY.STR");
    // The structure file begins with seven rights flags, all set by default, and a CRLF.
    EXPECT_EQ(structure.substr(0, 9), "1111111\r\n");
    EXPECT_NE(structure.find("AGE\t1\t0\t3\t2\t"), std::string::npos);  // Float: 2 decimals
    EXPECT_NE(structure.find("NAME\t0\t0\t20\t0\t"), std::string::npos);
    // A default open also creates SURVEY.wpj next to the table.
    EXPECT_TRUE(fs::exists(folder / "SURVEY.wpj"));

    const Dictionary& dictionary = file.dictionary();
    // There is one dictionary variable per table field, in field order.
    ASSERT_EQ(dictionary.size(), 5);
    EXPECT_EQ(dictionary.variables[2].name, "INCOME");
    EXPECT_EQ(dictionary.variables[2].decimals, 2);
}

TEST_F(DataFileTest, OpeningReadsTheLegacyCompanions) {
    fs::path fixtures = fs::path(VORLANT_TEST_FIXTURES) / "dictionary";
    fs::copy_file(fixtures / "legacy.STR", folder / "SURVEY.str");  // any letter case
    fs::copy_file(fixtures / "legacy.VLB", folder / "SURVEY.VLB");
    fs::copy_file(fixtures / "legacy.SET", folder / "SURVEY.SET");
    ASSERT_TRUE(file.Open(path));
    const Dictionary& dictionary = file.dictionary();
    // The rights flags from the legacy file are read as stored.
    EXPECT_EQ(dictionary.security.rights.Flags(), "1101111");
    EXPECT_EQ(dictionary.variables[0].description, "Age (later line)");
    EXPECT_EQ(dictionary.variables[1].value_labels.size(), 2u);
    EXPECT_EQ(dictionary.variables[2].label_link, 1);  // INCOME borrows from SEX
    ASSERT_EQ(dictionary.sets.size(), 2u);
    EXPECT_EQ(dictionary.sets[0].members, (std::vector<std::string>{"AGE", "SEX", "NAME"}));
    EXPECT_FALSE(fs::exists(folder / "SURVEY.STR"));  // the existing file was used
}

TEST_F(DataFileTest, AFileThatCannotBeOpenedIsReportedAndStillRecorded) {
    // A missing table gives false and one message, and its OPEN command is still recorded.
    EXPECT_FALSE(file.Open(folder / "NONE.DBF"));
    EXPECT_FALSE(file.IsOpen());
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_FALSE(ui.messages[0].text.empty());
    EXPECT_EQ(recorded.size(), 1u);
}

TEST_F(DataFileTest, EmptyIndexFileIsRemoved) {
    // A zero-byte index file is deleted on open, and no view is applied.
    std::ofstream(folder / "SURVEY.IDX").close();
    ASSERT_TRUE(file.Open(path));
    EXPECT_FALSE(fs::exists(folder / "SURVEY.IDX"));
    EXPECT_TRUE(keeper.applied.empty());
}

// Regression: a stored condition of 15 characters or fewer was not taken as a filter.
TEST_F(DataFileTest, ShortStoredFilterIsAppliedAgain) {
    // A non-empty index file makes Open ask the keeper for the stored condition and key.
    std::ofstream(folder / "SURVEY.IDX") << "index";
    keeper.stored = StoredIndex{"SEX=1", "RECNO()"};
    ASSERT_TRUE(file.Open(path));
    // The stored key RECNO() means record order, so the view keeps the filter but has no sort.
    EXPECT_EQ(file.View(), (ViewState{"SEX=1", true, "", false}));
    ASSERT_EQ(keeper.applied.size(), 1u);
    EXPECT_EQ(keeper.applied[0].filter, "SEX=1");
}

TEST_F(DataFileTest, IndexThatCannotBeBuiltIsReportedAndLeavesNoView) {
    std::ofstream(folder / "SURVEY.IDX") << "index";
    keeper.stored = StoredIndex{"AGE>30 .AND. !DELETED()", "NAME"};
    // When ApplyView fails the view stays empty, and the keeper's text is shown after "Cannot
    // create index file.  ".
    keeper.fail = true;
    ASSERT_TRUE(file.Open(path));
    EXPECT_EQ(file.View(), ViewState{});
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Cannot create index file.  bad expression");
}

TEST_F(DataFileTest, RecordLabelIsForgottenOnOpening) {
    ASSERT_TRUE(file.Open(path));
    // The name is upper-cased and cut to ten characters: "name_of_the_case" becomes "NAME_OF_TH".
    file.SetRecordLabelVariable("name_of_the_case");
    EXPECT_EQ(file.RecordLabelVariable(), "NAME_OF_TH");
    // Opening again clears the record label.
    ASSERT_TRUE(file.Open(path));
    EXPECT_EQ(file.RecordLabelVariable(), "");
}

TEST_F(DataFileTest, ReadOnlyOpeningWritesNothing) {
    // A read-only open writes no companions and refuses data changes and new variables. Variable
    // information can still be changed, unless the open came through the menu.
    ASSERT_TRUE(file.Open(path, {.read_only = true}));
    EXPECT_FALSE(fs::exists(folder / "SURVEY.STR"));
    EXPECT_FALSE(fs::exists(folder / "SURVEY.wpj"));
    EXPECT_FALSE(file.Allows(Right::kModifyData));
    EXPECT_FALSE(file.Allows(Right::kCreateVariables));
    EXPECT_TRUE(file.Allows(Right::kModifyVariableInformation));
    ASSERT_TRUE(file.Open(path, {.read_only = true, .through_menu = true}));
    EXPECT_FALSE(file.Allows(Right::kModifyVariableInformation));
}

TEST_F(DataFileTest, PasswordFromTheArgumentsGrantsFullAccess) {
    ASSERT_TRUE(file.Open(path));
    Dictionary& dictionary = file.dictionary();
    // With the second flag cleared, creating variables is refused after the file is reopened.
    dictionary.security.rights = AccessRights::FromFlags("1011111");
    dictionary.security.password_slot = HashPassword("opensesame").value();
    ASSERT_TRUE(file.SaveStructure());

    ASSERT_TRUE(file.Open(path));
    EXPECT_FALSE(file.Allows(Right::kCreateVariables));
    // Once a password is set, the security dialog is off, and Require shows "Security options - "
    // followed by the refused right.
    EXPECT_FALSE(file.SecurityDialogAllowed());
    EXPECT_FALSE(file.Require(Right::kCreateVariables));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Security options - Create new variables");

    // The password is taken from a KEY= argument; "OpenSesame" matches the stored "opensesame", so
    // letter case does not matter here.
    file.SetPasswordSources({"SURVEY.DBF", "KEY=OpenSesame"}, "");
    ASSERT_TRUE(file.Open(path));
    EXPECT_TRUE(file.FullAccess());
    EXPECT_TRUE(file.Allows(Right::kCreateVariables));
    EXPECT_TRUE(file.SecurityDialogAllowed());
}

TEST_F(DataFileTest, SavedCompanionsAreWindows1252WithCrLf) {
    ASSERT_TRUE(file.Open(path));
    // Non-ASCII text is saved as single Windows-1252 bytes: Â as 0xC2 and € as 0x80.
    file.dictionary().variables[0].description = "\u00c2ge";
    file.dictionary().variables[0].value_labels = {"1 = 'Un\u20ac'"};
    ASSERT_TRUE(file.SaveStructure());
    ASSERT_TRUE(file.SaveValueLabels());
    EXPECT_NE(FileText(folder / "SURVEY.STR").find("\xc2ge\t"), std::string::npos);
    // The label file holds the variable name, a tab and a number, then the label line and an empty
    // line, each ending in CRLF.
    EXPECT_EQ(FileText(folder / "SURVEY.VLB"), "AGE\t1\r\n1 = 'Un\x80'\r\n\r\n");
    // SaveStructure2 writes the same content to another path.
    ASSERT_TRUE(file.SaveStructure2(folder / "COPY.STR"));
    EXPECT_EQ(FileText(folder / "COPY.STR"), FileText(folder / "SURVEY.STR"));
}

TEST_F(DataFileTest, FailedCompanionWriteIsReported) {
    ASSERT_TRUE(file.Open(path));
    fs::remove(folder / "SURVEY.STR");
    // A directory in the way makes the write fail, and the failure is shown as one message.
    fs::create_directory(folder / "SURVEY.STR");  // cannot be replaced by a file
    EXPECT_FALSE(file.SaveStructure());
    EXPECT_EQ(ui.messages.size(), 1u);
}

TEST_F(DataFileTest, GridColumnFollowsTheDictionary) {
    ASSERT_TRUE(file.Open(path));
    // Field 2 is INCOME with 2 decimals: width 8, pattern "0.00", right-aligned.
    GridColumnSettings column = file.GridColumn(2, 4);
    EXPECT_EQ(column.width, 8);
    EXPECT_EQ(column.display_pattern, "0.00");
    EXPECT_EQ(column.alignment, Alignment::kRight);
}

TEST_F(DataFileTest, SecurityChangesNeedThePasswordOnceOneIsSet) {
    ASSERT_TRUE(file.Open(path));
    AccessRights rights = AccessRights::FromFlags("0111111");
    // Sets new rights and a password given twice; after reopening, the cleared first flag refuses
    // data changes.
    ASSERT_EQ(file.ChangeSecurity(rights, "guard", "GUARD"), SecurityChangeResult::kApplied);
    ASSERT_TRUE(file.Open(path));
    EXPECT_EQ(file.dictionary().security.rights, rights);
    EXPECT_FALSE(file.SecurityDialogAllowed());
    EXPECT_FALSE(file.Allows(Right::kModifyData));

    // Once a password exists, a change needs it as the last argument; empty strings for the new
    // password then remove it.
    EXPECT_EQ(file.ChangeSecurity(AccessRights{}, std::nullopt, std::nullopt, "wrong"),
              SecurityChangeResult::kRefused);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Wrong password");
    EXPECT_EQ(file.ChangeSecurity(AccessRights{}, "", "", "guard"), SecurityChangeResult::kApplied);
    ASSERT_TRUE(file.Open(path));
    EXPECT_FALSE(file.dictionary().security.HasPassword());
    EXPECT_TRUE(file.Allows(Right::kModifyData));
}

TEST_F(DataFileTest, ExpressionsGetMissingRewrittenByFieldStorage) {
    ASSERT_TRUE(file.Open(path));
    MissingRewrite rewrite = file.PrepareExpression("MISSING(income) .OR. MISSING(AGE)");
    // MISSING on the double INCOME becomes a comparison with a very negative bound, while the
    // numeric AGE becomes EMPTY; the field name keeps its letter case.
    EXPECT_EQ(rewrite.expression, "(income <= VAL('-1.6E308')) .OR. EMPTY(AGE)");
    EXPECT_TRUE(rewrite.errors.empty());
}

}  // namespace
}  // namespace vorlant
