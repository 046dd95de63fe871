/*
 * Checks how definition text becomes FieldDefinition and FieldInfo values. It covers every
 * accepted form, the error text for each kind of invalid definition, the limits on field count and
 * record length, the round trip through FieldDefinitionText, and the three lists a restructuring
 * passes. A definition is a name, a type and an optional length and decimals, separated by commas
 * or slashes, with definitions joined by semicolons. The case table is parsed one entry at a time,
 * then created as one table and read back. This requires the in-memory description and the one
 * reread from the file to agree.
 */
#include "platform/table/field_definition.h"

#include <gtest/gtest.h>

#include <string>

#include "table_test_support.h"

namespace vorlant {
namespace {

// One accepted definition with every property DescribeField must derive from it. The stated length
// often differs from the stored one: DOUBLE,10 and DATE,1 both store 8 bytes, MEMO,10 stores 4,
// and INTEGER,2 stores 6 bytes with size 2.
struct DefinitionCase {
    std::string text;
    FieldKind kind;
    FieldType type;
    int length;  // bytes in the record
    int decimals;
    int size;
    bool is_double;
    BinarySubtype subtype;
    char letter;
};

// Every form the program passes: the restructuring words, the short letters of the
// new-file and import paths, and the slash form of dummy recoding.
const DefinitionCase kDefinitionCases[] = {
    {"A,CHAR,20", FieldKind::kCharacter, FieldType::kString, 20, 0, 20, false, BinarySubtype::kNone,
     'C'},
    {"B,DOUBLE,10,2", FieldKind::kDouble, FieldType::kFloat, 8, 2, 8, true, BinarySubtype::kNone,
     'B'},
    {"C,DOUBLE,10,0", FieldKind::kDouble, FieldType::kFloat, 8, 0, 8, true, BinarySubtype::kNone,
     'B'},
    {"D,INTEGER,4", FieldKind::kInteger, FieldType::kInteger, 4, 0, 4, false, BinarySubtype::kNone,
     'I'},
    {"E,INTEGER,2", FieldKind::kSmallint, FieldType::kSmallint, 6, 0, 2, false,
     BinarySubtype::kNone, 'N'},
    {"F,LOGICAL,1", FieldKind::kLogical, FieldType::kBoolean, 1, 0, 1, false, BinarySubtype::kNone,
     'L'},
    {"G,DATE,8", FieldKind::kDate, FieldType::kDate, 8, 0, 8, false, BinarySubtype::kNone, 'D'},
    {"H,DATE,1", FieldKind::kDate, FieldType::kDate, 8, 0, 8, false, BinarySubtype::kNone, 'D'},
    {"I,MEMO,10", FieldKind::kMemo, FieldType::kMemo, 4, 0, 4, false, BinarySubtype::kNone, 'M'},
    {"J,BINARY,10", FieldKind::kBinary, FieldType::kBlob, 4, 0, 4, false, BinarySubtype::kText,
     'M'},
    {"K,BINARY,4", FieldKind::kBinary, FieldType::kBlob, 4, 0, 4, false, BinarySubtype::kText, 'M'},
    {"L/N/2/0", FieldKind::kNumeric, FieldType::kFloat, 2, 0, 2, false, BinarySubtype::kNone, 'N'},
    {"M,C,10,0", FieldKind::kCharacter, FieldType::kString, 10, 0, 10, false, BinarySubtype::kNone,
     'C'},
    {"N,N,10,2", FieldKind::kNumeric, FieldType::kFloat, 10, 2, 10, false, BinarySubtype::kNone,
     'N'},
    {"O,I,4,0", FieldKind::kInteger, FieldType::kInteger, 4, 0, 4, false, BinarySubtype::kNone,
     'I'},
    {"P,L,1,0", FieldKind::kLogical, FieldType::kBoolean, 1, 0, 1, false, BinarySubtype::kNone,
     'L'},
    {"Q,D,8,0", FieldKind::kDate, FieldType::kDate, 8, 0, 8, false, BinarySubtype::kNone, 'D'},
    {"R,M,10,0", FieldKind::kMemo, FieldType::kMemo, 4, 0, 4, false, BinarySubtype::kNone, 'M'},
    {"S,B,8,2", FieldKind::kDouble, FieldType::kFloat, 8, 2, 8, true, BinarySubtype::kNone, 'B'},
    {"T,T,8,0", FieldKind::kDateTime, FieldType::kDateTime, 8, 0, 8, false, BinarySubtype::kNone,
     'T'},
    {"U,IMAGE,10", FieldKind::kImage, FieldType::kBlob, 4, 0, 4, false, BinarySubtype::kImage, 'P'},
    {"V,CURRENCY,8", FieldKind::kCurrency, FieldType::kCurrency, 8, 4, 8, false,
     BinarySubtype::kNone, 'Y'},
    {"W,F,12,3", FieldKind::kFloat, FieldType::kFloat, 12, 3, 12, false, BinarySubtype::kNone, 'F'},
    {" x , char , 5 ", FieldKind::kCharacter, FieldType::kString, 5, 0, 5, false,
     BinarySubtype::kNone, 'C'},
};

// The same check runs for the parsed description and for the field read from the file, so
// SCOPED_TRACE labels each failure with its definition text.
void ExpectField(const FieldInfo& field, const DefinitionCase& expected) {
    SCOPED_TRACE(expected.text);
    EXPECT_EQ(field.Kind(), expected.kind);
    EXPECT_EQ(field.type, expected.type);
    EXPECT_EQ(field.Length(), expected.length);
    EXPECT_EQ(field.Decimals(), expected.decimals);
    EXPECT_EQ(field.size, expected.size);
    EXPECT_EQ(field.is_double, expected.is_double);
    EXPECT_EQ(field.binary_subtype, expected.subtype);
    EXPECT_EQ(field.letter, expected.letter);
}

TEST(FieldDefinitionTest, EachFormCreatesTheStatedField) {
    std::string all;
    for (const DefinitionCase& c : kDefinitionCases) {
        auto parsed = ParseFieldDefinitions(c.text);
        ASSERT_TRUE(parsed.Ok()) << c.text << ": " << parsed.ErrorText();
        ASSERT_EQ(parsed->size(), 1U);
        ExpectField(DescribeField(parsed->front()), c);
        // The definitions are joined with semicolons in case order, so field i of the table
        // matches case i.
        all.append(c.text).append(";");
    }
    // All at once into one table, then read back from the file.
    testing::TemporaryFolder folder;
    auto table = testing::CreateAndOpen(folder / "ALL.DBF", all);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->FieldCount(), static_cast<int>(std::size(kDefinitionCases)));
    for (int i = 0; i < table->FieldCount(); ++i) ExpectField(table->Field(i), kDefinitionCases[i]);
    // Index 23 is the last case, " x , char , 5 ": blanks around each part are trimmed and the
    // name is stored in upper case.
    EXPECT_EQ(table->Field(23).Name(), "X");
}

TEST(FieldDefinitionTest, InvalidDefinitionsGiveAnErrorText) {
    struct Case {
        std::string text;
        std::string expected_part;
    };
    // Names must begin with a letter, have at most 10 characters, use only the allowed characters,
    // and be unique regardless of case. CHAR takes 1 to 254 positions, N takes 1 to 20, and
    // INTEGER takes only size 2 or 4. A sixth part is refused.
    const Case cases[] = {
        {"", "at least one field"},
        {";;", "at least one field"},
        {"AGE", "type is missing"},
        {"AGE,", "type is missing"},
        {"AGE,FOO,1", "unknown type \"FOO\""},
        {"NAME,CHAR", "1 to 254"},
        {"NAME,CHAR,0", "1 to 254"},
        {"NAME,CHAR,255", "1 to 254"},
        {"NAME,CHAR,x", "not a whole number"},
        {"NAME,CHAR,-3", "not a whole number"},
        {"X,N,5,x", "decimals are not a whole number"},
        {"1ST,CHAR,5", "must begin with a letter"},
        {"ELEVENCHARS,CHAR,5", "longer than 10"},
        {"A-B,CHAR,5", "letters, digits"},
        {",CHAR,5", "Field name is empty"},
        {"A,CHAR,5;a,N,3,0", "used twice"},
        {"A,N,5,4", "too many decimals"},
        {"A,N,21,0", "1 to 20"},
        {"A,N,0,0", "1 to 20"},
        {"A,INTEGER,3", "size 2 or 4"},
        {"A,DOUBLE,10,19", "at most 18 decimals"},
        {"A,CHAR,5,0,1", "too many parts"},
    };
    for (const Case& c : cases) {
        auto parsed = ParseFieldDefinitions(c.text);
        ASSERT_FALSE(parsed.Ok()) << c.text;
        EXPECT_NE(parsed.ErrorText().find(c.expected_part), std::string::npos)
            << c.text << " gave: " << parsed.ErrorText();
    }
}

TEST(FieldDefinitionTest, TooManyFieldsOrTooLongARecordIsRefused) {
    std::string many;
    // The loop runs kMaxFields + 1 times, one field past the limit.
    for (int i = 0; i <= kMaxFields; ++i)
        many.append("F").append(std::to_string(i)).append(",L,1;");
    EXPECT_NE(ParseFieldDefinitions(many).ErrorText().find("at most 2038 fields"),
              std::string::npos);
    std::string wide;
    // 300 fields of 254 bytes need 76,200 bytes per record, past the record-length limit.
    for (int i = 0; i < 300; ++i) wide.append("F").append(std::to_string(i)).append(",CHAR,254;");
    EXPECT_NE(ParseFieldDefinitions(wide).ErrorText().find("exceeds the limit"), std::string::npos);
    // 2000 variables, the program's limit, fit in one header.
    std::string two_thousand;
    // 2000 descriptors need a header of 32 + 2000×32 + 1 = 64,033 bytes, within the 16-bit
    // header-length word.
    for (int i = 0; i < 2000; ++i) {
        two_thousand.append("F").append(std::to_string(i)).append(",DOUBLE,10,0;");
    }
    EXPECT_TRUE(ParseFieldDefinitions(two_thousand).Ok());
}

TEST(FieldDefinitionTest, DefinitionTextRecreatesTheField) {
    for (const DefinitionCase& c : kDefinitionCases) {
        FieldDefinition definition = ParseFieldDefinitions(c.text)->front();
        // Writing a definition back to text and parsing it again must give an equal definition for
        // every form, including slash and lower-case input.
        auto again = ParseFieldDefinitions(FieldDefinitionText(definition));
        ASSERT_TRUE(again.Ok()) << FieldDefinitionText(definition) << ": " << again.ErrorText();
        EXPECT_EQ(again->front(), definition) << c.text;
    }
}

TEST(FieldDefinitionTest, ReadsTheThreeListsOfARestructuring) {
    // A reordering's change list and a rename, as the dictionary passes them.
    auto plan = ParseRestructure("NEW1,DOUBLE,10,2;D1/N/2/0", "OLD1;old2",
                                 "AGE,AGE,DOUBLE,10,0,(3);NAME,NAME,CHAR,20,(1);X,Y,INTEGER,2");
    ASSERT_TRUE(plan.Ok()) << plan.ErrorText();
    ASSERT_EQ(plan->added.size(), 2U);
    EXPECT_EQ(plan->added[1].kind, FieldKind::kNumeric);
    // Dropped names come back in upper case.
    EXPECT_EQ(plan->dropped, (std::vector<std::string>{"OLD1", "OLD2"}));
    ASSERT_EQ(plan->changed.size(), 3U);
    EXPECT_EQ(plan->changed[0].old_name, "AGE");
    EXPECT_EQ(plan->changed[0].position, 3);
    EXPECT_EQ(plan->changed[0].definition.kind, FieldKind::kDouble);
    EXPECT_EQ(plan->changed[1].definition.length, 20);
    EXPECT_EQ(plan->changed[1].position, 1);
    EXPECT_EQ(plan->changed[2].definition.name, "Y");
    EXPECT_EQ(plan->changed[2].definition.kind, FieldKind::kSmallint);
    // A change without a parenthesised position gets position 0.
    EXPECT_EQ(plan->changed[2].position, 0);

    // A change entry needs at least old name, new name and type. The position must be a number,
    // and the new name obeys the same rules as any field name.
    EXPECT_NE(ParseRestructure("", "", "AGE,AGE").ErrorText().find("old name, new name"),
              std::string::npos);
    EXPECT_NE(ParseRestructure("", "", "AGE,AGE,CHAR,5,(x)").ErrorText().find("position"),
              std::string::npos);
    EXPECT_NE(ParseRestructure("", "", "AGE,9X,CHAR,5").ErrorText().find("begin with a letter"),
              std::string::npos);
}

}  // namespace
}  // namespace vorlant
