/*
 * Checks the Triple-S export against hand-worked output, a round trip through the import, and a
 * failed write. The fixture writes a three-record table with a decimal, a character and a logical
 * field, gives the first variable a label and a value label that need escaping, and opens it. Each
 * test then calls WriteTripleS on that open file, which writes the description to OUT.SSS and the
 * fixed-width records to OUT.ASC.
 */
#include "exchange/triple_s/triple_s_export.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "core/datafile/data_file.h"
#include "exchange/triple_s/triple_s_import.h"
#include "testing/file_bytes.h"
#include "testing/recording_user_interface.h"
#include "testing/table_rows.h"
#include "testing/temporary_folder.h"

namespace vorlant {
namespace {

// Each case maps an input text to its expected markup: markup characters become entities,
// non-ASCII letters become numeric references, line breaks become <br/>, and characters XML cannot
// hold are dropped.
TEST(XmlEscapedTest, TextsAreEscapedForXml) {
    struct Case {
        const char* text;
        const char* escaped;
    };
    const Case cases[] = {
        {"R&D", "R&amp;D"},
        {"a<b>'c\"", "a&lt;b&gt;&apos;c&quot;"},
        {"R\u00E9gion", "R&#233;gion"},
        {"\u20AC 5", "&#8364; 5"},  // beyond Latin-1: its Unicode code
        {"\x80", "&#8364;"},        // a stray byte is read as Windows-1252
        {"one\r\ntwo\nthree", "one<br/>two<br/>three"},
        {"bell\x07", "bell"},  // XML cannot hold it at all
        {"tab\there", "tab\there"},
    };
    for (const Case& each : cases) EXPECT_EQ(XmlEscaped(each.text), each.escaped) << each.text;
}

class TripleSExportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The second record leaves X and NAME empty, so the export's handling of blanks shows up
        // in the data file.
        ASSERT_TRUE(
            testing::WriteTableRows(folder / "DATA.DBF", "X,DOUBLE,10,2;NAME,C,10;OK,L",
                                    {{"1.5", "ab", "T"}, {"", "", "F"}, {"10", "cde", "T"}}));
        ASSERT_TRUE(file.Open(folder / "DATA.DBF"));
        // The ampersand and the accented letter must come out as "&amp;" and "&#233;" in the
        // label.
        file.dictionary().variables[0].description = "R&D \u00E9";
        file.dictionary().variables[0].value_labels = {"10 = 'Ten'"};
    }

    testing::TemporaryFolder folder;
    testing::RecordingUserInterface ui;
    DataFile file{DataFileServices{ui, {}, nullptr, nullptr}};
};

// Widths and positions worked out by hand from the three records.
TEST_F(TripleSExportTest, TheDescriptionAndTheFixedWidthDataAgree) {
    ASSERT_TRUE(WriteTripleS(file, folder / "OUT.SSS", ui));
    // Each field gets the width of its longest text. X's longest is "1.5", so it takes columns 1
    // to 3 and right-aligns "10" as " 10". NAME's longest is "cde", so it takes 4 to 6 and is
    // left-aligned. OK takes column 7, with 1 for true and 0 for false. Empty values become
    // blanks.
    EXPECT_EQ(testing::FileBytes(folder / "OUT.ASC"), "1.5ab 1\r\n      0\r\n 10cde1\r\n");
    std::string description = testing::FileBytes(folder / "OUT.SSS");
    for (const char* part : {
             "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<sss version=\"1.2\">\r\n",
             "\t\t\t<variable ident=\"1\" type=\"quantity\">\r\n\t\t\t\t<name>X</name>\r\n"
             "\t\t\t\t<label>R&amp;D &#233;</label>\r\n"
             "\t\t\t\t<position start=\"1\" finish=\"3\"/>\r\n\t\t\t\t<values>\r\n"
             "\t\t\t\t\t<range from=\"1.5\" to=\"10\"/>\r\n"
             "\t\t\t\t\t<value code=\"10\">Ten</value>\r\n\t\t\t\t</values>\r\n",
             "<variable ident=\"2\" type=\"character\">\r\n\t\t\t\t<name>NAME</name>\r\n"
             "\t\t\t\t<position start=\"4\" finish=\"6\"/>\r\n\t\t\t\t<size>3</size>\r\n",
             "<variable ident=\"3\" type=\"logical\">\r\n\t\t\t\t<name>OK</name>\r\n"
             "\t\t\t\t<position start=\"7\" finish=\"7\"/>\r\n",
             "<origin>Qoramind - DATA.DBF</origin>",
         }) {
        // Each fragment only has to appear somewhere in the file, so elements not listed here
        // cannot break the test.
        EXPECT_NE(description.find(part), std::string::npos) << part;
    }
}

TEST_F(TripleSExportTest, AnExportReadsBackTheSame) {
    ASSERT_TRUE(WriteTripleS(file, folder / "OUT.SSS", ui));
    ASSERT_TRUE(ReadTripleS(folder / "OUT.SSS", folder / "BACK.DBF", ui));
    DataFile back{DataFileServices{ui, {}, nullptr, nullptr}};
    ASSERT_TRUE(back.Open(folder / "BACK.DBF"));
    EXPECT_EQ(back.dictionary().variables[0].description, "R&D \u00E9");
    EXPECT_EQ(back.dictionary().variables[0].value_labels, std::vector<std::string>{"10 = 'Ten'"});
    Table& table = back.table();
    std::vector<std::string> rows;
    for (bool more = table.First(); more && !table.Eof(); more = table.Next()) {
        // An empty X shows as "-", so the test can tell an empty value from zero after the round
        // trip.
        rows.push_back((table.IsEmpty(0) ? std::string("-") : std::to_string(table.GetDouble(0))) +
                       "|" + table.GetText(1) + "|" + (table.GetBoolean(2) ? "T" : "F"));
    }
    EXPECT_EQ(rows, (std::vector<std::string>{"1.500000|ab|T", "-||F", "10.000000|cde|T"}));
}

TEST_F(TripleSExportTest, AFailedWriteKeepsTheOlderFiles) {
    std::ofstream(folder / "OUT.SSS") << "old";
    // Because OUT.ASC is a directory, writing the data file must fail, and the test then checks
    // that the old description survives and a message reaches the interface.
    std::filesystem::create_directory(folder / "OUT.ASC");  // cannot be replaced by a file
    EXPECT_FALSE(WriteTripleS(file, folder / "OUT.SSS", ui));
    EXPECT_EQ(testing::FileBytes(folder / "OUT.SSS"), "old");
    EXPECT_FALSE(ui.messages.empty());
}

}  // namespace
}  // namespace vorlant
