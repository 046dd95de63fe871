/*
 * Runs the field codec directly on a record buffer, with no table: parsing numbers as numeric
 * fields hold them, encoding doubles, integers and text into each field kind, and reading them
 * back as double, integer or text. OneField parses one definition, places the field at offset 1
 * after a one-byte prefix, and fills it with the field's empty encoding, so each test starts from
 * an empty field. The cases pin rounding, width overflow, refusal without change, the empty states
 * (SYSMIS for doubles, kEmptyInteger for integers), and the date, date-time, logical and character
 * encodings.
 */
#include "platform/table/field_codec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "platform/base/missing_values.h"
#include "platform/table/byte_order.h"
#include "platform/table/field_definition.h"

namespace vorlant {
namespace {

// One field at offset 1 of a record buffer, as a table lays it out.
struct OneField {
    // Builds the FieldInfo from the first parsed definition; the dereference assumes the text
    // parses. The buffer is one blank byte plus Length() blanks, then EncodeEmpty writes the empty
    // state, and its status is discarded.
    explicit OneField(std::string_view definition)
        : field(DescribeField(ParseFieldDefinitions(definition)->front())) {
        field.offset = 1;
        record.assign(static_cast<std::size_t>(field.Length()) + 1, ' ');
        (void)EncodeEmpty(field, record.data());
    }
    // Returns only the field's bytes, without the prefix byte at index 0.
    std::string Bytes() const { return record.substr(1); }
    FieldInfo field;
    std::string record;
};

TEST(FieldCodecTest, ReadsNumbersAsStoredInNumericFields) {
    struct Case {
        std::string text;
        bool ok;
        double value;
    };
    // Expected values are the decimal literals themselves: the fast path must round
    // exactly as a correctly rounded conversion does.
    const Case cases[] = {
        {"     12.50", true, 12.5},
        {"-0.5", true, -0.5},
        {"+3", true, 3},
        {"0.1", true, 0.1},
        {"   0.3", true, 0.3},
        {"123456789.123456", true, 123456789.123456},
        {"1234567890123456789", true, 1234567890123456789.0},
        {"0.000000000000000000001", true, 1e-21},
        {"1E+3", true, 1000},
        {"  -7  ", true, -7},
        {"          ", false, 0},
        {"", false, 0},
        {"12a", false, 0},
        {".", false, 0},
        {"-", false, 0},
        {"**********", false, 0},
        {"1.2.3", false, 0},
        {std::string("  4\0\0", 5), true, 4},
    };
    // Surrounding blanks and trailing NUL bytes are accepted. An all-blank or empty text, a lone
    // sign or point, a second point, trailing letters and a field of asterisks are refused.
    for (const Case& c : cases) {
        double value = 0;
        EXPECT_EQ(ParseFieldNumber(c.text, value), c.ok) << '"' << c.text << '"';
        if (c.ok) {
            EXPECT_EQ(value, c.value) << '"' << c.text << '"';
        }
    }
}

TEST(FieldCodecTest, NumericFieldsRoundToTheirDecimalsAndRefuseWhatDoesNotFit) {
    // Width 5 with one decimal: 12.34 rounds to 12.3 and is right-aligned as " 12.3". -0.04 rounds
    // to zero and is written without a sign. 1234.5 would need 6 positions and is refused.
    OneField n("X,N,5,1");
    ASSERT_TRUE(EncodeDouble(n.field, n.record.data(), 12.34).Ok());
    EXPECT_EQ(n.Bytes(), " 12.3");
    EXPECT_DOUBLE_EQ(FieldDouble(n.field, n.record.data()), 12.3);
    ASSERT_TRUE(EncodeDouble(n.field, n.record.data(), -0.04).Ok());
    EXPECT_EQ(n.Bytes(), "  0.0");  // no negative zero
    TableStatus too_wide = EncodeDouble(n.field, n.record.data(), 1234.5);
    EXPECT_FALSE(too_wide.Ok());
    EXPECT_EQ(too_wide.ErrorText(), "Field X: 1234.5 does not fit in 5 positions");
    EXPECT_EQ(n.Bytes(), "  0.0");  // unchanged after a refusal
    EXPECT_FALSE(EncodeDouble(n.field, n.record.data(), 1e300).Ok());
    EXPECT_FALSE(EncodeDouble(n.field, n.record.data(), std::nan("")).Ok());
    // SYSMIS is accepted as a value and encodes as the all-blank empty state.
    ASSERT_TRUE(EncodeDouble(n.field, n.record.data(), SYSMIS).Ok());
    EXPECT_EQ(n.Bytes(), "     ");
    EXPECT_TRUE(FieldIsEmpty(n.field, n.record.data()));
    EXPECT_EQ(FieldDouble(n.field, n.record.data()), SYSMIS);
    EXPECT_EQ(FieldInteger(n.field, n.record.data()), kEmptyInteger);
}

TEST(FieldCodecTest, EmptyStatesOfEachKind) {
    // The empty values the program relies on: SYSMIS in doubles, the integer mark in
    // integers, blanks elsewhere.
    OneField b("X,B,8,2");
    EXPECT_EQ(FieldDouble(b.field, b.record.data()), SYSMIS);
    EXPECT_TRUE(FieldIsEmpty(b.field, b.record.data()));
    OneField i("X,I,4");
    EXPECT_EQ(FieldInteger(i.field, i.record.data()), kEmptyInteger);
    // An empty integer reads as kEmptyInteger even as a double, whereas the empty smallint below
    // reads as SYSMIS.
    EXPECT_EQ(FieldDouble(i.field, i.record.data()), kEmptyInteger);
    EXPECT_TRUE(FieldIsEmpty(i.field, i.record.data()));
    // Encoding SYSMIS into an integer field stores the integer mark.
    ASSERT_TRUE(EncodeDouble(i.field, i.record.data(), SYSMIS).Ok());
    EXPECT_EQ(FieldInteger(i.field, i.record.data()), kEmptyInteger);
    for (std::string_view definition : {"X,C,4", "X,D,8", "X,L,1", "X,T,8", "X,N,3,0"}) {
        OneField f(definition);
        EXPECT_TRUE(FieldIsEmpty(f.field, f.record.data())) << definition;
        EXPECT_EQ(FieldText(f.field, f.record.data()), "") << definition;
    }
}

TEST(FieldCodecTest, SmallintTakesTheIntegerMarkAsItsEmptyState) {
    // INTEGER,2 becomes a six-character numeric field, wide enough for "-32768". -32768.6 rounds
    // to -32769 and is refused like 32768, and text is right-aligned as in numeric fields.
    OneField s("X,INTEGER,2");
    ASSERT_TRUE(EncodeInteger(s.field, s.record.data(), -32768).Ok());
    EXPECT_EQ(s.Bytes(), "-32768");
    EXPECT_EQ(FieldInteger(s.field, s.record.data()), -32768);
    ASSERT_TRUE(EncodeInteger(s.field, s.record.data(), kEmptyInteger).Ok());
    EXPECT_TRUE(FieldIsEmpty(s.field, s.record.data()));
    EXPECT_EQ(FieldDouble(s.field, s.record.data()), SYSMIS);
    EXPECT_FALSE(EncodeInteger(s.field, s.record.data(), 32768).Ok());
    EXPECT_FALSE(EncodeDouble(s.field, s.record.data(), -32768.6).Ok());
    ASSERT_TRUE(EncodeText(s.field, s.record.data(), "17").Ok());
    EXPECT_EQ(s.Bytes(), "    17");
}

TEST(FieldCodecTest, IntegersStayWithinThirtyTwoBits) {
    OneField i("X,I,4");
    ASSERT_TRUE(EncodeInteger(i.field, i.record.data(), -2147483648LL).Ok());
    EXPECT_EQ(FieldInteger(i.field, i.record.data()), -2147483648LL);
    EXPECT_FALSE(EncodeInteger(i.field, i.record.data(), 2147483648LL).Ok());
    // 2.5 rounds to 3, so halves round away from zero rather than to even.
    ASSERT_TRUE(EncodeDouble(i.field, i.record.data(), 2.5).Ok());  // rounds half away
    EXPECT_EQ(FieldInteger(i.field, i.record.data()), 3);
}

TEST(FieldCodecTest, DatesAreDayNumbersFrom30December1899) {
    // Day numbers of the 1899-12-30 epoch as spreadsheets count them: 1900-01-01 is 2,
    // 2000-01-01 is 36526.
    OneField d("X,D,8");
    // Dates are stored as eight digits YYYYMMDD, while text input also accepts the dashed form and
    // FieldText gives it back dashed.
    ASSERT_TRUE(EncodeDouble(d.field, d.record.data(), 36526).Ok());
    EXPECT_EQ(d.Bytes(), "20000101");
    ASSERT_TRUE(EncodeText(d.field, d.record.data(), "19000101").Ok());
    EXPECT_EQ(FieldDouble(d.field, d.record.data()), 2);
    ASSERT_TRUE(EncodeText(d.field, d.record.data(), "2024-02-29").Ok());
    EXPECT_EQ(d.Bytes(), "20240229");
    EXPECT_EQ(FieldText(d.field, d.record.data()), "2024-02-29");
    EXPECT_FALSE(EncodeText(d.field, d.record.data(), "2023-02-29").Ok());
    EXPECT_FALSE(EncodeText(d.field, d.record.data(), "someday").Ok());
    // Month 13 makes the digits invalid, and the field reads as SYSMIS.
    d.record.replace(1, 8, "20231341");  // damaged digits read as empty, not garbage
    EXPECT_EQ(FieldDouble(d.field, d.record.data()), SYSMIS);
}

TEST(FieldCodecTest, DateTimesAreJulianDaysAndMilliseconds) {
    // 2000-01-01 is Julian day 2451545 (the J2000.0 epoch falls at its noon).
    OneField t("X,T,8");
    // Day number 36526 maps to Julian day 36526 + 2415019 = 2451545, stored little-endian in bytes
    // 1–4. The .5 fraction is half a day, 43,200,000 ms, stored in bytes 5–8.
    ASSERT_TRUE(EncodeDouble(t.field, t.record.data(), 36526.5).Ok());
    EXPECT_EQ(LoadLittle32(t.record.data() + 1), 2451545U);
    EXPECT_EQ(LoadLittle32(t.record.data() + 5), 43'200'000U);
    EXPECT_EQ(FieldDouble(t.field, t.record.data()), 36526.5);
    ASSERT_TRUE(EncodeText(t.field, t.record.data(), "2000-01-01 06:30:15").Ok());
    // 06:30:15 is 23,415 seconds, so 23,415,000 ms.
    EXPECT_EQ(LoadLittle32(t.record.data() + 5), (6 * 3600 + 30 * 60 + 15) * 1000U);
    EXPECT_EQ(FieldText(t.field, t.record.data()), "2000-01-01 06:30:15");
}

TEST(FieldCodecTest, LogicalsAndText) {
    OneField l("X,L,1");
    struct Case {
        std::string text;
        std::string stored;
    };
    // T, .t. and Y store "T"; false and 0 store "F"; empty text stores a blank; "yes" is refused.
    for (const Case& c : {Case{"T", "T"}, Case{".t.", "T"}, Case{"yes", ""}, Case{"Y", "T"},
                          Case{"false", "F"}, Case{"0", "F"}, Case{"", " "}}) {
        TableStatus status = EncodeText(l.field, l.record.data(), c.text);
        if (c.stored.empty()) {
            EXPECT_FALSE(status.Ok()) << c.text;
        } else {
            ASSERT_TRUE(status.Ok()) << c.text;
            EXPECT_EQ(l.Bytes(), c.stored) << c.text;
        }
    }
    OneField c("X,C,6");
    // The UTF-8 é becomes the single byte 0xE9, so nine characters are cut at six bytes. FieldText
    // converts back to UTF-8, while FieldChars returns the raw bytes.
    ASSERT_TRUE(EncodeText(c.field, c.record.data(), "caf\u00e9 au lait").Ok());
    EXPECT_EQ(c.Bytes(), "caf\xe9 a");  // Windows-1252 on disk, cut to the field
    EXPECT_EQ(FieldText(c.field, c.record.data()), "caf\u00e9 a");
    EXPECT_EQ(FieldChars(c.field, c.record.data()), "caf\xe9 a");
    ASSERT_TRUE(EncodeText(c.field, c.record.data(), " ab").Ok());
    EXPECT_EQ(FieldText(c.field, c.record.data()), " ab");  // leading blanks are data
    // A character field takes a number as text, refusing one whose text is too long for 6
    // positions.
    EXPECT_FALSE(EncodeDouble(c.field, c.record.data(), 1234567.5).Ok());
    ASSERT_TRUE(EncodeDouble(c.field, c.record.data(), 2.5).Ok());
    EXPECT_EQ(FieldDouble(c.field, c.record.data()), 2.5);
}

TEST(FieldCodecTest, NumericTextIsRefusedWithTheFieldName) {
    OneField b("AMOUNT,B,8,2");
    TableStatus status = EncodeText(b.field, b.record.data(), "twelve");
    EXPECT_EQ(status.ErrorText(), "Field AMOUNT: \"twelve\" is not a number");
    ASSERT_TRUE(EncodeText(b.field, b.record.data(), " 1e3 ").Ok());
    EXPECT_EQ(FieldDouble(b.field, b.record.data()), 1000);
    // Currency fields carry 4 decimals, so 12.34567 is stored rounded to 12.3457.
    OneField y("PRICE,Y,8");
    ASSERT_TRUE(EncodeDouble(y.field, y.record.data(), 12.34567).Ok());
    EXPECT_EQ(FieldDouble(y.field, y.record.data()), 12.3457);
}

}  // namespace
}  // namespace vorlant
