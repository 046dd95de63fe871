/*
 * Tests the chart command, which reads a chart file of pages and writes each page as a picture
 * named after the file's stem and page number. SetUp encodes two pages, a bar chart and a pie
 * chart, into sales.chx in a temporary folder. Run passes the words to RunChartCommand as a char
 * pointer array. The tests check the default PNG output, the choice of one page and format, and
 * which mistakes give kUsageError and which give status 1.
 */
#include "cli/chart_command.h"

#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cli/command.h"
#include "output/charts/chart_file.h"
#include "testing/temporary_folder.h"

namespace vorlant::cli {
namespace {

namespace fs = std::filesystem;

class ChartCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<ChartPage> pages(2);
        for (int i = 0; i < 2; ++i) {
            ChartPage& page = pages[static_cast<std::size_t>(i)];
            page.record.set_type(i == 0 ? ChartType::kBars : ChartType::kPie);
            page.titles = {"Count", "", "Page " + std::to_string(i + 1), "Group", "a", "b"};
            page.data1 = CaseMatrix(2, 1, 3.0 + i);
        }
        file_ = folder_ / "sales.chx";
        // The encoded chart bytes are written in binary mode so they reach the file unchanged.
        std::ofstream(file_, std::ios::binary) << *EncodeChartFile(pages);
    }

    int Run(std::vector<std::string> words) {
        std::vector<char*> arguments;
        // The pointers stay valid because `words` outlives the call and is not changed during it.
        for (std::string& word : words) arguments.push_back(word.data());
        return RunChartCommand(arguments);
    }

    // A private folder of its own: tests of other checkouts may run beside this one.
    testing::TemporaryFolder temporary_;
    // temporary_ is declared before folder_, so it is built first and its path exists when folder_
    // is set.
    fs::path folder_ = temporary_.path();
    fs::path file_;
};

TEST_F(ChartCommandTest, EveryPageBecomesAPicture) {
    fs::path out = folder_ / "out";
    EXPECT_EQ(Run({file_.string(), "--out", out.string()}), 0);
    for (const char* name : {"sales-1.png", "sales-2.png"}) {
        QImage image;
        EXPECT_TRUE(image.load(QString::fromStdString((out / name).string()))) << name;
        EXPECT_FALSE(image.isNull()) << name;
    }
}

TEST_F(ChartCommandTest, OnePageInTheChosenFormat) {
    fs::path out = folder_ / "svg";
    EXPECT_EQ(Run({file_.string(), "--out", out.string(), "--format", "svg", "--page", "2"}), 0);
    EXPECT_TRUE(fs::exists(out / "sales-2.svg"));
    EXPECT_FALSE(fs::exists(out / "sales-1.svg"));
    EXPECT_EQ(Run({file_.string(), "--out", out.string(), "--format", "pdf", "--page", "1"}), 0);
    std::ifstream pdf(out / "sales-1.pdf", std::ios::binary);
    std::string start(5, ' ');
    pdf.read(start.data(), 5);
    // A PDF starts with "%PDF-", so the first five bytes show the pdf format was written.
    EXPECT_EQ(start, "%PDF-");
}

TEST_F(ChartCommandTest, MistakesAreReported) {
    std::string out = (folder_ / "bad").string();
    EXPECT_EQ(Run({file_.string()}), kUsageError);
    EXPECT_EQ(Run({file_.string(), "--out", out, "--format", "gif"}), kUsageError);
    EXPECT_EQ(Run({file_.string(), "--out", out, "--page", "0"}), kUsageError);
    // Page 0 is refused as a usage mistake, while page 3 is a valid number that this two-page file
    // lacks, so it gives status 1.
    EXPECT_EQ(Run({file_.string(), "--out", out, "--page", "3"}), 1);
    EXPECT_EQ(Run({(folder_ / "missing.chx").string(), "--out", out}), 1);
    fs::path not_a_chart = folder_ / "notes.chx";
    std::ofstream(not_a_chart) << "plain text";
    EXPECT_EQ(Run({not_a_chart.string(), "--out", out}), 1);
    // A file that fails to decode must leave no picture behind.
    EXPECT_FALSE(fs::exists(folder_ / "bad" / "notes-1.png"));
}

}  // namespace
}  // namespace vorlant::cli
