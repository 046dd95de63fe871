/*
 * Damages a table file and its memo file in controlled ways and checks that opening and reading
 * end in an error text or plain values, never a crash. MakeSample creates a two-record table with
 * one field of each kind and returns the bytes of both files. Each case copies those bytes,
 * damages them, and writes them back under the same names. OpenAndReadAll then opens the table
 * read-only, reads every field of every record, and returns the error text, or an empty string
 * when the open succeeded. The offsets written below follow the DBF header layout the table
 * writes: 32 header bytes, then 32-byte field descriptors from offset 32.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/table/byte_order.h"
#include "platform/table/field_codec.h"
#include "platform/table/table.h"
#include "table_test_support.h"

namespace vorlant {
namespace {

using testing::CreateAndOpen;
using testing::ReadFileBytes;
using testing::TemporaryFolder;
using testing::WriteFileBytes;

// A small table of every kind with two records, as bytes: table and memo file.
struct SampleFiles {
    // Bytes of SAMPLE.DBF as written after both records were posted.
    std::string table;
    // Bytes of SAMPLE.FPT, the memo file created beside the table because of the memo field.
    std::string memo;
};

// Seven fields are appended and posted twice with identical values. The table is closed by
// resetting the pointer before both files are read back, so the bytes come from a closed table.
SampleFiles MakeSample(const TemporaryFolder& folder) {
    std::filesystem::path path = folder / "SAMPLE.DBF";
    auto table = CreateAndOpen(
        path, "S,CHAR,6;N,N,6,2;B,DOUBLE,8,2;I,INTEGER,4;L,LOGICAL,1;D,DATE,8;M,MEMO,10");
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(table->Append().Ok());
        EXPECT_TRUE(table->SetText(0, "text").Ok());
        EXPECT_TRUE(table->SetDouble(1, 12.5).Ok());
        EXPECT_TRUE(table->SetDouble(2, 7.25).Ok());
        EXPECT_TRUE(table->SetInteger(3, 9).Ok());
        EXPECT_TRUE(table->SetBoolean(4, true).Ok());
        EXPECT_TRUE(table->SetText(5, "2020-02-02").Ok());
        EXPECT_TRUE(table->SetText(6, "memo contents").Ok());
        EXPECT_TRUE(table->Post().Ok());
    }
    table.reset();
    return {ReadFileBytes(path), ReadFileBytes(folder / "SAMPLE.FPT")};
}

// Opens the table and reads every field of every record; whatever the damage, this must
// end in an error text or in values, never in a crash.
std::string OpenAndReadAll(const std::filesystem::path& path) {
    // Damage that passes Open is still exercised: every field is read as text and as a double, and
    // the results are discarded, because only the absence of a crash is checked.
    auto table = Table::Open(path, OpenMode::kReadOnly);
    if (!table) {
        // An open failure must carry a non-empty text, since callers search it for an expected
        // part.
        EXPECT_FALSE(table.ErrorText().empty());
        return table.ErrorText();
    }
    for ((*table)->First(); !(*table)->Eof(); (*table)->Next()) {
        for (int field = 0; field < (*table)->FieldCount(); ++field) {
            (void)(*table)->GetText(field);
            (void)(*table)->GetDouble(field);
        }
    }
    // An empty string means the file opened, so any case expecting an error part fails its find.
    return {};
}

TEST(DamagedTableTest, DamagedHeadersGiveAnErrorText) {
    TemporaryFolder folder;
    SampleFiles sample = MakeSample(folder);
    std::filesystem::path path = folder / "SAMPLE.DBF";
    struct Case {
        std::string name;
        std::function<void(std::string&)> damage;
        std::string error_part;
    };
    // Offsets used: byte 0 is the version, bytes 4–7 the record count, 8–9 the header length, and
    // 10–11 the record length. The first descriptor's name starts at 32 and its length byte sits
    // at 32 + 16. The second descriptor (N, width 6) has its decimals byte at 64 + 17, so 9
    // decimals exceed its 6 positions.
    const Case cases[] = {
        {"empty file", [](std::string& b) { b.clear(); }, "too short"},
        {"ten bytes", [](std::string& b) { b.resize(10); }, "too short"},
        {"unknown version", [](std::string& b) { b[0] = '\x99'; }, "version byte 0x99"},
        {"header length below one field", [](std::string& b) { StoreLittle16(b.data() + 8, 40); },
         "header length 40"},
        {"header length past the end", [](std::string& b) { StoreLittle16(b.data() + 8, 65000); },
         "truncated"},
        {"record count past the end",
         [](std::string& b) { StoreLittle32(b.data() + 4, 0xFFFFFFFFU); }, "truncated"},
        {"last record cut", [](std::string& b) { b.resize(b.size() - 10); }, "truncated"},
        {"record length too small", [](std::string& b) { StoreLittle16(b.data() + 10, 12); },
         "fields need"},
        {"field of length 0", [](std::string& b) { b[32 + 16] = 0; }, "length 0"},
        {"field without a name", [](std::string& b) { b[32] = 0; }, "has no name"},
        {"no end of the field list",
         [](std::string& b) {
             // Seven 32-byte descriptors from offset 32 put the end mark at 32 + 7×32 = 256. The
             // header length is raised by 16 to claim room past it, and the mark itself is
             // overwritten with 'X', so no terminator is found.
             StoreLittle16(b.data() + 8, 32 + 7 * 32 + 16);
             b[32 + 7 * 32] = 'X';
         },
         "no end mark"},
        {"numeric with more decimals than positions", [](std::string& b) { b[64 + 17] = 9; },
         "decimals"},
    };
    for (const Case& c : cases) {
        std::string bytes = sample.table;
        c.damage(bytes);
        WriteFileBytes(path, bytes);
        std::string error = OpenAndReadAll(path);
        EXPECT_NE(error.find(c.error_part), std::string::npos) << c.name << ": " << error;
    }
}

TEST(DamagedTableTest, DamagedMemosGiveAnErrorTextAndEmptyValues) {
    TemporaryFolder folder;
    SampleFiles sample = MakeSample(folder);
    std::filesystem::path path = folder / "SAMPLE.DBF";
    std::filesystem::path memo_path = folder / "SAMPLE.FPT";
    // The memo field follows a one-byte prefix and the six earlier fields (6+6+8+4+1+8), giving
    // offset 34. The memo pointer itself is 4 bytes, making a 38-byte record.
    int memo_offset = 1 + 6 + 6 + 8 + 4 + 1 + 8;
    // Two 38-byte records end one byte before the end of the file, so the first record starts 1 +
    // 2×38 = 77 bytes before the end.
    std::size_t first_record =
        sample.table.size() - 1 - 2 * static_cast<std::size_t>(memo_offset + 4);

    std::string pointer_out = sample.table;
    StoreLittle32(pointer_out.data() + first_record + memo_offset, 999999);
    WriteFileBytes(path, pointer_out);
    {
        auto table = testing::OpenOrFail(path, OpenMode::kReadOnly);
        ASSERT_TRUE(table->First());
        // The memo error surfaces only when the memo is read; the open succeeded, and GetText
        // gives an empty string rather than the error.
        EXPECT_NE(table->GetMemo(6).ErrorText().find("no block 999999"), std::string::npos);
        EXPECT_EQ(table->GetText(6), "");
        ASSERT_TRUE(table->Next());
        // Damage to one record's pointer leaves the other record's memo readable.
        EXPECT_EQ(table->GetText(6), "memo contents");
    }
    WriteFileBytes(path, sample.table);
    std::string long_memo = sample.memo;
    // Memo blocks are 64 bytes, so the first memo occupies block 8 at offset 512. Its length word
    // lies 4 bytes into the block and is big-endian, unlike the table's numbers.
    StoreBig32(long_memo.data() + 512 + 4, 0x7FFFFFFF);  // first memo claims 2 GB
    WriteFileBytes(memo_path, long_memo);
    {
        auto table = testing::OpenOrFail(path, OpenMode::kReadOnly);
        ASSERT_TRUE(table->First());
        EXPECT_NE(table->GetMemo(6).ErrorText().find("runs past the end"), std::string::npos);
    }
    std::string no_block_size = sample.memo;
    // The block-size word lies at offset 6 of the memo header. This check fails the open itself,
    // unlike the memo errors above, which appear only on reading.
    StoreBig16(no_block_size.data() + 6, 0);
    WriteFileBytes(memo_path, no_block_size);
    EXPECT_NE(OpenAndReadAll(path).find("block size 0"), std::string::npos);
    std::filesystem::remove(memo_path);
    // With the memo file gone, a table that has a memo field no longer opens.
    EXPECT_NE(OpenAndReadAll(path).find("memo file"), std::string::npos);
    // The text for a missing table passes the system's own message through.
    EXPECT_NE(OpenAndReadAll(folder / "MISSING.DBF").find("No such file"), std::string::npos);
}

// Regression: a damaged "next free block" was trusted, and one append wrote a sparse memo
// file of 137 GB. A pointer past the end of the file marks the file as damaged.
TEST(DamagedTableTest, AFreeBlockPointerPastTheEndRefusesTheAppend) {
    // The next-free-block word is the first 4 bytes of the memo file, big-endian. Block 10 starts
    // at 640, which is the end of the file or within one block of it; block 11 starts at 704, past
    // the end. So only 10 is accepted.
    struct Case {
        std::uint32_t next_free;
        bool accepted;
    };
    TemporaryFolder folder;
    SampleFiles sample = MakeSample(folder);
    std::filesystem::path path = folder / "SAMPLE.DBF";
    std::filesystem::path memo_path = folder / "SAMPLE.FPT";
    // Two memos of one 64-byte block each follow the 512-byte header: blocks 8 and 9
    // (the last one not padded), so the next free block is 10.
    ASSERT_GT(sample.memo.size(), 512u + 64);
    ASSERT_LE(sample.memo.size(), 512u + 2 * 64);
    const Case cases[] = {{10, true}, {0x7FFFFFFF, false}, {11, false}};
    for (const Case& c : cases) {
        std::string memo = sample.memo;
        StoreBig32(memo.data(), c.next_free);
        WriteFileBytes(path, sample.table);
        WriteFileBytes(memo_path, memo);
        // Exclusive mode allows the edit and post below, which write a new memo.
        auto table = testing::OpenOrFail(path, OpenMode::kExclusive);
        ASSERT_TRUE(table->First());
        ASSERT_TRUE(table->Edit().Ok());
        ASSERT_TRUE(table->SetText(6, "a new memo").Ok());
        TableStatus posted = table->Post();
        EXPECT_EQ(posted.Ok(), c.accepted) << c.next_free << ": " << posted.ErrorText();
        if (!c.accepted) {
            EXPECT_NE(posted.ErrorText().find("damaged"), std::string::npos) << c.next_free;
            // Cancel drops the refused edit before the table is closed.
            table->Cancel();
        }
        table.reset();
        // 512 + 4×64 = 768 bytes covers the header, the two existing memos and one new block. A
        // refused post must not grow the file, and an accepted one adds at most one block at 10.
        EXPECT_LE(std::filesystem::file_size(memo_path), 512u + 4 * 64) << c.next_free;
    }
}

// Every single-byte change to the header and every truncation of the file either opens
// or gives an error text; reading whatever opened never crashes.
TEST(DamagedTableTest, NoByteOfTheHeaderCanCrashTheReader) {
    TemporaryFolder folder;
    SampleFiles sample = MakeSample(folder);
    std::filesystem::path path = folder / "SAMPLE.DBF";
    // 32 + 7×32 + 1 = 257 bytes covers the whole header up to and including the end mark; each
    // byte is set to five boundary values in turn.
    for (std::size_t position = 0; position < 32 + 7 * 32 + 1; ++position) {
        for (unsigned char value : {0x00, 0x01, 0x0D, 0x7F, 0xFF}) {
            std::string bytes = sample.table;
            bytes[position] = static_cast<char>(value);
            WriteFileBytes(path, bytes);
            OpenAndReadAll(path);
        }
    }
    // Truncations step by 7 bytes and the memo's by 5, so cuts land on many different field and
    // block boundaries.
    for (std::size_t length = 0; length < sample.table.size(); length += 7) {
        WriteFileBytes(path, std::string_view(sample.table).substr(0, length));
        OpenAndReadAll(path);
    }
    for (std::size_t length = 0; length < sample.memo.size(); length += 5) {
        WriteFileBytes(path, sample.table);
        WriteFileBytes(folder / "SAMPLE.FPT", std::string_view(sample.memo).substr(0, length));
        OpenAndReadAll(path);
    }
}

}  // namespace
}  // namespace vorlant
