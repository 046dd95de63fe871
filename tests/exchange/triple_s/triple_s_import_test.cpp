/*
 * Tests the Triple-S import, ReadTripleS, by writing a description and its records into a
 * temporary folder, importing them to NEW.DBF, and opening the result. Column turns each field
 * into comparable texts, and Variable looks up a dictionary entry by name. The tests cover every
 * variable kind, CSV records, range handling, UTF-16 metadata, reported problems, oversized or
 * unsafe descriptions, the containment of a record href, and a description without data. Wherever
 * an import is refused, the test also checks that exactly one message was shown and no data file
 * was made.
 */
#include "exchange/triple_s/triple_s_import.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "core/datafile/data_file.h"
#include "exchange/triple_s/triple_s_metadata.h"
#include "testing/recording_user_interface.h"
#include "testing/temporary_folder.h"

namespace vorlant {
namespace {

using Texts = std::vector<std::string>;

// Binary mode keeps the "\r\n" line ends and the raw Latin-1 and UTF-16 bytes exactly as given.
void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A description of every kind the import maps, laid out by hand: the columns below are
// the positions of each variable in the records of kRecords.
constexpr std::string_view kDescription = R"(<?xml version="1.0" encoding="ISO-8859-1"?>
<!DOCTYPE sss PUBLIC "-//Triple-S//DTD Survey Interchange v1.2//EN" "http://triple-s.org/dtd/sss_v12.dtd">
<sss version="2.0" languages="fr en">
  <survey>
    <record ident="V">
      <variable ident="1" type="single">
        <name>Q1</name>
        <label><text xml:lang="en">Month</text><text xml:lang="fr">Mois</text></label>
        <position start="3" finish="4"/>
        <values>
          <value code="1">Jan</value><value code="2">Feb</value><value code="3">Mar</value>
          <value code="4">Apr</value><value code="5">May</value><value code="6">Jun</value>
          <value code="7">Jul</value><value code="8">Aug</value><value code="9">Sep</value>
          <value code="10">Oct</value><value code="11">Nov</value><value code="12">D&amp;c</value>
        </values>
      </variable>
      <variable ident="2" type="multiple">
        <name>Q2</name>
        <label>Seen</label>
        <position start="5" finish="7"/>
        <values><value code="1">A</value><value code="2">B</value><value code="3">C</value></values>
      </variable>
      <variable ident="3" type="character">
        <name>Q3</name>
        <label>Other&#233;</label>
        <position start="8" finish="13"/>
        <size>6</size>
      </variable>
      <variable ident="4" type="quantity">
        <name>Q4</name>
        <position start="14" finish="18"/>
        <values><range from="0.000" to="99.9"/></values>
      </variable>
      <variable ident="5" type="logical">
        <name>Q5</name>
        <position start="19"/>
      </variable>
      <variable ident="6" type="multiple">
        <name>Q6</name>
        <label>Two best</label>
        <position start="20" finish="23"/>
        <spread subfields="2"/>
        <values><value code="1">A</value><value code="2">B</value></values>
      </variable>
      <variable ident="7" type="date">
        <name>D</name>
        <position start="24" finish="31"/>
      </variable>
      <variable ident="8" type="time">
        <name>T</name>
        <position start="32" finish="35"/>
      </variable>
    </record>
  </survey>
</sss>
)";

// Two records, field by field: Q1 (3-4), Q2 (5-7), Q3 (8-13), Q4 (14-18), Q5 (19),
// Q6 (20-23), D (24-31), T (32-35); the second leaves most of them blank.
const std::string kRecords = std::string("  ") + "07" + "101" + "Smith " + " 1.5 " + "1" + "0102" +
                             "19440228" + "1230" + "\r\n" + "  " + "12" + "   " + "\xE9t\xE9   " +
                             "    0" + " " + "01  " + std::string(8, ' ') + "    " + "\r\n";

class TripleSImportTest : public ::testing::Test {
protected:
    // The records file is named after the description with the given extension; nullptr writes
    // none. The call fails when ReadTripleS refuses or the new file cannot be opened.
    bool Import(std::string_view description, const char* data_extension = ".asc",
                std::string_view records = kRecords) {
        // Removing NEW.DBF first lets the loops check that a refused import made no file, rather
        // than finding one left by an earlier iteration.
        std::filesystem::remove(folder / "NEW.DBF");
        WriteFile(folder / "survey.sss", description);
        if (data_extension != nullptr) {
            WriteFile(folder / (std::string("survey") + data_extension), records);
        }
        if (!ReadTripleS(folder / "survey.sss", folder / "NEW.DBF", ui)) return false;
        return file.Open(folder / "NEW.DBF");
    }
    // Numbers in shortest form, logicals as T or F, dates as day numbers, "-" for empty.
    Texts Column(const std::string& name) {
        Table& table = file.table();
        // A negative index means the import made no such field.
        int field = table.FieldIndex(name);
        EXPECT_GE(field, 0) << name;
        Texts values;
        for (bool more = table.First(); more && !table.Eof(); more = table.Next()) {
            FieldKind kind = table.Field(field).Kind();
            if (table.IsEmpty(field)) {
                values.push_back("-");
            } else if (kind == FieldKind::kLogical) {
                values.push_back(table.GetBoolean(field) ? "T" : "F");
            } else if (kind == FieldKind::kCharacter || kind == FieldKind::kMemo) {
                values.push_back(table.GetText(field));
            } else {
                // The "{}" format gives the shortest form, so 1.5 reads "1.5" rather than
                // "1.500000".
                values.push_back(fmt::format("{}", table.GetDouble(field)));
            }
        }
        return values;
    }
    const VariableInfo& Variable(const std::string& name) {
        return file.dictionary().variables[static_cast<std::size_t>(file.dictionary().Find(name))];
    }
    std::string Errors() const {
        std::string text;
        // Messages are joined with "|" so that a failed ASSERT shows all of them on one line.
        for (const auto& message : ui.messages) text += message.text + "|";
        return text;
    }

