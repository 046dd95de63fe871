/*
 * Checks the byte layout of a chart page record and how a chart page takes its name from its
 * titles. The layout test sets every field through its setter, reads each one back from the raw
 * bytes with BytesAt, and compares it with a table of offset, width and expected value. It then
 * checks that the gaps between fields stay zero.
 */
#include "output/charts/chart_page.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

namespace vorlant {
namespace {

// Reads width bytes from offset as a little-endian integer. The loop starts at the highest byte
// and shifts left, so bytes 04 03 02 01 at offset 0 with width 4 give 0x01020304.
std::uint64_t BytesAt(const ChartPageRecord& record, int offset, int width) {
    std::uint64_t value = 0;
    for (int i = width - 1; i >= 0; --i) value = (value << 8) | record.bytes()[offset + i];
    return value;
}

// Every setter writes its field little-endian at the offset of the published layout.
TEST(ChartPageTest, FieldsSitAtTheirOffsets) {
    ChartPageRecord record;
    record.set_flags(0x01020304);
    record.set_series_count(0x0506);
    record.set_point_count(0x0708);
    record.set_secondary_type(7);
    record.set_type(ChartType::kSingleCase);
    record.SetHorizontalAxis(-1.5, 2.5, 0.25);
    record.SetVerticalAxis(10, 20, 2);
    record.set_option_a(0xA1);
    record.set_option_b(0xB2);
    record.set_legend_location(LegendLocation::kBottom);
    record.set_colour_value(330360);
    record.set_option_bits(0x0142);
    record.set_byte80(0x80);
    record.set_byte81(0x81);
    record.set_axis_formats(312);
    record.set_byte84(25);
    record.set_marker_size(9);
    record.set_legend_offset(30);
    record.set_byte89(1);
    record.set_word92(50);
    record.set_float_setting(95.0f);
    // The first two block sizes land swapped in the table below, with 0x1112 at offset 10 and
    // 0x1314 at offset 8. The last two go to offsets 100 and 102 in order.
    record.SetBlockSizes(0x1112, 0x1314, 0x1516, 0x1718);
    record.SetTitleSizes(0x191A, 0x1B1C);

    // Doubles and the float are compared by their bit patterns through std::bit_cast, so each
    // check is exact rather than numeric.
    const struct {
        int offset;
        int width;
        std::uint64_t value;
    } fields[] = {
        {0, 4, 0x01020304},
        {4, 2, 0x0506},
        {6, 2, 0x0708},
        {8, 2, 0x1314},
        {10, 2, 0x1112},
        {12, 2, 7},
        {16, 1, 19},
        {20, 8, std::bit_cast<std::uint64_t>(-1.5)},
        {28, 8, std::bit_cast<std::uint64_t>(2.5)},
        {36, 8, std::bit_cast<std::uint64_t>(0.25)},
        {44, 8, std::bit_cast<std::uint64_t>(10.0)},
        {52, 8, std::bit_cast<std::uint64_t>(20.0)},
        {60, 8, std::bit_cast<std::uint64_t>(2.0)},
        {68, 1, 0xA1},
        {69, 1, 0xB2},
        {70, 2, 3},
        {72, 4, 330360},
        {76, 2, 0x0142},
        {80, 1, 0x80},
        {81, 1, 0x81},
        {82, 2, 312},
        {84, 1, 25},
        {85, 1, 9},
        {87, 1, 30},
        {89, 1, 1},
        {92, 2, 50},
        {96, 4, std::bit_cast<std::uint32_t>(95.0f)},
        {100, 2, 0x1516},
        {102, 2, 0x1718},
        {106, 2, 0x191A},
        {108, 2, 0x1B1C},
    };
    for (const auto& field : fields) {
        EXPECT_EQ(BytesAt(record, field.offset, field.width), field.value) << field.offset;
    }
    EXPECT_EQ(record.HorizontalDecimals(), 3);
    EXPECT_EQ(record.VerticalDecimals(), 1);
    EXPECT_EQ(record.RightDecimals(), 2);
    // Nothing else was touched.
    for (int offset : {14, 15, 17, 18, 19, 78, 79, 86, 88, 90, 91, 94, 95, 104, 105, 110, 111}) {
        EXPECT_EQ(record.bytes()[offset], 0) << offset;
    }
}

TEST(ChartPageTest, NameIsTheFirstLineOfTheChartTitle) {
    ChartPage page;
    EXPECT_EQ(page.Name(), "");
    // A page with no titles has an empty name. Otherwise the name comes from the third title, cut
    // at its CR LF, and an out-of-range title index gives an empty string.
    page.titles = {"left", "right", "Time series of X\r\n(moving average = 3)"};
    EXPECT_EQ(page.Name(), "Time series of X");
    EXPECT_EQ(page.Title(7), "");
}

}  // namespace
}  // namespace vorlant
