/*
 * Tests the structure file: tab-separated lines, where the first holds seven rights flags followed
 * directly by a password slot, and each later line describes a variable, starting with its name.
 * ReadStructure loads a file into a Dictionary already built from the table's fields,
 * ApplyStructureLines applies lines in memory, StructureLines produces them and SaveStructure2
 * writes them to disk. The cases cover older layouts, defaults kept for empty or bad values, TABs
 * and line breaks inside free texts, and a round trip whose bytes are checked for Windows-1252 and
 * CR LF.
 */
#include "core/dictionary/structure_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/dictionary/companion_files.h"
#include "dictionary_fixtures.h"
#include "testing/temporary_folder.h"

namespace vorlant {
namespace {

using testing::DictionaryFixture;
using testing::LegacyFields;

// Binary mode keeps CR LF and single Windows-1252 bytes exactly as written, so the byte assertions
// see the file unchanged.
std::string FileBytes(const std::filesystem::path& path) {
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return bytes.str();
}

// Find's result is cast to size_t, so a name it does not find makes at() throw instead of reading
// past the vector.
const VariableInfo& Variable(const Dictionary& dictionary, const char* name) {
    return dictionary.variables.at(static_cast<std::size_t>(dictionary.Find(name)));
}

// fixtures/dictionary/legacy.STR is written by hand in the layouts older files have:
// a short rights line, old lines without formula, a line for a field that is gone, two
// lines for AGE, a description that holds a formula, Windows-1252 text and CR LF.
TEST(StructureFileTest, ReadsTheLegacyLayouts) {
    // The dictionary is built from the table first; the file's line for a field that is gone must
    // not make the read fail.
    Dictionary dictionary = Dictionary::FromFields(LegacyFields());
    ASSERT_TRUE(ReadStructure(DictionaryFixture("legacy.STR"), dictionary));

    // "1101" is padded with "1": only delete existing variables is forbidden.
    EXPECT_EQ(dictionary.security.rights.Flags(), "1101111");
    EXPECT_FALSE(dictionary.security.HasPassword());

    const VariableInfo& age = Variable(dictionary, "AGE");  // the later line wins
    EXPECT_EQ(age.alignment, Alignment::kCentre);
    EXPECT_EQ(age.display_width, 6);
    EXPECT_EQ(age.description, "Age (later line)");
    EXPECT_EQ(age.missing1, "99");
    EXPECT_EQ(age.missing2, "0");
    EXPECT_EQ(age.missing3, "120");
    // In memory the long description keeps CR LF; on disk its line break is stored as 0x86, as the
    // round trip checks.
    EXPECT_EQ(age.long_description, "Asked at intake\r\nSecond line");

    const VariableInfo& sex = Variable(dictionary, "SEX");  // older layout
    EXPECT_EQ(sex.description, "Sex of respondent");
    EXPECT_EQ(sex.key_value, "1");
    EXPECT_FALSE(sex.missing2_mode);
    EXPECT_EQ(sex.decimals, 2);
    EXPECT_TRUE(sex.formula.empty());
    EXPECT_TRUE(sex.long_description.empty());

    const VariableInfo& name = Variable(dictionary, "NAME");
    EXPECT_TRUE(name.read_only);
    EXPECT_EQ(name.decimals, 0);  // 3 is dropped: strings keep no decimals
    // A description starting with '=' also yields a formula: the formula is the text after '=',
    // while the description keeps the whole text.
    EXPECT_EQ(name.description, "=UPPER(NAME)");
    EXPECT_EQ(name.formula, "UPPER(NAME)");

    const VariableInfo& income = Variable(dictionary, "INCOME");
    EXPECT_EQ(income.description, "Income in \u20ac");
    EXPECT_EQ(income.formula, "INCOME*12");
    EXPECT_EQ(income.reserved, 7);
    // The link names line 1 of the file (SEX), which is field 3 of this table.
    EXPECT_EQ(income.label_link, dictionary.Find("SEX"));

    const VariableInfo& visit = Variable(dictionary, "VISIT");  // no line: defaults
    EXPECT_EQ(visit.display_width, 8);
    EXPECT_EQ(visit.alignment, Alignment::kRight);
}

TEST(StructureFileTest, FirstLineRightsAndPassword) {
    struct Case {
        const char* line;
        const char* flags;
        const char* slot;
    };
    // Missing flags are padded with "1" ("10" gives "1011111", an empty line all ones). Text after
    // the seventh character is the password slot, with trailing blanks trimmed.
    const Case cases[] = {
        {"10", "1011111", ""},
        {"", "1111111", ""},
        {"0000000", "0000000", ""},
        {"1111111$argon2id$v=19$x", "1111111", "$argon2id$v=19$x"},
        {"1111111SCRAMBLED  ", "1111111", "SCRAMBLED"},
    };
    for (const Case& c : cases) {
        Dictionary dictionary;
        // No variables exist, so only the first line has any effect.
        ApplyStructureLines({c.line}, dictionary);
        EXPECT_EQ(dictionary.security.rights.Flags(), c.flags) << c.line;
        EXPECT_EQ(dictionary.security.password_slot, c.slot) << c.line;
    }
}

TEST(StructureFileTest, EmptyOrBadNumbersKeepTheDefault) {
    Dictionary dictionary = Dictionary::FromFields({testing::Field("X", FieldKind::kDouble, 8)});
    // The read-only column "yes", width 300, decimals -1 and link 99999 are all refused. Each
    // value keeps what DefaultVariableInfo gives a double field.
    ApplyStructureLines({"1111111", "x\t\tyes\t300\t-1\t\t\t\t\t\t99999\t"}, dictionary);
    const VariableInfo& x = dictionary.variables[0];
    EXPECT_EQ(x.alignment, Alignment::kRight);
    EXPECT_FALSE(x.read_only);
    EXPECT_EQ(x.display_width, 8);
    EXPECT_EQ(x.decimals, 2);
    EXPECT_TRUE(x.missing2_mode);
    EXPECT_EQ(x.label_link, -1);
}

TEST(StructureFileTest, RoundTripKeepsEveryField) {
    testing::TemporaryFolder folder;
    Dictionary dictionary = Dictionary::FromFields(LegacyFields());
    VariableInfo& age = dictionary.variables[2];
    age.alignment = Alignment::kCentre;
    age.read_only = true;
    age.display_width = 12;
    age.missing1 = "-1";
    age.missing2_mode = false;
    age.missing2 = "0";
    age.missing3_mode = false;
    age.missing3 = "999";
    age.key_value = "42";
    age.description = "Age \u00e0 l'entr\u00e9e";
    age.formula = "YEAR(VISIT)-1950";
    age.long_description = "line one\r\nline two";
    // Every column is moved away from its default, so a column the writer drops or the reader
    // misplaces fails in the loop below.
    age.reserved = 200;
    dictionary.variables[0].label_link = 3;
    // Clearing this right turns off the sixth flag, which the byte check at the end expects as
    // "1111101".
    dictionary.security.rights.Set(Right::kPrintExport, false);
    dictionary.security.password_slot = "$argon2id$v=19$m=65536,t=2,p=1$c2FsdA$aGFzaA";

    std::filesystem::path path = folder / "DATA.STR";
    // The read-back dictionary is built from the same fields, so indexes line up for the
    // comparison by position.
    ASSERT_TRUE(SaveStructure2(path, dictionary).Ok());
    Dictionary read_back = Dictionary::FromFields(LegacyFields());
    ASSERT_TRUE(ReadStructure(path, read_back));
    EXPECT_EQ(read_back.security, dictionary.security);
    for (std::size_t i = 0; i < dictionary.variables.size(); ++i) {
        const VariableInfo& a = dictionary.variables[i];
        const VariableInfo& b = read_back.variables[i];
        SCOPED_TRACE(a.name);
        EXPECT_EQ(a.alignment, b.alignment);
        EXPECT_EQ(a.read_only, b.read_only);
        EXPECT_EQ(a.display_width, b.display_width);
        EXPECT_EQ(a.decimals, b.decimals);
        EXPECT_EQ(a.missing1, b.missing1);
        EXPECT_EQ(a.missing2, b.missing2);
        EXPECT_EQ(a.missing3, b.missing3);
        EXPECT_EQ(a.missing2_mode, b.missing2_mode);
        EXPECT_EQ(a.missing3_mode, b.missing3_mode);
        EXPECT_EQ(a.key_value, b.key_value);
        EXPECT_EQ(a.description, b.description);
        EXPECT_EQ(a.formula, b.formula);
        EXPECT_EQ(a.long_description, b.long_description);
        EXPECT_EQ(a.label_link, b.label_link);
        EXPECT_EQ(a.reserved, b.reserved);
    }
    // On disk: Windows-1252 and CR LF, the line break of the long description as 0x86.
    std::string bytes = FileBytes(path);
    // The literal is split so the hex escape does not swallow the following "e" as another hex
    // digit.
    EXPECT_NE(bytes.find("Age \xe0 l'entr\xe9"
                         "e"),
              std::string::npos);
    EXPECT_NE(bytes.find("line one\x86line two\r\n"), std::string::npos);
    // The slot follows the seven flags with no separator between them.
    EXPECT_EQ(bytes.substr(0, 9), "1111101$a");
}

// Regression: a TAB or a line break typed into a description or a formula split the
// variable's line, so the rest of its fields (and the long description) were lost.
TEST(StructureFileTest, FreeTextsWithTabsAndLineBreaksStayOnTheirLine) {
    Dictionary dictionary = Dictionary::FromFields(
        {testing::Field("A", FieldKind::kDouble, 8), testing::Field("B", FieldKind::kDouble, 8)});
    dictionary.variables[0].description = "first\tsecond\nthird";
    dictionary.variables[0].formula = "A\r\n+1";
    dictionary.variables[0].long_description = "notes";
    dictionary.variables[1].description = "kept";
    std::vector<std::string> lines = StructureLines(dictionary);
    ASSERT_EQ(lines.size(), 3u);
    // Three lines are the rights line plus one per variable. Eighteen columns show that the TAB
    // and line breaks inside the texts added no fields.
    EXPECT_EQ(SplitTabs(lines[1]).size(), 18u);

    Dictionary read_back = Dictionary::FromFields(
        {testing::Field("A", FieldKind::kDouble, 8), testing::Field("B", FieldKind::kDouble, 8)});
    ApplyStructureLines(lines, read_back);
    // Read back, the TAB becomes a blank and each line break, CR LF or LF alone, becomes U+2020.
    // The long description and the next variable are left intact.
    EXPECT_EQ(read_back.variables[0].description, "first second\u2020third");
    EXPECT_EQ(read_back.variables[0].formula, "A\u2020+1");
    EXPECT_EQ(read_back.variables[0].long_description, "notes");
    EXPECT_EQ(read_back.variables[1].description, "kept");
}

TEST(StructureFileTest, ReadsLinesWithoutCarriageReturn) {
    testing::TemporaryFolder folder;
    std::filesystem::path path = folder / "data.str";
    // Lines end in LF alone and have 14 columns, fewer than the writer's 18. Width 9 and the
    // description in the fourteenth column are still read.
    std::ofstream(path, std::ios::binary) << "1111111\nX\t0\t0\t9\t1\t\t1\t\t1\t\t-1\t0\t\tPlain\n";
    Dictionary dictionary = Dictionary::FromFields({testing::Field("X", FieldKind::kDouble, 8)});
    ASSERT_TRUE(ReadStructure(path, dictionary));
    EXPECT_EQ(dictionary.variables[0].description, "Plain");
    EXPECT_EQ(dictionary.variables[0].display_width, 9);
    // A file that does not exist makes ReadStructure return false.
    EXPECT_FALSE(ReadStructure(folder / "none.str", dictionary));
}

}  // namespace
}  // namespace vorlant
