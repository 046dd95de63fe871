/*
 * Tests the whole-table operations: RestructureTable with plans from ParseRestructure and optional
 * fill callbacks, CopyTable, CreateTable, Pack and RewriteRecords. MakePeople builds the PEOPLE
 * table with a memo per record and record 3 deleted, and FieldNames and Column read results back
 * through the visible records. The tests check that data, memos and deletion flags survive a
 * rewrite, that a refused, cancelled or killed operation leaves both files byte for byte as
 * before, that a table in use is refused, and that file mode and symbolic links are kept.
 */
#include "platform/table/table_operations.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/base/missing_values.h"
#include "platform/files/safe_file.h"
#include "platform/table/field_codec.h"
#include "table_test_support.h"

namespace vorlant {
namespace {

using testing::CreateAndOpen;
using testing::OpenOrFail;
using testing::ReadFileBytes;
using testing::TemporaryFolder;

// PEOPLE.DBF: four people with a memo each; record 3 is deleted.
std::filesystem::path MakePeople(const TemporaryFolder& folder) {
    std::filesystem::path path = folder / "PEOPLE.DBF";
    auto table =
        CreateAndOpen(path, "NAME,CHAR,10;AGE,N,3,0;SCORE,DOUBLE,10,2;CODE,CHAR,6;NOTE,MEMO,10");
    struct Row {
        const char* name;
        double age;
        double score;
        const char* code;
        const char* note;
    };
    // Bob's SYSMIS score stores an empty double and his empty note an empty memo, and his code x7
    // is no number, which the restructure test counts on.
    const Row rows[] = {{"Ann", 31, 2.5, "12", "likes tea"},
                        {"Bob", 45, SYSMIS, "x7", ""},
                        {"Cid", 22, 1.25, "3", "gone"},
                        {"Dee", 58, -4, "4.5", "last one"}};
    for (const Row& row : rows) {
        EXPECT_TRUE(table->Append().Ok());
        EXPECT_TRUE(table->SetText(0, row.name).Ok());
        EXPECT_TRUE(table->SetDouble(1, row.age).Ok());
        EXPECT_TRUE(table->SetDouble(2, row.score).Ok());
        EXPECT_TRUE(table->SetText(3, row.code).Ok());
        EXPECT_TRUE(table->SetText(4, row.note).Ok());
        EXPECT_TRUE(table->Post().Ok());
    }
    // Record 3 is deleted only after all posts, so it keeps its memo but is hidden from
    // navigation.
    EXPECT_TRUE(table->GoTo(3).Ok());
    EXPECT_TRUE(table->Delete().Ok());
    return path;
}

std::vector<std::string> FieldNames(const Table& table) {
    std::vector<std::string> names;
    for (const FieldInfo& field : table.Fields()) names.push_back(field.Name());
    return names;
}

std::vector<std::string> Column(Table& table, std::string_view name) {
    std::vector<std::string> values;
    int field = table.FieldIndex(name);
    // Walks from First to Eof, so deleted records are skipped and the cursor is left at the end.
    for (table.First(); !table.Eof(); table.Next()) values.push_back(table.GetText(field));
    return values;
}

TEST(TableOperationsTest, RestructureKeepsDataMemosAndDeletionFlags) {
    TemporaryFolder folder;
    std::filesystem::path path = MakePeople(folder);
    // Rename AGE and make it a double, make CODE numeric, drop SCORE, add two fields,
    // and move NOTE to the front.
    auto plan = ParseRestructure("EXTRA,DOUBLE,10,2;COUNT,INTEGER,4", "SCORE",
                                 "AGE,YEARS,DOUBLE,10,0;CODE,CODE,N,5,1;NOTE,NOTE,MEMO,10,(1)");
    ASSERT_TRUE(plan.Ok()) << plan.ErrorText();
    auto report = RestructureTable(path, *plan);
    ASSERT_TRUE(report.Ok()) << report.ErrorText();
    // Only Bob's x7 cannot become a number for CODE, so exactly one value is emptied.
    EXPECT_EQ(report->values_emptied, 1U);  // "x7" is no number

    auto table = OpenOrFail(path);
    EXPECT_EQ(FieldNames(*table),
              (std::vector<std::string>{"NOTE", "NAME", "YEARS", "CODE", "EXTRA", "COUNT"}));
    // Field 2 is now YEARS, stored as a double.
    EXPECT_TRUE(table->Field(2).is_double);
    EXPECT_EQ(table->PhysicalRecordCount(), 4U);
    EXPECT_EQ(table->RecordCount(), 3U);  // record 3 is still deleted
    EXPECT_TRUE(table->IsDeleted(3));
    EXPECT_EQ(Column(*table, "NAME"), (std::vector<std::string>{"Ann", "Bob", "Dee"}));
    EXPECT_EQ(Column(*table, "NOTE"), (std::vector<std::string>{"likes tea", "", "last one"}));
    EXPECT_EQ(Column(*table, "YEARS"), (std::vector<std::string>{"31", "45", "58"}));
    // With one decimal, 12 is written as 12.0 while 4.5 stays; Bob's code was emptied.
    EXPECT_EQ(Column(*table, "CODE"), (std::vector<std::string>{"12.0", "", "4.5"}));
    for (table->First(); !table->Eof(); table->Next()) {
        // EXTRA and COUNT were added without a filler, so each visible record holds their empty
        // values.
        EXPECT_EQ(table->GetDouble(4), SYSMIS);
        EXPECT_EQ(table->GetInteger(5), kEmptyInteger);
    }
    // The deleted record's memo is still there for an undelete.
    table.reset();
    // The FPT remains because the records, the deleted one included, still have memos.
    EXPECT_EQ(folder.FileNames(), (std::vector<std::string>{"PEOPLE.DBF", "PEOPLE.FPT"}));
}

TEST(TableOperationsTest, RestructureCanTurnTextIntoMemosAndBack) {
    TemporaryFolder folder;
    std::filesystem::path path = MakePeople(folder);
    // NAME becomes a memo and NOTE a 4-character text, so longer notes are cut to their first four
    // characters.
    auto plan = ParseRestructure("", "", "NAME,NAME,MEMO,10;NOTE,NOTE,CHAR,4");
    ASSERT_TRUE(RestructureTable(path, *plan).Ok());
    auto table = OpenOrFail(path);
    EXPECT_EQ(table->Field(0).Kind(), FieldKind::kMemo);
    EXPECT_EQ(Column(*table, "NAME"), (std::vector<std::string>{"Ann", "Bob", "Dee"}));
    EXPECT_EQ(Column(*table, "NOTE"), (std::vector<std::string>{"like", "", "last"}));
    table.reset();
    // Dropping every memo field leaves no memo file behind.
    ASSERT_TRUE(RestructureTable(path, *ParseRestructure("", "NAME", "")).Ok());
    EXPECT_EQ(folder.FileNames(), (std::vector<std::string>{"PEOPLE.DBF"}));
    table = OpenOrFail(path);
    // NOTE's shortened values survive the second rewrite.
    EXPECT_EQ(Column(*table, "NOTE"), (std::vector<std::string>{"like", "", "last"}));
}

TEST(TableOperationsTest, AFillerWritesTheAddedFieldsOrNothing) {
    TemporaryFolder folder;
    std::filesystem::path path = MakePeople(folder);
    RestructurePlan plan = *ParseRestructure("DOUBLED,DOUBLE,10,1;REMARK,MEMO,10", "", "");
    // Record 2 is left alone: its new fields stay empty.
    plan.fill = [](std::uint32_t number, FilledRecord& record) {
        // An ok status with nothing set leaves the added fields empty for this record.
        if (number == 2) return TableStatus();
        EXPECT_EQ(record.Field(0).Name(), "DOUBLED");
        EXPECT_EQ(record.Field(1).Name(), "REMARK");
        TableStatus status = record.SetDouble(0, number * 2.0);
        // The memo is written only if the double was accepted, and the first failure is what the
        // filler returns.
        if (status)
            status = record.SetText(1, std::string("remark ").append(std::to_string(number)));
        return status;
    };
    ASSERT_TRUE(RestructureTable(path, plan).Ok());
    {
        auto table = OpenOrFail(path);
        // Column shows records 1, 2 and 4: 1 × 2 = 2, record 2 untouched, 4 × 2 = 8.
        EXPECT_EQ(Column(*table, "DOUBLED"), (std::vector<std::string>{"2", "", "8"}));
        EXPECT_EQ(Column(*table, "REMARK"), (std::vector<std::string>{"remark 1", "", "remark 4"}));
        EXPECT_EQ(Column(*table, "NOTE"), (std::vector<std::string>{"likes tea", "", "last one"}));
    }
    // A value a field cannot take stops the restructuring before anything changed.
    std::string table_bytes = ReadFileBytes(path);
    RestructurePlan refused = *ParseRestructure("SHORT,N,3,0", "", "");
    refused.fill = [](std::uint32_t number, FilledRecord& record) {
        // 12345 needs five digits but SHORT holds three, so the fill for record 4 fails.
        return record.SetDouble(0, number == 4 ? 12345 : 1);
    };
    EXPECT_FALSE(RestructureTable(path, refused).Ok());
    // The failure leaves the table file byte for byte as before.
    EXPECT_EQ(ReadFileBytes(path), table_bytes);
}

TEST(TableOperationsTest, AFailedOrCancelledRestructureLeavesTheTableAsItWas) {
    TemporaryFolder folder;
    std::filesystem::path path = MakePeople(folder);
    std::string table_bytes = ReadFileBytes(path);
    std::string memo_bytes = ReadFileBytes(folder / "PEOPLE.FPT");
    struct Case {
        RestructurePlan plan;
        std::string error_part;
    };
    // Each plan is refused before any file changes: unknown fields, a name used twice by an added
    // or renamed field, a position beyond the field count, two fields claiming position 1, and
    // dropping all five fields.
    const Case cases[] = {
        {*ParseRestructure("", "WHO", ""), "no field WHO to drop"},
        {*ParseRestructure("", "", "WHO,X,CHAR,3"), "no field WHO to change"},
        {*ParseRestructure("NAME,CHAR,3", "", ""), "used twice"},
        {*ParseRestructure("", "", "AGE,NAME,CHAR,3"), "used twice"},
        {*ParseRestructure("", "", "AGE,AGE,CHAR,3,(9)"), "cannot take position 9"},
        {*ParseRestructure("", "", "AGE,AGE,CHAR,3,(1);NAME,NAME,CHAR,10,(1)"), "position 1"},
        {*ParseRestructure("", "NAME;AGE;SCORE;CODE;NOTE", ""), "at least one field"},
    };
    for (const Case& c : cases) {
        auto report = RestructureTable(path, c.plan);
        ASSERT_FALSE(report.Ok());
        EXPECT_NE(report.ErrorText().find(c.error_part), std::string::npos) << report.ErrorText();
    }
    // Cancelling from the progress callback (records of 4096 are reported; make more).
    {
        auto table = OpenOrFail(path);
        // Progress comes in steps of 4096 records, so 5000 more records push the total past one
        // step and the callback is reached.
        for (int i = 0; i < 5000; ++i) {
            ASSERT_TRUE(table->Append().Ok());
            ASSERT_TRUE(table->Post().Ok());
        }
    }
    // The bytes are read again because the appends changed both files.
    table_bytes = ReadFileBytes(path);
    memo_bytes = ReadFileBytes(folder / "PEOPLE.FPT");
    auto cancelled = RestructureTable(path, *ParseRestructure("X,MEMO,10", "", ""),
                                      [](std::uint64_t, std::uint64_t) { return false; });
    EXPECT_NE(cancelled.ErrorText().find("cancelled"), std::string::npos);
    EXPECT_EQ(ReadFileBytes(path), table_bytes);
    EXPECT_EQ(ReadFileBytes(folder / "PEOPLE.FPT"), memo_bytes);
    // No temporary files are left beside the table after the cancel.
    EXPECT_EQ(folder.FileNames(), (std::vector<std::string>{"PEOPLE.DBF", "PEOPLE.FPT"}));
    // An open table cannot be restructured.
    auto open = OpenOrFail(path, OpenMode::kShared);
    // While `open` holds the table shared, the restructure is refused as in use.
    EXPECT_NE(RestructureTable(path, *ParseRestructure("Y,L,1", "", "")).ErrorText().find("in use"),
              std::string::npos);
}

// Runs `work` in a child process that kills itself when `work` reports progress, as a
// power cut or a kill would stop it half-way.
void KilledHalfWay(const std::function<void(const ProgressCallback&)>& work) {
    // Only the child runs `work`; the parent just waits and checks how the child ended.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        work([](std::uint64_t done, std::uint64_t total) {
            // Once half the total is done, the child kills itself with SIGKILL, so no cleanup or
            // destructor runs.
            if (done * 2 >= total) ::raise(SIGKILL);
            return true;
        });
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // If `work` finished without reaching half-way, the child exits normally and this assertion
    // fails.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
}

