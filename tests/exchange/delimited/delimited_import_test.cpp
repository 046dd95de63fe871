/*
 * Tests the delimited text import: splitting a line into fields, telling data lines from other
 * lines, turning header texts into field names, and building a table from whole lines. The fixture
 * imports into TEMP.DBF and passes a function that opens the written file in the shared DataFile,
 * so the helpers can then read its dictionary and records.
 */
#include "exchange/delimited/delimited_import.h"

#include <gtest/gtest.h>

#include "core/datafile/data_file.h"
#include "testing/recording_user_interface.h"
#include "testing/temporary_folder.h"

namespace vorlant {
namespace {

using Lines = std::vector<std::string>;

TEST(DelimitedImportTest, LinesSplitAtTabsCommasAndBlanks) {
    struct Case {
        const char* line;
        bool tab_only;
        Lines fields;
    };
    // Without tab_only, tabs, commas and runs of blanks all separate. Two tabs or two commas leave
    // an empty field, while blanks around a comma join it into one separator. Quotes group a field
    // and are removed, and outer blanks are dropped.
    const Case cases[] = {
        {"1 25 Anna", false, {"1", "25", "Anna"}},
        {"1,25,Anna", false, {"1", "25", "Anna"}},
        {"1, 25 ,  Anna", false, {"1", "25", "Anna"}},  // blanks around a comma: one separator
        {"1\t\t3", false, {"1", "", "3"}},
        {"1,,3", false, {"1", "", "3"}},
        {"\"Smith, John\" 42", false, {"Smith, John", "42"}},
        {"  padded  ", false, {"padded"}},
        {"a,b\t\"c\"", true, {"a,b", "c"}},  // only the TAB separates; quotes still go
        {"x y\tz", true, {"x y", "z"}},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(SplitDelimitedLine(each.line, each.tab_only), each.fields) << each.line;
    }
    // A line of blanks, or one whose first non-blank character is '*', is not data.
    EXPECT_FALSE(IsDelimitedDataLine("   "));
    EXPECT_FALSE(IsDelimitedDataLine("  * note"));
    EXPECT_TRUE(IsDelimitedDataLine("1 2"));
}

TEST(DelimitedImportTest, HeaderNamesAreMadeValidAndUnique) {
    // Names are upper-cased, cut to 10 characters, lose leading digits and turn '-' into '_'. A
    // duplicate, or a text that leaves nothing, becomes VAR plus its 1-based column, so the second
    // column gives VAR2.
    EXPECT_EQ(HeaderNames({"age", "name", "2nd"}), (Lines{"AGE", "NAME", "ND"}));
    EXPECT_EQ(HeaderNames({"a", "a"}), (Lines{"A", "VAR2"}));
    EXPECT_EQ(HeaderNames({"averylongname"}), Lines{"AVERYLONGN"});
    EXPECT_EQ(HeaderNames({"x-y", "?"}), (Lines{"X_Y", "VAR2"}));
}

class DelimitedFileTest : public ::testing::Test {
protected:
    bool Import(const Lines& lines) {
        auto open = [this](const std::filesystem::path& path) { return file.Open(path); };
        return ImportDelimitedLines(lines, false, folder / "TEMP.DBF", file, open, ui);
    }
    const VariableInfo& Variable(const std::string& name) {
        return file.dictionary().variables[static_cast<std::size_t>(file.dictionary().Find(name))];
    }
    Lines Column(const std::string& name) {
        Table& table = file.table();
        int field = table.FieldIndex(name);
        Lines values;
        // Walks from the first record while Next succeeds and Eof is false, and shows empty fields
        // as "<empty>" so they differ from empty text.
        for (bool more = table.First(); more && !table.Eof(); more = table.Next()) {
            values.push_back(table.IsEmpty(field) ? "<empty>" : table.GetText(field));
        }
        return values;
    }

    testing::TemporaryFolder folder;
    testing::RecordingUserInterface ui;
    DataFile file{DataFileServices{ui, {}, nullptr, nullptr}};
};

TEST_F(DelimitedFileTest, TheFirstValueDecidesEachColumn) {
    // The '*' line and the blank line are skipped, leaving three records after the header. Because
    // each column's type follows its first value, "n/a" and "notadate" become empty in the integer
    // and date columns, and 200 characters make a memo.
    ASSERT_TRUE(Import({"* made by hand", "count rate id big when word wide",
                        "12 1.5 1 123456789012 2020-01-31 x " + std::string(200, 'w'),
                        "n/a 2.25 2 5 2021-12-01 y short", "", "7 3 3 6 notadate z -"}))
        << (ui.messages.empty() ? "" : ui.messages.back().text);
    EXPECT_EQ(file.table().RecordCount(), 3u);
    EXPECT_EQ(Variable("COUNT").type, FieldType::kInteger);
    EXPECT_EQ(Column("COUNT"), (Lines{"12", "<empty>", "7"}));  // n/a does not fit
    EXPECT_EQ(Variable("RATE").type, FieldType::kFloat);
    EXPECT_EQ(Variable("RATE").decimals, 2);
    EXPECT_EQ(Variable("ID").type, FieldType::kInteger);
    EXPECT_EQ(Variable("BIG").type, FieldType::kFloat);  // 12 digits need a double
    EXPECT_EQ(Variable("WHEN").type, FieldType::kDate);
    EXPECT_EQ(Column("WHEN")[2], "<empty>");
    EXPECT_EQ(Variable("WORD").type, FieldType::kString);
    EXPECT_EQ(Variable("WORD").alignment, Alignment::kLeft);
    EXPECT_EQ(Variable("RATE").alignment, Alignment::kRight);
    EXPECT_EQ(Variable("WIDE").type, FieldType::kMemo);  // 200 characters
    EXPECT_EQ(Column("WIDE")[0].size(), 200u);
}

TEST_F(DelimitedFileTest, AnExistingTargetIsReplacedWithItsCompanions) {
    ASSERT_TRUE(Import({"A B", "1 2"}));
    ASSERT_TRUE(Import({"C", "x", "y"}));
    EXPECT_EQ(file.dictionary().size(), 1);
    EXPECT_EQ(Column("C"), (Lines{"x", "y"}));
}

}  // namespace
}  // namespace vorlant
