#include "stats/correlation/correlation_procedures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/options/command_text.h"
#include "platform/table/table_operations.h"
#include "shell/session/session.h"
#include "testing/recording_user_interface.h"
#include "testing/table_rows.h"
#include "testing/temporary_folder.h"

namespace vorlant {
namespace {

using Lines = std::vector<std::string>;

// Runs through the Session: the registry's rows, the run frame and the notebook.
// The data (R):
//   A <- 1:8; B <- c(2,1,4,3,6,5,8,9); C <- c(5,3,NA,4,2,1,3,2)
//   K is constant; R <- 9 - A; N has values in cases 1 and 3 only (8 and 6), so that
//   it pairs with A twice (r = -1) and with C once.
class CorrelationProceduresTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path path = folder_ / "SCORES.DBF";
        const std::vector<std::vector<std::string>> rows = {
            {"1", "2", "5", "3", "8", "8"}, {"2", "1", "3", "3", "", "7"},
            {"3", "4", "", "3", "6", "6"},  {"4", "3", "4", "3", "", "5"},
            {"5", "6", "2", "3", "", "4"},  {"6", "5", "1", "3", "", "3"},
            {"7", "8", "3", "3", "", "2"},  {"8", "9", "2", "3", "", "1"},
        };
        ASSERT_TRUE(
            testing::WriteTableRows(path, "A,N,3,0;B,N,3,0;C,N,3,0;K,N,3,0;N,N,3,0;R,N,3,0", rows));
        ASSERT_TRUE(session_.OpenDataFile(path));
    }

    bool Run(const char* dispatcher, Lines y_names, Lines x_names, const char* options) {
        session_.selection().x_names = std::move(x_names);
        session_.selection().y_names = std::move(y_names);
        CommandText command = CommandText::FromText(options);
        return session_.Dispatch(dispatcher, &command);
    }

    const Lines& LastPage() {
        return session_.notebook().Page(session_.notebook().PageCount()).content;
    }

    static bool Holds(const Lines& lines, const Lines& part) {
        return std::search(lines.begin(), lines.end(), part.begin(), part.end()) != lines.end();
    }

    testing::TemporaryFolder folder_;
    testing::RecordingUserInterface ui_;
    Session session_{ui_};
};

TEST_F(CorrelationProceduresTest, SquarePairwiseWithPValuesAndCounts) {
    // cor.test(A, B): r = .9320546, p = .000745; cor.test(A, C) on the 7 pairs:
    // r = -.6904602, p = .0859; cor.test(B, C): r = -.5385368, p = .2123.
    ASSERT_TRUE(Run("Correlation1Click", {"A", "B", "C"}, {}, "SQUARE PVALUE 2TAIL"));
    const Lines expected = {
        "CORRELATION MATRIX: Pearson",
        "",
        "                    A          B          C",
        "",
        "  A            1.0000      .9321     -.6905   ",
        "              (    8)    (    8)    (    7)",
        "                         P= .001    P= .086",
        "",
        "  B             .9321     1.0000     -.5385   ",
        "              (    8)    (    8)    (    7)",
        "              P= .001               P= .212",
        "",
        "  C            -.6905     -.5385     1.0000   ",
        "              (    7)    (    7)    (    7)",
        "              P= .086    P= .212           ",
        "",
        "(Coefficient / (Case) / Probability 2-tails)",
    };
    EXPECT_EQ(LastPage(), expected);
}

