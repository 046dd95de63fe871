/*
 * Checks IndexTag: building a filtered, ordered view of a table's records from a key and an
 * optional condition, and keeping it in step as records change. A tag set as the table's order
 * changes navigation and RecordCount. Edits, appends and deletes move records into, within or out
 * of the view, and random batches of changes are compared with a rebuild and a direct sort. Custom
 * tags, packing, detaching on destruction, and build progress with cancellation are covered too.
 */
#include "platform/xbase/index_tag.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "platform/base/missing_values.h"
#include "xbase_fixture.h"

namespace vorlant {
namespace {

using testing::PeopleTable;
using testing::TemporaryFolder;

using Records = std::vector<std::uint32_t>;

// Returns null on failure so callers can ASSERT_NE before using the tag.
std::unique_ptr<IndexTag> BuildOrFail(Table& table, IndexTagDefinition definition) {
    auto tag = IndexTag::Build(table, std::move(definition));
    EXPECT_TRUE(tag.Ok()) << tag.ErrorText();
    return tag ? std::move(tag).Value() : nullptr;
}

// Reads the view directly by position, without the table's navigation.
Records ViewOf(const RecordOrder& order) {
    Records records;
    for (std::size_t i = 0; i < order.Count(); ++i) records.push_back(order.RecordAt(i));
    return records;
}

// Walks the table from First to the end, which follows the table's current order if one is set.
Records Walk(Table& table) {
    Records records;
    for (bool more = table.First(); more; more = table.Next()) {
        records.push_back(table.RecordNumber());
    }
    return records;
}

class IndexTagTest : public ::testing::Test {
protected:
    void SetUp() override { table = PeopleTable(folder); }

    // Edits one field of a record, which may be outside the view.
    void Edit(std::uint32_t record, int field, const std::string& text) {
        // The order is removed first so GoTo can reach a record outside the view. It is restored
        // afterwards, letting the tag react to the posted change.
        const RecordOrder* order = table->Order();
        table->SetOrder(nullptr);
        ASSERT_TRUE(table->GoTo(record).Ok());
        ASSERT_TRUE(table->Edit().Ok());
        ASSERT_TRUE(table->SetText(field, text).Ok());
        ASSERT_TRUE(table->Post().Ok());
        table->SetOrder(order);
    }

    // Field indexes in the fixture table: NAME is 0 and AGE is 1.
    static constexpr int kName = 0;
    static constexpr int kAge = 1;

