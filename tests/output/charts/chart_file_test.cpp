/*
 * Checks the chart file codec and the ChartBook file operations built on it. HandWrittenPage
 * assembles one page's bytes on its own: a two-byte marker, a 116-byte little-endian record,
 * length-prefixed titles, then the two data blocks as little-endian doubles, with the title count,
 * title length and block sizes written into the record. DecodeChartFile reads concatenated pages
 * and ends with kInvalidFormat at the first short, oversized or unusable page while keeping the
 * pages before it; EncodeChartFile returns no value when a page cannot be stored. The disk tests
 * go through SaveAs, Open and Append, capturing shown messages in a RecordingUserInterface.
 */
#include "output/charts/chart_file.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>

#include "core/text/catalogue.h"
#include "output/charts/chart_book.h"
#include "platform/base/missing_values.h"
#include "testing/recording_user_interface.h"
#include "testing/temporary_folder.h"

namespace vorlant {
namespace {

namespace fs = std::filesystem;

// Builds the bytes of a chart file by hand from the published layout, so the decoder
// is checked against the layout and not against the encoder.
class HandWrittenPage {
public:
    HandWrittenPage() {
        // Bytes the program never looks at carry noise: they must survive a round trip.
        for (int i = 0; i < 116; ++i) record_[i] = static_cast<char>(0xA0 + i % 16);
        // The axes and the float setting are read: automatic axes, no setting.
        for (int offset = 20; offset <= 60; offset += 8) PutDouble(offset, 0);
        // Float setting at 96, title count and title bytes at 106 and 108, block 1 columns and
        // rows at 8 and 10, block 2 rows and columns at 100 and 102: all zero, so an untouched
        // page has no titles and empty blocks.
        Put32(96, 0);
        Put16(106, 0);
        Put16(108, 0);
        Put16(8, 0);
        Put16(10, 0);
        Put16(100, 0);
        Put16(102, 0);
    }

