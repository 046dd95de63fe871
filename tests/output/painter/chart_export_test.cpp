/*
 * Tests chart export end to end: each test picks or builds a chart page, writes it with
 * ExportChartPage or RenderChartPage, and reads the result back. The readers are Qt's image loader
 * and XML reader, a regex over the PDF bytes, and libzip for the workbook. The fixture creates the
 * shared Qt application once per suite and clears collected Qt warnings before each test. It takes
 * the clustered crosstab sample as its default page. Files go to a temporary folder owned by the
 * fixture, so each test starts without earlier output.
 */
#include "output/painter/chart_export.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <QImage>
#include <QXmlStreamReader>
#include <filesystem>
#include <fstream>
#include <regex>

#include "qt_test_support.h"
#include "sample_pages.h"
#include "testing/temporary_folder.h"

namespace vorlant {
namespace {

namespace fs = std::filesystem;
using testing::QtTestEnvironment;

class ChartExportTest : public ::testing::Test {
protected:
    // Qt painting needs an application object before any image or font is made, so it must exist
    // before the first test of the suite.
    static void SetUpTestSuite() { QtTestEnvironment::EnsureApplication(); }

    void SetUp() override {
        // Throws away warnings left by earlier tests, so each test's final check sees only its
        // own.
        QtTestEnvironment::TakeWarnings();
        for (testing::SamplePage& sample : testing::SamplePages()) {
            // Moves the page out of a freshly built list. If no sample has this name, page_ stays
            // a default-constructed page.
            if (sample.name == "07a-crosstab-clustered") page_ = std::move(sample.page);
        }
    }

    fs::path Export(ChartExportFormat format, QSize size = kDefaultChartExportSize) {
        // The file is named chart plus the format's extension, so two exports of one format in a
        // test overwrite each other.
        fs::path path = folder_ / ("chart" + std::string(ChartExportExtension(format)));
        // EXPECT rather than ASSERT reports a failed export but still returns the path, so the
        // caller's own checks show what was written.
        EXPECT_EQ(ExportChartPage(page_, ChartPreferences(), format, path, size), IoResult::kOk);
        return path;
    }

    static std::string Contents(const fs::path& path) {
        std::ifstream stream(path, std::ios::binary);
        // Binary mode keeps CRLF line ends and image bytes exactly as written, which the text and
        // PNG checks rely on.
        return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    }

    // Name of the root element, or empty when the document does not parse.
    static std::string XmlRoot(const std::string& text) {
        QXmlStreamReader reader(QByteArray::fromStdString(text));
        std::string root;
        // Reads to the end rather than stopping at the root, so an error anywhere later in the
        // document still makes the result empty.
        while (!reader.atEnd()) {
            reader.readNext();
            if (reader.isStartElement() && root.empty())
                root = reader.name().toString().toStdString();
        }
        return reader.hasError() ? std::string() : root;
    }

