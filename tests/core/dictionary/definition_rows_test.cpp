/*
 * Tests the grid rows used to define variables: which keys each column accepts, how a type letter
 * fills size and decimals, the checks made before rows are accepted, and how rows become field
 * definition strings and VariableInfo entries. Each row holds name, type letter, size, decimals
 * and description as text. For a new file, CheckDefinitionRows validates the rows and may rewrite
 * them, then NewFileDefinition builds the table definition and ApplyNewFileRow adjusts each entry.
 * CheckAddedRows, AddedFieldDefinition and AddedVariableInfo do the same work for variables added
 * to an existing dictionary.
 */
#include "core/dictionary/definition_rows.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "core/dictionary/variable_names.h"
#include "testing/recording_user_interface.h"

namespace vorlant {
namespace {

TEST(DefinitionKeyTest, EachColumnTakesItsCharacters) {
    using C = DefinitionColumn;
    // A name must start with a letter, which is upper-cased; digits and underscores may only
    // follow it, and a ten-character name takes no more keys.
    EXPECT_EQ(DefinitionKey(C::kName, "", 'a'), 'A');
    EXPECT_EQ(DefinitionKey(C::kName, "", '1'), std::nullopt);
    EXPECT_EQ(DefinitionKey(C::kName, "A", '1'), '1');
    EXPECT_EQ(DefinitionKey(C::kName, "A", '_'), '_');
    EXPECT_EQ(DefinitionKey(C::kName, "A", '-'), std::nullopt);
    EXPECT_EQ(DefinitionKey(C::kName, "ABCDEFGHIJ", 'K'), std::nullopt);
    // The type column upper-cases letters, but it refuses F and X as typed keys even though F is
    // handled as a type below.
    EXPECT_EQ(DefinitionKey(C::kType, "", 'n'), 'N');
    EXPECT_EQ(DefinitionKey(C::kType, "", 'F'), std::nullopt);
    EXPECT_EQ(DefinitionKey(C::kType, "", 'X'), std::nullopt);
    EXPECT_EQ(DefinitionKey(C::kSize, "1", '2'), '2');
    // Decimals take digits only, not a point, while the description takes any byte, such as
    // Windows-1252 é.
    EXPECT_EQ(DefinitionKey(C::kDecimals, "", '.'), std::nullopt);
    EXPECT_EQ(DefinitionKey(C::kDescription, "", '\xe9'), '\xe9');
}

TEST(ApplyTypeLetterTest, FillsSizeAndDecimals) {
    struct Case {
        const char* type;
        const char* size;
        const char* decimals;
        const char* type_after;
    };
    // Fixed-width types get their size (D, F and R 8; I 4; L 1; M and T 10) and blank decimals. C
    // and K leave size blank and set decimals to 0, N sets nothing, and an unknown letter such as
    // B is cleared. Lower case is upper-cased first.
    const Case cases[] = {
        {"C", "", "0", "C"},  {"k", "", "0", "K"}, {"D", "8", "", "D"}, {"F", "8", "", "F"},
        {"R", "8", "", "R"},  {"I", "4", "", "I"}, {"L", "1", "", "L"}, {"M", "10", "", "M"},
        {"T", "10", "", "T"}, {"N", "", "", "N"},  {"B", "", "", ""},
    };
    for (const Case& c : cases) {
        DefinitionRow row{"X", c.type, "", "", ""};
        ApplyTypeLetter(row);
        EXPECT_EQ(row.size, c.size) << c.type;
        EXPECT_EQ(row.decimals, c.decimals) << c.type;
        EXPECT_EQ(row.type, c.type_after) << c.type;
    }
    // Decimals can be edited for N and K in any case, but not for I.
    EXPECT_TRUE(DecimalsEditable("N"));
    EXPECT_TRUE(DecimalsEditable("k"));
    EXPECT_FALSE(DecimalsEditable("I"));
    // The hint number depends on the column and, for the size column, on the type letter; a blank
    // type has its own value.
    EXPECT_EQ(DefinitionHint(DefinitionColumn::kSize, "C"), 831);
    EXPECT_EQ(DefinitionHint(DefinitionColumn::kSize, "N"), 832);
    EXPECT_EQ(DefinitionHint(DefinitionColumn::kSize, "I"), 833);
    EXPECT_EQ(DefinitionHint(DefinitionColumn::kSize, ""), 834);
    EXPECT_EQ(DefinitionHint(DefinitionColumn::kDescription, ""), 836);
}

TEST(CheckDefinitionRowsTest, StopsAtTheFirstFault) {
    struct Case {
        const char* what;
        std::vector<DefinitionRow> rows;
        const char* message;  // nullptr: accepted
    };
    // A row with every cell empty counts as no variable, and a trailing one is dropped before
    // checking. Names compare without case, so AGE and age clash. Only the first fault in row
    // order is reported.
    const Case cases[] = {
        {"no rows", {}, "No variable"},
        {"only an empty last row", {{"", "", "", "", ""}}, "No variable"},
        {"duplicate",
         {{"AGE", "N", "3", "0", ""}, {"age", "N", "3", "0", ""}},
         "Duplicate variable name"},
        {"bad type", {{"AGE", "B", "3", "0", ""}}, "Variable type expected"},
        {"no type", {{"AGE", "", "3", "0", ""}}, "Variable type expected"},
        {"no size", {{"AGE", "N", "", "0", ""}}, "Numeric value expected"},
        {"bad name", {{"2AGE", "N", "3", "0", ""}}, "Invalid variable name: 2AGE"},
        {"first fault wins",
         {{"A", "X", "", "", ""}, {"A", "N", "", "", ""}},
         "Variable type expected"},
        {"fine, empty last row dropped",
         {{"AGE", "N", "3", "", ""}, {"NAME", "K", "20", "0", ""}, {"", "", "", "", ""}},
         nullptr},
    };
    for (const Case& c : cases) {
        testing::RecordingUserInterface ui;
        std::vector<DefinitionRow> rows = c.rows;
        bool accepted = CheckDefinitionRows(rows, kMaxVariables, ui);
        EXPECT_EQ(accepted, c.message == nullptr) << c.what;
        if (c.message != nullptr) {
            ASSERT_EQ(ui.messages.size(), 1u) << c.what;
            EXPECT_EQ(ui.messages[0].text, c.message) << c.what;
        } else {
            // The trailing empty row was removed, leaving two rows.
            EXPECT_EQ(rows.size(), 2u);
            EXPECT_EQ(rows[0].decimals, "0");  // an empty Dec. becomes 0
        }
    }
    testing::RecordingUserInterface ui;
    // The limit is a parameter: three rows against a limit of 2 are refused.
    std::vector<DefinitionRow> three(3, DefinitionRow{"A", "N", "1", "0", ""});
    EXPECT_FALSE(CheckDefinitionRows(three, 2, ui));
    EXPECT_EQ(ui.messages.at(0).text, "Too many variables");
}

TEST(NewFileDefinitionTest, TranslatesTypeLetters) {
    std::vector<DefinitionRow> rows = {{"age", "N", "3", "0", ""},   {"NAME", "K", "20", "0", ""},
                                       {"W", "F", "8", "2", ""},     {"R", "R", "8", "0", ""},
                                       {"NOTE", "T", "10", "0", ""}, {"D", "D", "8", "0", ""},
                                       {"OK", "L", "1", "0", ""},    {"M", "M", "10", "0", ""},
                                       {"I", "I", "4", "0", ""},     {"C", "C", "5", "0", ""}};
    // Names are upper-cased; K becomes C, F and R become DOUBLE, T becomes BINARY, and the other
    // letters pass through unchanged. Each entry is name,type,size,decimals followed by a
    // semicolon.
    EXPECT_EQ(NewFileDefinition(rows),
              "AGE,N,3,0;NAME,C,20,0;W,DOUBLE,8,2;R,DOUBLE,8,0;NOTE,BINARY,10,0;D,D,8,0;"
              "OK,L,1,0;M,M,10,0;I,I,4,0;C,C,5,0;");

    VariableInfo entry = InitNewVar("W", FieldType::kFloat, 2, 8);
    // A float row sets the display width from its size and the decimals from its own cell, and
    // leaves alignment left.
    ApplyNewFileRow({"W", "F", "12", "3", "Weight"}, entry);
    EXPECT_EQ(entry.alignment, Alignment::kLeft);
    EXPECT_EQ(entry.display_width, 12);
    EXPECT_EQ(entry.decimals, 3);
    EXPECT_EQ(entry.description, "Weight");
    VariableInfo count = InitNewVar("I", FieldType::kInteger, 0, 4);
    // An integer keeps 0 decimals even when its row asks for 2.
    ApplyNewFileRow({"I", "I", "4", "2", ""}, count);
    EXPECT_EQ(count.decimals, 0);
}

TEST(AddedVariableTest, DefinitionAndEntryByLetter) {
    struct Case {
        DefinitionRow row;
        const char* definition;
        FieldType type;
        int decimals;
        int width;
    };
    // Added variables use their own mapping. Dates become DATE,1. Floats become DOUBLE,10 with the
    // row's decimals and show 2 decimals. Logicals get a display width of 2. T becomes BINARY,4
    // but keeps a width of 10.
    const Case cases[] = {
        {{"S", "C", "12", "0", ""}, "S,CHAR,12", FieldType::kString, 0, 12},
        {{"S", "K", "7", "0", ""}, "S,CHAR,7", FieldType::kString, 0, 7},
        {{"D", "D", "8", "0", ""}, "D,DATE,1", FieldType::kDate, 0, 8},
        {{"I", "I", "4", "0", ""}, "I,INTEGER,4", FieldType::kInteger, 0, 4},
        {{"F", "F", "8", "0", ""}, "F,DOUBLE,10,0", FieldType::kFloat, 2, 8},
        {{"R", "R", "8", "0", ""}, "R,DOUBLE,10,0", FieldType::kFloat, 2, 8},
        {{"OK", "L", "1", "0", ""}, "OK,LOGICAL,1", FieldType::kBoolean, 0, 2},
        {{"M", "M", "10", "0", ""}, "M,MEMO,10", FieldType::kMemo, 0, 10},
        // N of size 6 with 1 decimal: a double field with 1 decimal shown with 2.
        {{"N", "N", "6", "1", ""}, "N,DOUBLE,10,1", FieldType::kFloat, 2, 6},
        {{"T", "T", "10", "0", ""}, "T,BINARY,4", FieldType::kBlob, 0, 10},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE tags every failing check below with the case's definition string.
        SCOPED_TRACE(c.definition);
        EXPECT_EQ(AddedFieldDefinition(c.row), c.definition);
        VariableInfo info = AddedVariableInfo(c.row);
        EXPECT_EQ(info.type, c.type);
        EXPECT_EQ(info.decimals, c.decimals);
        EXPECT_EQ(info.display_width, c.width);
    }
}

TEST(CheckAddedRowsTest, LimitAndExistingNames) {
    Dictionary dictionary;
    // With 1998 variables already present, two added rows still pass and a third fails.
    for (int i = 0; i < 1998; ++i) {
        dictionary.variables.push_back(InitNewVar(fmt::format("V{}", i), FieldType::kFloat, 2, 8));
    }
    std::vector<DefinitionRow> two = {{"A", "N", "3", "0", ""}, {"B", "N", "3", "0", ""}};
    testing::RecordingUserInterface ui;
    EXPECT_TRUE(CheckAddedRows(two, dictionary, ui));
    std::vector<DefinitionRow> three = two;
    three.push_back({"C", "N", "3", "0", ""});
    EXPECT_FALSE(CheckAddedRows(three, dictionary, ui));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Too many variables - maximum 1022");

    ui.messages.clear();
    std::vector<DefinitionRow> existing = {{"v1", "N", "3", "0", ""}, {"v2", "N", "3", "0", ""}};
    // Unlike the new-file check, every clash is reported, one message per row, with names matched
    // without case and shown upper-cased.
    EXPECT_FALSE(CheckAddedRows(existing, dictionary, ui));
    ASSERT_EQ(ui.messages.size(), 2u);
    EXPECT_EQ(ui.messages[0].text, "Variable V1 already exists");
    EXPECT_EQ(ui.messages[1].text, "Variable V2 already exists");
}

}  // namespace
}  // namespace vorlant
