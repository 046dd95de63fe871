#include "exchange/spss_pc/spss_pc_writer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "core/datafile/data_file.h"
#include "exchange/spss_pc/spss_pc_reader.h"
#include "spss_pc_file_builder.h"
#include "testing/file_bytes.h"
#include "testing/recording_user_interface.h"
#include "testing/table_rows.h"
#include "testing/temporary_folder.h"

namespace vorlant {
namespace {

using testing::DoubleBytes;
using Texts = std::vector<std::string>;

std::uint32_t Word(const std::string& bytes, std::size_t at, std::size_t width) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < width; ++i) {
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    }
    return value;
}

double Double(const std::string& bytes, std::size_t at) {
    double value = 0;
    std::memcpy(&value, bytes.data() + at, 8);
    return value;
}

class SpssPcWriterTest : public ::testing::Test {
protected:
    void Open(std::string_view definitions, const std::vector<Texts>& rows) {
        ASSERT_TRUE(testing::WriteTableRows(folder / "DATA.DBF", definitions, rows));
        ASSERT_TRUE(file.Open(folder / "DATA.DBF"));
    }
    bool ImportBack(const std::string& name) {
        if (!ReadSpssPcFile(folder / name, folder / "BACK.DBF", ui)) return false;
        return back.Open(folder / "BACK.DBF");
    }

    testing::TemporaryFolder folder;
    testing::RecordingUserInterface ui;
    DataFile file{DataFileServices{ui, {}, nullptr, nullptr}};
    DataFile back{DataFileServices{ui, {}, nullptr, nullptr}};
};

// Offsets and sizes worked out from the layout: 432 bytes of headers, 32 per record,
// a labels record of 16 bytes (V + W + 8 = 8 gives 16), 8 bytes per slot.
TEST_F(SpssPcWriterTest, SystemVariablesLeadTheSysFileOnly) {
    Open("INCOME2000,I;X,DOUBLE,10,2", {{"7", "1.5"}, {"8", ""}});
    struct Case {
        const char* name;
        std::uint32_t records;
    };
    for (const Case& each : {Case{"OUT.SYS", 5}, Case{"OUT.VOR", 2}}) {
        ASSERT_TRUE(WriteSpssPcFile(file, folder / each.name, ui)) << each.name;
        std::string bytes = testing::FileBytes(folder / each.name);
        std::size_t data_at = 432 + 32 * each.records + 16;
        EXPECT_EQ(Word(bytes, 340, 2), each.records) << each.name;
        EXPECT_EQ(Word(bytes, 342, 4), 2u) << each.name;
        EXPECT_EQ(Word(bytes, 32, 4), data_at) << each.name;
        EXPECT_EQ(Word(bytes, 36, 4), 2 * 8 * each.records) << each.name;
        EXPECT_EQ(bytes.size(), data_at + 2 * 8 * each.records) << each.name;
        EXPECT_EQ(bytes.substr(260, 4), "SPSS");
        std::size_t first = 432 + 32 * (each.records - 2);  // INCOME2000's record
        EXPECT_EQ(bytes.substr(first + 16, 8), "INCOME20") << each.name;
        if (each.records == 5) {
            EXPECT_EQ(bytes.substr(432 + 16, 8), "$CASENUM");
            EXPECT_EQ(Double(bytes, data_at), 1.0);
            EXPECT_EQ(bytes.substr(data_at + 8, 8), " 1/ 1/97");
            EXPECT_EQ(Double(bytes, data_at + 16), 0.0);
            EXPECT_EQ(Double(bytes, data_at + 40), 2.0);  // the second case's number
        }
        EXPECT_EQ(Double(bytes, data_at + 8 * (each.records - 2)), 7.0) << each.name;
        EXPECT_EQ(Double(bytes, data_at + 8 * (each.records - 1)), 1.5) << each.name;
    }
}

