#include "transform/fileops/append_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "transform/fileops/fileops_fixture.h"

namespace vorlant::testing {
namespace {

class AppendTest : public FileOpsTest {
protected:
    void SetUp() override {
        OpenRows("MAIN.DBF", "NAME,C,6;AGE,N,3,0;SCORE,B,2;NOTE,M",
                 {{"Ann", "25", "1.5", "first"}, {"Bob", "31", "", ""}});
    }
    std::filesystem::path Source(const std::vector<std::vector<std::string>>& rows) {
        std::filesystem::path source = folder / "MORE.DBF";
        EXPECT_TRUE(
            WriteTableRows(source, "AGE,C,5;NAME,C,20;EXTRA,N,2,0;SCORE,N,8,3;NOTE,M", rows));
        return source;
    }
};

// Fields meet by name whatever their order, type or width: text becomes a number, a long
// text keeps what fits, a number keeps its digits, a field the data file lacks is left
// out, and a text that is no number is skipped and counted.
TEST_F(AppendTest, FieldsMeetByNameAcrossTypesAndWidths) {
    std::filesystem::path source = Source({{"42", "Carolina", "7", "2.125", "memo text"},
                                           {"abc", "Dee", "", "-0.5", ""},
                                           {"", "", "", "", ""}});
    std::optional<AppendReport> report = AppendRecords(file, source);
    ASSERT_TRUE(report) << ::testing::PrintToString(Errors());
    EXPECT_EQ(report->appended, 3U);
    EXPECT_EQ(report->skipped, 1U);
    EXPECT_EQ(OpenRows(), (std::vector<std::vector<std::string>>{{"Ann", "25", "1.5", ""},
                                                                 {"Bob", "31", "", ""},
                                                                 {"Caroli", "42", "2.125", ""},
                                                                 {"Dee", "", "-0.5", ""},
                                                                 {"", "", "", ""}}));
    Table& table = file.table();
    ASSERT_TRUE(table.GoTo(3).Ok());
    EXPECT_EQ(table.GetText(3), "memo text");
    EXPECT_DOUBLE_EQ(table.GetDouble(2), 2.125);
    ASSERT_TRUE(file.Open(path));
    EXPECT_EQ(file.table().RecordCount(), 5U);
}

// A cancel (or any failure) while appending leaves the file byte for byte as it was.
TEST_F(AppendTest, ACancelAppendsNothing) {
    std::vector<std::vector<std::string>> rows(120, {"1", "X", "", "1", ""});
    std::filesystem::path source = Source(rows);
    ASSERT_TRUE(file.table().Flush().Ok());
    std::string before = Bytes(path);
    ui.cancel_at_event = 2;
    EXPECT_FALSE(AppendRecords(file, source));
    EXPECT_EQ(Errors(), std::vector<std::string>{"Append from command failed"});
    EXPECT_EQ(file.table().RecordCount(), 2U);
    file.Close();
    EXPECT_EQ(Bytes(path), before);
}

TEST_F(AppendTest, RefusalsChangeNothing) {
    std::string before = Bytes(path);
    struct Case {
        std::filesystem::path source;
        std::string message;
    };
    const Case cases[] = {
        {folder / "NONE.DBF", "Unable to locate file " + (folder / "NONE.DBF").string()},
        {folder / "main.dbf", "Identical file name"},
    };
    for (const Case& c : cases) {
        ui.messages.clear();
        EXPECT_FALSE(AppendRecords(file, c.source));
        EXPECT_EQ(Errors(), std::vector<std::string>{c.message});
    }
    file.dictionary().security.rights.Set(Right::kCreateRecords, false);
    ui.messages.clear();
    EXPECT_FALSE(AppendRecords(file, Source({{"1", "X", "", "", ""}})));
    EXPECT_EQ(file.table().RecordCount(), 2U);
}

}  // namespace
}  // namespace vorlant::testing
