/*
 * Exercises the DBF table class end to end: records are created through the support header, edited
 * with the Append/Edit, Set…, Post/Cancel protocol, and then checked by navigating, by reading raw
 * record bytes, by reopening the file, or by comparing file bytes and sizes. Navigation results
 * depend on deletions, on an optional RecordOrder view and on the Bof/Eof flags, so each test
 * fixes its cursor with GoTo, First or Last before asserting. Observers registered with
 * AddObserver are told of appends, changes, deletions and renumbering. Some operations (Pack,
 * RewriteRecords, append batches) are only accepted on an exclusively opened table, which is what
 * the helpers open by default.
 */
#include "platform/table/table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/base/missing_values.h"
#include "platform/table/field_codec.h"
#include "table_test_support.h"

namespace vorlant {
namespace {

using testing::CreateAndOpen;
using testing::OpenOrFail;
using testing::TemporaryFolder;

// A table of `count` records whose field N holds the record number.
std::unique_ptr<Table> NumberedTable(const TemporaryFolder& folder, int count,
                                     std::string_view name = "NUMBERS.DBF") {
    // Field 0 is the 4-byte integer N (1 to count) and field 1 the text "row i". The table comes
    // back still open exclusively, with the cursor on the last appended record.
    auto table = CreateAndOpen(folder / name, "N,INTEGER,4;LABEL,CHAR,10");
    // Each record needs Append, then the setters, then Post; a setter called outside Append or
    // Edit is refused, as EditPostAndCancel checks.
    for (int i = 1; i <= count; ++i) {
        EXPECT_TRUE(table->Append().Ok());
        EXPECT_TRUE(table->SetInteger(0, i).Ok());
        EXPECT_TRUE(table->SetText(1, "row " + std::to_string(i)).Ok());
        EXPECT_TRUE(table->Post().Ok());
    }
    return table;
}

// Moves the cursor. It collects record numbers in the current view, skipping deleted records, and
// stops when Next sets Eof after the last record.
std::vector<std::uint32_t> WalkForward(Table& table) {
    std::vector<std::uint32_t> records;
    for (table.First(); !table.Eof(); table.Next()) records.push_back(table.RecordNumber());
    return records;
}

TEST(TableTest, NavigationSkipsDeletedRecordsAndSetsTheFlags) {
    TemporaryFolder folder;
    auto table = NumberedTable(folder, 5);
    ASSERT_TRUE(table->GoTo(2).Ok());
    // Deleting moves the cursor forward to the next visible record: 2 goes to 3, and deleting 4
    // below goes to 5.
    ASSERT_TRUE(table->Delete().Ok());
    EXPECT_EQ(table->RecordNumber(), 3U);  // moved on to the next visible record
    ASSERT_TRUE(table->GoTo(4).Ok());
    ASSERT_TRUE(table->Delete().Ok());
    // RecordCount leaves out deleted records (5 - 2 = 3), while PhysicalRecordCount still counts
    // every slot in the file.
    EXPECT_EQ(table->RecordCount(), 3U);
    EXPECT_EQ(table->PhysicalRecordCount(), 5U);

    EXPECT_TRUE(table->First());
    EXPECT_TRUE(table->Bof());
    EXPECT_FALSE(table->Eof());
    EXPECT_EQ(table->RecordNumber(), 1U);
    EXPECT_TRUE(table->Next());
    EXPECT_FALSE(table->Bof());
    EXPECT_EQ(table->RecordNumber(), 3U);
    EXPECT_TRUE(table->Next());
    EXPECT_EQ(table->RecordNumber(), 5U);
    // A failed Next sets Eof but leaves the cursor on record 5 rather than past the end.
    EXPECT_FALSE(table->Next());
    EXPECT_TRUE(table->Eof());
    EXPECT_EQ(table->RecordNumber(), 5U);  // stays on the last record
    // Last also raises Eof, so a following Prior is what clears it.
    EXPECT_TRUE(table->Last());
    EXPECT_TRUE(table->Eof());
    EXPECT_TRUE(table->Prior());
    EXPECT_EQ(table->RecordNumber(), 3U);
    EXPECT_FALSE(table->Eof());
    EXPECT_TRUE(table->Prior());
    // The second Prior has nothing before record 1, so it returns false and raises Bof.
    EXPECT_FALSE(table->Prior());
    EXPECT_TRUE(table->Bof());
    EXPECT_EQ(table->RecordNumber(), 1U);

    // Each refused GoTo leaves the cursor where it was (record 1); deleted, past-the-end and zero
    // record numbers each get their own message.
    EXPECT_EQ(table->GoTo(2).ErrorText(), "Record 2 is deleted");
    EXPECT_EQ(table->GoTo(6).ErrorText(), "There is no record 6");
    EXPECT_EQ(table->GoTo(0).ErrorText(), "There is no record 0");
    EXPECT_EQ(table->RecordNumber(), 1U);

    // Deleting the last visible record moves back to the one before it.
    ASSERT_TRUE(table->GoTo(5).Ok());
    // With no visible record after 5, deletion falls back to the previous visible one, 3.
    ASSERT_TRUE(table->Delete().Ok());
    EXPECT_EQ(table->RecordNumber(), 3U);

    // The count and the flags survive closing.
    table.reset();
    // The deletion marks and count are read back from the file, so only records 1 and 3 remain
    // visible.
    auto reopened = OpenOrFail(folder / "NUMBERS.DBF", OpenMode::kReadOnly);
    EXPECT_EQ(reopened->RecordCount(), 2U);
    EXPECT_EQ(WalkForward(*reopened), (std::vector<std::uint32_t>{1, 3}));
}

TEST(TableTest, AnEmptyTableHasNoCurrentRecord) {
    TemporaryFolder folder;
    auto table = CreateAndOpen(folder / "EMPTY.DBF", "X,DOUBLE,10,2;N,INTEGER,4");
    // With no records, First fails and Bof and Eof are both true; the getters return the empty
    // marker for their type instead of failing.
    EXPECT_FALSE(table->First());
    EXPECT_TRUE(table->Bof());
    EXPECT_TRUE(table->Eof());
    EXPECT_EQ(table->RecordNumber(), 0U);
    EXPECT_EQ(table->RecordCount(), 0U);
    EXPECT_EQ(table->GetDouble(0), SYSMIS);
    EXPECT_EQ(table->GetInteger(1), kEmptyInteger);
    EXPECT_TRUE(table->IsEmpty(0));
    // Edit and Delete both need a current record, so both fail on the empty table.
    EXPECT_FALSE(table->Edit().Ok());
    EXPECT_FALSE(table->Delete().Ok());
}

TEST(TableTest, NewRecordsHoldTheEmptyValueOfEachKind) {
    TemporaryFolder folder;
    auto table = CreateAndOpen(
        folder / "NEW.DBF",
        "S,CHAR,5;N,N,6,2;B,DOUBLE,10,2;I,INTEGER,4;SI,INTEGER,2;L,LOGICAL,1;D,DATE,8;M,MEMO,10");
    // A record posted without any setter holds the empty value of every field; the reopen shows
    // that this state is written to the file.
    ASSERT_TRUE(table->Append().Ok());
    ASSERT_TRUE(table->Post().Ok());
    table.reset();
    table = OpenOrFail(folder / "NEW.DBF");
    ASSERT_TRUE(table->First());
    // Every field kind reads back as empty text, including INTEGER, which reports the
    // kEmptyInteger marker through GetInteger.
    for (int field = 0; field < table->FieldCount(); ++field) {
        EXPECT_TRUE(table->IsEmpty(field)) << table->Field(field).Name();
        // The integer mark included: an empty cell reads as an empty text.
        EXPECT_EQ(table->GetText(field), "") << table->Field(field).Name();
    }
    EXPECT_EQ(table->GetDouble(2), SYSMIS);
    EXPECT_EQ(table->GetInteger(3), kEmptyInteger);
    // GetDouble on an empty 2-byte integer gives SYSMIS, the same as on the empty numeric fields.
    EXPECT_EQ(table->GetDouble(4), SYSMIS);  // the Smallint's empty state
    EXPECT_EQ(table->GetDouble(1), SYSMIS);
}

TEST(TableTest, TypedValuesSurviveAReopen) {
    TemporaryFolder folder;
    auto table = CreateAndOpen(folder / "VALUES.DBF",
                               "NAME,CHAR,12;PRICE,N,8,2;RATE,DOUBLE,10,4;COUNT,INTEGER,4;"
                               "SMALL,INTEGER,2;OK,LOGICAL,1;BORN,DATE,8;AT,T,8;NOTE,MEMO,10;"
                               "DOC,BINARY,10");
    ASSERT_TRUE(table->Append().Ok());
    // Text is given as UTF-8; GetText returns UTF-8 after the reopen.
    ASSERT_TRUE(table->SetText(0, "Z\u00fcrich").Ok());
    ASSERT_TRUE(table->SetDouble(1, -1234.567).Ok());
    ASSERT_TRUE(table->SetDouble(2, 0.1 + 0.2).Ok());
    ASSERT_TRUE(table->SetInteger(3, -2147483647).Ok());
    ASSERT_TRUE(table->SetText(4, "-12").Ok());
    ASSERT_TRUE(table->SetBoolean(5, true).Ok());
    ASSERT_TRUE(table->SetText(6, "1999-12-31").Ok());
    ASSERT_TRUE(table->SetDouble(7, 36526.25).Ok());
    ASSERT_TRUE(table->SetText(8, "two\r\nlines \u20ac").Ok());
    std::string binary("\x00\x01\xff{\\rtf1}", 9);
    ASSERT_TRUE(table->SetBytes(9, binary).Ok());
    EXPECT_EQ(table->GetText(8), "two\r\nlines \u20ac");  // visible before posting
    ASSERT_TRUE(table->Post().Ok());
    table.reset();

    table = OpenOrFail(folder / "VALUES.DBF", OpenMode::kReadOnly);
    ASSERT_TRUE(table->First());
    EXPECT_EQ(table->GetText(0), "Z\u00fcrich");
    // PRICE is numeric with 2 decimals, so -1234.567 is rounded to -1234.57, both as text and as a
    // double.
    EXPECT_EQ(table->GetText(1), "-1234.57");
    EXPECT_EQ(table->GetDouble(1), -1234.57);
    EXPECT_EQ(table->GetDouble(2), 0.1 + 0.2);  // doubles keep every bit
    EXPECT_EQ(table->GetInteger(3), -2147483647);
    EXPECT_EQ(table->GetInteger(4), -12);
    EXPECT_TRUE(table->GetBoolean(5));
    EXPECT_EQ(table->GetText(5), "T");
    // The date text 1999-12-31 reads back as its day number, 36525.
    EXPECT_EQ(table->GetDouble(6), 36525);
    EXPECT_EQ(table->GetDouble(7), 36526.25);
    EXPECT_EQ(table->GetText(8), "two\r\nlines \u20ac");
    // GetMemo returns the stored bytes, so the euro sign comes back as the single byte 0x80;
    // GetText converts back to UTF-8.
    EXPECT_EQ(*table->GetMemo(8), "two\r\nlines \x80");
    EXPECT_EQ(*table->GetMemo(9), binary);
    EXPECT_EQ(table->Field(9).binary_subtype, BinarySubtype::kText);
    // GetMemo on the CHAR field fails, since it has no memo.
    EXPECT_FALSE(table->GetMemo(0).Ok());
    EXPECT_EQ(table->MemoBlockSize(), 64U);
}

TEST(TableTest, EditPostAndCancel) {
    TemporaryFolder folder;
    auto table = CreateAndOpen(folder / "EDIT.DBF", "X,DOUBLE,10,2;NOTE,MEMO,10");
    // Setters need the Edit or Append state first.
    EXPECT_EQ(table->SetDouble(0, 1).ErrorText(),
              "The table is not being edited (Edit or Append comes first)");
    ASSERT_TRUE(table->Append().Ok());
    ASSERT_TRUE(table->SetDouble(0, 1.5).Ok());
    ASSERT_TRUE(table->SetText(1, "first").Ok());
    ASSERT_TRUE(table->Post().Ok());

    ASSERT_TRUE(table->Edit().Ok());
    ASSERT_TRUE(table->SetDouble(0, 2.5).Ok());
    ASSERT_TRUE(table->SetText(1, "second").Ok());
    EXPECT_EQ(table->GetDouble(0), 2.5);
    // Cancel throws away both edits: the numeric value and the memo text both go back to their
    // posted values.
    table->Cancel();
    EXPECT_EQ(table->GetDouble(0), 1.5);
    EXPECT_EQ(table->GetText(1), "first");

    ASSERT_TRUE(table->Edit().Ok());
    ASSERT_TRUE(
        table->SetText(1, "a much longer second memo that needs new blocks in the file").Ok());
    ASSERT_TRUE(table->SetEmpty(0).Ok());
    // With one record Next returns false, but leaving the record still posts the pending edit and
    // returns the table to browse state.
    ASSERT_TRUE(table->Next() == false);  // moving posts the edit
    EXPECT_EQ(table->State(), EditState::kBrowse);
    EXPECT_EQ(table->GetDouble(0), SYSMIS);
    EXPECT_EQ(table->GetText(1), "a much longer second memo that needs new blocks in the file");

    // An append that is cancelled adds nothing.
    ASSERT_TRUE(table->Append().Ok());
    // The cancelled append does not add a record slot: the physical count stays at 1.
    table->Cancel();
    EXPECT_EQ(table->PhysicalRecordCount(), 1U);
}

TEST(TableTest, ReadOnlyTablesRefuseChanges) {
    TemporaryFolder folder;
    NumberedTable(folder, 2).reset();
    auto table = OpenOrFail(folder / "NUMBERS.DBF", OpenMode::kReadOnly);
    // Each change is refused on a read-only opener with an error mentioning read-only, and the
    // count is unchanged.
    EXPECT_NE(table->Edit().ErrorText().find("read-only"), std::string::npos);
    EXPECT_NE(table->Append().ErrorText().find("read-only"), std::string::npos);
    EXPECT_NE(table->Delete().ErrorText().find("read-only"), std::string::npos);
    EXPECT_EQ(table->RecordCount(), 2U);
}

TEST(TableTest, LocksKeepExclusiveAndSharedUsersApart) {
    TemporaryFolder folder;
    NumberedTable(folder, 2).reset();
    std::filesystem::path path = folder / "NUMBERS.DBF";
    {
        // While an exclusive opener holds the file, every other open fails, read-only included.
        auto exclusive = OpenOrFail(path, OpenMode::kExclusive);
        for (OpenMode mode : {OpenMode::kExclusive, OpenMode::kShared, OpenMode::kReadOnly}) {
            auto second = Table::Open(path, mode);
            ASSERT_FALSE(second.Ok());
            EXPECT_NE(second.ErrorText().find("by another program"), std::string::npos);
        }
    }
    // Any number of shared and read-only openers may coexist, but they block a new exclusive open.
    auto first = OpenOrFail(path, OpenMode::kShared);
    auto second = OpenOrFail(path, OpenMode::kShared);
    auto reader = OpenOrFail(path, OpenMode::kReadOnly);
    EXPECT_FALSE(Table::Open(path, OpenMode::kExclusive).Ok());

    // A record being edited by one user cannot be edited by another.
    ASSERT_TRUE(first->GoTo(1).Ok());
    ASSERT_TRUE(first->Edit().Ok());
    ASSERT_TRUE(second->GoTo(1).Ok());
    EXPECT_EQ(second->Edit().ErrorText(), "Record 1 is being edited by another user");
    ASSERT_TRUE(second->GoTo(2).Ok());
    ASSERT_TRUE(second->Edit().Ok());
    ASSERT_TRUE(second->SetInteger(0, 20).Ok());
    ASSERT_TRUE(second->Post().Ok());
    ASSERT_TRUE(first->SetInteger(0, 10).Ok());
    ASSERT_TRUE(first->Post().Ok());

    // Appends from both users take consecutive record numbers; each sees the other's.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(first->Append().Ok());
        ASSERT_TRUE(first->SetInteger(0, 100 + i).Ok());
        ASSERT_TRUE(first->Post().Ok());
        ASSERT_TRUE(second->Append().Ok());
        ASSERT_TRUE(second->SetInteger(0, 200 + i).Ok());
        ASSERT_TRUE(second->Post().Ok());
    }
    EXPECT_EQ(second->RecordNumber(), 8U);
    EXPECT_EQ(first->RecordCount(), 8U);
    EXPECT_EQ(reader->RecordCount(), 8U);
    std::vector<std::int64_t> values;
    for (reader->First(); !reader->Eof(); reader->Next()) values.push_back(reader->GetInteger(0));
    // The reader walks in record order: the edited 10 and 20, then the alternating 100+i and
    // 200+i.
    EXPECT_EQ(values, (std::vector<std::int64_t>{10, 20, 100, 200, 101, 201, 102, 202}));
    // Pack is refused on a shared opener, with an error that mentions exclusive use.
    EXPECT_NE(first->Pack().ErrorText().find("exclusive"), std::string::npos);
}

TEST(TableTest, SeveralTablesOpenAtOnce) {
    TemporaryFolder folder;
    // Two tables in one folder keep separate cursors and counts.
    auto one = NumberedTable(folder, 3, "ONE.DBF");
    auto two = NumberedTable(folder, 5, "TWO.DBF");
    EXPECT_EQ(one->RecordCount(), 3U);
    EXPECT_EQ(two->RecordCount(), 5U);
    ASSERT_TRUE(one->Last());
    ASSERT_TRUE(two->First());
    EXPECT_EQ(one->GetInteger(0), 3);
    EXPECT_EQ(two->GetInteger(0), 1);
}

// A view in a fixed order that follows deletions, as an index view would.
class FixedOrder : public RecordOrder, public TableObserver {
public:
    // The list is the whole view: Count, RecordAt and PositionOf answer from it alone, whatever
    // records the table holds.
    explicit FixedOrder(std::vector<std::uint32_t> records) : records_(std::move(records)) {}
    std::size_t Count() const override { return records_.size(); }
    std::uint32_t RecordAt(std::size_t position) const override { return records_[position]; }
    // A record number not in the list has no position; GoTo on such a record is refused as outside
    // the view.
    std::optional<std::size_t> PositionOf(std::uint32_t record) const override {
        auto found = std::find(records_.begin(), records_.end(), record);
        if (found == records_.end()) return std::nullopt;
        return static_cast<std::size_t>(found - records_.begin());
    }
    void RecordAppended(std::uint32_t record) override {
        events.push_back("append " + std::to_string(record));
    }
    void RecordChanged(std::uint32_t record) override {
        events.push_back("change " + std::to_string(record));
    }
    void RecordDeleted(std::uint32_t record) override {
        events.push_back("delete " + std::to_string(record));
        // Expects the deleted record to be in the list; the erase keeps the view in step with the
        // table.
        records_.erase(std::find(records_.begin(), records_.end(), record));
    }
    void RecordsRenumbered() override { events.push_back("renumbered"); }

