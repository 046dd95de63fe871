#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/matrix/case_matrix.h"
#include "output/charts/chart_view.h"

namespace vorlant {

// Chart type codes (page offset 16). Files may carry codes outside this list; such a
// page keeps its bytes and is drawn with its titles only.
//
// What each type expects in its data blocks (rows counted from 1; labels are titles 4
// onwards; SYSMIS marks a missing value):
//   1 pie          block 1: one count per row; option A: percent decimals 0 to 3.
//   2 histogram    block 1: the raw values in column 1, binned into point_count bars
//                  over the horizontal range; block 2: one row of mean, variance,
//                  count, minimum, maximum; option B = 1 draws the normal curve.
//   3, 22, 11      block 1: one value per category (bars from 0, also negative).
//   4              block 1: column 1 the bars, column 2 the line on the right axis.
//   5, 6           block 1: x in column 1 and one series per further column (a single
//                  column: one value per category); 6 adds the diagonal y = x.
//   7              block 1: rows are the X categories, columns the Y categories (the
//                  series, named first among the labels); option A: 0 clustered,
//                  1 overlap, 2 stacked, 3 100 %, 4 lines; option B = 1: 3-D.
//   8, 21          block 1: the two groups' values in columns 1 and 2 (the shorter one
//                  padded with SYSMIS); block 2: a row of mean, variance, count,
//                  minimum, maximum per group; option B = 1 draws the normal curves.
//   9, 10          block 1: mean and error (half-width) per group; option A = 1 draws
//                  only the upper half, option B = 1 links the means.
//   12             block 1: x and y; block 2: one row of intercept, b1 to b5 and the
//                  curve type (CurveType); option A = 1 links the points, option B = 1
//                  draws the curve.
//   14             block 1: false-positive fraction and sensitivity per cut point.
//   15             block 1: X, % false negatives, % false positives, 0.
//   17             block 1 per group: box middle and half-width (Q1 and Q3), median,
//                  whisker middle and half-width; block 2: group, value and 1
//                  (outlier) or 2 (extreme value) per outlying case.
//   18             block 1: the series and, optionally, the smoothed series; block 2:
//                  mean, control half-width, confidence width, sd (, USL, LSL).
//   19             block 1: phase code, value and, optionally, the smoothed value;
//                  block 2 as for 18.
//   20             block 1: up to six series in columns; option B = 1 shows seasonal
//                  differences at the lag in the float setting (byte 81 when it is 0).
enum class ChartType : std::uint8_t {
    kPie = 1,
    kHistogram = 2,
    kBars = 3,
    kBarsWithLine = 4,
    kLine = 5,
    kProbabilityPlot = 6,
    kCrosstabBars = 7,
    kDualHistogram = 8,
    kMeansBars = 9,
    kMeansPoints = 10,
    kGroupBars = 11,
    kScatter = 12,
    kRoc = 14,
    kErrorRate = 15,
    kBoxPlot = 17,
    kTimeSeries = 18,
    kSingleCase = 19,
    kExchangeSeries = 20,
    kDualHistogramHorizontal = 21,
    kHorizontalBars = 22,
};

// Legend location codes (page offset 70).
enum class LegendLocation : std::int16_t { kLeft = 0, kRight = 1, kTop = 2, kBottom = 3 };

// Bits of the option word at page offset 76, numbered from the least significant bit.
// Bits 1 and 2 echo the flags 0x1000 and 0x100, bits 3 and 4 the marker size class.
inline constexpr std::uint16_t kOptionBitFlag1000 = 1U << 1;
inline constexpr std::uint16_t kOptionBitFlag100 = 1U << 2;
inline constexpr std::uint16_t kOptionBitSmallMarker = 1U << 3;
inline constexpr std::uint16_t kOptionBitLargeMarker = 1U << 4;
inline constexpr std::uint16_t kOptionBitOrthogonal = 1U << 5;
inline constexpr std::uint16_t kOptionBitAlwaysSet = 1U << 6;
inline constexpr std::uint16_t kOptionBitAlwaysClear = 1U << 7;

// Colour values (page offset 72) of pie charts and of the others.
inline constexpr std::uint32_t kPieColourValue = 330360;
inline constexpr std::uint32_t kOtherColourValue = 330350;

// Option A bits of the time series and single-case charts.
inline constexpr int kControlBarsBit = 1;
inline constexpr int kSigmaZonesValue = 2;

// Titles are stored in Windows-1252, each at most this many bytes.
inline constexpr std::size_t kMaximumTitleBytes = 255;

// The stored part of a page: 116 bytes with every field at its fixed offset,
// little-endian. Bytes no field names are kept as read, so a page read from a file is
// written back byte for byte.
class ChartPageRecord {
public:
    static constexpr int kStoredSize = 116;
    using Bytes = std::array<std::uint8_t, kStoredSize>;

    const Bytes& bytes() const { return bytes_; }
    Bytes& bytes() { return bytes_; }

    std::uint32_t flags() const { return U32(0); }
    void set_flags(std::uint32_t value) { SetU32(0, value); }
    // Number of series or variables.
    int series_count() const { return U16(4); }
    void set_series_count(int value) { SetU16(4, value); }
    // Number of points or bars; the "Number of bars:" of histograms.
    int point_count() const { return U16(6); }
    void set_point_count(int value) { SetU16(6, value); }
    int data1_columns() const { return U16(8); }
    int data1_rows() const { return U16(10); }
    // Style variant: 1, 3, 5 or 7; 3 for charts of type 20.
    int secondary_type() const { return I16(12); }
    void set_secondary_type(int value) { SetU16(12, value); }
    ChartType type() const { return static_cast<ChartType>(bytes_[16]); }
    void set_type(ChartType value) { bytes_[16] = static_cast<std::uint8_t>(value); }