TEST_F(SpssPcWriterTest, LabelsGoToDosAndTheDictionaryKeepsItsText) {
    Open("N,I;S,C,12", {{"1", "\u00E1 la carte"}});
    VariableInfo& n = file.dictionary().variables[0];
    n.description = "R\u00E9gion";
    n.value_labels = {"1 = 'Yes'"};
    n.missing1 = "9";
    ASSERT_TRUE(WriteSpssPcFile(file, folder / "OUT.VOR", ui));
    EXPECT_EQ(n.description, "R\u00E9gion");
    std::string bytes = testing::FileBytes(folder / "OUT.VOR");
    // Two records of which S takes two slots (a continuation), so three records.
    std::size_t labels_at = 432 + 3 * 32;
    std::string area =
        std::string(1, 6) + "R\x82gion" + DoubleBytes(1) + std::string(1, 5) + "'Yes'";
    EXPECT_EQ(Word(bytes, labels_at, 4), 3u);
    EXPECT_EQ(Word(bytes, labels_at + 4, 4), area.size() + 1);
    EXPECT_EQ(bytes.substr(labels_at + 8, area.size()), area);
    EXPECT_EQ(Word(bytes, 432, 4), 8u);            // value labels start after V = 7
    EXPECT_EQ(Word(bytes, 432 + 4, 4), 8u + 14u);  // and run 14 bytes
    EXPECT_EQ(Double(bytes, 432 + 24), 9.0);       // the missing value
    EXPECT_EQ(bytes[432 + 32 + 13], 12);           // S keeps its width
    EXPECT_EQ(bytes[432 + 64 + 14], 0);            // over a continuation record

    ASSERT_TRUE(ImportBack("OUT.VOR"));
    const VariableInfo& read = back.dictionary().variables[0];
    EXPECT_EQ(read.description, "R\u00E9gion");
    EXPECT_EQ(read.value_labels, Texts{"1 = 'Yes'"});
    EXPECT_EQ(read.missing1, "9");
    ASSERT_TRUE(back.table().First());
    EXPECT_EQ(back.table().GetText(1), "\u00E1 la carte");  // not "ß la carte"
}

TEST_F(SpssPcWriterTest, TheHeaderAnnouncesTheCasesWritten) {
    Open("N,I", {{"1"}, {"2"}, {"3"}});
    ASSERT_TRUE(file.table().GoTo(2));
    ASSERT_TRUE(file.table().Delete());
    ASSERT_TRUE(WriteSpssPcFile(file, folder / "OUT.VOR", ui));
    std::string bytes = testing::FileBytes(folder / "OUT.VOR");
    EXPECT_EQ(Word(bytes, 342, 4), 2u);
    EXPECT_EQ(Word(bytes, 348, 4), 2u);
    ASSERT_TRUE(ImportBack("OUT.VOR"));
    EXPECT_EQ(back.table().RecordCount(), 2u);
}

// Checked once by hand with GNU PSPP 1.6.2 (not a dependency of the tests): pspp-convert
// of a 70000-case .SYS written here gave every value exactly but stopped after 4464
// cases, that version reading a 16-bit case count; PSPP's current reader takes the 32
// bits at 342 and 348 that the file holds. Its two public sample files (one compressed)
// imported here give the values pspp-convert gives, and a .SYS with a description
// "Région", missing value 9, labels 1 'Yes' and 2 'No' and the strings "Anaá" and
// "Cléo" showed all of them in PSPP's DISPLAY DICTIONARY and LIST (ENCODING='CP850').
TEST_F(SpssPcWriterTest, MoreThan65535CasesGoThereAndBack) {
    std::vector<Texts> rows;
    for (int i = 1; i <= 70000; ++i)
        rows.push_back({std::to_string(i), "row " + std::to_string(i)});
    Open("N,I;S,C,10", rows);
    ASSERT_TRUE(WriteSpssPcFile(file, folder / "BIG.SYS", ui));
    ASSERT_TRUE(ImportBack("BIG.SYS"));
    Table& table = back.table();
    EXPECT_EQ(table.RecordCount(), 70000u);
    ASSERT_TRUE(table.Last());
    EXPECT_EQ(table.GetText(0), "70000");  // $CASENUM
    EXPECT_EQ(table.GetText(3), "70000");
    EXPECT_EQ(table.GetText(4), "row 70000");
}

TEST_F(SpssPcWriterTest, TooManyRecordsAreRefusedBeforeAnythingIsWritten) {
    std::string definitions;
    for (int i = 1; i <= 1998; ++i) definitions += (i > 1 ? ";V" : "V") + std::to_string(i) + ",I";
    Open(definitions, {{"1"}});
    EXPECT_TRUE(WriteSpssPcFile(file, folder / "OUT.VOR", ui));
    EXPECT_FALSE(WriteSpssPcFile(file, folder / "OUT.SYS", ui));
    EXPECT_EQ(ui.messages.back().text, "Cannot export files with more than 1022 variables");
    EXPECT_FALSE(std::filesystem::exists(folder / "OUT.SYS"));
}

}  // namespace
}  // namespace vorlant