    std::vector<std::string> events;

private:
    std::vector<std::uint32_t> records_;
};

TEST(TableTest, NavigationFollowsAnOrderAndObserversHearEveryChange) {
    TemporaryFolder folder;
    auto table = NumberedTable(folder, 6);
    // The order shows 4 of the 6 records, so RecordCount follows the view and not the file.
    FixedOrder order({5, 3, 1, 6});
    table->AddObserver(&order);
    table->SetOrder(&order);
    EXPECT_EQ(table->RecordCount(), 4U);
    EXPECT_EQ(WalkForward(*table), (std::vector<std::uint32_t>{5, 3, 1, 6}));
    EXPECT_EQ(table->GoTo(2).ErrorText(), "Record 2 is outside the current view");
    ASSERT_TRUE(table->GoTo(1).Ok());
    // Prior follows the view: before 1 in the order 5,3,1,6 comes 3.
    EXPECT_TRUE(table->Prior());
    EXPECT_EQ(table->RecordNumber(), 3U);

    ASSERT_TRUE(table->Edit().Ok());
    ASSERT_TRUE(table->SetInteger(0, 33).Ok());
    ASSERT_TRUE(table->Post().Ok());
    ASSERT_TRUE(table->Delete().Ok());
    // After record 3 is deleted and leaves the view, the cursor goes to the next record of the
    // view, 1.
    EXPECT_EQ(table->RecordNumber(), 1U);  // the next record of the view
    ASSERT_TRUE(table->Append().Ok());
    ASSERT_TRUE(table->Post().Ok());
    // Record 7 is appended to the table but not to this fixed list, so the view still counts 3 (5,
    // 1 and 6).
    EXPECT_EQ(table->RecordCount(), 3U);
    EXPECT_EQ(order.events, (std::vector<std::string>{"change 3", "delete 3", "append 7"}));

    // Copying follows the view too; its record list leaves the cursor alone.
    EXPECT_EQ(table->VisibleRecords(), (std::vector<std::uint32_t>{5, 1, 6}));
    table->SetOrder(nullptr);
    // Without an order the six undeleted records 1, 2, 4, 5, 6 and 7 are visible.
    EXPECT_EQ(table->RecordCount(), 6U);
    ASSERT_TRUE(table->Pack().Ok());
    // Pack renumbers records, which observers hear as a single renumbered event.
    EXPECT_EQ(order.events.back(), "renumbered");
    EXPECT_EQ(table->Order(), nullptr);
    table->RemoveObserver(&order);
}

TEST(TableTest, ManyAppendsAreBatchedAndReadBackWhileBuffered) {
    TemporaryFolder folder;
    // Records of 256 bytes: 20000 of them pass the append batch more than once.
    auto table = CreateAndOpen(folder / "MANY.DBF", "N,INTEGER,4;PAD,CHAR,251");
    // Each record is 256 bytes: the 4-byte integer, 251 padding bytes and the leading mark byte
    // that RecordBytes exposes.
    for (int i = 1; i <= 20000; ++i) {
        ASSERT_TRUE(table->Append().Ok());
        ASSERT_TRUE(table->SetInteger(0, i).Ok());
        ASSERT_TRUE(table->Post().Ok());
        // Every 997th append reads its own record, which may still be buffered, and record 1,
        // which is already written.
        if (i % 997 == 0) {
            // Reading a record still in the batch, and one already written.
            ASSERT_EQ(
                FieldInteger(table->Field(0), table->RecordBytes(static_cast<std::uint32_t>(i))),
                i);
            ASSERT_EQ(FieldInteger(table->Field(0), table->RecordBytes(1)), 1);
        }
    }
    ASSERT_TRUE(table->GoTo(19999).Ok());
    ASSERT_TRUE(table->Delete().Ok());
    ASSERT_TRUE(table->Close().Ok());
    // The file keeps all 20000 slots, the deleted record included; closing does not pack.
    EXPECT_EQ(std::filesystem::file_size(folder / "MANY.DBF"),
              32U + 2 * 32 + 1 + 263 + 20000U * 256 + 1);
    table = OpenOrFail(folder / "MANY.DBF", OpenMode::kReadOnly);
    EXPECT_EQ(table->RecordCount(), 19999U);
    std::int64_t sum = 0;
    // The loop reads raw bytes and skips records whose first byte is the deletion mark, so only
    // record 19999 is left out of the sum.
    for (std::uint32_t record = 1; record <= table->PhysicalRecordCount(); ++record) {
        const char* bytes = table->RecordBytes(record);
        if (bytes[0] != kDeletedMark) sum += FieldInteger(table->Field(0), bytes);
    }
    // 1 + … + 20000 = 20000 × 20001 / 2 = 200010000, less the deleted 19999.
    EXPECT_EQ(sum, 20000LL * 20001 / 2 - 19999);
}

// Observers hear of the changed records only, so a view keeps its order of records.
struct ChangeCounter final : TableObserver {
    void RecordAppended(std::uint32_t) override {}
    // Keeps only the changed record numbers and whether renumbering was reported; appends and
    // deletions are ignored.
    void RecordChanged(std::uint32_t record) override { changed.push_back(record); }
    void RecordDeleted(std::uint32_t) override {}
    void RecordsRenumbered() override { renumbered = true; }
    std::vector<std::uint32_t> changed;
    bool renumbered = false;
};

TEST(TableTest, RewriteRecordsChangesInPlaceKeepingNumbersDeletionsAndMemos) {
    TemporaryFolder folder;
    auto table = CreateAndOpen(folder / "REW.DBF", "N,INTEGER,4;NOTE,MEMO,10");
    for (int i = 1; i <= 6; ++i) {
        ASSERT_TRUE(table->Append().Ok());
        ASSERT_TRUE(table->SetInteger(0, i).Ok());
        ASSERT_TRUE(table->SetText(1, "memo " + std::to_string(i)).Ok());
        ASSERT_TRUE(table->Post().Ok());
    }
    ASSERT_TRUE(table->GoTo(3).Ok());
    ASSERT_TRUE(table->Delete().Ok());
    ASSERT_TRUE(table->GoTo(5).Ok());
    ChangeCounter counter;
    table->AddObserver(&counter);
    // Even records times ten; the deleted record 3 is passed too and left as it is.
    auto tenfold_even = [&table](std::uint32_t record, char* bytes) {
        // Odd records, including the deleted record 3, are left untouched and reported as success.
        if (record % 2 != 0) return TableStatus();
        const FieldInfo& field = table->Field(0);
        return EncodeInteger(field, bytes, FieldInteger(field, bytes) * 10);
    };
    ASSERT_TRUE(table->RewriteRecords(tenfold_even).Ok());
    table->RemoveObserver(&counter);
    // Only records whose bytes the callback changed are reported, and since nothing was renumbered
    // the view keeps its order.
    EXPECT_EQ(counter.changed, (std::vector<std::uint32_t>{2, 4, 6}));
    EXPECT_FALSE(counter.renumbered);
    // RewriteRecords leaves the cursor on record 5, keeps all six slots and keeps record 3
    // deleted.
    EXPECT_EQ(table->RecordNumber(), 5U);
    EXPECT_EQ(table->PhysicalRecordCount(), 6U);
    EXPECT_TRUE(table->IsDeleted(3));
    std::vector<std::int64_t> values;
    for (table->First(); !table->Eof(); table->Next()) {
        values.push_back(table->GetInteger(0));
        EXPECT_EQ(table->GetText(1), "memo " + std::to_string(table->RecordNumber()));
    }
    // The visible records 1, 2, 4, 5, 6 read 1, 20, 40, 5, 60, and each memo still matches its
    // record number.
    EXPECT_EQ(values, (std::vector<std::int64_t>{1, 20, 40, 5, 60}));

    // A refused value stops the rewrite with its error and the file as it was.
    std::string before = testing::ReadFileBytes(folder / "REW.DBF");
    auto refuse_fourth = [&table](std::uint32_t record, char* bytes) {
        // Every record but 4 is set to 0, so a partly applied rewrite would show up in the file
        // bytes.
        if (record != 4) return EncodeInteger(table->Field(0), bytes, 0);
        return TableStatus::Failure("refused");
    };
    EXPECT_EQ(table->RewriteRecords(refuse_fourth).ErrorText(), "refused");
    // The failure leaves the file byte for byte as before and record 2 still reads 20.
    EXPECT_EQ(testing::ReadFileBytes(folder / "REW.DBF"), before);
    ASSERT_TRUE(table->GoTo(2).Ok());
    EXPECT_EQ(table->GetInteger(0), 20);
    table.reset();
    // No extra files are left in the folder after the rewrites.
    EXPECT_EQ(folder.FileNames(), (std::vector<std::string>{"REW.DBF", "REW.FPT"}));

    // Shared use cannot replace the file under other openers.
    auto shared = OpenOrFail(folder / "REW.DBF", OpenMode::kShared);
    // Shared openers cannot rewrite; the error mentions exclusive use.
    EXPECT_NE(shared->RewriteRecords(tenfold_even).ErrorText().find("exclusive"),
              std::string::npos);
}

TEST(TableTest, PackRemovesDeletedRecordsAndKeepsMemos) {
    TemporaryFolder folder;
    auto table = CreateAndOpen(folder / "PACK.DBF", "N,INTEGER,4;NOTE,MEMO,10");
    for (int i = 1; i <= 10; ++i) {
        ASSERT_TRUE(table->Append().Ok());
        ASSERT_TRUE(table->SetInteger(0, i).Ok());
        ASSERT_TRUE(table->SetText(1, "memo " + std::to_string(i)).Ok());
        ASSERT_TRUE(table->Post().Ok());
    }
    for (std::uint32_t record : {2U, 3U, 9U}) {
        ASSERT_TRUE(table->GoTo(record).Ok());
        ASSERT_TRUE(table->Delete().Ok());
    }
    // Flush writes buffered changes, so the file size measured before Pack is accurate.
    ASSERT_TRUE(table->Flush().Ok());
    auto before = std::filesystem::file_size(folder / "PACK.DBF");
    ASSERT_TRUE(table->Pack().Ok());
    EXPECT_EQ(table->PhysicalRecordCount(), 7U);
    EXPECT_EQ(table->RecordCount(), 7U);
    // Pack removes the three deleted records, and the file shrinks by three records of 9 bytes
    // each.
    EXPECT_EQ(std::filesystem::file_size(folder / "PACK.DBF"), before - 3 * 9);
    std::vector<std::string> notes;
    for (table->First(); !table->Eof(); table->Next()) {
        // Each memo still belongs to its own record after packing: "memo n" goes with N = n.
        EXPECT_EQ(table->GetText(1), "memo " + std::to_string(table->GetInteger(0)));
        notes.push_back(table->GetText(1));
    }
    EXPECT_EQ(notes.size(), 7U);
    // The packed table is still ours alone and still editable.
    EXPECT_FALSE(Table::Open(folder / "PACK.DBF", OpenMode::kReadOnly).Ok());
    // Record 7 after packing is the seventh survivor, the original record 10, as the reopen below
    // confirms.
    ASSERT_TRUE(table->GoTo(7).Ok());
    ASSERT_TRUE(table->Edit().Ok());
    ASSERT_TRUE(table->SetText(1, "changed").Ok());
    ASSERT_TRUE(table->Post().Ok());
    table.reset();
    EXPECT_EQ(folder.FileNames(), (std::vector<std::string>{"PACK.DBF", "PACK.FPT"}));
    table = OpenOrFail(folder / "PACK.DBF");
    ASSERT_TRUE(table->Last());
    EXPECT_EQ(table->GetText(1), "changed");
    EXPECT_EQ(table->GetInteger(0), 10);
}

}  // namespace
}  // namespace vorlant

