/*
 * Tests deleting one case, packing the data file and finding duplicate cases, all on an eight-case
 * file written by SetUp through the shared fixture. Each record's W value is its own record number
 * (1 to 8), so Weights() shows exactly which records survive. Deletion only marks records, and the
 * physical count drops only when the file is packed. Duplicate lookups return record numbers, and
 * one test feeds these into a RecordListOrder to narrow the table to those cases.
 */
#include "transform/fileops/case_deletion.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "transform/fileops/duplicate_finder.h"
#include "transform/fileops/fileops_fixture.h"

namespace vorlant::testing {
namespace {

class DeletionTest : public FileOpsTest {
protected:
    void SetUp() override {
        OpenRows("CASES.DBF", "NAME,C,6;AGE,N,3,0;W,N,3,0",
                 {{"Ann", "25", "1"},
                  {"Bob", "31", "2"},
                  {"Ann", "25", "3"},
                  {"Dee", "-52", "4"},
                  {"Bob", "31", "5"},
                  {"Bob", "31", "6"},
                  {"Dee", "52", "7"},
                  {"ann", "25", "8"}});
    }
    std::vector<std::string> Weights() {
        std::vector<std::string> weights;
        // Column 2 is W, read from visible records only, so marked or packed records drop out of
        // the list.
        for (const auto& row : OpenRows()) weights.push_back(row[2]);
        return weights;
    }
};

// Each case reopens a fresh two-record file, so the deletion from one case cannot affect the next.
// The flag rows show that the first flag gates modifying data and the fifth gates deleting
// records, and that the question comes only when ask is true.
TEST_F(DeletionTest, DeleteAsksWhenToldAndNeedsBothRights) {
    struct Case {
        const char* flags;  // the seven rights
        bool ask;
        std::deque<Choice> answers;
        bool deleted;
        std::size_t questions;
    };
    const Case cases[] = {
        {"1111111", true, {Choice::kYes}, true, 1},
        {"1111111", true, {Choice::kNo}, false, 1},
        {"1111111", false, {}, true, 0},
        {"1111011", false, {}, false, 0},  // deleting records withdrawn
        {"0111111", false, {}, false, 0},  // modifying data withdrawn
    };
    for (const Case& c : cases) {
        file.Close();
        OpenRows("CASES.DBF", "NAME,C,6", {{"a"}, {"b"}});
        file.dictionary().security.rights = AccessRights::FromFlags(c.flags);
        ui.answers = c.answers;
        ui.questions.clear();
        EXPECT_EQ(DeleteCase(file, 1, c.ask), c.deleted) << c.flags;
        // The visible count falls from 2 to 1 only when DeleteCase reports success; a refusal or a
        // No answer leaves both records.
        EXPECT_EQ(file.table().RecordCount(), c.deleted ? 1U : 2U) << c.flags;
        ASSERT_EQ(ui.questions.size(), c.questions) << c.flags;
        if (c.questions > 0) {
            EXPECT_EQ(ui.questions.back(), "Are you sure you want to delete the current record?");
        }
    }
}

TEST_F(DeletionTest, PackRemovesDeletedRecordsAfterTheQuestion) {
    ASSERT_TRUE(DeleteCase(file, 2, false));
    ASSERT_TRUE(DeleteCase(file, 5, false));
    // Records 2 and 5 are marked as deleted but still physically present, so all 8 remain until
    // the file is packed.
    EXPECT_EQ(file.table().PhysicalRecordCount(), 8U);

    ui.answers = {Choice::kNo};
    // With ask set to true, a No answer returns false and nothing is removed.
    EXPECT_FALSE(PackDataFile(file, true));
    EXPECT_EQ(file.table().PhysicalRecordCount(), 8U);

    ui.answers = {Choice::kYes};
    EXPECT_TRUE(PackDataFile(file, true));
    EXPECT_EQ(ui.questions.back(), "Are you sure you want to pack the current file");
    EXPECT_EQ(file.table().PhysicalRecordCount(), 6U);
    // The weights 2 and 5 are gone, and the survivors keep their original file order.
    EXPECT_EQ(Weights(), (std::vector<std::string>{"1", "3", "4", "6", "7", "8"}));
}

// Duplicates by value: -52 and 52 differ, "ann" and "Ann" differ; the first case of each
// set is listed too, sets in order of the first variable.
TEST_F(DeletionTest, DuplicatesByValueInOrderOfTheFirstVariable) {
    // With the key NAME+AGE, the sets are Ann/25 (records 1 and 3) and Bob/31 (records 2, 5 and
    // 6). Record 8 ("ann") and records 4 and 7 (-52 against 52) are excluded. Ann sorts before
    // Bob.
    EXPECT_EQ(FindDuplicates(file, {"NAME", "AGE"}), (std::vector<std::uint32_t>{1, 3, 2, 5, 6}));
    // With AGE alone, the 25 set is 1, 3, 8 and the 31 set is 2, 5, 6. The values -52 and 52 each
    // occur once, so neither is listed.
    EXPECT_EQ(FindDuplicates(file, {"AGE"}), (std::vector<std::uint32_t>{1, 3, 8, 2, 5, 6}));
    EXPECT_EQ(FindDuplicates(file, {"W"}), std::vector<std::uint32_t>{});

    // With NAME alone, Dee (records 4 and 7) joins as a third set, listed after Ann and Bob.
    EXPECT_EQ(FindDuplicates(file, {"NAME"}), (std::vector<std::uint32_t>{1, 3, 2, 5, 6, 4, 7}));

    RecordListOrder order(FindDuplicates(file, {"NAME", "AGE"}));
    file.table().SetOrder(&order);
    EXPECT_EQ(file.table().RecordCount(), 5U);
    // In the list {1, 3, 2, 5, 6}, record 5 sits at zero-based position 3, and record 4 is absent,
    // so it has no position.
    EXPECT_EQ(order.PositionOf(5), 3U);
    EXPECT_EQ(order.PositionOf(4), std::nullopt);
    // The order is cleared before the local RecordListOrder goes out of scope, so the table keeps
    // no pointer to it.
    file.table().SetOrder(nullptr);
}

}  // namespace
}  // namespace vorlant::testing