    testing::TemporaryFolder folder;
    testing::RecordingUserInterface ui;
    DataFile file{DataFileServices{ui, {}, nullptr, nullptr}};
};

// Expected values read off the records above by hand.
TEST_F(TripleSImportTest, EveryKindMapsOntoItsVariables) {
    // Q2, a multiple with three codes, becomes one variable per code. Q6 is spread over two
    // subfields, so it becomes Q6_1 and Q6_2, for 11 variables in all.
    ASSERT_TRUE(Import(kDescription)) << Errors();
    Texts names;
    for (const VariableInfo& variable : file.dictionary().variables) names.push_back(variable.name);
    EXPECT_EQ(names,
              (Texts{"Q1", "Q2_1", "Q2_2", "Q2_3", "Q3", "Q4", "Q5", "Q6_1", "Q6_2", "D", "T"}));
    // Columns 3-4 hold "07" and "12", which read as 7 and 12.
    EXPECT_EQ(Column("Q1"), (Texts{"7", "12"}));
    EXPECT_EQ(Variable("Q1").value_labels.size(), 12u);
    EXPECT_EQ(Variable("Q1").value_labels.back(), "12 = 'D&c'");
    EXPECT_EQ(Variable("Q1").description, "Mois");  // the survey's first language
    // Q2's columns hold "101" in the first record, so the first and third codes are set. The blank
    // second record gives 0 for every code.
    EXPECT_EQ(Column("Q2_1"), (Texts{"1", "0"}));
    EXPECT_EQ(Column("Q2_2"), (Texts{"0", "0"}));
    EXPECT_EQ(Column("Q2_3"), (Texts{"1", "0"}));
    // Each per-code variable is labelled with its code's label, then " - ", then the variable's
    // label.
    EXPECT_EQ(Variable("Q2_2").description, "B - Seen");
    EXPECT_EQ(Variable("Q2_2").value_labels, (Texts{"0 = 'NO'", "1 = 'YES'"}));
    // The second record's bytes are read as Latin-1, as the description declares, and trailing
    // blanks are trimmed, so "Smith " becomes "Smith".
    EXPECT_EQ(Column("Q3"), (Texts{"Smith", "\u00E9t\u00E9"}));
    EXPECT_EQ(Variable("Q3").description, "Other\u00E9");
    // The range's lower bound "0.000" has three decimals, and that sets the variable's decimals.
    EXPECT_EQ(Column("Q4"), (Texts{"1.5", "0"}));
    EXPECT_EQ(Variable("Q4").decimals, 3);
    // Column 19 holds "1", giving T, in the first record and a blank, giving F, in the second.
    EXPECT_EQ(Column("Q5"), (Texts{"T", "F"}));
    // Q6's four columns split into two-column subfields: "0102" gives 1 and 2, and "01  " gives 1
    // and a blank.
    EXPECT_EQ(Column("Q6_1"), (Texts{"1", "1"}));
    EXPECT_EQ(Column("Q6_2"), (Texts{"2", "-"}));  // "00" stores nothing
    // The second subfield points to the first one's labels instead of holding its own.
    EXPECT_EQ(Variable("Q6_2").label_link, file.dictionary().Find("Q6_1"));
    EXPECT_EQ(Column("D"), (Texts{"16130", "-"}));  // 1944-02-28 counted from 1899-12-30
    // The time comes back as text: Column would have printed any other kind as a number.
    EXPECT_EQ(Column("T"), (Texts{"12:30", "-"}));
}

// The text of kDescription before "<record" supplies the header, so only the record changes.
TEST_F(TripleSImportTest, CsvRecordsTakeFieldsByNumberAfterSkippedLines) {
    std::string description(kDescription.substr(0, kDescription.find("<record")));
    description += R"(<record ident="V" format="csv" skip="1">
      <variable ident="1" type="quantity"><name>N</name><position start="2"/></variable>
      <variable ident="2" type="character"><name>S</name><position start="1"/><size>20</size></variable>
    </record></survey></sss>)";
    // The skip of 1 drops the header line, and each position start is a field number. The quoted
    // comma stays inside "Smith, J", doubled quotes become one, and the empty trailing field
    // leaves N empty.
    ASSERT_TRUE(
        Import(description, ".dat", "header,line\n\"Smith, J\",4.25\n\"say \"\"hi\"\"\",\n"))
        << Errors();
    EXPECT_EQ(Column("S"), (Texts{"Smith, J", "say \"hi\""}));
    EXPECT_EQ(Column("N"), (Texts{"4.25", "-"}));
}

