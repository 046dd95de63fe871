#include "cli/list_command.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <iostream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/run_command.h"
#include "testing/temporary_folder.h"

namespace vorlant::cli {
namespace {

namespace fs = std::filesystem;

// `vorlant list` promises the LIST procedure's listing; the procedure's own pages are
// checked against hand-made listings by the golden pages of tests/golden/list.
class ListCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Default preferences: no settings file.
        ::setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
        fs::copy_file(fs::path(VORLANT_TEST_FIXTURES) / "table" / "kinds.dbf", Table());
        previous_folder = fs::current_path();
        fs::current_path(folder.path());
    }
    void TearDown() override { fs::current_path(previous_folder); }

    fs::path Table() const { return folder / "kinds.dbf"; }

    // Runs the command over the table and returns its status; what it wrote is in `output`.
    int List(std::vector<std::string> words) {
        words.insert(words.begin(), Table().string());
        return Capture(RunListCommand, std::move(words));
    }

    // The listing the script's procedure gives, through `vorlant run`.
    std::string Procedure(const std::string& script) {
        EXPECT_EQ(Capture(RunRunCommand, {"-e", "OPEN \"kinds.dbf\";\n" + script}), 0) << script;
        return output;
    }

    int Capture(int (*command)(std::span<char* const>), std::vector<std::string> words) {
        std::vector<char*> arguments;
        for (std::string& word : words) arguments.push_back(word.data());
        std::ostringstream captured;
        std::streambuf* previous = std::cout.rdbuf(captured.rdbuf());
        int status = command(arguments);
        std::cout.rdbuf(previous);
        output = captured.str();
        return status;
    }

    testing::TemporaryFolder folder;
    fs::path previous_folder;
    std::string output;
};

TEST_F(ListCommandTest, ListsAsTheProcedureDoes) {
    const struct {
        std::vector<std::string> words;
        std::string script;
    } cases[] = {
        {{"ALL"}, "LIST ALL / ALL;"},
        {{"ID..AGE", "INCOME", "--weight", "W", "--cases", "6"},
         "WEIGHT W;\nLIST ID..AGE INCOME / N=6;"},
        {{"CITY", "TO", "W", "--cases", "2"}, "LIST CITY TO W / N=2;"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(List(c.words), 0) << c.script;
        const std::string listed = output;
        EXPECT_NE(listed.find("LISTING OF DATA"), std::string::npos) << c.script;
        EXPECT_EQ(listed, Procedure(c.script));
    }
}

TEST_F(ListCommandTest, MistakesAreReported) {
    EXPECT_EQ(List({"NOSUCH"}), 1);
    EXPECT_EQ(List({"AGE", "--weight", "HEIGHT"}), 1);
    EXPECT_EQ(List({"AGE", "--cases", "many"}), kUsageError);
    EXPECT_EQ(List({}), kUsageError);
    EXPECT_TRUE(output.empty());
}

}  // namespace
}  // namespace vorlant::cli
