/*
 * Tests IndexViewKeeper through a real DataFile. A filter and sort set with SetView are stored in
 * SURVEY.IDX, and a second DataFile with a fresh keeper must reopen the file with the same view.
 * Walk collects record numbers as First and Next visit them, so it shows both the filtering and
 * the order. Other tests cover the MISSING rewrite, renames, edits that move records, stale or
 * unreadable index files, and shared and read-only use.
 */
#include "core/datafile/index_view_keeper.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "core/datafile/variable_changes.h"
#include "data_file_fixture.h"
#include "platform/xbase/index_file.h"

namespace vorlant {
namespace {

namespace fs = std::filesystem;

using Records = std::vector<std::uint32_t>;

// The data file of the fixture (AGE 25 31 47 52, SEX 1 2 1 2, INCOME 1000.5 2001 3001.5
// 4002, NAME "Case 1" to "Case 4") opened through the real filter and sort machinery.
class IndexViewKeeperTest : public testing::DataFileTest {
protected:
    // Uses no command recorder, and the real keeper instead of the fake one.
    DataFileServices RealServices() { return {ui, {}, &selection, &index_keeper}; }

    Records Walk(DataFile& data_file) {
        Records records;
        Table& table = data_file.table();
        // Only records the view lets through are visited, in view order.
        for (bool more = table.First(); more; more = table.Next()) {
            records.push_back(table.RecordNumber());
        }
        return records;
    }

    // A second data file object, as the next session would open the file.
    std::unique_ptr<DataFile> OpenAgain(IndexViewKeeper& next_keeper,
                                        const OpenOptions& options = {}) {
        // Each reopening gets its own keeper, so the view can only come back from disk, not from
        // memory.
        auto again = std::make_unique<DataFile>(DataFileServices{ui, {}, nullptr, &next_keeper});
        EXPECT_TRUE(again->Open(path, options));
        return again;
    }

    std::string IndexFileText() const {
        std::ifstream stream(folder / "SURVEY.IDX", std::ios::binary);
        // Reads the whole index file as raw bytes.
        return std::string(std::istreambuf_iterator<char>(stream), {});
    }