    // A private folder of its own: tests of other checkouts may run beside this one.
    testing::TemporaryFolder temporary_;
    // Initialised from temporary_, which must stay declared above it so that it is built first.
    fs::path folder_ = temporary_.path();
    ChartPage page_;
};

TEST_F(ChartExportTest, PicturesLoadBackAtTheirSize) {
    const std::pair<ChartExportFormat, const char*> formats[] = {
        {ChartExportFormat::kPng, "PNG"},
        {ChartExportFormat::kJpeg, "JPEG"},
        {ChartExportFormat::kBmp, "BMP"},
    };
    for (const auto& [format, name] : formats) {
        fs::path path = Export(format, QSize(700, 500));
        QImage image;
        // Passing the format name makes Qt decode the bytes as that format instead of guessing
        // from the file.
        ASSERT_TRUE(image.load(QString::fromStdString(path.string()), name)) << name;
        EXPECT_EQ(image.size(), QSize(700, 500)) << name;
    }
    // Warnings collected while painting or decoding count as failures too.
    EXPECT_TRUE(QtTestEnvironment::TakeWarnings().empty());
}

TEST_F(ChartExportTest, SvgIsWellFormedXml) {
    std::string svg = Contents(Export(ChartExportFormat::kSvg));
    EXPECT_EQ(XmlRoot(svg), "svg");
    EXPECT_NE(svg.find("Bar chart of OPINION by AGEGROUP"), std::string::npos);
}

// Every kind of chart, as procedures title it ("Multiple Box & Whiskers plot") and with
// markup and control characters in its title and labels, exports as well-formed XML.
// The SVG title element once took the chart title as it stood.
TEST_F(ChartExportTest, MarkupInTitlesAndLabelsKeepsTheDocumentsWellFormed) {
    const std::pair<ChartExportFormat, const char*> formats[] = {
        {ChartExportFormat::kSvg, "svg"},
        {ChartExportFormat::kHtml, "html"},
        {ChartExportFormat::kXml, "chart"},
    };
    // The control-character title is split into two literals because a hex escape takes every hex
    // digit after it. As one literal, the b and e of bell would join the \x01 escape.
    const char* const awkward_titles[] = {
        nullptr,  // the page's own title
        "R&D <draft> \"A\" 'B' > 1",
        "Tab\tand\x01"
        "bell\x07 & <",
    };
    for (const testing::SamplePage& sample : testing::SamplePages()) {
        for (const char* title : awkward_titles) {
            ChartPage page = sample.page;
            if (title != nullptr) {
                // Grows short title lists to five entries so that indices 2 to 4 exist. In the
                // sample pages these slots hold the chart title, the category-axis title and the
                // first label.
                page.titles.resize(std::max<std::size_t>(page.titles.size(), 5));
                page.titles[2] = title;
                page.titles[3] = title;
                page.titles[4] = title;
            }
            for (const auto& [format, root] : formats) {
                std::optional<QByteArray> bytes =
                    RenderChartPage(page, ChartPreferences(), format, QSize(400, 300));
                ASSERT_TRUE(bytes.has_value());
                EXPECT_EQ(XmlRoot(bytes->toStdString()), root)
                    << sample.name << " as " << root << " titled " << (title ? title : "");
            }
        }
    }
}

TEST_F(ChartExportTest, PdfHasOnePage) {
    std::string pdf = Contents(Export(ChartExportFormat::kPdf));
    EXPECT_EQ(pdf.rfind("%PDF-", 0), 0U);
    // The [^s] excludes the /Pages tree node, so only page objects are counted. A single-page file
    // has exactly one.
    std::regex page_object("/Type\\s*/Page[^s]");
    auto pages = std::distance(std::sregex_iterator(pdf.begin(), pdf.end(), page_object),
                               std::sregex_iterator());
    EXPECT_EQ(pages, 1);
    EXPECT_NE(pdf.find("%%EOF"), std::string::npos);
}

TEST_F(ChartExportTest, DataExportsListTheNumbers) {
    std::string text = Contents(Export(ChartExportFormat::kText));
    // The header row ends at the first CRLF. The series names come from the crosstab's titles.
    EXPECT_EQ(text.substr(0, text.find("\r\n")), "Label\tX\tAgree\tUndecided\tDisagree");
    // The first age group, with X position 1 and its counts 34, 12 and 9 from the sample's first
    // data row.
    EXPECT_NE(text.find("Under 30\t1\t34\t12\t9\r\n"), std::string::npos);

    std::string html = Contents(Export(ChartExportFormat::kHtml));
    EXPECT_EQ(XmlRoot(html), "html");
    EXPECT_NE(html.find("<th>Undecided</th>"), std::string::npos);

    std::string xml = Contents(Export(ChartExportFormat::kXml));
    EXPECT_EQ(XmlRoot(xml), "chart");
}

// The spreadsheet is read back with libzip: its sheet holds the header and the counts.
TEST_F(ChartExportTest, SpreadsheetOpensAsAWorkbook) {
    fs::path path = Export(ChartExportFormat::kXlsx);
    int error = 0;
    // libzip would report its reason through error, but the test checks only for a null archive.
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
    ASSERT_NE(archive, nullptr);
    auto read_entry = [archive](const char* name) {
        std::string contents;
        zip_file_t* file = zip_fopen(archive, name, 0);
        // A missing entry yields an empty string, so the checks below fail instead of the test
        // crashing.
        if (file == nullptr) return contents;
        char buffer[4096];
        zip_int64_t count = 0;
        // zip_fread returns 0 at the end and -1 on error, and both end the loop.
        while ((count = zip_fread(file, buffer, sizeof buffer)) > 0) {
            contents.append(buffer, static_cast<std::size_t>(count));
        }
        zip_fclose(file);
        return contents;
    };
    std::string sheet = read_entry("xl/worksheets/sheet1.xml");
    std::string strings = read_entry("xl/sharedStrings.xml");
    // Both entries are already copied into strings, so the archive can close before the checks.
    zip_close(archive);
    EXPECT_EQ(XmlRoot(sheet), "worksheet");
    EXPECT_NE(strings.find("Undecided"), std::string::npos);
    EXPECT_NE(sheet.find("<v>34</v>"), std::string::npos);
}

TEST_F(ChartExportTest, ExportReplacesAnOlderFileAndReportsAMissingFolder) {
    fs::path path = folder_ / "chart.png";
    // An existing file with other contents checks that export replaces it rather than appending or
    // refusing.
    std::ofstream(path) << "old contents";
    EXPECT_EQ(ExportChartPage(page_, ChartPreferences(), ChartExportFormat::kPng, path),
              IoResult::kOk);
    // A PNG file begins with one byte followed by the letters PNG, so bytes 1 to 3 prove the old
    // text is gone.
    EXPECT_EQ(Contents(path).substr(1, 3), "PNG");
    // A path inside a folder that does not exist must give some result other than kOk. Which
    // result is not checked.
    EXPECT_NE(ExportChartPage(page_, ChartPreferences(), ChartExportFormat::kPng,
                              folder_ / "missing" / "chart.png"),
              IoResult::kOk);
}

TEST(ChartExportFormatTest, FormatsByNameAndFilesByPrefix) {
    // Lookup ignores a leading dot and letter case. It maps some neighbouring names to a supported
    // format (wmf to SVG, xls to XLSX) and gives nullopt for unknown or empty names.
    const std::pair<const char*, std::optional<ChartExportFormat>> names[] = {
        {"png", ChartExportFormat::kPng},
        {".PNG", ChartExportFormat::kPng},
        {"wmf", ChartExportFormat::kSvg},
        {"jpg", ChartExportFormat::kJpeg},
        {"xls", ChartExportFormat::kXlsx},
        {"txt", ChartExportFormat::kText},
        {"htm", ChartExportFormat::kHtml},
        {"gif", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [name, format] : names)
        EXPECT_EQ(ChartExportFormatNamed(name), format) << name;
    // The number goes straight after the prefix, before the extension: out/sales with 3 and PDF
    // gives out/sales3.pdf.
    EXPECT_EQ(ChartExportPath("out/sales", 3, ChartExportFormat::kPdf), fs::path("out/sales3.pdf"));
}

}  // namespace
}  // namespace vorlant
