/*
 * Tests the per-type tables: which filter classes each FieldType belongs to and whether it reads
 * as a number, the defaults a field gets without a dictionary line, and the type name printed with
 * its sizes. Field builds a FieldInfo from a kind, size and decimals, and each case's expected
 * type follows from that kind. InitNewVar is checked for where decimals and alignment depend on
 * type.
 */
#include "core/dictionary/variable_info.h"

#include <gtest/gtest.h>

#include "dictionary_fixtures.h"

namespace vorlant {
namespace {

using testing::Field;

TEST(FilterClassTest, EveryTypeFallsInItsClass) {
    // Classes as the type table lays them out; "-" types belong to "All" only.
    struct Case {
        FieldType type;
        bool numeric, strings, date, boolean, readable;
    };
    const Case cases[] = {
        {FieldType::kString, false, true, false, false, false},
        {FieldType::kSmallint, true, false, false, false, true},
        {FieldType::kInteger, true, false, false, false, true},
        {FieldType::kWord, true, false, false, false, true},
        {FieldType::kBoolean, false, false, false, true, true},
        {FieldType::kFloat, true, false, false, false, true},
        {FieldType::kCurrency, true, false, false, false, true},
        {FieldType::kBcd, true, false, false, false, true},
        {FieldType::kDate, false, false, true, false, true},
        {FieldType::kTime, false, false, true, false, true},
        {FieldType::kDateTime, false, false, true, false, false},
        {FieldType::kBytes, false, false, false, false, false},
        {FieldType::kVarBytes, false, false, false, false, false},
        {FieldType::kBlob, false, true, false, false, false},
        {FieldType::kMemo, false, true, false, false, false},
        {FieldType::kGraphic, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        // The type is traced by its integer value so a failing row names its type.
        SCOPED_TRACE(static_cast<int>(c.type));
        // Every type belongs to kAll, whatever its other classes.
        EXPECT_TRUE(InFilterClass(c.type, FilterClass::kAll));
        EXPECT_EQ(InFilterClass(c.type, FilterClass::kNumeric), c.numeric);
        EXPECT_EQ(InFilterClass(c.type, FilterClass::kStrings), c.strings);
        EXPECT_EQ(InFilterClass(c.type, FilterClass::kDate), c.date);
        EXPECT_EQ(InFilterClass(c.type, FilterClass::kBoolean), c.boolean);
        // Readable as a number is wider than numeric: Boolean, date and time qualify, while
        // DateTime, strings and binary types do not.
        EXPECT_EQ(IsReadableNumber(c.type), c.readable);
    }
}

TEST(DefaultVariableInfoTest, FieldsWithoutDictionaryLineGetTheTableDefaults) {
    struct Case {
        FieldInfo field;
        Alignment alignment;
        int width;
        int decimals;
    };
    const Case cases[] = {
        {Field("NAME", FieldKind::kCharacter, 20), Alignment::kLeft, 20, 0},
        {Field("LONG", FieldKind::kCharacter, 200), Alignment::kLeft, 50, 0},  // at most 50
        {Field("PRICE", FieldKind::kNumeric, 8, 3), Alignment::kRight, 8, 2},  // always 2
        {Field("RATE", FieldKind::kDouble, 8, 4), Alignment::kRight, 8, 2},
        {Field("COUNT", FieldKind::kInteger, 4), Alignment::kRight, 4, 0},
        {Field("OK", FieldKind::kLogical, 1), Alignment::kRight, 1, 0},
        {Field("NOTE", FieldKind::kMemo, 10), Alignment::kRight, 8, 0},  // memo: 8
        {Field("PIC", FieldKind::kImage, 10), Alignment::kRight, 8, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field.Name());
        // Each default also leaves read_only off, both range modes on, no label link (-1), and no
        // first missing value or labels.
        VariableInfo info = DefaultVariableInfo(c.field);
        EXPECT_EQ(info.name, c.field.Name());
        EXPECT_EQ(info.type, c.field.type);
        EXPECT_EQ(info.alignment, c.alignment);
        EXPECT_EQ(info.display_width, c.width);
        EXPECT_EQ(info.decimals, c.decimals);
        EXPECT_FALSE(info.read_only);
        EXPECT_TRUE(info.missing2_mode);
        EXPECT_TRUE(info.missing3_mode);
        EXPECT_EQ(info.label_link, -1);
        EXPECT_TRUE(info.missing1.empty() && info.value_labels.empty());
    }
}

TEST(TypeTextTest, NamesEachTypeWithItsSizes) {
    // Strings and numerics print their sizes, and a Smallint of size 6 prints 2. Float, integer,
    // Boolean and date types print the name alone.
    EXPECT_EQ(TypeText(Field("A", FieldKind::kCharacter, 20)), "STRING (20)");
    EXPECT_EQ(TypeText(Field("A", FieldKind::kNumeric, 8, 2)), "NUMERIC (8,2)");
    EXPECT_EQ(TypeText(Field("A", FieldKind::kDouble, 8, 2)), "FLOAT");
    EXPECT_EQ(TypeText(Field("A", FieldKind::kSmallint, 6)), "SMALLINT (2)");
    EXPECT_EQ(TypeText(Field("A", FieldKind::kInteger, 4)), "INTEGER");
    EXPECT_EQ(TypeText(Field("A", FieldKind::kLogical, 1)), "BOOLEAN");
    EXPECT_EQ(TypeText(Field("A", FieldKind::kDate, 8)), "DATE");
    EXPECT_EQ(TypeText(Field("A", FieldKind::kDateTime, 8)), "DATETIME");
    // Currency prints size and decimals like numeric; binary, image and general kinds print as
    // BLOB, IMAGE and GRAPHIC.
    EXPECT_EQ(TypeText(Field("A", FieldKind::kCurrency, 8, 4)), "CURRENCY (8,4)");
    EXPECT_EQ(TypeText(Field("A", FieldKind::kMemo, 10)), "MEMO");
    EXPECT_EQ(TypeText(Field("A", FieldKind::kBinary, 10)), "BLOB");
    EXPECT_EQ(TypeText(Field("A", FieldKind::kImage, 10)), "IMAGE");
    EXPECT_EQ(TypeText(Field("A", FieldKind::kGeneral, 10)), "GRAPHIC");
}

TEST(InitNewVarTest, DecimalsOnlyForDecimalTypes) {
    // A float keeps its 3 decimals and aligns right; a string given 3 decimals gets 0 and aligns
    // left.
    VariableInfo number = InitNewVar("X", FieldType::kFloat, 3, 12);
    EXPECT_EQ(number.decimals, 3);
    EXPECT_EQ(number.display_width, 12);
    EXPECT_EQ(number.alignment, Alignment::kRight);
    VariableInfo text = InitNewVar("S", FieldType::kString, 3, 30);
    EXPECT_EQ(text.decimals, 0);
    EXPECT_EQ(text.alignment, Alignment::kLeft);
}

}  // namespace
}  // namespace vorlant
