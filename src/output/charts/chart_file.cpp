/*
 * Reads and writes chart files as a run of pages, each a two-byte marker, a fixed-size record,
 * length-prefixed titles and two blocks of little-endian doubles. DecodeChartFile walks one
 * PageReader over the bytes, and DecodePage takes the marker, record, titles and blocks in that
 * order, converting "SX" records and rejecting pages whose axis settings or values fail the
 * usability checks. Decoding stops at the first bad page but keeps the pages before it. Encoding
 * runs the reverse, always writing the current marker and a record whose size fields are
 * recomputed from the page. ReadChartFile and WriteChartFile wrap these with file access and map
 * failures to a status.
 */
#include "output/charts/chart_file.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "core/ui/io_error.h"
#include "output/charts/chart_axis.h"
#include "platform/base/missing_values.h"
#include "platform/files/safe_file.h"
#include "platform/text/code_page.h"

namespace vorlant {
namespace {

// Both markers are accepted at the start of a page, but only kCurrentMarker is ever written.
constexpr std::string_view kCurrentMarker = "S2";
constexpr std::string_view kOlderMarker = "SX";
constexpr std::size_t kMarkerSize = 2;
// The largest count a 16-bit size field can hold; EncodePage refuses any page with more titles,
// rows or columns.
constexpr int kMaximumCount = 0xFFFF;

// Reads the parts of one page from the front of the remaining bytes; every read
// checks that the bytes are there.
class PageReader {
public:
    explicit PageReader(std::string_view bytes) : rest_(bytes) {}

    bool AtEnd() const { return rest_.empty(); }

    // On failure neither `part` nor rest_ changes, so a short read consumes nothing.
    bool Take(std::size_t count, std::string_view& part) {
        if (count > rest_.size()) return false;
        part = rest_.substr(0, count);
        rest_.remove_prefix(count);
        return true;
    }

    bool ReadTitles(int count, std::vector<std::string>& titles) {
        // Every title takes at least its length byte.
        if (static_cast<std::size_t>(count) > rest_.size()) return false;
        // The check above bounds this reservation by the bytes left, whatever count the record
        // declares.
        titles.reserve(static_cast<std::size_t>(count));
        for (int i = 0; i < count; ++i) {
            std::string_view length_byte;
            std::string_view text;
            if (!Take(1, length_byte)) return false;
            // The length byte is read as unsigned, so a title runs 0 to 255 bytes; a byte of 0xC8
            // takes 200.
            if (!Take(static_cast<std::uint8_t>(length_byte[0]), text)) return false;
            titles.push_back(Windows1252ToUtf8(text));
        }
        return true;
    }

    bool ReadBlock(int rows, int columns, CaseMatrix& block) {
        std::size_t cells = static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns);
        // Dividing the remaining size instead of multiplying the cell count keeps the test from
        // overflowing; 3 rows by 4 columns need 96 bytes. After it passes, the Take below cannot
        // fail.
        if (cells > rest_.size() / sizeof(double)) return false;
        std::string_view data;
        Take(cells * sizeof(double), data);
        block = CaseMatrix(rows, columns);
        const auto* cell = reinterpret_cast<const unsigned char*>(data.data());
        // Cells are stored row by row, eight bytes each, least significant first; assembling from
        // the last byte down gives the same double on any host byte order.
        for (int row = 1; row <= rows; ++row) {
            for (int column = 1; column <= columns; ++column) {
                std::uint64_t bits = 0;
                for (int i = 7; i >= 0; --i) bits = (bits << 8) | cell[i];
                block.Set(row, column, std::bit_cast<double>(bits));
                cell += sizeof(double);
            }
        }
        return true;
    }

private:
    std::string_view rest_;
};

// A plotted value: the missing mark, or a finite number that arithmetic on the chart
// cannot overflow.
bool UsableValue(double value) {
    // A value passes if it equals SYSMIS or its magnitude is within the limit; NaN and infinities
    // fail both tests, because every comparison with NaN is false.
    return value == SYSMIS || std::abs(value) <= kLargestChartValue;
}

bool UsableBlock(const CaseMatrix& block) {
    for (int row = 1; row <= block.rows(); ++row) {
        for (int column = 1; column <= block.columns(); ++column) {
            if (!UsableValue(block.Get(row, column))) return false;
        }
    }
    return true;
}

// Every number the page is drawn from: a damaged or hostile file could otherwise ask
// for more ticks or bins than memory holds.
bool UsableNumbers(const ChartPage& page) {
    const ChartPageRecord& record = page.record;
    // Unlike the axes and blocks, the float setting is only required to be finite.
    return AxisSettingsUsable(record.horizontal_minimum(), record.horizontal_maximum(),
                              record.horizontal_increment()) &&
           AxisSettingsUsable(record.vertical_minimum(), record.vertical_maximum(),
                              record.vertical_increment()) &&
           std::isfinite(record.float_setting()) && UsableBlock(page.data1) &&
           UsableBlock(page.data2);
}

bool DecodePage(PageReader& reader, ChartPage& page) {
    std::string_view marker;
    std::string_view record;
    if (!reader.Take(kMarkerSize, marker)) return false;
    if (marker != kCurrentMarker && marker != kOlderMarker) return false;
    // The marker is checked before the record is taken, so an unknown marker fails without
    // consuming the record.
    if (!reader.Take(ChartPageRecord::kStoredSize, record)) return false;
    // The record is copied raw; its size fields drive the reads that follow, so titles and blocks
    // must come after it and in this order.
    std::copy(record.begin(), record.end(), page.record.bytes().begin());
    // Conversion runs before the numbers are checked, so a converted dual histogram is checked
    // with its vertical maximum already set to 0.
    if (marker == kOlderMarker) ConvertOlderPage(page.record);
    const ChartPageRecord& fields = page.record;
    // The && chain stops at the first failed read; the half-filled page is then dropped by
    // DecodeChartFile.
    return reader.ReadTitles(fields.title_count(), page.titles) &&
           reader.ReadBlock(fields.data1_rows(), fields.data1_columns(), page.data1) &&
           reader.ReadBlock(fields.data2_rows(), fields.data2_columns(), page.data2) &&
           UsableNumbers(page);
}

void AppendBlock(const CaseMatrix& block, std::string& out) {
    for (int row = 1; row <= block.rows(); ++row) {
        for (int column = 1; column <= block.columns(); ++column) {
            auto bits = std::bit_cast<std::uint64_t>(block.Get(row, column));
            // Low byte first, the mirror of ReadBlock.
            for (int i = 0; i < 8; ++i) out.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
        }
    }
}

bool Fits(int count) {
    return count <= kMaximumCount;
}

bool EncodePage(const ChartPage& page, std::string& out) {
    // All counts are checked before anything is appended, so a refused page adds no bytes.
    if (!Fits(static_cast<int>(page.titles.size())) || !Fits(page.data1.rows()) ||
        !Fits(page.data1.columns()) || !Fits(page.data2.rows()) || !Fits(page.data2.columns())) {
        return false;
    }
    std::string titles;
    for (const std::string& title : page.titles) {
        // The cut counts bytes of the Windows-1252 text, the encoding the length byte describes.
        std::string bytes = Utf8ToWindows1252(title).substr(0, kMaximumTitleBytes);
        titles.push_back(static_cast<char>(bytes.size()));
        titles += bytes;
    }
    // The sizes written come from the titles and blocks themselves, not from whatever the page's
    // stored record holds.
    ChartPageRecord record = page.RecordWithSizes();
    out += kCurrentMarker;
    out.append(record.bytes().begin(), record.bytes().end());
    out += titles;
    AppendBlock(page.data1, out);
    AppendBlock(page.data2, out);
    return true;
}

}  // namespace

