/*
 * Tests the table subcommand end to end. The fixture builds a four-row PEOPLE.DBF with a
 * character, a numeric and a date field. Run passes the argument words to RunTableCommand and
 * captures standard output and error into members. Each test then compares the captured text with
 * the expected dump or eval output, or checks the exit status of a bad invocation.
 */
#include "cli/table_command.h"

#include <gtest/gtest.h>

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

// Runs `vorlant table ...` with standard output and error caught.
class TableCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = (folder / "PEOPLE.DBF").string();
        // The layout string is semicolon-separated groups of name, type letter, length and
        // decimals; BORN is given no length here.
        ASSERT_TRUE(CreateTable(path, "NAME,C,10;AGE,N,3,0;BORN,D").Ok());
        auto table = Table::Open(path, OpenMode::kExclusive);
        ASSERT_TRUE(table.Ok());
        // Row two leaves AGE and BORN blank and row four leaves NAME blank, so the tests can see
        // how blank values print and sort.
        const char* rows[][3] = {{"Smith", "25", "19900517"},
                                 {"jones", "", ""},
                                 {"Brown", "47", "20011231"},
                                 {"", "31", "18991230"}};
        for (const auto& row : rows) {
            // Each row is Append, then one SetText per field, then Post; the table is closed
            // afterwards so the command can open the file itself.
            ASSERT_TRUE((*table)->Append().Ok());
            for (int field = 0; field < 3; ++field) {
                ASSERT_TRUE((*table)->SetText(field, row[field]).Ok());
            }
            ASSERT_TRUE((*table)->Post().Ok());
        }
        ASSERT_TRUE((*table)->Close().Ok());
    }

    int Run(std::vector<std::string> words) {
        std::vector<char*> arguments;
        // The pointers point into the strings of the by-value words vector, so they stay valid for
        // the whole call; no program name is put in front.
        for (std::string& word : words) arguments.push_back(word.data());
        std::ostringstream out;
        std::ostringstream err;
        // Both streams are pointed at string buffers and restored before returning, so later test
        // output goes to the real streams again.
        auto* old_out = std::cout.rdbuf(out.rdbuf());
        auto* old_err = std::cerr.rdbuf(err.rdbuf());
        int status = RunTableCommand(arguments);
        std::cout.rdbuf(old_out);
        std::cerr.rdbuf(old_err);
        output = out.str();
        errors = err.str();
        return status;
    }

    testing::TemporaryFolder folder;
    std::string path;
    std::string output;
    std::string errors;
};

TEST_F(TableCommandTest, DumpUnderAFilterAndAnOrder) {
    // Only Brown (47) and the unnamed row (31) pass AGE > 30; descending by NAME puts "Brown"
    // before the empty name.
    ASSERT_EQ(Run({"dump", path, "--filter", "AGE > 30", "--order", "NAME", "--descending"}), 0)
        << errors;
    EXPECT_EQ(output, "NAME,AGE,BORN\nBrown,47,2001-12-31\n,31,1899-12-30\n");
    // Without --order, --descending reverses record order, giving rows 4, 3, 2, 1.
    ASSERT_EQ(Run({"dump", path, "--descending"}), 0) << errors;
    EXPECT_EQ(output,
              "NAME,AGE,BORN\n,31,1899-12-30\nBrown,47,2001-12-31\njones,,\nSmith,25,1990-05-17\n");
}

TEST_F(TableCommandTest, EvalWritesOneValuePerVisibleRecord) {
    ASSERT_EQ(
        Run({"eval", path, "STR(AGE,3)+'|'+TRIM(NAME)+'|'+DTOS(BORN)", "--order", "UPPER(NAME)"}),
        0)
        << errors;
    // STR(AGE,3) of the blank AGE prints "***" and DTOS of the blank date gives eight spaces;
    // UPPER(NAME) puts the empty name first and "jones" between Brown and Smith.
    EXPECT_EQ(output,
              " 31||18991230\n 47|Brown|20011231\n***|jones|        \n 25|Smith|19900517\n");
    ASSERT_EQ(Run({"eval", path, "AGE > 30 .AND. !EMPTY(NAME)"}), 0) << errors;
    // Logical results print as T or F, one per record in record order; only Brown meets both
    // conditions.
    EXPECT_EQ(output, "F\nF\nT\nF\n");
    ASSERT_EQ(Run({"eval", path, "BORN", "--filter", "!EMPTY(BORN)"}), 0) << errors;
    // A plain date field prints as YYYY-MM-DD, and the filter skips the blank date of jones.
    EXPECT_EQ(output, "1990-05-17\n2001-12-31\n1899-12-30\n");
}

TEST_F(TableCommandTest, BadExpressionsAndOptionsAreReported) {
    // A failure returns 1, writes the message after the "vorlant table: " prefix and leaves
    // standard output empty.
    EXPECT_EQ(Run({"eval", path, "AGX + 1"}), 1);
    EXPECT_EQ(errors,
              "vorlant table: the expression is not valid: Unknown field AGX at position 1\n");
    EXPECT_EQ(output, "");
    // A filter that yields a number instead of a logical value is rejected.
    EXPECT_EQ(Run({"dump", path, "--filter", "AGE"}), 1);
    EXPECT_EQ(errors, "vorlant table: The condition must be logical, not numeric\n");
    // An option without its value, an unknown option and a missing expression all return
    // kUsageError rather than 1.
    EXPECT_EQ(Run({"dump", path, "--order"}), kUsageError);
    EXPECT_EQ(Run({"dump", path, "--sorted"}), kUsageError);
    EXPECT_EQ(Run({"eval", path}), kUsageError);
}

}  // namespace
}  // namespace vorlant::cli