namespace vorlant {
namespace {

// The record count the header on disk holds.
std::uint32_t CountOnDisk(const std::filesystem::path& path) {
    std::string bytes = testing::ReadFileBytes(path);
    // Reads the 4-byte little-endian count at offset 4 of the header. The file must be at least 8
    // bytes long.
    return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[4])) |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[5])) << 8 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[6])) << 16 |
           static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[7])) << 24;
}

// Until the commit the header keeps the old count, so a kill at any moment leaves the old
// table; an abandoned batch leaves the file byte for byte as it was.
TEST(TableTest, AnAppendBatchJoinsTheTableOnlyWhenCommitted) {
    TemporaryFolder folder;
    auto table = NumberedTable(folder, 3);
    ASSERT_TRUE(table->Flush().Ok());
    const std::filesystem::path path = folder / "NUMBERS.DBF";
    const std::string before = testing::ReadFileBytes(path);

    // The first pass abandons the batch and the second commits it, both starting from the same
    // three flushed records.
    for (bool commit : {false, true}) {
        ASSERT_TRUE(table->BeginAppendBatch().Ok());
        for (int i = 4; i <= 6; ++i) {
            ASSERT_TRUE(table->Append().Ok());
            ASSERT_TRUE(table->SetInteger(0, i).Ok());
            ASSERT_TRUE(table->Post().Ok());
        }
        ASSERT_TRUE(table->Flush().Ok());
        // Even after Flush the header still holds 3 while the open table counts 6.
        EXPECT_EQ(CountOnDisk(path), 3U);
        EXPECT_EQ(table->RecordCount(), 6U);
        if (commit) {
            ASSERT_TRUE(table->CommitAppendBatch().Ok());
            EXPECT_EQ(CountOnDisk(path), 6U);
            EXPECT_EQ(WalkForward(*table), (std::vector<std::uint32_t>{1, 2, 3, 4, 5, 6}));
        } else {
            table->AbandonAppendBatch();
            EXPECT_EQ(table->RecordCount(), 3U);
            // Abandoning restores both the in-memory count and the exact file bytes.
            EXPECT_EQ(testing::ReadFileBytes(path), before);
        }
    }
    ASSERT_TRUE(table->Close().Ok());
    auto reopened = OpenOrFail(path, OpenMode::kExclusive);
    EXPECT_EQ(reopened->RecordCount(), 6U);
}

TEST(TableTest, AClosedBatchNeverJoinsAndSharedUseHasNone) {
    TemporaryFolder folder;
    auto table = NumberedTable(folder, 2);
    ASSERT_TRUE(table->BeginAppendBatch().Ok());
    ASSERT_TRUE(table->Append().Ok());
    ASSERT_TRUE(table->Post().Ok());
    // Closing with an open batch discards it, so a later opener still sees 2 records.
    ASSERT_TRUE(table->Close().Ok());
    auto shared = OpenOrFail(folder / "NUMBERS.DBF", OpenMode::kShared);
    EXPECT_EQ(shared->RecordCount(), 2U);
    // Append batches need exclusive use and are refused on a shared opener.
    EXPECT_FALSE(shared->BeginAppendBatch().Ok());
}

}  // namespace
}  // namespace vorlant
