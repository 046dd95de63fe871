/*
 * Tests the SPSS/PC+ reader and the DOS code page conversion against files laid out by the test
 * builder. LabelArea, Records and Case make a seven-record file with labels and two cases. The
 * fixture writes bytes to IN.SYS, reads them into NEW.DBF and opens the result. The tests check
 * names, labels, missing values and column values, the expansion of compressed data, and that
 * every damaged file is refused with one message and no output.
 */
#include "exchange/spss_pc/spss_pc_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/datafile/data_file.h"
#include "exchange/spss_pc/dos_code_page.h"
#include "spss_pc_file_builder.h"
#include "testing/recording_user_interface.h"
#include "testing/temporary_folder.h"

namespace vorlant {
namespace {

using testing::DoubleBytes;
using testing::PcRecord;
using testing::PcSystemFile;
using Texts = std::vector<std::string>;

TEST(DosCodePageTest, ThePairsConvertBothWays) {
    EXPECT_EQ(DosToUtf8("\x8D"), "\u00EC");  // the first pair with DOS 8D is EC
    EXPECT_EQ(DosToUtf8("\x82"), "\u00E9");
    EXPECT_EQ(DosToUtf8("\xA0\xE1"), "\u00E1\u00DF");
    EXPECT_EQ(DosToUtf8("\x29"), ")");  // pairs below 129 are never read back
    EXPECT_EQ(Utf8ToDos("R\u00E9gion"), "R\x82gion");
    EXPECT_EQ(Utf8ToDos("\u00E1"), "\xA0");
    EXPECT_EQ(Utf8ToDos("plain"), "plain");
}

// Labels: "B" (variable label of N), then value labels of N: 1 'Yes', 2 No; the
// variable label of S holds DOS 8D.
std::string LabelArea() {
    // A variable label is a length byte and its text; a value label is an 8-byte value, a length
    // byte and its text. Positions count from 1 at the area's first byte, so the entry at offset 2
    // is position 3 and the one at offset 6 is position 7.
    std::string area;
    area += std::string(1, 1) + "B";                       // position 1
    area += std::string(1, 3) + "x\x8Dy";                  // position 3
    area += DoubleBytes(1) + std::string(1, 5) + "'Yes'";  // position 7
    area += DoubleBytes(2) + std::string(1, 2) + "No";     // position 21
    return area;                                           // 31 bytes
}

// Each record is one 8-byte slot of a case. The nameless format 0 record is LONG's second slot,
// the form the writer gives a continuation, so seven records make six variables. @ABC's label
// bytes 7 to 32 cover both value labels.
std::vector<PcRecord> Records() {
    return {
        {.name = "$WEIGHT"},
        {.name = "@ABC",
         .decimals = 1,
         .missing = 9,
         .label_position = 1,
         .labels_start = 7,
         .labels_end = 32},
        {.name = "A B"},
        {.name = "1ABC", .width = 10},
        {.name = "S", .format = 1, .width = 4, .label_position = 3},
        {.name = "LONG", .format = 1, .width = 12},
        {.name = "", .format = 0},
    };
}

// Builds four doubles, then S's bytes padded with blanks to 40, then LONG's text padded to its two
// slots: 56 bytes in all, one 8-byte slot per record.
std::string Case(double weight, double abc, double ab, double wide, const std::string& s,
                 const std::string& long_text) {
    std::string bytes =
        DoubleBytes(weight) + DoubleBytes(abc) + DoubleBytes(ab) + DoubleBytes(wide) + s;
    bytes.resize(40, ' ');
    std::string text = long_text;
    text.resize(16, ' ');
    return bytes + text;
}

class SpssPcReaderTest : public ::testing::Test {
protected:
    bool Import(const std::string& bytes) {
        std::ofstream(folder / "IN.SYS", std::ios::binary) << bytes;
        if (!ReadSpssPcFile(folder / "IN.SYS", folder / "NEW.DBF", ui)) return false;
        return file.Open(folder / "NEW.DBF");
    }
    Texts Column(int field) {
        Table& table = file.table();
        Texts values;
        for (bool more = table.First(); more && !table.Eof(); more = table.Next()) {
            values.push_back(table.IsEmpty(field) ? "-" : table.GetText(field));
        }
        return values;
    }