    IndexViewKeeper index_keeper;
    DataFile real{RealServices()};
};

TEST_F(IndexViewKeeperTest, AStoredFilterAndSortOpenWithThatView) {
    ASSERT_TRUE(real.Open(path));
    // As used here, the fields are the filter text, filter on, the sort key, sort on, and
    // optionally descending.
    ViewState view{"AGE > 30", true, "STR(SEX,1)+NAME", true};
    ASSERT_TRUE(real.SetView(view));
    // AGE > 30 keeps records 2, 3 and 4. The key STR(SEX,1)+NAME gives "2Case 2", "1Case 3" and
    // "2Case 4", so the order is 3, 2, 4.
    EXPECT_EQ(Walk(real), (Records{3, 2, 4}));  // 1Case 3, 2Case 2, 2Case 4
    real.Close();

    IndexViewKeeper next_keeper;
    auto again = OpenAgain(next_keeper);
    EXPECT_EQ(again->View(), view);
    EXPECT_EQ(Walk(*again), (Records{3, 2, 4}));
    // RecordCount counts only the records in the view.
    EXPECT_EQ(again->table().RecordCount(), 3u);
    // The record number display: the current record's place in the view and its count.
    ASSERT_NE(next_keeper.Tag(), nullptr);
    ASSERT_TRUE(again->table().GoTo(4).Ok());
    // PositionOf counts from zero: record 4 is third in the order 3, 2, 4, so it gives 2.
    EXPECT_EQ(next_keeper.Tag()->PositionOf(again->table().RecordNumber()), 2u);
    EXPECT_EQ(next_keeper.Tag()->Count(), 3u);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(IndexViewKeeperTest, DescendingSurvivesAndAnEmptyViewIsStoredToo) {
    ASSERT_TRUE(real.Open(path));
    // Descending AGE turns the ages 25 31 47 52 into records 4, 3, 2, 1.
    ASSERT_TRUE(real.SetView({"", false, "AGE", true, true}));
    EXPECT_EQ(Walk(real), (Records{4, 3, 2, 1}));
    real.Close();
    {
        IndexViewKeeper next_keeper;
        auto again = OpenAgain(next_keeper);
        EXPECT_EQ(again->View(), (ViewState{"", false, "AGE", true, true}));
        EXPECT_EQ(Walk(*again), (Records{4, 3, 2, 1}));
        // Record order the other way round.
        ASSERT_TRUE(again->SetView({"", false, "RECNO()", true, true}));
        EXPECT_EQ(Walk(*again), (Records{4, 3, 2, 1}));
    }
    {
        IndexViewKeeper next_keeper;
        auto again = OpenAgain(next_keeper);
        EXPECT_EQ(again->View(), (ViewState{"", false, "RECNO()", true, true}));
        // Removing filter and sort stores record order, so nothing comes back.
        ASSERT_TRUE(again->SetView({}));
        // With no view, the keeper holds no tag.
        EXPECT_EQ(next_keeper.Tag(), nullptr);
        EXPECT_EQ(Walk(*again), (Records{1, 2, 3, 4}));
    }
    IndexViewKeeper next_keeper;
    auto again = OpenAgain(next_keeper);
    EXPECT_EQ(again->View(), ViewState{});
    // The empty view is stored as key RECNO() with an empty condition, each on its own CRLF line.
    EXPECT_NE(IndexFileText().find("KEY\tRECNO()\r\nCONDITION\t\r\n"), std::string::npos);
}

TEST_F(IndexViewKeeperTest, MissingIsRewrittenForTheEngineAndKeptAsWritten) {
    ASSERT_TRUE(real.Open(path));
    // Record 1's INCOME (a double field) becomes empty; NAME of record 3 blank.
    Table& table = real.table();
    ASSERT_TRUE(table.GoTo(1).Ok());
    ASSERT_TRUE(table.Edit().Ok());
    // Field 2 is INCOME and field 3 is NAME.
    ASSERT_TRUE(table.SetEmpty(2).Ok());
    ASSERT_TRUE(table.Post().Ok());
    ASSERT_TRUE(table.GoTo(3).Ok());
    ASSERT_TRUE(table.Edit().Ok());
    ASSERT_TRUE(table.SetEmpty(3).Ok());
    ASSERT_TRUE(table.Post().Ok());

    // The space in "MISSING (NAME)" is accepted as well.
    ViewState view{"MISSING(INCOME) .OR. MISSING (NAME)", true, "", false};
    ASSERT_TRUE(real.SetView(view));
    EXPECT_EQ(Walk(real), (Records{1, 3}));
    // The index file keeps the condition as written, not in its rewritten form.
    EXPECT_NE(IndexFileText().find("CONDITION\tMISSING(INCOME) .OR. MISSING (NAME)\r\n"),
              std::string::npos);
    real.Close();

    IndexViewKeeper next_keeper;
    auto again = OpenAgain(next_keeper);
    EXPECT_EQ(again->View(), view);
    EXPECT_EQ(Walk(*again), (Records{1, 3}));
}

TEST_F(IndexViewKeeperTest, RenamingAFieldKeepsTheView) {
    ASSERT_TRUE(real.Open(path));
    // AGE > 30 with SEX = 2 leaves records 2 and 4, and descending by NAME puts 4 first.
    ASSERT_TRUE(real.SetView({"AGE > 30 .AND. SEX = 2", true, "NAME", true, true}));
    ASSERT_EQ(Walk(real), (Records{4, 2}));
    // Field 1 is SEX; the filter is rewritten to the new name, and the walk stays the same.
    ASSERT_TRUE(RenameVariable(real, 1, "GENDER"));
    EXPECT_EQ(real.View(), (ViewState{"AGE > 30 .AND. GENDER = 2", true, "NAME", true, true}));
    EXPECT_EQ(Walk(real), (Records{4, 2}));
    real.Close();

    IndexViewKeeper next_keeper;
    auto again = OpenAgain(next_keeper);
    EXPECT_EQ(again->View(), (ViewState{"AGE > 30 .AND. GENDER = 2", true, "NAME", true, true}));
    EXPECT_EQ(Walk(*again), (Records{4, 2}));
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(IndexViewKeeperTest, TheViewFollowsEditsAndAStaleIndexFileIsWrittenAgain) {
    ASSERT_TRUE(real.Open(path));
    ASSERT_TRUE(real.SetView({"AGE > 30", true, "AGE", true}));
    Table& table = real.table();
    ASSERT_TRUE(table.GoTo(2).Ok());
    ASSERT_TRUE(table.Edit().Ok());
    // Record 2's AGE goes from 31 to 60 and new record 5 gets 40, so ascending AGE over 30 is 40,
    // 47, 52, 60: records 5, 3, 4, 2.
    ASSERT_TRUE(table.SetDouble(0, 60).Ok());
    ASSERT_TRUE(table.Post().Ok());
    ASSERT_TRUE(table.Append().Ok());
    ASSERT_TRUE(table.SetDouble(0, 40).Ok());
    ASSERT_TRUE(table.Post().Ok());
    EXPECT_EQ(Walk(real), (Records{5, 3, 4, 2}));
    real.Close();

    fs::path index = folder / "SURVEY.IDX";
    // Backdating the index by ten seconds makes it older than the table, so opening must rebuild
    // it and write it again.
    fs::last_write_time(index, fs::last_write_time(path) - std::chrono::seconds(10));
    ASSERT_TRUE(IndexFileIsOlder(index, path));
    IndexViewKeeper next_keeper;
    auto again = OpenAgain(next_keeper);
    EXPECT_FALSE(IndexFileIsOlder(index, path));
    EXPECT_EQ(Walk(*again), (Records{5, 3, 4, 2}));
}

TEST_F(IndexViewKeeperTest, AnUnreadableIndexFileCountsAsAbsent) {
    // Bytes that do not form an index file give no view, all four records and no message.
    std::ofstream(folder / "SURVEY.IDX", std::ios::binary) << "\x01\x02 not ours";
    ASSERT_TRUE(real.Open(path));
    EXPECT_EQ(real.View(), ViewState{});
    EXPECT_EQ(real.table().RecordCount(), 4u);
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(IndexViewKeeperTest, AViewThatCannotBeBuiltLeavesRecordOrder) {
    ASSERT_TRUE(real.Open(path));
    ASSERT_TRUE(real.SetView({"AGE > 30", true, "", false}));
    // The failed view also drops the working one: the view becomes empty, the tag goes and records
    // come back in record order.
    EXPECT_FALSE(real.SetView({"AGX > 30", true, "NAME", true}));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text,
              "Cannot create index file.  The condition is not valid: Unknown field AGX at "
              "position 1");
    EXPECT_EQ(real.View(), ViewState{});
    EXPECT_EQ(index_keeper.Tag(), nullptr);
    EXPECT_EQ(Walk(real), (Records{1, 2, 3, 4}));
}

TEST_F(IndexViewKeeperTest, SharedUseKeepsTheTagInAPrivateFileThatGoesWithTheTable) {
    ASSERT_TRUE(real.Open(path));
    ASSERT_TRUE(real.SetView({"SEX = 1", true, "", false}));
    std::string stored = IndexFileText();
    real.Close();

    // A shared open reads the stored view, but later changes go to a private file in the same
    // folder, which Close removes.
    ASSERT_TRUE(real.Open(path, {.shared = true}));
    EXPECT_EQ(real.View(), (ViewState{"SEX = 1", true, "", false}));
    ASSERT_TRUE(real.SetView({"SEX = 2", true, "NAME", true}));
    EXPECT_EQ(Walk(real), (Records{2, 4}));
    fs::path private_file = index_keeper.PrivateIndexFile();
    ASSERT_FALSE(private_file.empty());
    EXPECT_EQ(private_file.parent_path(), folder.path());
    auto kept = ReadIndexFile(private_file);
    ASSERT_TRUE(kept.Ok()) << kept.ErrorText();
    EXPECT_EQ(kept->condition, "SEX = 2");
    EXPECT_EQ(IndexFileText(), stored);  // the data file's own index is left alone
    real.Close();
    EXPECT_FALSE(fs::exists(private_file));
}

TEST_F(IndexViewKeeperTest, ReadOnlyUseWritesNothing) {
    ASSERT_TRUE(real.Open(path));
    ASSERT_TRUE(real.SetView({"SEX = 1", true, "", false}));
    real.Close();
    fs::path index = folder / "SURVEY.IDX";
    fs::last_write_time(index, fs::last_write_time(path) - std::chrono::seconds(10));
    auto before = fs::last_write_time(index);
    // Counting the folder entries shows that no file is added.
    auto files = std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator());

    // A read-only open still applies and changes the view, but does not rewrite the stale index or
    // add files.
    ASSERT_TRUE(real.Open(path, {.read_only = true}));
    EXPECT_EQ(Walk(real), (Records{1, 3}));
    ASSERT_TRUE(real.SetView({"SEX = 2", true, "", false}));
    EXPECT_EQ(Walk(real), (Records{2, 4}));
    EXPECT_EQ(fs::last_write_time(index), before);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()),
              files);
}

}  // namespace
}  // namespace vorlant
