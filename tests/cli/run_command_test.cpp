#include "cli/run_command.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command.h"
#include "output/notebook/notebook_file.h"
#include "platform/files/safe_file.h"
#include "testing/temporary_folder.h"

namespace vorlant::cli {
namespace {

namespace fs = std::filesystem;

fs::path Fixture(const std::string& name) {
    return fs::path(VORLANT_TEST_FIXTURES) / "script" / name;
}

fs::path Golden(const std::string& name) {
    return fs::path(VORLANT_TEST_FIXTURES) / ".." / "golden" / "run" / name;
}

std::string FileText(const fs::path& path) {
    std::string bytes;
    EXPECT_EQ(ReadWholeFile(path, bytes), 0) << path;
    return bytes;
}

// Runs `vorlant run` in a fresh folder (DATA leaves its TEMP.DBF there) with default
// preferences; what it wrote is in `output` and `errors`.
class RunCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
        previous_folder = fs::current_path();
        fs::current_path(folder.path());
    }
    void TearDown() override { fs::current_path(previous_folder); }

    int Run(std::vector<std::string> words) {
        std::vector<char*> arguments;
        for (std::string& word : words) arguments.push_back(word.data());
        std::ostringstream out;
        std::ostringstream err;
        std::streambuf* previous_out = std::cout.rdbuf(out.rdbuf());
        std::streambuf* previous_err = std::cerr.rdbuf(err.rdbuf());
        int status = RunRunCommand(arguments);
        std::cout.rdbuf(previous_out);
        std::cerr.rdbuf(previous_err);
        output = out.str();
        errors = err.str();
        return status;
    }

    testing::TemporaryFolder folder;
    fs::path previous_folder;
    std::string output;
    std::string errors;
};

TEST_F(RunCommandTest, ASurveyScriptGivesItsListing) {
    ASSERT_EQ(Run({Fixture("survey.scr").string()}), 0) << errors;
    EXPECT_EQ(output, FileText(Golden("survey.txt")));
    EXPECT_EQ(errors, "");
}

TEST_F(RunCommandTest, CrosstabAndRatersGiveTheirListings) {
    ASSERT_EQ(Run({Fixture("crosstab.scr").string()}), 0) << errors;
    EXPECT_EQ(output, FileText(Golden("crosstab.txt")));
    EXPECT_EQ(errors, "");
}

TEST_F(RunCommandTest, ADialogueTakesItsAnswersFromTheFile) {
    ASSERT_EQ(
        Run({Fixture("dialogue.scr").string(), "--answers", Fixture("dialogue.answers").string()}),
        0)
        << errors;
    EXPECT_EQ(output, FileText(Golden("dialogue.txt")));
    EXPECT_EQ(errors, "vorlant run: Illegal value. Valid Range: 18 and 99\n");
}

TEST_F(RunCommandTest, WithoutAnswersABoxStopsTheScript) {
    EXPECT_EQ(Run({Fixture("dialogue.scr").string()}), 1);
    EXPECT_NE(errors.find("INPUT: no answer left"), std::string::npos) << errors;
}

TEST_F(RunCommandTest, ACommandErrorStopsTheRunAfterItsPages) {
    EXPECT_EQ(Run({"-e", "DATA\nx\n1\n2\nENDDATA\nDESC X;\nFREQ NOSUCH;\nDESC X;"}), 1);
    EXPECT_EQ(errors, "vorlant run: VARIABLE NOSUCH not found\n");
    EXPECT_NE(output.find("DESCRIPTIVES"), std::string::npos);
    EXPECT_EQ(output.find("DESCRIPTIVES"), output.rfind("DESCRIPTIVES"));  // one page only
}

TEST_F(RunCommandTest, DocumentsAreSavedWhereAsked) {
    ASSERT_EQ(
        Run({Fixture("survey.scr").string(), "--text", "listing.txt", "--notebook", "book.vnb"}), 0)
        << errors;
    EXPECT_EQ(output, "");
    EXPECT_GT(fs::file_size("listing.txt"), 1000u);
    Notebook book;
    ASSERT_EQ(ReadNotebookFile("book.vnb", book), 0);
    EXPECT_EQ(book.PageCount(), 4);  // two frequency tables, the descriptives, the list

    ASSERT_EQ(Run({"-e", "DATA\nx\n1\n2\n3\n5\nENDDATA\nFREQUENCY X / HISTOGRAM BOXPLOT;",
                   "--charts", "charts", "--chart-format", "svg"}),
              0)
        << errors;
    EXPECT_TRUE(fs::exists("charts/script-1.svg"));
    EXPECT_TRUE(fs::exists("charts/script-2.svg"));
    EXPECT_FALSE(fs::exists("charts/script-3.svg"));
}

TEST_F(RunCommandTest, UsageMistakesAndTheCommandList) {
    EXPECT_EQ(Run({}), kUsageError);
    EXPECT_EQ(Run({"a.scr", "-e", "BEEP;"}), kUsageError);
    EXPECT_EQ(Run({"a.scr", "--chart-format", "gif"}), kUsageError);
    EXPECT_EQ(Run({"a.scr", "--chart-format", "svg"}), kUsageError);
    EXPECT_EQ(Run({"missing.scr"}), 1);
    EXPECT_NE(errors.find("File not found"), std::string::npos) << errors;

    ASSERT_EQ(Run({"--commands"}), 0);
    EXPECT_EQ(output.substr(0, 4), "OPEN");
    EXPECT_NE(output.find("\nFREQUENCY "), std::string::npos);
    EXPECT_NE(output.find("recode a variable (not available yet)\n"), std::string::npos);
    EXPECT_EQ(output.find("list cases (not available yet)"), std::string::npos);
}

}  // namespace
}  // namespace vorlant::cli