// The range states the values allowed, not their width: a 32-bit range over 9 columns.
TEST_F(TripleSImportTest, AQuantitysRangeDoesNotSetItsWidth) {
    // The value is 9 columns wide, from its position, and "000000011" reads as 11.
    ASSERT_TRUE(Import(R"(<sss version="2.0"><survey><record ident="A">
        <variable ident="1" type="quantity"><name>foyer</name><position start="1" finish="9"/>
        <values><range from="-2147483648" to="2147483647"/></values></variable>
        </record></survey></sss>)",
                       ".asc", "000000011\r\n000000022\r\n"))
        << Errors();
    // The imported name is upper-cased, so "foyer" is found as FOYER.
    EXPECT_EQ(Column("FOYER"), (Texts{"11", "22"}));
}

TEST_F(TripleSImportTest, MetadataInUtf16WithItsMarkIsRead) {
    std::string description(kDescription);
    // The declared encoding changes to match the bytes built below.
    description.replace(description.find("ISO-8859-1"), 10, "UTF-16");
    description.replace(description.find("Other&#233;"), 11, "Other\xE9");  // one Latin-1 byte
    // After the FF FE mark, each byte is followed by a zero byte. This makes little-endian UTF-16,
    // in which the byte \xE9 stands for U+00E9.
    std::string utf16 = "\xFF\xFE";
    for (char letter : description) {
        utf16 += letter;
        utf16 += '\0';
    }
    ASSERT_TRUE(Import(utf16)) << Errors();
    EXPECT_EQ(Variable("Q3").description, "Other\u00E9");
    EXPECT_EQ(Column("Q1"), (Texts{"7", "12"}));
}

TEST_F(TripleSImportTest, ProblemsAreShownTogetherAndNothingIsMade) {
    struct Case {
        const char* variable;
        const char* problem;
    };
    // Each case pairs one broken variable with the single message it must cause. Two problems in
    // one variable come together in one message, separated by "\n".
    const Case cases[] = {
        {R"(<variable type="character"><name>c1</name><position start="1" finish="4"/></variable>)",
         "C1 has no variable size defined"},
        {R"(<variable type="single"><name>s</name><position start="0"/><values><value code="1">a</value></values></variable>)",
         "S has no valid starting position."},
        {R"(<variable type="single"><name>s</name><position start="5" finish="4"/><values><value code="1">a</value></values></variable>)",
         "S end position is lower than start position.\nS size is too small to hold all values."},
        {R"(<variable type="single"><position start="1"/><values><value code="1">a</value></values></variable>)",
         "Variable 1 without a name."},
        {R"(<variable type="single"><name>s</name><position start="1"/></variable>)",
         "S has no value codes."},
        {R"(<variable type="single"><name>s</name><position start="1"/><values><value code="10">a</value></values></variable>)",
         "S size is too small to hold all values."},
        {R"(<variable type="multiple"><name>m</name><position start="1" finish="2"/><values><value code="x">a</value></values></variable>)",
         "M contains a non-numeric value"},
        {R"(<variable type="multiple"><name>m</name><position start="1" finish="2"/><values><value code="3">a</value></values></variable>)",
         "M size is too small to hold all values."},
        {R"(<variable type="multiple"><name>x</name><position start="1" finish="5"/><spread subfields="2"/><values><value code="1">a</value></values></variable>)",
         "X size is invalid."},
        {R"(<variable type="multiple"><name>x</name><position start="1" finish="4"/><spread/><values><value code="1">a</value></values></variable>)",
         "X has no subfield values."},
    };
    // The loop reuses the fixture, so the messages are cleared before each case.
    for (const Case& each : cases) {
        ui.messages.clear();
        std::string description = std::string("<sss version=\"1.2\"><survey><record ident=\"V\">") +
                                  each.variable + "</record></survey></sss>";
        EXPECT_FALSE(Import(description)) << each.problem;
        ASSERT_EQ(ui.messages.size(), 1u) << each.problem;
        EXPECT_EQ(ui.messages[0].text, each.problem);
        EXPECT_FALSE(std::filesystem::exists(folder / "NEW.DBF")) << each.problem;
    }
}

