/*
 * Tests that the notebook command refuses each numeric print or RTF option outside its range with
 * kUsageError and a message naming that range, and accepts the values at the edges. SetUp writes a
 * one-page notebook into a folder in the system temp directory named after the test, and TearDown
 * removes it. Run puts the notebook path before the words, captures standard output and error, and
 * returns the exit code.
 */
#include "cli/notebook_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/command.h"
#include "output/notebook/notebook_file.h"

namespace vorlant::cli {
namespace {

namespace fs = std::filesystem;

class NotebookCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder is named after the current test, so tests running at the same time do not
        // share files.
        folder_ = fs::temp_directory_path() /
                  ("vorlant-notebook-command-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // Clearing first removes anything left by an earlier run that stopped before TearDown.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        Notebook book;
        book.AddNewPage({"FREQUENCY", {"one line", "another line"}, "SURVEY.DBF", 45356});
        file_ = folder_ / "book.vnb";
        ASSERT_EQ(SaveNotebookFile(book, file_), IoResult::kOk);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Runs the command; its standard error goes to `errors`.
    int Run(std::vector<std::string> words, std::string& errors) {
        words.insert(words.begin(), file_.string());
        std::vector<char*> arguments;
        for (std::string& word : words) arguments.push_back(word.data());
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        int code = RunNotebookCommand(arguments);
        ::testing::internal::GetCapturedStdout();
        errors = ::testing::internal::GetCapturedStderr();
        return code;
    }

    fs::path folder_;
    fs::path file_;
};

// The largest int once made the margin and the rule strings of 2 GB and overflowed the
// RTF font size; now each number is checked against what a sheet or a font can be.
TEST_F(NotebookCommandTest, NumbersOutsideTheirRangeAreRefusedWithTheRange) {
    const struct {
        std::vector<std::string> words;
        const char* message;  // empty: accepted
    } cases[] = {
        {{"--print", "--columns", "2147483647"}, "--columns takes a whole number from 10 to 1000"},
        {{"--print", "--columns", "9"}, "--columns takes a whole number from 10 to 1000"},
        {{"--print", "--columns", "99999999999"}, "--columns takes a whole number from 10 to 1000"},
        {{"--print", "--columns", "1000"}, ""},
        {{"--print", "--margin", "2147483647"}, "--margin takes a whole number from 0 to 100"},
        {{"--print", "--margin", "-1"}, "--margin takes a whole number from 0 to 100"},
        {{"--print", "--margin", "90", "--columns", "90"}, "--margin must be less than --columns"},
        {{"--print", "--margin", "89", "--columns", "90"}, ""},
        {{"--print", "--rows", "2147483647"}, "--rows takes a whole number from 3 to 10000"},
        {{"--rtf", "-", "--font-size", "2147483647"},
         "--font-size takes a whole number from 4 to 72"},
        {{"--rtf", "-", "--font-size", "0"}, "--font-size takes a whole number from 4 to 72"},
        {{"--rtf", "-", "--font-size", "12pt"}, "--font-size takes a whole number from 4 to 72"},
        {{"--rtf", "-", "--font-size", "72"}, ""},
    };
    for (const auto& c : cases) {
        std::string errors;
        int code = Run(c.words, errors);
        std::string words;
        for (const std::string& word : c.words) words += word + " ";
        // An empty message marks a case that must be accepted, so 0 is expected, and any error
        // text is shown if it is not.
        if (std::string(c.message).empty()) {
            EXPECT_EQ(code, 0) << words << errors;
        } else {
            // For a refused case only the usage code and the message are checked; the words are
            // printed so a failing case can be found.
            EXPECT_EQ(code, kUsageError) << words;
            EXPECT_NE(errors.find(c.message), std::string::npos) << words << errors;
        }
    }
}

}  // namespace
}  // namespace vorlant::cli