    // Axis ranges; a minimum not below the maximum means "automatic". The horizontal
    // fields describe the category or bin axis and the vertical ones the value axis,
    // whichever way the chart is turned.
    double horizontal_minimum() const { return F64(20); }
    double horizontal_maximum() const { return F64(28); }
    double horizontal_increment() const { return F64(36); }
    double vertical_minimum() const { return F64(44); }
    double vertical_maximum() const { return F64(52); }
    double vertical_increment() const { return F64(60); }
    void SetHorizontalAxis(double minimum, double maximum, double increment);
    void SetVerticalAxis(double minimum, double maximum, double increment);
    void set_vertical_maximum(double value) { SetF64(52, value); }

    int option_a() const { return bytes_[68]; }
    void set_option_a(int value) { bytes_[68] = static_cast<std::uint8_t>(value); }
    int option_b() const { return bytes_[69]; }
    void set_option_b(int value) { bytes_[69] = static_cast<std::uint8_t>(value); }
    LegendLocation legend_location() const { return static_cast<LegendLocation>(I16(70)); }
    void set_legend_location(LegendLocation value) { SetU16(70, static_cast<int>(value)); }
    std::uint32_t colour_value() const { return U32(72); }
    void set_colour_value(std::uint32_t value) { SetU32(72, value); }
    std::uint16_t option_bits() const { return static_cast<std::uint16_t>(U16(76)); }
    void set_option_bits(std::uint16_t value) { SetU16(76, value); }
    // "Show separator" of single-case charts; the smoothing kind of time series.
    int byte80() const { return bytes_[80]; }
    void set_byte80(int value) { bytes_[80] = static_cast<std::uint8_t>(value); }
    // Type 19: 1 when the smoothed line is shown; type 20: the default of the float
    // setting.
    int byte81() const { return bytes_[81]; }
    void set_byte81(int value) { bytes_[81] = static_cast<std::uint8_t>(value); }
    // 100 x horizontal decimals + 10 x vertical decimals + right-axis decimals.
    int axis_formats() const { return U16(82); }
    void set_axis_formats(int value) { SetU16(82, value); }
    int byte84() const { return bytes_[84]; }
    void set_byte84(int value) { bytes_[84] = static_cast<std::uint8_t>(value); }
    // Marker size in pixels; 0 lets the painter choose.
    int marker_size() const { return bytes_[85]; }
    void set_marker_size(int value) { bytes_[85] = static_cast<std::uint8_t>(value); }
    // Distance of a left or right legend from the top, in percent of the height.
    int legend_offset() const { return bytes_[87]; }
    void set_legend_offset(int value) { bytes_[87] = static_cast<std::uint8_t>(value); }
    int byte89() const { return bytes_[89]; }
    void set_byte89(int value) { bytes_[89] = static_cast<std::uint8_t>(value); }
    int word92() const { return U16(92); }
    void set_word92(int value) { SetU16(92, value); }
    // The confidence width of control bars; for type 20 the seasonal lag.
    float float_setting() const;
    void set_float_setting(float value);
    int data2_rows() const { return U16(100); }
    int data2_columns() const { return U16(102); }
    int title_count() const { return U16(106); }
    int title_bytes() const { return U16(108); }

    // The size fields that describe what follows the record in a file.
    void SetBlockSizes(int data1_rows, int data1_columns, int data2_rows, int data2_columns);
    void SetTitleSizes(int count, int bytes);

    int HorizontalDecimals() const { return axis_formats() / 100 % 10; }
    int VerticalDecimals() const { return axis_formats() / 10 % 10; }
    int RightDecimals() const { return axis_formats() % 10; }

private:
    int U16(int offset) const;
    int I16(int offset) const;
    std::uint32_t U32(int offset) const;
    double F64(int offset) const;
    void SetU16(int offset, int value);
    void SetU32(int offset, std::uint32_t value);
    void SetF64(int offset, double value);

    Bytes bytes_{};
};

// The option bits that follow from the flags and the marker size: bits 1 and 2 for the
// flags 0x1000 and 0x100, bit 3 for a marker size of 1, bit 4 above 9, and bit 6.
std::uint16_t DerivedOptionBits(const ChartPageRecord& record);

// One chart: its record, its titles and its two blocks of numbers. Titles: [0] left
// axis, [1] right axis, [2] chart title (line breaks allowed), [3] bottom axis, [4]
// onwards category labels or series names. Data block 1 holds the plotted values, data
// block 2 the chart's parameters (normal-curve moments, control limits, a fitted curve).
struct ChartPage {
    ChartPageRecord record;
    std::vector<std::string> titles;
    CaseMatrix data1{0, 0};
    CaseMatrix data2{0, 0};
    // How the page is shown; not stored in chart files.
    ChartView view;

    ChartType type() const { return record.type(); }
    // Title i, empty when the list is shorter.
    const std::string& Title(int index) const;
    // The first line of the chart title: the page's name in the page list.
    std::string Name() const;
    // The record with the counts of the titles and the data blocks that the page holds,
    // as a chart file stores them.
    ChartPageRecord RecordWithSizes() const;
};

}  // namespace vorlant