    TemporaryFolder folder;
    std::unique_ptr<Table> table;
};

// Expected orders from the fixture's table (xbase_fixture.h), sorted by hand.
TEST_F(IndexTagTest, ViewsFilterAndOrderWithTiesInRecordOrder) {
    struct Case {
        const char* key;
        const char* condition;
        bool descending;
        Records expected;
    };
    // An empty key with descending set gives reverse record order. NAME compares by bytes, so
    // capitals sort before the lower-case "jones".
    const Case cases[] = {
        {"RECNO()", "", false, {1, 2, 3, 4}},
        {"", "", true, {4, 3, 2, 1}},
        {"NAME", "AGE > 30", false, {4, 3}},
        {"NAME", "", false, {4, 3, 1, 2}},  // "" < "Brown" < "Smith" < "jones"
        {"UPPER(NAME)", "", false, {4, 3, 2, 1}},
        {"AGE", "", true, {3, 4, 1, 2}},  // the empty AGE reads as SYSMIS, lowest
        {"OK", "", false, {2, 3, 1, 4}},  // .F. (and blank) before .T., ties by record
        {"OK", "", true, {1, 4, 2, 3}},   // descending keeps ties in record order too
        {"BORN", "!EMPTY(BORN)", false, {4, 1, 3}},
        {"STR(AGE,3,0)+DTOS(BORN)+NAME", "", false, {1, 4, 3, 2}},
        {"SCORE", "(INCOME <= VAL('-1.6E308')) .OR. SCORE < 1", false, {2, 4, 3}},
    };
    // For each definition the tag's own view, a walk of the table and RecordCount all agree.
    // PositionOf must also be the inverse of RecordAt.
    for (const Case& item : cases) {
        SCOPED_TRACE(std::string(item.key) + " / " + item.condition);
        auto tag = BuildOrFail(*table, {"MAIN", item.key, item.condition, item.descending});
        ASSERT_NE(tag, nullptr);
        EXPECT_EQ(ViewOf(*tag), item.expected);
        table->SetOrder(tag.get());
        EXPECT_EQ(Walk(*table), item.expected);
        EXPECT_EQ(table->RecordCount(), item.expected.size());
        for (std::size_t i = 0; i < item.expected.size(); ++i) {
            EXPECT_EQ(tag->PositionOf(item.expected[i]), i);
        }
    }
}

TEST_F(IndexTagTest, BadDefinitionsAreRefusedWithTheReason) {
    struct Case {
        const char* key;
        const char* condition;
        const char* error;
    };
    const Case cases[] = {
        {"NAMX", "", "The key expression is not valid: Unknown field NAMX at position 1"},
        {"NOTE", "", "The key expression cannot be a memo field"},
        {"NAME", "AGE +",
         "The condition is not valid: The expression ends too early at position 6"},
        {"NAME", "AGE + 1", "The condition must be logical, not numeric"},
    };
    // Each bad definition fails with the full message, prefixed by which part is wrong.
    for (const Case& item : cases) {
        auto tag = IndexTag::Build(*table, {"MAIN", item.key, item.condition, false});
        EXPECT_FALSE(tag.Ok());
        EXPECT_EQ(tag.ErrorText(), item.error);
    }
}

TEST_F(IndexTagTest, KeepsInStepWhileRecordsAreEditedAppendedAndDeleted) {
    auto tag = BuildOrFail(*table, {"MAIN", "NAME", "AGE > 30", false});
    table->SetOrder(tag.get());
    ASSERT_EQ(Walk(*table), (Records{4, 3}));

    Edit(1, kAge, "50");  // joins the view
    EXPECT_EQ(Walk(*table), (Records{4, 3, 1}));
    Edit(3, kName, "Zed");  // moves
    EXPECT_EQ(Walk(*table), (Records{4, 1, 3}));
    Edit(4, kAge, "10");  // leaves
    EXPECT_EQ(Walk(*table), (Records{1, 3}));
    // After the edits above the view is Smith (1) then Zed (3), so record 1 is at position 0.
    Edit(1, kName, "Smith");  // the same key: stays
    EXPECT_EQ(tag->PositionOf(1), 0u);
    // An edit of the current record of the view, as the data window makes it.
    ASSERT_TRUE(table->GoTo(3).Ok());
    ASSERT_TRUE(table->Edit().Ok());
    ASSERT_TRUE(table->SetText(kName, "Abe").Ok());
    ASSERT_TRUE(table->Post().Ok());
    EXPECT_EQ(Walk(*table), (Records{3, 1}));
    Edit(3, kName, "Zed");

    // Adams, age 60, becomes record 5 and joins the view. Record 6, age 5, fails AGE > 30, so
    // RecordCount counts only the three records in the view.
    ASSERT_TRUE(table->Append().Ok());
    ASSERT_TRUE(table->SetText(kName, "Adams").Ok());
    ASSERT_TRUE(table->SetText(kAge, "60").Ok());
    ASSERT_TRUE(table->Post().Ok());
    ASSERT_TRUE(table->Append().Ok());
    ASSERT_TRUE(table->SetText(kAge, "5").Ok());
    ASSERT_TRUE(table->Post().Ok());
    EXPECT_EQ(Walk(*table), (Records{5, 1, 3}));
    EXPECT_EQ(table->RecordCount(), 3u);

    ASSERT_TRUE(table->GoTo(1).Ok());
    ASSERT_TRUE(table->Delete().Ok());
    // Deleting the current record moves to the record after it in the view, not in record-number
    // order.
    EXPECT_EQ(table->RecordNumber(), 3u);  // the next record of the view
    EXPECT_EQ(Walk(*table), (Records{5, 3}));
    EXPECT_EQ(tag->PositionOf(1), std::nullopt);
    EXPECT_EQ(tag->PositionOf(3), 1u);
}

// Random edits, appends and deletes; after each batch the tag must agree with one built
// afresh, and with an order worked out here by sorting the values directly.
TEST_F(IndexTagTest, RandomChangesLeaveTheSameViewAsARebuild) {
    // A separate table is used so hundreds of random records do not disturb the fixture.
    std::filesystem::path path = folder / "RANDOM.DBF";
    ASSERT_TRUE(CreateTable(path, "CODE,C,12;X,N,4,0").Ok());
    auto random_table = testing::OpenTable(path);
    // A fixed seed makes every run take the same changes.
    std::mt19937 generator(20240611);
    auto random_code = [&generator] {
        // Long shared prefixes make the key comparison go past the first eight characters.
        return "ABCDEFGH" + std::to_string(generator() % 7) + (generator() % 2 ? " " : "");
    };
    for (int i = 0; i < 300; ++i) {
        ASSERT_TRUE(random_table->Append().Ok());
        ASSERT_TRUE(random_table->SetText(0, random_code()).Ok());
        ASSERT_TRUE(random_table->SetDouble(1, generator() % 50).Ok());
        ASSERT_TRUE(random_table->Post().Ok());
    }
    // The same checks run for ascending and then descending tags.
    for (bool descending : {false, true}) {
        IndexTagDefinition definition{"MAIN", "SUBSTR(CODE,1,10)", "X < 35", descending};
        auto tag = BuildOrFail(*random_table, definition);
        random_table->SetOrder(tag.get());
        for (int batch = 0; batch < 20; ++batch) {
            // Single changes take another path than runs of changes.
            int changes = batch % 3 == 0 ? 1 : 15;
            for (int change = 0; change < changes; ++change) {
                // The record is drawn from all physical records, so a deleted one can come up and
                // is skipped.
                std::uint32_t record = 1 + generator() % random_table->PhysicalRecordCount();
                if (random_table->IsDeleted(record)) continue;
                // Case 0 deletes and case 1 appends. Cases 2 and 3 both edit, so edits come up
                // about twice as often as each of the others.
                switch (generator() % 4) {
                    case 0:
                        random_table->SetOrder(nullptr);
                        ASSERT_TRUE(random_table->GoTo(record).Ok());
                        ASSERT_TRUE(random_table->Delete().Ok());
                        random_table->SetOrder(tag.get());
                        break;
                    case 1:
                        ASSERT_TRUE(random_table->Append().Ok());
                        ASSERT_TRUE(random_table->SetText(0, random_code()).Ok());
                        ASSERT_TRUE(random_table->SetDouble(1, generator() % 50).Ok());
                        ASSERT_TRUE(random_table->Post().Ok());
                        break;
                    default:
                        random_table->SetOrder(nullptr);
                        ASSERT_TRUE(random_table->GoTo(record).Ok());
                        ASSERT_TRUE(random_table->Edit().Ok());
                        ASSERT_TRUE(random_table->SetText(0, random_code()).Ok());
                        ASSERT_TRUE(random_table->SetDouble(1, generator() % 50).Ok());
                        ASSERT_TRUE(random_table->Post().Ok());
                        random_table->SetOrder(tag.get());
                        break;
                }
            }
            // The order by hand: live records with X < 35, by the code without trailing
            // blanks, ties in record order.
            std::vector<std::tuple<std::string, std::uint32_t>> expected_keys;
            for (std::uint32_t r = 1; r <= random_table->PhysicalRecordCount(); ++r) {
                if (random_table->IsDeleted(r)) continue;
                const char* bytes = random_table->RecordBytes(r);
                // Only the first 10 bytes of the 12-byte CODE field form the key, and trailing
                // blanks are trimmed to match how keys compare.
                std::string code(bytes + random_table->Field(0).offset, 10);
                code.erase(code.find_last_not_of(' ') + 1);
                // X is stored as 4 text bytes, which stod reads as a number.
                double x = std::stod(std::string(bytes + random_table->Field(1).offset, 4));
                if (x < 35) expected_keys.emplace_back(code, r);
            }
            // stable_sort keeps equal keys in record order in both directions, which is the tie
            // rule the tag keeps.
            std::stable_sort(expected_keys.begin(), expected_keys.end(),
                             [descending](const auto& a, const auto& b) {
                                 return descending ? std::get<0>(a) > std::get<0>(b)
                                                   : std::get<0>(a) < std::get<0>(b);
                             });
            Records expected;
            for (const auto& entry : expected_keys) expected.push_back(std::get<1>(entry));
            ASSERT_EQ(ViewOf(*tag), expected);
            // A tag built from scratch on the changed table must give the same view as the one
            // kept up to date.
            auto rebuilt = BuildOrFail(*random_table, definition);
            ASSERT_EQ(ViewOf(*rebuilt), expected);
            random_table->SetOrder(tag.get());
            ASSERT_EQ(Walk(*random_table), expected);
        }
        // Detached before the loop moves on, so the next tag starts with a table that has no
        // order.
        random_table->SetOrder(nullptr);
    }
}

// A custom tag starts empty and holds only records added with AddKey, kept in key order. Adding
// record 3 twice still gives one entry, as the walk of two records shows.
TEST_F(IndexTagTest, CustomIndexHoldsOnlyTheRecordsAddedToIt) {
    auto built = IndexTag::BuildCustom(*table, "DUPES", "NAME");
    ASSERT_TRUE(built.Ok()) << built.ErrorText();
    IndexTag& custom = **built;
    EXPECT_TRUE(custom.IsCustom());
    EXPECT_EQ(custom.Count(), 0u);
    ASSERT_TRUE(custom.AddKey(1).Ok());
    ASSERT_TRUE(custom.AddKey(3).Ok());
    ASSERT_TRUE(custom.AddKey(3).Ok());
    table->SetOrder(&custom);
    EXPECT_EQ(Walk(*table), (Records{3, 1}));  // Brown, Smith

    // A new record does not join a custom view even though it would sort first.
    ASSERT_TRUE(table->Append().Ok());  // a new record does not join
    ASSERT_TRUE(table->SetText(kName, "Aaron").Ok());
    ASSERT_TRUE(table->Post().Ok());
    Edit(1, kName, "Abel");  // a member moves with its key
    EXPECT_EQ(Walk(*table), (Records{1, 3}));
    ASSERT_TRUE(table->GoTo(3).Ok());
    ASSERT_TRUE(table->Delete().Ok());
    EXPECT_EQ(Walk(*table), (Records{1}));

    // A deleted record cannot be added.
    EXPECT_FALSE(custom.AddKey(3).Ok());  // deleted
    // An empty definition builds an ordinary tag, which refuses AddKey.
    auto main = BuildOrFail(*table, {});
    EXPECT_EQ(main->AddKey(1).ErrorText(), "Keys are added one by one to a custom index only");
}

// Packing removes deleted record 3 and renumbers the rest, so the table drops its order and the
// tag rebuilds its view under the new numbers.
TEST_F(IndexTagTest, PackRenumbersAndTheViewIsBuiltAgain) {
    auto tag = BuildOrFail(*table, {"MAIN", "NAME", "", false});
    ASSERT_TRUE(table->GoTo(3).Ok());
    ASSERT_TRUE(table->Delete().Ok());
    table->SetOrder(tag.get());
    ASSERT_EQ(Walk(*table), (Records{4, 1, 2}));
    ASSERT_TRUE(table->Pack().Ok());
    EXPECT_EQ(table->Order(), nullptr);
    // Smith 1, jones 2, "" 3 after the pack.
    EXPECT_EQ(ViewOf(*tag), (Records{3, 1, 2}));
    table->SetOrder(tag.get());
    EXPECT_EQ(Walk(*table), (Records{3, 1, 2}));
}

// Destroying a tag that is the table's order clears that order, and RecordCount returns to all
// four records.
TEST_F(IndexTagTest, TheTagLetsGoOfTheTable) {
    {
        auto tag = BuildOrFail(*table, {"MAIN", "AGE", "AGE > 30", false});
        table->SetOrder(tag.get());
        EXPECT_EQ(table->RecordCount(), 2u);
    }
    EXPECT_EQ(table->Order(), nullptr);
    EXPECT_EQ(table->RecordCount(), 4u);
    // This edit must not reach the destroyed tag.
    Edit(1, kAge, "99");  // nobody hears of it any more
}

// With 70000 records the callback is called at 65536 and then at the total, each time with the
// full count. Returning false from the callback cancels the build with an error.
TEST(IndexTagProgressTest, ProgressIsReportedAndCanCancel) {
    TemporaryFolder folder;
    ASSERT_TRUE(CreateTable(folder / "MANY.DBF", "X,INTEGER,4").Ok());
    auto table = testing::OpenTable(folder / "MANY.DBF");
    static constexpr std::uint32_t kCount = 70000;
    for (std::uint32_t i = 0; i < kCount; ++i) {
        ASSERT_TRUE(table->Append().Ok());
        // X runs down from 70000 to 1, so the last record, 70000, has the lowest key and comes
        // first.
        ASSERT_TRUE(table->SetInteger(0, kCount - i).Ok());
        ASSERT_TRUE(table->Post().Ok());
    }
    std::vector<std::uint64_t> reports;
    auto counted = IndexTag::Build(*table, {"MAIN", "X", "", false},
                                   [&reports](std::uint64_t done, std::uint64_t total) {
                                       EXPECT_EQ(total, kCount);
                                       reports.push_back(done);
                                       return true;
                                   });
    ASSERT_TRUE(counted.Ok());
    EXPECT_EQ(reports, (std::vector<std::uint64_t>{65536, kCount}));
    EXPECT_EQ((*counted)->RecordAt(0), kCount);

    auto cancelled = IndexTag::Build(*table, {"MAIN", "X", "", false},
                                     [](std::uint64_t, std::uint64_t) { return false; });
    EXPECT_FALSE(cancelled.Ok());
    EXPECT_EQ(cancelled.ErrorText(), "Building the index was cancelled");
}

}  // namespace
}  // namespace vorlant