void ConvertOlderPage(ChartPageRecord& record) {
    // Bits named by kOptionBitAlwaysClear are dropped, the others kept, and the bits derived from
    // the record's flags and marker size are added.
    auto kept = static_cast<std::uint16_t>(record.option_bits() & ~kOptionBitAlwaysClear);
    record.set_option_bits(static_cast<std::uint16_t>(kept | DerivedOptionBits(record)));
    bool pie = record.type() == ChartType::kPie;
    record.set_colour_value(pie ? kPieColourValue : kOtherColourValue);
    record.set_byte84(pie ? 20 : 50);
    if (record.type() == ChartType::kDualHistogram) {
        record.set_vertical_maximum(0.0);
        // A dual histogram with option_a equal to 1 becomes its horizontal variant.
        if (record.option_a() == 1) record.set_type(ChartType::kDualHistogramHorizontal);
    }
}

ChartFileContents DecodeChartFile(std::string_view bytes) {
    ChartFileContents contents;
    PageReader reader(bytes);
    // The loop ends only when the bytes are consumed exactly; empty input gives no pages and
    // status kOk.
    while (!reader.AtEnd()) {
        ChartPage page;
        if (!DecodePage(reader, page)) {
            contents.status = ChartFileStatus::kInvalidFormat;
            // Breaking keeps every page decoded before the fault in contents.pages.
            break;
        }
        contents.pages.push_back(std::move(page));
    }
    return contents;
}

std::optional<std::string> EncodeChartFile(const std::vector<ChartPage>& pages) {
    std::string out;
    for (const ChartPage& page : pages) {
        // One page that does not fit discards the whole image; nothing partial is returned.
        if (!EncodePage(page, out)) return std::nullopt;
    }
    return out;
}

ChartFileContents ReadChartFile(const std::filesystem::path& path) {
    std::string bytes;
    if (IoResult result = IoResultOfFile(ReadWholeFile(path, bytes), path);
        result != IoResult::kOk) {
        ChartFileContents failed;
        failed.status = ChartFileStatus::kIoError;
        failed.io_result = result;
        return failed;
    }
    return DecodeChartFile(bytes);
}

ChartFileWrite WriteChartFile(const std::filesystem::path& path,
                              const std::vector<ChartPage>& pages) {
    std::optional<std::string> bytes = EncodeChartFile(pages);
    // kTooLarge is reported before the file or its backup is touched.
    if (!bytes) return {ChartFileStatus::kTooLarge, IoResult::kOk};
    if (IoResult result =
            IoResultOfFile(WriteFileSafely(path, *bytes, {.backup = ChartBackupPath(path)}), path);
        result != IoResult::kOk) {
        return {ChartFileStatus::kIoError, result};
    }
    return {};
}

std::filesystem::path ChartBackupPath(const std::filesystem::path& path) {
    std::filesystem::path backup = path;
    // A replacement starting with a dot is used as given, so "report.cht" and "report" both become
    // "report._HX".
    backup.replace_extension("._HX");
    return backup;
}

}  // namespace vorlant
