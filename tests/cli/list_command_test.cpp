#include "cli/list_command.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command.h"
#include "platform/table/table.h"
#include "platform/table/table_operations.h"
#include "testing/temporary_folder.h"

namespace vorlant::cli {
namespace {

namespace fs = std::filesystem;

// Ten variables of every kind a survey holds, six cases, two of them weighted.
void MakeSurvey(const fs::path& path) {
    ASSERT_TRUE(CreateTable(path,
                            "ID,INTEGER,4;NAME,C,12;AGE,N,3,0;SEX,L,1;INCOME,DOUBLE,10,2;"
                            "BORN,DATE,8;SCORE,N,7,3;CITY,C,20;RATE,N,5,2;W,N,4,1")
                    .Ok());
    auto table = Table::Open(path, OpenMode::kExclusive);
    ASSERT_TRUE(table.Ok());
    const std::vector<std::vector<std::string>> rows = {
        {"1", "Anna", "25", "T", "1250.5", "2000-05-17", "1.5", "Lyon", "0.25", "1"},
        {"2", "Bj\u00f6rn", "31", "F", "", "1993-01-02", "-0.125", "Troms\u00f8", "12.5", "2.5"},
        {"3", "", "", "", "980", "", "", "", "", ""},
        {"4", "Chris Long Name", "47", "T", "123456789.12", "1977-12-31", "100", "Paris", "-3",
         "3.5"},
        {"5", "Dana", "52", "F", "0.5", "1972-02-29", "0.001", "Rome", "99.99", "1"},
        {"", "Eve", "19", "T", "2000", "2006-06-06", "7", "Oslo", "1", "0"},
    };
    for (const std::vector<std::string>& row : rows) {
        ASSERT_TRUE((*table)->Append().Ok());
        for (std::size_t field = 0; field < row.size(); ++field) {
            ASSERT_TRUE((*table)->SetText(static_cast<int>(field), row[field]).Ok()) << row[field];
        }
        ASSERT_TRUE((*table)->Post().Ok());
    }
    ASSERT_TRUE((*table)->Close().Ok());
}

std::string FileText(const fs::path& path) {
    std::ifstream stream(path, std::ios::binary);
    std::ostringstream text;
    text << stream.rdbuf();
    return text.str();
}

class ListCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Default preferences: no settings file.
        ::setenv("XDG_CONFIG_HOME", (folder / "config").c_str(), 1);
        MakeSurvey(folder / "SURVEY.DBF");
    }

    // Runs the command and returns its status; what it wrote is in `output`.
    int Run(std::vector<std::string> words) {
        words.insert(words.begin(), (folder / "SURVEY.DBF").string());
        std::vector<char*> arguments;
        for (std::string& word : words) arguments.push_back(word.data());
        std::ostringstream captured;
        std::streambuf* previous = std::cout.rdbuf(captured.rdbuf());
        int status = RunListCommand(arguments);
        std::cout.rdbuf(previous);
        output = captured.str();
        return status;
    }

    static fs::path Golden(const std::string& name) {
        return fs::path(VORLANT_TEST_FIXTURES) / ".." / "golden" / "list" / name;
    }

    testing::TemporaryFolder folder;
    std::string output;
};

TEST_F(ListCommandTest, AllVariablesInTwoBlocks) {
    ASSERT_EQ(Run({"ALL"}), 0);
    EXPECT_EQ(output, FileText(Golden("all.txt")));
}

TEST_F(ListCommandTest, ARangeWeightedAndCut) {
    ASSERT_EQ(Run({"ID..AGE", "INCOME", "--weight", "W", "--cases", "6"}), 0);
    EXPECT_EQ(output, FileText(Golden("weighted.txt")));
}

TEST_F(ListCommandTest, MistakesAreReported) {
    EXPECT_EQ(Run({"NOSUCH"}), 1);
    EXPECT_EQ(Run({"AGE", "--weight", "HEIGHT"}), 1);
    EXPECT_EQ(Run({"AGE", "--cases", "many"}), kUsageError);
    EXPECT_EQ(Run({}), kUsageError);
    EXPECT_TRUE(output.empty());
}

}  // namespace
}  // namespace vorlant::cli
