/*
 * Checks the delimited text export against bytes written by hand. SetUp writes and opens a
 * three-record table whose second record is all empty and whose memo holds a line break. Each test
 * exports that table to OUT.TXT and reads the bytes back, either one separator form at a time or
 * with long texts cut and uncut.
 */
#include "exchange/delimited/delimited_export.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/datafile/data_file.h"
#include "testing/file_bytes.h"
#include "testing/recording_user_interface.h"
#include "testing/table_rows.h"
#include "testing/temporary_folder.h"

namespace vorlant {
namespace {

class DelimitedExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(testing::WriteTableRows(folder / "DATA.DBF",
                                            "ID,I;X,DOUBLE,10,2;NAME,C,10;NOTE,M",
                                            {{"1", "1.5", "Smith, J", "one\r\ntwo"},
                                             {"", "", "", ""},
                                             {"3", "2.126", "Brown", "x"}}));
        ASSERT_TRUE(file.Open(folder / "DATA.DBF"));
    }
    // Uses EXPECT rather than ASSERT so that a failed export still returns whatever OUT.TXT holds
    // for the comparison; each call overwrites the same file.
    std::string Export(const DelimitedExportOptions& options) {
        EXPECT_TRUE(ExportDelimited(file, folder / "OUT.TXT", options, ui));
        return testing::FileBytes(folder / "OUT.TXT");
    }

    testing::TemporaryFolder folder;
    testing::RecordingUserInterface ui;
    // Declared after folder and ui, so both are built before this data file, which uses ui, and
    // both outlive it.
    DataFile file{DataFileServices{ui, {}, nullptr, nullptr}};
};

// Lines written by hand from the three records: X with its 2 decimals (2.126 rounded to
// 2.13), missing numbers empty, memo lines each followed by a blank.
TEST_F(DelimitedExportTest, EachSeparatorWritesItsForm) {
    struct Case {
        DelimitedExportOptions options;
        const char* text;
    };
    // The memo's two lines come out as "one two ". Comma quotes texts and memos but not numbers,
    // and tab quotes nothing. Quoted tab, with the option after the separator set, writes numbers
    // as stored (1.5, 2.126) and quotes only NAME.
    const Case cases[] = {
        {{DelimitedSeparator::kComma},
         "ID,X,NAME,NOTE\r\n1,1.50,\"Smith, J\",\"one two \"\r\n,,\"\",\"\"\r\n"
         "3,2.13,\"Brown\",\"x \"\r\n"},
        {{DelimitedSeparator::kTab},
         "ID\tX\tNAME\tNOTE\r\n1\t1.50\tSmith, J\tone two \r\n\t\t\t\r\n3\t2.13\tBrown\tx \r\n"},
        {{DelimitedSeparator::kTabQuoted, true},
         "ID\tX\tNAME\tNOTE\r\n1\t1.5\t\"Smith, J\"\tone two \r\n\t\t\"\"\t\r\n"
         "3\t2.126\t\"Brown\"\tx \r\n"},
    };
    for (const Case& each : cases) EXPECT_EQ(Export(each.options), each.text);
}

TEST_F(DelimitedExportTest, LongTextsAreCutOnlyWhenAsked) {
    // Puts 300 characters into field 3, NOTE, of the third record. Uncut, the export keeps all of
    // them plus the memo's trailing blank; cut, it keeps 255, drops the blank and reports the cut
    // through the flag.
    ASSERT_TRUE(file.table().GoTo(3));
    ASSERT_TRUE(file.table().Edit());
    ASSERT_TRUE(file.table().SetText(3, std::string(300, 'a')));
    ASSERT_TRUE(file.table().Post());
    bool cut = false;
    DelimitedExportOptions options{DelimitedSeparator::kTab};
    ASSERT_TRUE(ExportDelimited(file, folder / "OUT.TXT", options, ui, &cut));
    EXPECT_FALSE(cut);
    EXPECT_NE(testing::FileBytes(folder / "OUT.TXT").find(std::string(300, 'a') + " "),
              std::string::npos);
    options.cut_long_texts = true;
    ASSERT_TRUE(ExportDelimited(file, folder / "OUT.TXT", options, ui, &cut));
    EXPECT_TRUE(cut);
    EXPECT_NE(testing::FileBytes(folder / "OUT.TXT").find("\t" + std::string(255, 'a') + "\r\n"),
              std::string::npos);
}

}  // namespace
}  // namespace vorlant