    testing::TemporaryFolder folder;
    testing::RecordingUserInterface ui;
    DataFile file{DataFileServices{ui, {}, nullptr, nullptr}};
};

std::string UncompressedFile() {
    // The second case holds -1.66e308, the PcRecord default missing value, in @ABC, and its LONG
    // text is empty, so both read as empty.
    std::string data = Case(0, 1.5, 2.5, 1234567890, "ab\xF5z", "hello world!") +
                       Case(1, -1.66e308, -3.7, 7, "\x82t\x82", "");
    return PcSystemFile(Records(), LabelArea(), data, 2);
}

// Expected values follow the format's rules by hand: names repaired, whole numbers cut
// toward zero, strings cut at F5 and read from DOS.
TEST_F(SpssPcReaderTest, AnUncompressedFileGivesItsVariablesLabelsAndCases) {
    ASSERT_TRUE(Import(UncompressedFile())) << (ui.messages.empty() ? "" : ui.messages[0].text);
    Texts names;
    for (const VariableInfo& variable : file.dictionary().variables) names.push_back(variable.name);
    EXPECT_EQ(names, (Texts{"WEIGHTX", "ABC", "AB", "ABC1", "S", "LONG"}));
    const VariableInfo& abc = file.dictionary().variables[1];
    EXPECT_EQ(abc.description, "B");
    EXPECT_EQ(abc.missing1, "9");
    EXPECT_EQ(abc.value_labels, (Texts{"1 = 'Yes'", "2 = 'No'"}));
    EXPECT_EQ(file.dictionary().variables[4].description, "x\u00ECy");
    EXPECT_EQ(Column(1), (Texts{"1.5", "-"}));
    // AB has no decimals, so 2.5 and -3.7 read as 2 and -3.
    EXPECT_EQ(Column(2), (Texts{"2", "-3"}));
    EXPECT_EQ(Column(3), (Texts{"1234567890", "7"}));  // ten digits need a double
    EXPECT_EQ(Column(4), (Texts{"ab", "\u00E9t\u00E9"}));
    EXPECT_EQ(Column(5), (Texts{"hello world!", "-"}));
}

TEST_F(SpssPcReaderTest, CompressedDataExpandTheirInstructions) {
    std::vector<PcRecord> records = {{.name = "N", .decimals = 2}};
    // One 8-byte block of instruction bytes is followed by the raw bytes of 4.25. The expected
    // column lists what the five one-slot cases must give.
    std::string data = std::string("\x6A\x69\x02\x01\x00\x6A\x6A\x6A", 8) + DoubleBytes(4.25);
    ASSERT_TRUE(Import(PcSystemFile(records, "", data, 5, true)));
    EXPECT_EQ(Column(0), (Texts{"1", "0", "-103", "4.25", "-"}));
}

TEST_F(SpssPcReaderTest, TruncatedAndLyingFilesAreRefusedWithoutAFile) {
    const std::string good = UncompressedFile();
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Copies the good file and overwrites one little-endian word, so each damaged file differs
    // from the good one in a single place.
    auto with_word = [&](std::size_t at, std::uint32_t value, std::size_t width) {
        std::string bytes = good;
        testing::PutWord(bytes, at, value, width);
        return bytes;
    };
    // 432 + 32 * 7 = 656, so "cut in the labels" ends 20 bytes into the 40-byte labels record.
    const std::size_t labels_at = 432 + 32 * Records().size();
    // 432 + 32 is @ABC's record, whose words at 4 and 8 hold its value label end and its variable
    // label position.
    const std::vector<Case> cases = {
        {"empty", ""},
        {"cut in the header", good.substr(0, 300)},
        {"cut in the variable records", good.substr(0, 500)},
        {"cut in the labels", good.substr(0, labels_at + 20)},
        {"cut in the data", good.substr(0, good.size() - 10)},
        {"no signature", with_word(260, 0, 4)},
        {"no variable records", with_word(340, 0, 2)},
        {"too many variable records", with_word(340, 60000, 2)},
        {"labels beyond the end", with_word(24, 0x7FFFFFF0, 4)},
        {"labels larger than the file", with_word(labels_at + 4, 0x7FFFFFF0, 4)},
        {"more cases than data", with_word(342, 70000, 4)},
        {"a compressed count beyond its bytes",
         PcSystemFile({{.name = "N"}}, "", std::string(8, '\x6A'), 4000000000u, true)},
        {"value labels beyond their record", with_word(432 + 32 + 4, 4000, 4)},
        {"a variable label beyond its record", with_word(432 + 32 + 8, 900, 4)},
    };
    for (const Case& each : cases) {
        // Cleared each time so that exactly one message per refusal is counted; NEW.DBF must not
        // appear, not even partly written.
        ui.messages.clear();
        EXPECT_FALSE(Import(each.bytes)) << each.what;
        EXPECT_EQ(ui.messages.size(), 1u) << each.what;
        EXPECT_FALSE(std::filesystem::exists(folder / "NEW.DBF")) << each.what;
    }
}

}  // namespace
}  // namespace vorlant