    void Put8(int offset, std::uint8_t value) { record_[offset] = static_cast<char>(value); }
    // Lowest byte first, whatever the byte order of the machine running the test.
    void Put16(int offset, std::uint16_t value) {
        record_[offset] = static_cast<char>(value & 0xFF);
        record_[offset + 1] = static_cast<char>(value >> 8);
    }
    void Put32(int offset, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            record_[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
    // The double's bit pattern, taken with bit_cast, stored lowest byte first.
    void PutDouble(int offset, double value) {
        auto bits = std::bit_cast<std::uint64_t>(value);
        for (int i = 0; i < 8; ++i)
            record_[offset + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    }

    // One length byte, then the bytes as given; the count is kept here and written into the record
    // only by Bytes.
    void AddTitle(const std::string& windows_1252) {
        titles_ += static_cast<char>(windows_1252.size());
        titles_ += windows_1252;
        ++title_count_;
    }

    // Blocks given row by row.
    void SetBlock1(int rows, int columns, const std::vector<double>& cells) {
        // Block 1 stores columns at 8 before rows at 10, while block 2 stores rows first.
        Put16(10, static_cast<std::uint16_t>(rows));
        Put16(8, static_cast<std::uint16_t>(columns));
        block1_ = Doubles(cells);
    }
    void SetBlock2(int rows, int columns, const std::vector<double>& cells) {
        Put16(100, static_cast<std::uint16_t>(rows));
        Put16(102, static_cast<std::uint16_t>(columns));
        block2_ = Doubles(cells);
    }

    // Title count and length are written only here, so every title added before the call is
    // counted; the marker argument builds older SX pages or unknown markers.
    std::string Bytes(std::string_view marker = "S2") {
        Put16(106, static_cast<std::uint16_t>(title_count_));
        Put16(108, static_cast<std::uint16_t>(titles_.size()));
        return std::string(marker) + std::string(record_, 116) + titles_ + block1_ + block2_;
    }

private:
    static std::string Doubles(const std::vector<double>& cells) {
        std::string bytes;
        for (double cell : cells) {
            auto bits = std::bit_cast<std::uint64_t>(cell);
            for (int i = 0; i < 8; ++i) bytes += static_cast<char>((bits >> (8 * i)) & 0xFF);
        }
        return bytes;
    }

    // Raw record without a terminator; Bytes copies exactly 116 bytes of it.
    char record_[116];
    std::string titles_;
    int title_count_ = 0;
    std::string block1_;
    std::string block2_;
};

HandWrittenPage TimeSeriesPage() {
    HandWrittenPage page;
    // Type 18 goes to offset 16 and is read back as kTimeSeries; offset 82 holds 12, read back as
    // 0 horizontal, 1 vertical and 2 right decimals.
    page.Put32(0, 8);
    page.Put16(4, 2);
    page.Put16(6, 3);
    page.Put16(12, 1);
    page.Put8(16, 18);
    page.PutDouble(20, 0);
    // Horizontal axis 0..4 by 1, vertical -2.5..12.5 by 1.5.
    page.PutDouble(28, 4);
    page.PutDouble(36, 1);
    page.PutDouble(44, -2.5);
    page.PutDouble(52, 12.5);
    page.PutDouble(60, 1.5);
    page.Put8(68, 3);
    page.Put8(69, 1);
    page.Put16(70, 1);
    page.Put32(72, 330350);
    page.Put16(76, 0x40);
    page.Put8(80, 1);
    page.Put8(81, 0);
    page.Put16(82, 12);
    page.Put8(84, 50);
    page.Put8(85, 4);
    page.Put8(87, 30);
    page.Put8(89, 1);
    page.Put16(92, 50);
    float confidence = 95.5f;
    // The 32-bit float is stored by its bit pattern.
    page.Put32(96, std::bit_cast<std::uint32_t>(confidence));
    page.AddTitle("DEMAND");
    page.AddTitle("");
    page.AddTitle("Time series of DEMAND\r\n(moving average = 3)");
    page.AddTitle("Time");
    page.AddTitle("Caf\xE9 \x80");  // "Café €" in Windows-1252
    // Three rows by two columns given row by row, so cell (2, 2) is 11.25 and the SYSMIS cell is
    // (3, 2).
    page.SetBlock1(3, 2, {10, 10.5, 11, 11.25, 12, SYSMIS});
    page.SetBlock2(4, 1, {11, 3, 95.5, 1});
    return page;
}

TEST(ChartFileTest, HandWrittenPageReadsFieldByField) {
    ChartFileContents contents = DecodeChartFile(TimeSeriesPage().Bytes());
    ASSERT_EQ(contents.status, ChartFileStatus::kOk);
    ASSERT_EQ(contents.pages.size(), 1U);
    const ChartPage& page = contents.pages[0];
    const ChartPageRecord& record = page.record;
    EXPECT_EQ(record.flags(), 8U);
    EXPECT_EQ(record.series_count(), 2);
    EXPECT_EQ(record.point_count(), 3);
    EXPECT_EQ(record.secondary_type(), 1);
    EXPECT_EQ(page.type(), ChartType::kTimeSeries);
    EXPECT_EQ(record.horizontal_maximum(), 4);
    EXPECT_EQ(record.horizontal_increment(), 1);
    EXPECT_EQ(record.vertical_minimum(), -2.5);
    EXPECT_EQ(record.vertical_maximum(), 12.5);
    EXPECT_EQ(record.vertical_increment(), 1.5);
    EXPECT_EQ(record.option_a(), 3);
    EXPECT_EQ(record.option_b(), 1);
    EXPECT_EQ(record.legend_location(), LegendLocation::kRight);
    EXPECT_EQ(record.colour_value(), 330350U);
    EXPECT_EQ(record.option_bits(), 0x40);
    EXPECT_EQ(record.byte80(), 1);
    EXPECT_EQ(record.HorizontalDecimals(), 0);
    EXPECT_EQ(record.VerticalDecimals(), 1);
    EXPECT_EQ(record.RightDecimals(), 2);
    EXPECT_EQ(record.marker_size(), 4);
    EXPECT_EQ(record.legend_offset(), 30);
    EXPECT_EQ(record.float_setting(), 95.5f);
    ASSERT_EQ(page.titles.size(), 5U);
    EXPECT_EQ(page.titles[2], "Time series of DEMAND\r\n(moving average = 3)");
    // Titles are read as Windows-1252 and held as UTF-8.
    EXPECT_EQ(page.titles[4], "Caf\u00e9 \u20ac");
    // The page name is the first line of the third title.
    EXPECT_EQ(page.Name(), "Time series of DEMAND");
    ASSERT_EQ(page.data1.rows(), 3);
    ASSERT_EQ(page.data1.columns(), 2);
    // Get takes 1-based row and column.
    EXPECT_EQ(page.data1.Get(2, 1), 11);
    EXPECT_EQ(page.data1.Get(2, 2), 11.25);
    EXPECT_EQ(page.data1.Get(3, 2), SYSMIS);
    ASSERT_EQ(page.data2.rows(), 4);
    EXPECT_EQ(page.data2.Get(3, 1), 95.5);
}

// Decoding and re-encoding two pages must give the same file, noise bytes of the record included.
TEST(ChartFileTest, PagesAreWrittenBackByteForByte) {
    HandWrittenPage second;
    second.Put8(16, 1);
    second.AddTitle("");
    second.AddTitle("");
    second.AddTitle("Piechart of REGION");
    second.SetBlock1(2, 1, {4, 6});
    std::string file = TimeSeriesPage().Bytes() + second.Bytes();
    ChartFileContents contents = DecodeChartFile(file);
    ASSERT_EQ(contents.status, ChartFileStatus::kOk);
    std::optional<std::string> written = EncodeChartFile(contents.pages);
    ASSERT_TRUE(written.has_value());
    EXPECT_EQ(*written, file);
}

// Each cut ends the file inside a different part of the second page.
TEST(ChartFileTest, FileEndingInsideAPageKeepsThePagesBefore) {
    std::string first = TimeSeriesPage().Bytes();
    std::string second = TimeSeriesPage().Bytes();
    // 1 falls inside the marker, 2 + 50 inside the record, the next two inside the title bytes,
    // and the last one byte short of the end.
    const std::size_t cuts[] = {1, 2 + 50, 2 + 116 + 3, 2 + 116 + 60, second.size() - 1};
    for (std::size_t cut : cuts) {
        ChartFileContents contents = DecodeChartFile(first + second.substr(0, cut));
        // The complete first page is kept even though the file is invalid.
        EXPECT_EQ(contents.status, ChartFileStatus::kInvalidFormat) << "cut " << cut;
        EXPECT_EQ(contents.pages.size(), 1U) << "cut " << cut;
    }
}

TEST(ChartFileTest, DeclaredSizesBeyondTheFileAreRejected) {
    HandWrittenPage page;
    // 65535 × 65535 cells cannot fit in the file, so the only page is refused and the list stays
    // empty.
    page.Put16(10, 0xFFFF);
    page.Put16(8, 0xFFFF);
    ChartFileContents huge_block = DecodeChartFile(page.Bytes());
    EXPECT_EQ(huge_block.status, ChartFileStatus::kInvalidFormat);
    EXPECT_TRUE(huge_block.pages.empty());

    HandWrittenPage titles;
    std::string bytes = titles.Bytes();
    // The title count at record offset 106, found at 2 + 106 in the file past the marker.
    bytes[2 + 106] = static_cast<char>(0xFF);
    bytes[2 + 107] = static_cast<char>(0xFF);
    EXPECT_EQ(DecodeChartFile(bytes).status, ChartFileStatus::kInvalidFormat);
}

TEST(ChartFileTest, UnknownMarkerIsInvalid) {
    // Each of these markers is refused, the lower-case s2 included.
    for (std::string_view marker : {"S1", "PK", "s2", "SY"}) {
        ChartFileContents contents = DecodeChartFile(TimeSeriesPage().Bytes(marker));
        EXPECT_EQ(contents.status, ChartFileStatus::kInvalidFormat) << marker;
        EXPECT_TRUE(contents.pages.empty());
    }
    // An empty file is a valid book with no pages.
    EXPECT_EQ(DecodeChartFile("").status, ChartFileStatus::kOk);
}

// Numbers a procedure never writes, which asked the painter for ticks or bins until
// memory ran out. Such a page ends the reading as an invalid file; the pages before it
// stay. Zero increments (choose one), SYSMIS cells and an empty range are ordinary.
TEST(ChartFileTest, NumbersNoChartCanShowAreRefused) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    constexpr double kNan = std::numeric_limits<double>::quiet_NaN();
    constexpr double kMax = std::numeric_limits<double>::max();
    const struct {
        const char* name;
        std::function<void(HandWrittenPage&)> damage;
        bool kept;
    } cases[] = {
        {"horizontal range of plus-minus 1e308",
         [](HandWrittenPage& p) {
             p.PutDouble(20, -1e308);
             p.PutDouble(28, 1e308);
         },
         false},
        {"vertical maximum DBL_MAX", [](HandWrittenPage& p) { p.PutDouble(52, kMax); }, false},
        {"infinite minimum", [](HandWrittenPage& p) { p.PutDouble(44, -kInf); }, false},
        {"infinite increment", [](HandWrittenPage& p) { p.PutDouble(36, kInf); }, false},
        {"NaN increment", [](HandWrittenPage& p) { p.PutDouble(60, kNan); }, false},
        {"negative increment", [](HandWrittenPage& p) { p.PutDouble(36, -1); }, false},
        {"minimum above maximum", [](HandWrittenPage& p) { p.PutDouble(20, 5); }, false},
        {"ten million steps", [](HandWrittenPage& p) { p.PutDouble(36, 4e-7); }, false},
        {"DBL_MAX data",
         [](HandWrittenPage& p) {
             p.SetBlock1(3, 2, {1, 2, 3, kMax, 5, 6});
         },
         false},
        {"NaN data",
         [](HandWrittenPage& p) {
             p.SetBlock1(3, 2, {1, 2, 3, kNan, 5, 6});
         },
         false},
        {"infinite parameter",
         [](HandWrittenPage& p) {
             p.SetBlock2(4, 1, {11, 3, kInf, 1});
         },
         false},
        {"infinite float setting",
         [](HandWrittenPage& p) {
             p.Put32(96, std::bit_cast<std::uint32_t>(std::numeric_limits<float>::infinity()));
         },
         false},
        {"zero increments", [](HandWrittenPage& p) { p.PutDouble(36, 0); }, true},
        {"empty range",
         [](HandWrittenPage& p) {
             p.PutDouble(44, 0);
             p.PutDouble(52, 0);
         },
         true},
        {"large but finite", [](HandWrittenPage& p) { p.SetBlock1(1, 1, {-1e300}); }, true},
    };
    // Each damaged page follows a good one, so a refused page leaves one page and a kept one two.
    std::string good = TimeSeriesPage().Bytes();
    for (const auto& c : cases) {
        HandWrittenPage damaged = TimeSeriesPage();
        c.damage(damaged);
        ChartFileContents contents = DecodeChartFile(good + damaged.Bytes());
        if (c.kept) {
            EXPECT_EQ(contents.status, ChartFileStatus::kOk) << c.name;
            EXPECT_EQ(contents.pages.size(), 2U) << c.name;
        } else {
            EXPECT_EQ(contents.status, ChartFileStatus::kInvalidFormat) << c.name;
            EXPECT_EQ(contents.pages.size(), 1U) << c.name;
        }
    }
}

// The conversion of pages of the older format, one rule per row.
TEST(ChartFileTest, OlderPagesAreConverted) {
    struct Case {
        const char* name;
        std::uint8_t type;
        std::uint32_t flags;
        std::uint8_t option_a;
        std::uint8_t marker;
        std::uint16_t bits_before;
        std::uint8_t type_after;
        std::uint16_t bits_after;
        std::uint32_t colour;
        int byte84;
        double vertical_maximum;
    };
    // Pages under the SX marker are converted: 0x80 is dropped and 0x40 set in every row; flags
    // 0x1000 and 0x100 add 0x02 and 0x04, a pie keeps its 0x01 and gets 330360 and 20, markers 1
    // and 10 add 0x08 and 0x10, and a dual histogram (type 8) loses its vertical maximum and
    // becomes type 21 when option_a is 1.
    const Case cases[] = {
        {"plain bars", 3, 0, 0, 5, 0x80, 3, 0x40, 330350, 50, 9},
        {"flag 0x1000", 3, 0x1000, 0, 5, 0, 3, 0x42, 330350, 50, 9},
        {"flag 0x100", 3, 0x100, 0, 5, 0, 3, 0x44, 330350, 50, 9},
        {"pie", 1, 0, 0, 5, 0x01, 1, 0x41, 330360, 20, 9},
        {"small marker", 12, 0, 0, 1, 0, 12, 0x48, 330350, 50, 9},
        {"large marker", 12, 0, 0, 10, 0, 12, 0x50, 330350, 50, 9},
        {"dual histogram", 8, 0, 0, 5, 0, 8, 0x40, 330350, 50, 0},
        {"dual histogram turned", 8, 0, 1, 5, 0, 21, 0x40, 330350, 50, 0},
    };
    for (const Case& c : cases) {
        HandWrittenPage page;
        page.Put8(16, c.type);
        page.Put32(0, c.flags);
        page.Put8(68, c.option_a);
        page.Put8(85, c.marker);
        page.Put16(76, c.bits_before);
        page.PutDouble(52, 9);
        ChartFileContents contents = DecodeChartFile(page.Bytes("SX"));
        ASSERT_EQ(contents.pages.size(), 1U) << c.name;
        const ChartPageRecord& record = contents.pages[0].record;
        EXPECT_EQ(static_cast<int>(record.type()), c.type_after) << c.name;
        EXPECT_EQ(record.option_bits(), c.bits_after) << c.name;
        EXPECT_EQ(record.colour_value(), c.colour) << c.name;
        EXPECT_EQ(record.byte84(), c.byte84) << c.name;
        EXPECT_EQ(record.vertical_maximum(), c.vertical_maximum) << c.name;
    }
}

TEST(ChartFileTest, ConvertedPagesAreSavedInTheCurrentFormat) {
    HandWrittenPage page;
    page.Put8(16, 3);
    ChartFileContents contents = DecodeChartFile(page.Bytes("SX"));
    std::optional<std::string> written = EncodeChartFile(contents.pages);
    ASSERT_TRUE(written.has_value());
    // A converted page is written back under the current S2 marker.
    EXPECT_EQ(written->substr(0, 2), "S2");
}

TEST(ChartFileTest, LongTitlesAreCutAndOversizedPagesRefused) {
    ChartPage page;
    page.titles = {std::string(300, 'x')};
    // A 300-character title is cut to 255, the most one length byte can hold.
    std::optional<std::string> written = EncodeChartFile({page});
    ASSERT_TRUE(written.has_value());
    ChartFileContents contents = DecodeChartFile(*written);
    ASSERT_EQ(contents.pages.size(), 1U);
    EXPECT_EQ(contents.pages[0].titles[0], std::string(255, 'x'));

    ChartPage oversized;
    // 70000 rows exceed the 16-bit row count of the record, so nothing is encoded.
    oversized.data1 = CaseMatrix(70000, 1);
    EXPECT_FALSE(EncodeChartFile({oversized}).has_value());
}

class ChartFileOnDiskTest : public ::testing::Test {
protected:
    static std::string Contents(const fs::path& path) {
        // The whole file read as raw bytes, with no line-ending translation.
        std::ifstream stream(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    }

    // Each page differs in its vertical axis, third title and data, so pages mixed up on saving or
    // opening would not compare equal.
    static ChartPage NumberedPage(int number) {
        ChartPage page;
        page.record.set_type(ChartType::kBars);
        page.record.SetVerticalAxis(0, 10 * number, number);
        page.titles = {"Frequency", "", "Page " + std::to_string(number), "Group", "a", "b"};
        page.data1 = CaseMatrix(2, 1);
        page.data1.Set(1, 1, number);
        page.data1.Set(2, 1, number + 0.5);
        return page;
    }

    // A private folder of its own: tests of other checkouts may run beside this one.
    testing::TemporaryFolder temporary_;
    // temporary_ is declared first and so built first, so its path exists when this is
    // initialized.
    fs::path folder_ = temporary_.path();
    testing::RecordingUserInterface ui_;
};

TEST_F(ChartFileOnDiskTest, ThreePagesSurviveSavingAndOpening) {
    ChartBook book;
    for (int number = 1; number <= 3; ++number) {
        book.work_area() = NumberedPage(number);
        book.AddGpage();
    }
    fs::path path = folder_ / "book.chx";
    ASSERT_TRUE(book.SaveAs(path, ui_));
    EXPECT_FALSE(book.modified());
    EXPECT_EQ(Contents(path).substr(0, 2), "S2");

    ChartBook reopened;
    ASSERT_TRUE(reopened.Open(path, ui_));
    ASSERT_EQ(reopened.page_count(), 3);
    // Opening shows page 1 and remembers the path.
    EXPECT_EQ(reopened.current_page(), 1);
    EXPECT_EQ(reopened.file_name(), path);
    for (int number = 1; number <= 3; ++number) {
        const ChartPage& page = reopened.page(number);
        EXPECT_EQ(page.titles, book.page(number).titles);
        EXPECT_EQ(page.data1.Get(2, 1), number + 0.5);
        EXPECT_EQ(page.record.bytes(), book.page(number).record.bytes());
    }
    // Success shows no message.
    EXPECT_TRUE(ui_.messages.empty());
}

// Appending another file's pages keeps the book's own name, so a later Save writes the
// book's file and leaves the appended file as it was.
TEST_F(ChartFileOnDiskTest, AppendedPagesKeepTheBooksFileName) {
    fs::path other = folder_ / "other.chx";
    ChartBook source;
    source.work_area() = NumberedPage(7);
    source.AddGpage();
    ASSERT_TRUE(source.SaveAs(other, ui_));
    std::string other_contents = Contents(other);

    fs::path own = folder_ / "own.chx";
    ChartBook book;
    book.work_area() = NumberedPage(1);
    book.AddGpage();
    ASSERT_TRUE(book.SaveAs(own, ui_));
    ASSERT_TRUE(book.Append(other, ui_));
    EXPECT_EQ(book.page_count(), 2);
    EXPECT_EQ(book.page(2).Title(2), "Page 7");
    EXPECT_EQ(book.file_name(), own);
    EXPECT_TRUE(book.modified());
    // Saving after the append writes own.chx; other.chx keeps its bytes.
    ASSERT_TRUE(book.SaveAs(book.file_name(), ui_));
    EXPECT_EQ(Contents(other), other_contents);

    ChartBook untitled;
    ASSERT_TRUE(untitled.Append(other, ui_));
    // With no file of its own, the book stays untitled after the append but is marked modified.
    EXPECT_TRUE(untitled.file_name().empty());
    EXPECT_TRUE(untitled.modified());
}

TEST_F(ChartFileOnDiskTest, SavingOverAFileKeepsThePreviousVersion) {
    fs::path path = folder_ / "book.chx";
    ChartBook book;
    book.work_area() = NumberedPage(1);
    book.AddGpage();
    ASSERT_TRUE(book.SaveAs(path, ui_));
    std::string first_version = Contents(path);
    book.work_area() = NumberedPage(2);
    book.AddGpage();
    ASSERT_TRUE(book.SaveAs(path, ui_));
    // The replaced content is kept beside the file, here as book._HX.
    EXPECT_EQ(Contents(folder_ / "book._HX"), first_version);
    std::string second_version = Contents(path);
    book.work_area() = NumberedPage(3);
    book.AddGpage();
    ASSERT_TRUE(book.SaveAs(path, ui_));
    // A previous backup gives way to the newer one.
    EXPECT_EQ(Contents(folder_ / "book._HX"), second_version);
}

TEST_F(ChartFileOnDiskTest, RefusedSaveLeavesTheFileAlone) {
    fs::path path = folder_ / "book.chx";
    ChartBook book;
    book.work_area() = NumberedPage(1);
    book.AddGpage();
    ASSERT_TRUE(book.SaveAs(path, ui_));
    std::string saved = Contents(path);
    // A page of 70000 rows cannot be encoded, so SaveAs fails, the book stays modified and the
    // file is unchanged.
    book.work_area().data1 = CaseMatrix(70000, 1);
    book.AddGpage();
    EXPECT_FALSE(book.SaveAs(path, ui_));
    EXPECT_TRUE(book.modified());
    EXPECT_EQ(Contents(path), saved);
    ASSERT_EQ(ui_.messages.size(), 1U);
    // The one message is catalogue entry 150.
    EXPECT_EQ(ui_.messages[0].text, CatalogueText(150));
}

TEST_F(ChartFileOnDiskTest, InvalidFileShowsTheErrorAndAddsNoPage) {
    fs::path path = folder_ / "notes.chx";
    // A file that starts with PK, not with a chart marker.
    std::ofstream(path, std::ios::binary) << "PK not a chart file";
    ChartBook book;
    book.work_area() = NumberedPage(1);
    book.AddGpage();
    book.set_modified(false);
    // The failed open keeps the book's page and does not take the file's name.
    EXPECT_FALSE(book.Open(path, ui_));
    EXPECT_EQ(book.page_count(), 1);
    EXPECT_TRUE(book.file_name().empty());
    ASSERT_EQ(ui_.messages.size(), 1U);
    EXPECT_EQ(ui_.messages[0].text, "Invalid file format");
}

TEST_F(ChartFileOnDiskTest, PageWithUnusableAxisShowsInvalidFormat) {
    HandWrittenPage page = TimeSeriesPage();
    // A horizontal range of ±1e308, which the decoder refuses.
    page.PutDouble(20, -1e308);
    page.PutDouble(28, 1e308);
    fs::path path = folder_ / "huge.chx";
    std::ofstream(path, std::ios::binary) << page.Bytes();
    ChartBook book;
    EXPECT_FALSE(book.Open(path, ui_));
    EXPECT_EQ(book.page_count(), 0);
    ASSERT_EQ(ui_.messages.size(), 1U);
    // Reported with catalogue entry 699, and no page is added.
    EXPECT_EQ(ui_.messages[0].text, CatalogueText(699));
}

TEST_F(ChartFileOnDiskTest, MissingFileIsReportedAsAFileError) {
    ChartBook book;
    // A file that does not exist gives catalogue entry 0 as the first message and leaves the book
    // empty.
    EXPECT_FALSE(book.Open(folder_ / "missing.chx", ui_));
    ASSERT_FALSE(ui_.messages.empty());
    EXPECT_EQ(ui_.messages[0].text, CatalogueText(0));
    EXPECT_EQ(book.page_count(), 0);
}

}  // namespace
}  // namespace vorlant
