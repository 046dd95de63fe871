/*
 * Tests Locate, which searches a table for the first record whose fields equal every one of a list
 * of (field index, value) keys. MatchTable builds a five-record table with repeated IDs and
 * cities, and the tests check the matching rules, the skipping of deleted records, a custom
 * RecordOrder and the errors for keys that do not fit their field. A match moves the cursor to the
 * found record and returns its number; 0 means nothing was found.
 */
#include "platform/table/locate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "table_test_support.h"

namespace vorlant {
namespace {

using testing::CreateAndOpen;
using testing::TemporaryFolder;

// The other file of a match: ID, CITY, BORN (day numbers), SCORE.
std::unique_ptr<Table> MatchTable(const TemporaryFolder& folder) {
    // Record 4's city holds quotes and .OR. text to show that a key is compared as a value, never
    // parsed.
    auto table = CreateAndOpen(folder / "OTHER.DBF", "ID,N,4,0;CITY,C,20;BORN,D;SCORE,DOUBLE,8,2");
    struct Row {
        double id;
        const char* city;
        double born;
        double score;
    };
    // Records 2 and 5 share ID, city and date and differ only in score, so a search must return
    // whichever comes first in the order.
    const Row rows[] = {{1, "Bern", 32874, 1.5},
                        {2, "Zürich", 32875, 2.5},
                        {2, "Basel", 32875, 3.5},
                        {3, "x\" .OR. .T. .OR. \"", 32876, 4.5},
                        {2, "Zürich", 32875, 5.5}};
    for (const Row& row : rows) {
        EXPECT_TRUE(table->Append().Ok());
        EXPECT_TRUE(table->SetDouble(0, row.id).Ok());
        EXPECT_TRUE(table->SetText(1, row.city).Ok());
        EXPECT_TRUE(table->SetDouble(2, row.born).Ok());
        EXPECT_TRUE(table->SetDouble(3, row.score).Ok());
        EXPECT_TRUE(table->Post().Ok());
    }
    return table;
}

std::uint32_t LocateOrFail(Table& table, const std::vector<LocateKey>& keys) {
    auto found = Locate(table, keys);
    EXPECT_TRUE(found.Ok()) << found.ErrorText();
    // A failed call is recorded as a test failure and mapped to 0, the same value as not found.
    return found ? *found : 0;
}

TEST(LocateTest, FirstRecordWhoseFieldsEqualEveryKey) {
    TemporaryFolder folder;
    auto table = MatchTable(folder);
    EXPECT_EQ(LocateOrFail(*table, {{0, 2.0}}), 2u);
    EXPECT_EQ(table->RecordNumber(), 2u);
    EXPECT_EQ(LocateOrFail(*table, {{0, 2.0}, {1, std::string("Basel")}}), 3u);
    // Trailing blanks in the key are ignored against the padded 20-character field, while a
    // leading blank, tried below, is not.
    EXPECT_EQ(LocateOrFail(*table, {{1, std::string("Zürich  ")}, {2, 32875.0}}), 2u);
    EXPECT_EQ(LocateOrFail(*table, {{3, 4.5}}), 4u);
    // Values are never read as an expression: this text matches only itself.
    EXPECT_EQ(LocateOrFail(*table, {{1, std::string("x\" .OR. .T. .OR. \"")}}), 4u);
    // Every key must match: record 4 has the text but ID 3, and record 1 has ID 1 but another
    // city.
    EXPECT_EQ(LocateOrFail(*table, {{0, 1.0}, {1, std::string("x\" .OR. .T. .OR. \"")}}), 0u);
    // Case and leading blanks count; nothing found leaves the cursor.
    ASSERT_TRUE(table->GoTo(5).Ok());
    EXPECT_EQ(LocateOrFail(*table, {{1, std::string("bern")}}), 0u);
    EXPECT_EQ(LocateOrFail(*table, {{1, std::string(" Bern")}}), 0u);
    EXPECT_EQ(table->RecordNumber(), 5u);
}

TEST(LocateTest, SkipsDeletedRecordsAndFollowsTheOrder) {
    TemporaryFolder folder;
    auto table = MatchTable(folder);
    ASSERT_TRUE(table->GoTo(2).Ok());
    ASSERT_TRUE(table->Delete().Ok());
    EXPECT_EQ(LocateOrFail(*table, {{1, std::string("Zürich")}}), 5u);

    struct Backwards : RecordOrder {
        // Positions 0 to 4 map to records 5 down to 1, and PositionOf is the inverse.
        std::size_t Count() const override { return 5; }
        std::uint32_t RecordAt(std::size_t position) const override {
            return static_cast<std::uint32_t>(5 - position);
        }
        std::optional<std::size_t> PositionOf(std::uint32_t record) const override {
            return 5 - record;
        }
    } backwards;
    // Under this order record 5 is the first with ID 2.
    table->SetOrder(&backwards);
    EXPECT_EQ(LocateOrFail(*table, {{0, 2.0}}), 5u);
    // `backwards` is destroyed before the table, so the order is cleared first and the table is
    // not left with the address of a destroyed object.
    table->SetOrder(nullptr);
}

TEST(LocateTest, KeysThatDoNotSuitTheirFieldAreRefused) {
    TemporaryFolder folder;
    auto table = MatchTable(folder);
    EXPECT_EQ(Locate(*table, std::vector<LocateKey>{{0, std::string("2")}}).ErrorText(),
              "Field ID cannot be searched for a text");
    EXPECT_EQ(Locate(*table, std::vector<LocateKey>{{1, 2.0}}).ErrorText(),
              "Field CITY cannot be searched for a number");
    // Error messages count fields from 1, so index 9 is reported as field 10.
    EXPECT_EQ(Locate(*table, std::vector<LocateKey>{{9, 2.0}}).ErrorText(), "There is no field 10");
}

}  // namespace
}  // namespace vorlant