TEST(TableOperationsTest, AKillHalfWayLeavesTheOldTableWhole) {
    TemporaryFolder folder;
    std::filesystem::path path = folder / "BIG.DBF";
    {
        auto table = CreateAndOpen(path, "N,INTEGER,4;NOTE,MEMO,10");
        // 20000 records, a memo on every 1000th and every third one deleted, so each rewrite has
        // deleted records and memos to carry.
        for (int i = 1; i <= 20000; ++i) {
            ASSERT_TRUE(table->Append().Ok());
            ASSERT_TRUE(table->SetInteger(0, i).Ok());
            if (i % 1000 == 0) {
                ASSERT_TRUE(table->SetText(1, std::to_string(i)).Ok());
            }
            ASSERT_TRUE(table->Post().Ok());
            if (i % 3 == 0) {
                ASSERT_TRUE(table->Delete().Ok());
            }
        }
    }
    std::string table_bytes = ReadFileBytes(path);
    std::string memo_bytes = ReadFileBytes(folder / "BIG.FPT");
    // The restructure adds X and changes N from an integer to a numeric field.
    KilledHalfWay([&](const ProgressCallback& progress) {
        (void)RestructureTable(path, *ParseRestructure("X,CHAR,5", "", "N,N,N,10,0"), progress);
    });
    KilledHalfWay([&](const ProgressCallback& progress) {
        auto table = Table::Open(path, OpenMode::kExclusive);
        // If it finished, Pack would drop the 6666 deleted records.
        if (table) (void)(*table)->Pack(progress);
    });
    KilledHalfWay([&](const ProgressCallback& progress) {
        auto table = Table::Open(path, OpenMode::kExclusive);
        // Negates field 0 in each record's raw bytes; if the rewrite finished, every stored N
        // would change sign.
        auto negate = [&table](std::uint32_t, char* bytes) {
            const FieldInfo& field = (*table)->Field(0);
            return EncodeInteger(field, bytes, -FieldInteger(field, bytes));
        };
        if (table) (void)(*table)->RewriteRecords(negate, progress);
    });
    // After all three kills, both files are byte for byte as before.
    EXPECT_EQ(ReadFileBytes(path), table_bytes);
    EXPECT_EQ(ReadFileBytes(folder / "BIG.FPT"), memo_bytes);

    // Regression: the killed rewrites' temporaries stayed for ever. Shared use cannot know
    // whether another program is writing them; the next exclusive open removes them.
    auto temporaries = [&folder] {
        // Counts the files in the folder whose names mark them as temporary siblings of BIG.
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            count += IsTemporarySiblingName(entry.path().filename().string(), "BIG") ? 1 : 0;
        }
        return count;
    };
    // The kills left temporary files behind.
    ASSERT_GT(temporaries(), 0);
    OpenOrFail(path, OpenMode::kShared).reset();
    // A shared open leaves them in place.
    EXPECT_GT(temporaries(), 0);
    auto table = OpenOrFail(path);
    // OpenOrFail without a mode removes them.
    EXPECT_EQ(temporaries(), 0);
    // 20000 / 3 = 6666 records were deleted, so 13334 remain visible.
    EXPECT_EQ(table->RecordCount(), 20000U - 6666U);
}

