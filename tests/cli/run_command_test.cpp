/*
 * Tests `vorlant run`, which runs a script from a file or from -e text and writes its listing to
 * standard output or to a --text file, with optional notebook and chart files. Golden scripts and
 * listings under VORLANT_GOLDEN_DIR/run are compared line by line with FirstDifference. The
 * fixture points XDG_CONFIG_HOME at an empty folder so default preferences apply. It also moves
 * into a temporary folder, restoring the old one in TearDown, and Run captures cout and cerr by
 * swapping their buffers.
 */
#include "cli/run_command.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command.h"
#include "line_diff.h"
#include "listing_text.h"
#include "output/notebook/notebook_file.h"
#include "platform/files/safe_file.h"
#include "testing/temporary_folder.h"

namespace vorlant::cli {
namespace {

namespace fs = std::filesystem;

// The scripts and listings of the golden pages in tests/golden/run.
fs::path Golden(const std::string& name) {
    return fs::path(VORLANT_GOLDEN_DIR) / "run" / name;
}

std::vector<std::string> GoldenLines(const std::string& name) {
    std::optional<std::string> text = golden::ReadBytes(Golden(name));
    EXPECT_TRUE(text.has_value()) << name;
    // value_or("") lets a missing golden file fail the expectation above yet still return an empty
    // list, so the test goes on to report its differences.
    return golden::SplitLines(text.value_or(""));
}

// Runs `vorlant run` in a fresh folder (DATA leaves its TEMP.DBF there) with default
// preferences; what it wrote is in `output` and `errors`.
class RunCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
        previous_folder = fs::current_path();
        // Relative names such as listing.txt, book.vnb and charts/ land in the temporary folder.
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
        // Both buffers must be put back before returning, because `out` and `err` are destroyed at
        // the end of Run, and later writes to cout or cerr would use them.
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

// The golden runner checks the --text file; the same lines go to standard output,
// ended by LF there.
TEST_F(RunCommandTest, WithoutTextTheListingGoesToStandardOutput) {
    ASSERT_EQ(Run({Golden("survey.scr").string()}), 0) << errors;
    const std::string difference = golden::FirstDifference(
        GoldenLines("survey.txt"), golden::SplitLines(output), "survey.txt", "standard output");
    EXPECT_TRUE(difference.empty()) << difference;
    EXPECT_TRUE(output.ends_with('\n'));
    EXPECT_EQ(errors, "");
}

TEST_F(RunCommandTest, WithoutAnswersABoxStopsTheScript) {
    EXPECT_EQ(Run({Golden("dialogue.scr").string()}), 1);
    EXPECT_NE(errors.find("INPUT: no answer left"), std::string::npos) << errors;
}

// The error names the statement's script line.
TEST_F(RunCommandTest, ACommandErrorStopsTheRunAfterItsPages) {
    EXPECT_EQ(Run({"-e", "DATA\nx\n1\n2\nENDDATA\nDESC X;\nFREQ NOSUCH;\nDESC X;"}), 1);
    EXPECT_EQ(errors, "vorlant run: line 7: VARIABLE NOSUCH not found\n");
    EXPECT_NE(output.find("DESCRIPTIVES"), std::string::npos);
    // The first and last match are at the same place, so the DESC X; after the failing line never
    // ran.
    EXPECT_EQ(output.find("DESCRIPTIVES"), output.rfind("DESCRIPTIVES"));  // one page only
}

TEST_F(RunCommandTest, DocumentsAreSavedWhereAsked) {
    const std::vector<std::string> expected = GoldenLines("survey.txt");
    ASSERT_EQ(
        Run({Golden("survey.scr").string(), "--text", "listing.txt", "--notebook", "book.vnb"}), 0)
        << errors;
    // With --text the listing goes only to the file.
    EXPECT_EQ(output, "");
    const golden::ListingLines listing = golden::ReadListingFile("listing.txt");
    EXPECT_EQ(listing.error, "");
    const std::string difference =
        golden::FirstDifference(expected, listing.lines, "survey.txt", "listing.txt");
    EXPECT_TRUE(difference.empty()) << difference;
    Notebook book;
    ASSERT_EQ(ReadNotebookFile("book.vnb", book), IoResult::kOk);
    EXPECT_EQ(book.PageCount(), 4);  // two frequency tables, the descriptives, the list

    // One FREQUENCY with HISTOGRAM and BOXPLOT gives two charts, named script-1 and script-2 for a
    // script given by -e.
    ASSERT_EQ(Run({"-e", "DATA\nx\n1\n2\n3\n5\nENDDATA\nFREQUENCY X / HISTOGRAM BOXPLOT;",
                   "--charts", "charts", "--chart-format", "svg"}),
              0)
        << errors;
    EXPECT_TRUE(fs::exists("charts/script-1.svg"));
    EXPECT_TRUE(fs::exists("charts/script-2.svg"));
    EXPECT_FALSE(fs::exists("charts/script-3.svg"));
}

// The script's file that cannot be read is named with the catalogue's text for the
// failure, whether the file or its folder is what is missing.
TEST_F(RunCommandTest, AnUnreadableScriptIsNamedWithItsFileResult) {
    // plain.txt is a file, so using it as a folder in a path must give "Path not found" like a
    // missing folder.
    ASSERT_TRUE(WriteFileSafely("plain.txt", "not a folder") == 0);
    struct Case {
        std::string script;
        std::string reason;
    };
    const Case cases[] = {
        {"missing.scr", "File not found"},
        {"no such folder/missing.scr", "Path not found"},
        {"plain.txt/missing.scr", "Path not found"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run({c.script}), 1) << c.script;
        EXPECT_EQ(errors, "vorlant run: cannot read '" + c.script + "': " + c.reason + "\n");
    }
}

TEST_F(RunCommandTest, UsageMistakesAndTheCommandList) {
    EXPECT_EQ(Run({}), kUsageError);
    // A script file and -e together are a usage mistake.
    EXPECT_EQ(Run({"a.scr", "-e", "BEEP;"}), kUsageError);
    EXPECT_EQ(Run({"a.scr", "--chart-format", "gif"}), kUsageError);
    // svg is accepted with --charts above, and a missing a.scr gives 1 rather than kUsageError, so
    // this error comes from giving --chart-format without --charts.
    EXPECT_EQ(Run({"a.scr", "--chart-format", "svg"}), kUsageError);

    ASSERT_EQ(Run({"--commands"}), 0);
    EXPECT_EQ(output.substr(0, 4), "OPEN");
    EXPECT_NE(output.find("\nFREQUENCY "), std::string::npos);
    // Commands that cannot be run yet are listed with "(not available yet)"; the next two checks
    // show those descriptions are not marked that way.
    EXPECT_NE(output.find("move to a chart and change its options (not available yet)\n"),
              std::string::npos);
    EXPECT_EQ(output.find("add variables of another file by a key (not available yet)"),
              std::string::npos);
    EXPECT_EQ(output.find("list cases (not available yet)"), std::string::npos);
}

}  // namespace
}  // namespace vorlant::cli