TEST_F(CorrelationProceduresTest, OptionsAndEdgeCases) {
    struct Case {
        const char* name;
        Lines y;
        Lines x;
        const char* options;
        Lines expected_part;  // consecutive lines the page must hold
    };
    const Case cases[] = {
        // Listwise: case 3 (C missing) leaves every cell. cor.test(A[-3], B[-3]):
        // r = .9399425, one-tailed p = .000822; (A, C) p = .0430; (B, C) p = .1062.
        {"listwise marks",
         {"A", "B", "C"},
         {},
         "SQUARE LEVEL LISTWISE",
         {"  A            1.0000      .9399***  -.6905*  ",
          "  B             .9399***  1.0000     -.5385   ",
          "  C            -.6905*    -.5385     1.0000   ", "",
          "Probability 1-tail :   * - .05   ** - .01   ***. -.001"}},
        // X vs Y: rows the X list (after WITH), columns the Y list. A constant K shows "."
        // with "P= ." under it. Hotelling's interval of r(A, B) = .9320546 with n = 8:
        // [.6360705, .9843295] (the formula written out in R).
        {"x against y",
         {"B", "K"},
         {"A"},
         "PVALUE 2TAIL CI",
         {"                    B          K", "", "  A             .9321        .     ",
          "              (    8)    (    8)", "              P= .001   P= .    ",
          "              [ .6361           ", "                .9843]           ", "",
          "(Coefficient / (Case) / Probability 2-tails)", "[ 95% confidence interval ]"}},
        // Cross-products of the cells above the diagonal: sum((A - 4.5) * (B - 5)) = 45,
        // cov(A, B) = 6.428571; B and N: (2, 8), (4, 6) give -2; C and N share one
        // case: covariance blank, and the matrix shows "." for it.
        {"cross-products",
         {"A", "B", "C", "N"},
         {},
         "SQUARE CSSP",
         {"", "Variables             Cases   Cross-Prod Dev   Variance-Covar", "",
          "A        B                8          45.0000           6.4286",
          "A        C                7         -14.2857          -2.3810",
          "A        N                2          -2.0000          -2.0000",
          "B        C                7         -13.1429          -2.1905",
          "B        N                2          -2.0000          -2.0000",
          "C        N                1            .0000                 "}},
        // r(A, R) = -1 from 8 cases: the interval is the point; r(A, N) = -1 from two
        // cases: no interval and no probability.
        {"perfect negative",
         {"R", "N"},
         {"A"},
         "PVALUE CI=90",
         {"  A           -1.0000    -1.0000   ", "              (    8)    (    2)",
          "              P= .000    P=     ", "              [ -1.00           ",
          "                -1.00]           ", "", "(Coefficient / (Case) / Probability 1-tail)",
          "[ 90% confidence interval ]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Run("Correlation1Click", c.y, c.x, c.options));
        const Lines& lines = LastPage();
        EXPECT_TRUE(Holds(lines, c.expected_part)) << ::testing::PrintToString(lines);
    }
}

// A file of 201 variables V1 .. V201 (V(i) = i times the case number, and V201 the
// reverse), for the blocks of 40 and the limit of 200.
std::string WideName(int number) {
    std::string name = "V";
    name += std::to_string(number);
    return name;
}

class WideCorrelationTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path path = folder_ / "WIDE.DBF";
        std::string fields;
        for (int i = 1; i <= 201; ++i) fields += WideName(i) + ",N,4,0;";
        fields.pop_back();
        ASSERT_TRUE(CreateTable(path, fields).Ok());
        auto table = Table::Open(path, OpenMode::kExclusive);
        ASSERT_TRUE(table.Ok());
        for (int row = 1; row <= 3; ++row) {
            ASSERT_TRUE((*table)->Append().Ok());
            for (int field = 0; field < 200; ++field) {
                ASSERT_TRUE((*table)->SetText(field, std::to_string((field + 1) * row)).Ok());
            }
            ASSERT_TRUE((*table)->SetText(200, std::to_string(4 - row)).Ok());
            ASSERT_TRUE((*table)->Post().Ok());
        }
        ASSERT_TRUE((*table)->Close().Ok());
        ASSERT_TRUE(session_.OpenDataFile(path));
    }

    bool Run(const char* options) {
        CommandText command = CommandText::FromText(options);
        return session_.Dispatch("Correlation1Click", &command);
    }

    testing::TemporaryFolder folder_;
    testing::RecordingUserInterface ui_;
    Session session_{ui_};
};

TEST_F(WideCorrelationTest, MoreThan200VariablesAreRefusedBeforeAnyPage) {
    for (int i = 1; i <= 201; ++i) session_.selection().y_names.push_back(WideName(i));
    Run("SQUARE");
    EXPECT_EQ(session_.notebook().PageCount(), 0);
    ASSERT_FALSE(ui_.messages.empty());
    EXPECT_EQ(ui_.messages.back().text, "Too many variables - Maximum 200");
}

TEST_F(WideCorrelationTest, FortyOneColumnsMakeTwoBlocks) {
    // X vs Y: V201 against V1 .. V41; every cell is r = -1. The first block holds 40
    // columns in panels of 7 (width 90), the second the 41st column alone.
    for (int i = 1; i <= 41; ++i) session_.selection().y_names.push_back(WideName(i));
    session_.selection().x_names = {"V201"};
    ASSERT_TRUE(Run(""));
    const Lines& lines = session_.notebook().Page(1).content;
    const auto headings = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
        return line.starts_with("           ") && line.find('V') != std::string::npos;
    });
    // 40 columns in 6 panels (the last of 5), then the second block's one panel.
    EXPECT_EQ(headings, 7);
    const auto found = std::find(lines.begin(), lines.end(), "                  V41");
    ASSERT_NE(found, lines.end());
    EXPECT_EQ(*(found + 2), "  V201        -1.0000   ");
    // The second block starts with an empty line; a rule parts only panels of a block.
    EXPECT_EQ(*(found - 1), "");
}

}  // namespace
}  // namespace vorlant