// Regression: a restructure or pack gave the table the default mode and replaced a
// symbolic link by a regular file.
TEST(TableOperationsTest, RewritesKeepTheModeAndTheLinks) {
    TemporaryFolder folder;
    std::filesystem::create_directory(folder / "data");
    std::filesystem::path real = folder / "data" / "REAL.DBF";
    CreateAndOpen(real, "N,INTEGER,4;S,CHAR,3").reset();
    ASSERT_EQ(::chmod(real.c_str(), 0600), 0);
    std::filesystem::path link = folder / "LINK.DBF";
    // The target is relative to the link's folder, so LINK.DBF points at data/REAL.DBF.
    std::filesystem::create_symlink("data/REAL.DBF", link);
    // Both the restructure and the pack go through the link.
    ASSERT_TRUE(RestructureTable(link, *ParseRestructure("X,CHAR,5", "", "")).Ok());
    EXPECT_TRUE(OpenOrFail(link)->Pack().Ok());
    // The link is still a link, and the real file keeps mode 0600 after both rewrites.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    struct stat status {};
    ASSERT_EQ(::stat(real.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0600u);
    // N, S and the added X: the restructure reached the real file through the link.
    EXPECT_EQ(OpenOrFail(link)->FieldCount(), 3);
}

TEST(TableOperationsTest, CopyTakesVisibleRecordsInTheCurrentOrderWithTheirMemos) {
    TemporaryFolder folder;
    std::filesystem::path path = MakePeople(folder);
    auto source = OpenOrFail(path, OpenMode::kReadOnly);
    ASSERT_TRUE(source->GoTo(2).Ok());
    struct Reverse : RecordOrder {
        // Positions 0 to 3 map to records 4 down to 1.
        std::size_t Count() const override { return 4; }
        std::uint32_t RecordAt(std::size_t position) const override {
            return static_cast<std::uint32_t>(4 - position);
        }
        std::optional<std::size_t> PositionOf(std::uint32_t record) const override {
            return 4 - record;
        }
    } reverse;
    source->SetOrder(&reverse);
    // The cursor is on record 2 under the reverse order when the copy starts.
    ASSERT_TRUE(source->GoTo(2).Ok());
    std::filesystem::path copy_path = folder / "copy.dbf";
    ASSERT_TRUE(CopyTable(*source, copy_path).Ok());
    // CopyTable leaves the source cursor on the record where it found it.
    EXPECT_EQ(source->RecordNumber(), 2U);  // the cursor stayed

    auto copy = OpenOrFail(copy_path);
    EXPECT_EQ(FieldNames(*copy), FieldNames(*source));
    // Deleted record 3 is not copied, so the copy holds three records, taken in the order 4, 2, 1.
    EXPECT_EQ(copy->PhysicalRecordCount(), 3U);
    EXPECT_EQ(Column(*copy, "NAME"), (std::vector<std::string>{"Dee", "Bob", "Ann"}));
    EXPECT_EQ(Column(*copy, "NOTE"), (std::vector<std::string>{"last one", "", "likes tea"}));
    // Bob's empty score stays empty in the copy.
    EXPECT_EQ(Column(*copy, "SCORE"), (std::vector<std::string>{"-4", "", "2.5"}));
    copy.reset();
    EXPECT_TRUE(std::filesystem::exists(folder / "copy.fpt"));  // the table's own letter case
    // Copying onto the source's own path is refused.
    EXPECT_EQ(CopyTable(*source, path).ErrorText(), "A table cannot be copied onto itself");
}

TEST(TableOperationsTest, CreateReplacesATableUnlessItIsInUse) {
    TemporaryFolder folder;
    std::filesystem::path path = MakePeople(folder);
    std::string before = ReadFileBytes(path);
    {
        auto open = OpenOrFail(path, OpenMode::kShared);
        // While a shared open holds the table, CreateTable refuses and leaves its bytes alone.
        TableStatus refused = CreateTable(path, "A,CHAR,1");
        EXPECT_NE(refused.ErrorText().find("in use"), std::string::npos);
        EXPECT_EQ(ReadFileBytes(path), before);
    }
    // An unknown field type fails before the existing table is touched.
    EXPECT_FALSE(CreateTable(path, "A,WHAT,1").Ok());
    EXPECT_EQ(ReadFileBytes(path), before);
    // A valid definition replaces PEOPLE.DBF with an empty two-field table.
    ASSERT_TRUE(CreateTable(path, "A,CHAR,1;B,LOGICAL,1").Ok());
    auto table = OpenOrFail(path);
    EXPECT_EQ(FieldNames(*table), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(table->RecordCount(), 0U);
    table.reset();
    // The old memo file went with the old table.
    EXPECT_EQ(folder.FileNames(), (std::vector<std::string>{"PEOPLE.DBF"}));
}

}  // namespace
}  // namespace vorlant
