// Runs every golden page below tests/golden through the real program and compares what
// it wrote with the expected files (see README.md).
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "golden_case.h"
#include "line_diff.h"
#include "listing_text.h"

namespace vorlant::golden {
namespace {

namespace fs = std::filesystem;

// The folder holding the golden pages.
const fs::path kRoot = VORLANT_GOLDEN_DIR;

// A missing expected file reads as no lines, so an empty .out or .err may be left out.
std::vector<std::string> ExpectedLines(const fs::path& path) {
    return SplitLines(ReadBytes(path).value_or(""));
}

// Joins lines with "\n" to show stderr in failure messages.
std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + '\n';
    return text;
}

class GoldenPage : public ::testing::TestWithParam<GoldenCase> {};

// A page without its listing fails before anything runs, with a message on how to make one.
TEST_P(GoldenPage, WritesItsExpectedFiles) {
    const GoldenCase& golden = GetParam();
    ASSERT_TRUE(fs::exists(golden.Listing()))
        << golden.Listing() << " is missing; write it with scripts/golden-update " << golden.Name()
        << " and check it by hand";
    const RunOutcome run =
        RunGoldenCase(golden, {.program = VORLANT_PROGRAM, .fixtures = VORLANT_TEST_FIXTURES});
    // A problem stops the test here, because the outputs of a run that was never properly made are
    // not compared.
    ASSERT_EQ(run.problem, "") << "standard error:\n" << Joined(run.errors);
    EXPECT_EQ(run.status, 0) << "standard error:\n" << Joined(run.errors);
    const struct {
        fs::path expected;
        const std::vector<std::string>& actual;
        const char* what;
    } streams[] = {{golden.Listing(), run.listing, "listing"},
                   {golden.Output(), run.output, "standard output"},
                   {golden.Errors(), run.errors, "standard error"}};
    for (const auto& stream : streams) {
        // Each stream is compared line by line with its expected file, and only the first
        // difference is reported.
        const std::string difference =
            FirstDifference(ExpectedLines(stream.expected), stream.actual, stream.expected.string(),
                            std::string("actual ") + stream.what);
        EXPECT_TRUE(difference.empty()) << golden.Name() << ": the " << stream.what << " differs\n"
                                        << difference;
    }
}

// gtest names may hold only letters, digits and '_', so "io/read-2" becomes "io_read_2".
std::string TestName(const ::testing::TestParamInfo<GoldenCase>& info) {
    std::string name = info.param.Name();
    for (char& c : name) {
        if (std::isalnum(static_cast<unsigned char>(c)) == 0) c = '_';
    }
    return name;
}

// The pages are found when the test binary starts, and there is one test per .scr file.
INSTANTIATE_TEST_SUITE_P(Pages, GoldenPage, ::testing::ValuesIn(FindGoldenCases(kRoot)), TestName);

// Fails if the folder has no pages, or if any .txt listing has no script beside it.
TEST(GoldenFolder, HoldsPagesAndNoListingWithoutItsScript) {
    EXPECT_FALSE(FindGoldenCases(kRoot).empty());
    for (const fs::path& orphan : ListingsWithoutScript(kRoot)) {
        ADD_FAILURE() << orphan << " has no script beside it";
    }
}

}  // namespace
}  // namespace vorlant::golden
