/*
 * Checks that tables written by another dBase-family writer open, read and change correctly: a
 * dBase III table with a DBT memo file, a FoxPro 2 table, a Visual FoxPro table with null flags,
 * and a dBase IV table built byte by byte. Read-only tests open the fixtures where they lie, while
 * tests that write first copy the table and its memo file into a temporary folder through
 * CopyFixture, so the fixtures stay as stored. Several tests close the table in an inner block and
 * reopen it read-only to check what reached the disk.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/missing_values.h"
#include "platform/table/byte_order.h"
#include "platform/table/table.h"
#include "platform/table/table_operations.h"
#include "table_test_support.h"

namespace vorlant {
namespace {

using testing::OpenOrFail;
using testing::TemporaryFolder;

// The fixtures were written by Debian's python3-dbf (make_fixtures.py beside them); the
// expected values are the ones that script stored.
const std::filesystem::path kFixtures = std::filesystem::path(VORLANT_TEST_FIXTURES) / "table";

// Copies a fixture table and its memo file into `folder`.
std::filesystem::path CopyFixture(const TemporaryFolder& folder, std::string_view stem,
                                  std::string_view memo_extension) {
    // Copies the table first and then its memo file under the same stem; a missing memo fixture
    // makes copy_file throw and fails the test.
    for (std::string extension : {std::string("dbf"), std::string(memo_extension)}) {
        std::string name = std::string(stem) + "." + extension;
        std::filesystem::copy_file(kFixtures / name, folder / name);
    }
    return folder / (std::string(stem) + ".dbf");
}

TEST(ForeignTableTest, ReadsDbase3TablesWithDbtMemos) {
    // The fixture is only read here, so it is opened read-only in place without a copy.
    auto table = OpenOrFail(kFixtures / "dbase3.dbf", OpenMode::kReadOnly);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Version(), 0x83);
    EXPECT_EQ(table->MemoKind(), MemoFormat::kDbt);
    // The memo field stores a 10-character block pointer, not the text; the text is read from the
    // DBT file.
    EXPECT_EQ(table->Field(2).Kind(), FieldKind::kMemo);
    EXPECT_EQ(table->Field(2).Length(), 10);
    EXPECT_EQ(table->RecordCount(), 3U);
    ASSERT_TRUE(table->First());
    EXPECT_EQ(table->GetText(0), "Anna");
    // An exact double comparison works because the stored value 31 is a whole number.
    EXPECT_EQ(table->GetDouble(1), 31);
    EXPECT_EQ(table->GetText(2), "first memo");
    EXPECT_EQ(table->GetText(3), "1990-05-17");
    EXPECT_TRUE(table->GetBoolean(4));
    ASSERT_TRUE(table->Next());
    EXPECT_EQ(table->GetText(0), "Bj\u00f6rn");
    // An empty numeric field reads as empty and as SYSMIS; the empty date below gives SYSMIS
    // through GetDouble too.
    EXPECT_TRUE(table->IsEmpty(1));
    EXPECT_EQ(table->GetDouble(1), SYSMIS);
    EXPECT_TRUE(table->IsEmpty(2));
    EXPECT_EQ(table->GetDouble(3), SYSMIS);
    // A stored false is a value, so the logical is not empty, unlike the "?" in record 3.
    EXPECT_FALSE(table->GetBoolean(4));
    EXPECT_FALSE(table->IsEmpty(4));
    ASSERT_TRUE(table->Next());
    // The memo keeps its CR LF line break unchanged.
    EXPECT_EQ(table->GetText(2), "line one\r\nline two");
    EXPECT_TRUE(table->IsEmpty(4));  // "?" is an unknown logical
}

TEST(ForeignTableTest, Dbase3TablesTakeEditsButNoMemoWrites) {
    TemporaryFolder folder;
    // Writes go to a copy so the fixture stays as stored.
    std::filesystem::path path = CopyFixture(folder, "dbase3", "dbt");
    {
        auto table = OpenOrFail(path);
        ASSERT_TRUE(table->GoTo(2).Ok());
        ASSERT_TRUE(table->Edit().Ok());
        ASSERT_TRUE(table->SetDouble(1, 44).Ok());
        // Writing the memo fails with a message, yet the record stays in edit state: the Post
        // below succeeds and keeps the number set before.
        EXPECT_NE(table->SetText(2, "new").ErrorText().find("cannot be written"),
                  std::string::npos);
        ASSERT_TRUE(table->Post().Ok());
        // Appending still works on this table; the new record's memo pointer stays empty.
        ASSERT_TRUE(table->Append().Ok());
        ASSERT_TRUE(table->SetText(0, "Dora").Ok());
        ASSERT_TRUE(table->Post().Ok());
    }
    auto table = OpenOrFail(path, OpenMode::kReadOnly);
    // Editing and appending leave the version byte as it was; only the restructure in the next
    // test changes it.
    EXPECT_EQ(table->Version(), 0x83);
    ASSERT_TRUE(table->GoTo(2).Ok());
    EXPECT_EQ(table->GetDouble(1), 44);
    ASSERT_TRUE(table->Last());
    EXPECT_EQ(table->GetText(0), "Dora");
    EXPECT_TRUE(table->IsEmpty(2));
    // Record 3's memo is still read from the unchanged DBT after the writes.
    ASSERT_TRUE(table->GoTo(3).Ok());
    EXPECT_EQ(table->GetText(2), "line one\r\nline two");
}

TEST(ForeignTableTest, RestructuringADbase3TableMovesItsMemosIntoAFoxProMemoFile) {
    TemporaryFolder folder;
    std::filesystem::path path = CopyFixture(folder, "dbase3", "dbt");
    // Adding one logical field is enough to rewrite the table, and the memos of field 2 are
    // carried into a new FPT file.
    auto report = RestructureTable(path, *ParseRestructure("EXTRA,L,1", "", ""));
    ASSERT_TRUE(report.Ok()) << report.ErrorText();
    // The DBT is gone afterwards: only the table and the new FPT remain.
    EXPECT_EQ(folder.FileNames(), (std::vector<std::string>{"dbase3.dbf", "dbase3.fpt"}));
    auto table = OpenOrFail(path);
    EXPECT_EQ(table->Version(), kVisualFoxProVersion);
    EXPECT_EQ(table->MemoKind(), MemoFormat::kFpt);
    std::vector<std::string> notes;
    // Walks from First to Eof over the three records; record 2's empty memo reads as an empty
    // text.
    for (table->First(); !table->Eof(); table->Next()) notes.push_back(table->GetText(2));
    EXPECT_EQ(notes, (std::vector<std::string>{"first memo", "", "line one\r\nline two"}));
    ASSERT_TRUE(table->First());
    ASSERT_TRUE(table->Edit().Ok());
    // The memo write refused on the DBT table now succeeds.
    ASSERT_TRUE(table->SetText(2, "now writable").Ok());
    ASSERT_TRUE(table->Post().Ok());
    EXPECT_EQ(table->GetText(2), "now writable");
}

TEST(ForeignTableTest, FoxPro2TablesWithTenDigitMemoPointersAreReadAndWritten) {
    TemporaryFolder folder;
    std::filesystem::path path = CopyFixture(folder, "foxpro2", "fpt");
    {
        auto table = OpenOrFail(path);
        // Field 2 again holds a 10-character memo pointer.
        EXPECT_EQ(table->Version(), 0xF5);
        EXPECT_EQ(table->Field(2).Length(), 10);
        ASSERT_TRUE(table->First());
        EXPECT_EQ(table->GetText(0), "pen");
        EXPECT_EQ(table->GetDouble(1), 1.25);
        EXPECT_EQ(table->GetText(2), "blue ink");
        ASSERT_TRUE(table->Next());
        // GetText of a numeric field gives the stored characters, so both decimals of 3.50 remain.
        EXPECT_EQ(table->GetText(1), "3.50");
        EXPECT_TRUE(table->IsEmpty(2));
        ASSERT_TRUE(table->Edit().Ok());
        // Record 2 had no memo, so this write adds a new block to the FPT.
        ASSERT_TRUE(table->SetText(2, "white, A4").Ok());
        ASSERT_TRUE(table->Post().Ok());
    }
    auto table = OpenOrFail(path, OpenMode::kReadOnly);
    // The edited second record is also the last; reading record 1 afterwards shows its earlier
    // memo was not overwritten.
    ASSERT_TRUE(table->Last());
    EXPECT_EQ(table->GetText(2), "white, A4");
    ASSERT_TRUE(table->First());
    EXPECT_EQ(table->GetText(2), "blue ink");
}

TEST(ForeignTableTest, NullFlagsOfVisualFoxProReadAsEmpty) {
    TemporaryFolder folder;
    std::filesystem::path path = CopyFixture(folder, "vfp_nulls", "fpt");
    {
        auto table = OpenOrFail(path);
        EXPECT_EQ(table->FieldCount(), 4);  // the null-flag field stays hidden
        ASSERT_TRUE(table->First());
        EXPECT_EQ(table->GetDouble(0), 2.5);
        EXPECT_EQ(table->GetInteger(1), 4);
        EXPECT_EQ(table->GetText(3), "noted");
        ASSERT_TRUE(table->Next());
        // A set null flag makes a field empty whatever its stored bytes: the double reads as
        // SYSMIS and the integer as kEmptyInteger.
        EXPECT_TRUE(table->IsEmpty(0));
        EXPECT_EQ(table->GetDouble(0), SYSMIS);
        EXPECT_TRUE(table->IsEmpty(1));
        EXPECT_EQ(table->GetInteger(1), kEmptyInteger);
        // This record's character field is not null and reads normally.
        EXPECT_EQ(table->GetText(2), "unset");
        EXPECT_TRUE(table->IsEmpty(3));  // an empty memo block
        ASSERT_TRUE(table->Edit().Ok());
        ASSERT_TRUE(table->SetDouble(0, -1).Ok());  // a value clears the null flag
        ASSERT_TRUE(table->Post().Ok());
    }
    auto table = OpenOrFail(path, OpenMode::kReadOnly);
    ASSERT_TRUE(table->Last());
    EXPECT_EQ(table->GetDouble(0), -1);
    // Field 1 is still null after the post, so setting field 0 cleared only field 0's flag.
    EXPECT_TRUE(table->IsEmpty(1));
}

// dBase IV memo blocks start with FF FF 08 00 and a length that counts those 8 bytes;
// built by hand here after the dBase IV file layout.
TEST(ForeignTableTest, ReadsDbase4Memos) {
    TemporaryFolder folder;
    // A 32-byte header, one 32-byte field descriptor and one terminator byte make the 65-byte
    // header.
    std::string table(32 + 32 + 1, '\0');
    table[0] = '\x8B';
    // Header bytes 4, 8 and 10 hold the record count (1), the header length (65) and the record
    // length (11: the deletion flag plus the 10-byte memo pointer).
    StoreLittle32(table.data() + 4, 1);
    StoreLittle16(table.data() + 8, static_cast<std::uint16_t>(table.size()));
    StoreLittle16(table.data() + 10, 11);
    // The field descriptor holds the name at its start, the type letter M at byte 11 and the
    // length 10 at byte 16.
    std::memcpy(table.data() + 32, "TEXT", 4);
    table[32 + 11] = 'M';
    table[32 + 16] = 10;
    // 0x0D ends the list of field descriptors.
    table[64] = '\x0D';
    // The record is a blank deletion flag followed by the memo pointer 1, right-aligned in 10
    // characters; 0x1A then ends the file.
    table += "          1";
    table[table.size() - 11] = ' ';
    table += '\x1A';
    // The 512-byte memo header records the next free block, 2, at offset 0 and the block size,
    // 512, at offset 20, so block 1 starts at byte 512.
    std::string memo(512, '\0');
    StoreLittle32(memo.data(), 2);
    StoreLittle16(memo.data() + 20, 512);
    std::string contents = "dBase IV memo";
    memo += std::string("\xFF\xFF\x08\x00", 4);
    memo += std::string(4, '\0');
    // Block 1's length field sits at 512 + 4 and counts its 8 header bytes plus the 13 bytes of
    // text: 21.
    StoreLittle32(memo.data() + 516, static_cast<std::uint32_t>(8 + contents.size()));
    memo += contents;
    // Padding to 1024 makes block 1 a whole block.
    memo.resize(1024, '\0');
    testing::WriteFileBytes(folder / "D4.DBF", table);
    testing::WriteFileBytes(folder / "D4.DBT", memo);
    auto opened = OpenOrFail(folder / "D4.DBF", OpenMode::kReadOnly);
    ASSERT_TRUE(opened->First());
    // The text comes back without the 8-byte block header.
    EXPECT_EQ(opened->GetText(0), contents);
}

}  // namespace
}  // namespace vorlant