TEST_F(TripleSImportTest, MoreVariablesThanADataFileHoldsAreRefused) {
    // The 3000 subfields give 3000 variables, which is over the limit of 2000 named in the
    // message.
    EXPECT_FALSE(Import(R"(<sss version="2.0"><survey><record ident="A">
        <variable type="multiple"><name>x</name><position start="1" finish="3000"/>
        <spread subfields="3000"/><values><value code="1">a</value></values></variable>
        </record></survey></sss>)"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "The description makes 3000 variables; a data file holds 2000.");
    EXPECT_FALSE(std::filesystem::exists(folder / "NEW.DBF"));
}

TEST_F(TripleSImportTest, UnsafeOrBrokenDescriptionsAreRefused) {
    // None of these may produce a file. Each must be refused with a message that starts with the
    // same text.
    const char* cases[] = {
        "<sss>not closed",
        "<other/>",
        // Entity declarations could expand without bound or reach other files.
        "<!DOCTYPE sss [<!ENTITY a \"aaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]><sss>&b;</sss>",
        "<!DOCTYPE sss [<!ENTITY e SYSTEM \"file:///etc/passwd\">]><sss>&e;</sss>",
    };
    for (const char* description : cases) {
        ui.messages.clear();
        EXPECT_FALSE(Import(description)) << description;
        ASSERT_EQ(ui.messages.size(), 1u) << description;
        EXPECT_TRUE(ui.messages[0].text.starts_with("This is not a valid Triple-s file"))
            << ui.messages[0].text;
        EXPECT_FALSE(std::filesystem::exists(folder / "NEW.DBF"));
    }
}

TEST_F(TripleSImportTest, TheRecordsHrefStaysInsideTheDescriptionsFolder) {
    std::filesystem::create_directory(folder / "inner");
    WriteFile(folder / "inner" / "DATA.TXT", "x");
    WriteFile(folder / "outside.txt", "x");
    // The name is matched regardless of case: "data.txt" finds DATA.TXT.
    EXPECT_EQ(ContainedDataFile(folder / "inner", "data.txt"), folder / "inner" / "DATA.TXT");
    for (const char* href : {"../outside.txt", "/etc/passwd", "http://example.org/data.txt",
                             "file:data.txt", "./data.txt", "sub/data.txt", ""}) {
        EXPECT_FALSE(ContainedDataFile(folder / "inner", href)) << href;
    }
    // A refused href falls back to the description's own name with ".ASC".
    std::string description(kDescription);
    // The replaced text, <record ident="V">, is 18 characters long.
    description.replace(description.find("<record ident=\"V\">"), 18,
                        "<record ident=\"V\" href=\"../survey.asc\">");
    ASSERT_TRUE(Import(description)) << Errors();
    EXPECT_EQ(Column("Q1"), (Texts{"7", "12"}));
}

TEST_F(TripleSImportTest, WithoutADataFileTheVariablesComeWithoutCases) {
    // Passing nullptr writes no records file.
    ASSERT_TRUE(Import(kDescription, nullptr)) << Errors();
    EXPECT_EQ(file.table().RecordCount(), 0u);
    // The dictionary still holds the 11 variables the description makes.
    EXPECT_EQ(file.dictionary().size(), 11);
}

}  // namespace
}  // namespace vorlant
