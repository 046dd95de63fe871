/*
 * Gives typed access to the fixed-size page record kept as raw bytes: each field is read and
 * written at a fixed offset in little-endian order, whatever the host byte order. The ChartPage
 * helpers look titles up by index, derive the page name from the chart title, and copy the record
 * with its block and title sizes recomputed from the page's contents, the copy EncodePage writes.
 */
#include "output/charts/chart_page.h"

#include <algorithm>
#include <bit>

#include "platform/text/code_page.h"

namespace vorlant {
namespace {

// Assembles from the highest byte down; bytes {0x34, 0x12} at width 2 give 0x1234.
std::uint64_t ReadLittleEndian(const std::uint8_t* bytes, int width) {
    std::uint64_t value = 0;
    for (int i = width - 1; i >= 0; --i) value = (value << 8) | bytes[i];
    return value;
}

void WriteLittleEndian(std::uint8_t* bytes, int width, std::uint64_t value) {
    for (int i = 0; i < width; ++i) {
        bytes[i] = static_cast<std::uint8_t>(value & 0xFF);
        value >>= 8;
    }
}

}  // namespace

int ChartPageRecord::U16(int offset) const {
    return static_cast<int>(ReadLittleEndian(&bytes_[offset], 2));
}

int ChartPageRecord::I16(int offset) const {
    // Reads the same two bytes as signed: 0xFFFF gives -1 here and 65535 from U16.
    return static_cast<std::int16_t>(ReadLittleEndian(&bytes_[offset], 2));
}

std::uint32_t ChartPageRecord::U32(int offset) const {
    return static_cast<std::uint32_t>(ReadLittleEndian(&bytes_[offset], 4));
}

double ChartPageRecord::F64(int offset) const {
    return std::bit_cast<double>(ReadLittleEndian(&bytes_[offset], 8));
}

void ChartPageRecord::SetU16(int offset, int value) {
    // Only the low 16 bits are kept; 70000 is stored as 4464.
    WriteLittleEndian(&bytes_[offset], 2, static_cast<std::uint16_t>(value));
}

void ChartPageRecord::SetU32(int offset, std::uint32_t value) {
    WriteLittleEndian(&bytes_[offset], 4, value);
}

void ChartPageRecord::SetF64(int offset, double value) {
    WriteLittleEndian(&bytes_[offset], 8, std::bit_cast<std::uint64_t>(value));
}

float ChartPageRecord::float_setting() const {
    // The four bytes at offset 96 are reinterpreted bit for bit as a float.
    return std::bit_cast<float>(U32(96));
}

void ChartPageRecord::set_float_setting(float value) {
    SetU32(96, std::bit_cast<std::uint32_t>(value));
}

void ChartPageRecord::SetHorizontalAxis(double minimum, double maximum, double increment) {
    SetF64(20, minimum);
    SetF64(28, maximum);
    SetF64(36, increment);
}

void ChartPageRecord::SetVerticalAxis(double minimum, double maximum, double increment) {
    SetF64(44, minimum);
    SetF64(52, maximum);
    SetF64(60, increment);
}

void ChartPageRecord::SetBlockSizes(int data1_rows, int data1_columns, int data2_rows,
                                    int data2_columns) {
    // The first block stores columns before rows, the second rows before columns.
    SetU16(8, data1_columns);
    SetU16(10, data1_rows);
    SetU16(100, data2_rows);
    SetU16(102, data2_columns);
}

void ChartPageRecord::SetTitleSizes(int count, int bytes) {
    SetU16(106, count);
    SetU16(108, bytes);
}

std::uint16_t DerivedOptionBits(const ChartPageRecord& record) {
    std::uint16_t bits = kOptionBitAlwaysSet;
    // kOptionBitAlwaysSet is always present; a marker size of 1 adds the small bit, above 9 the
    // large bit, and 2 to 9 neither.
    if ((record.flags() & 0x1000U) != 0) bits |= kOptionBitFlag1000;
    if ((record.flags() & 0x100U) != 0) bits |= kOptionBitFlag100;
    if (record.marker_size() == 1) bits |= kOptionBitSmallMarker;
    if (record.marker_size() > 9) bits |= kOptionBitLargeMarker;
    return bits;
}

const std::string& ChartPage::Title(int index) const {
    static const std::string kEmpty;
    // An index outside the list, negative ones included, yields a shared empty string, so a page
    // with fewer titles reads the missing ones as empty.
    if (index < 0 || index >= static_cast<int>(titles.size())) return kEmpty;
    return titles[static_cast<std::size_t>(index)];
}

std::string ChartPage::Name() const {
    const std::string& title = Title(2);
    // The name is the chart title up to its first line break, or the whole title when it has none.
    return title.substr(0, title.find_first_of("\r\n"));
}

ChartPageRecord ChartPage::RecordWithSizes() const {
    ChartPageRecord sized = record;
    sized.SetBlockSizes(data1.rows(), data1.columns(), data2.rows(), data2.columns());
    std::size_t bytes = 0;
    for (const std::string& title : titles) {
        // Each title counts its Windows-1252 size, capped as EncodePage cuts it, plus its length
        // byte, matching the layout EncodePage writes.
        bytes += std::min(Utf8ToWindows1252(title).size(), kMaximumTitleBytes) + 1;
    }
    // The byte total is a 16-bit field; readers go by the count, so it may wrap.
    sized.SetTitleSizes(static_cast<int>(titles.size()), static_cast<int>(bytes & 0xFFFF));
    return sized;
}

}  // namespace vorlant
