/*
 * Tests the nonparametric association matrix procedure run through the Session, and the
 * pair-counting function behind it. The fixture writes a nine-case table of X, Y and Z and opens
 * it; each procedure test then sets the Y and X selections, dispatches "Nparmatrix1Click" with
 * option words, and checks the newest notebook page line for line or by a run of consecutive
 * lines. CountConcordance is checked directly against pair counts made by hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/options/command_text.h"
#include "shell/session/session.h"
#include "stats/correlation/rank_measures.h"
#include "testing/recording_user_interface.h"
#include "testing/table_rows.h"
#include "testing/temporary_folder.h"

namespace vorlant {
namespace {

using Lines = std::vector<std::string>;

// x <- c(1,2,2,3,4,4,5,6,3); y <- c(2,1,3,3,5,4,6,6,1); z <- c(6,5,5,4,3,3,2,1,NA).
// By counting every pair in R: P = 27, Q = 3, S = 24, 3 pairs tied on each variable,
// m = 6, n = 9.
class NparMatrixTest : public ::testing::Test {
protected:
    // The empty text in the last row leaves Z missing in case 9, so cells pairing Z use 8 cases
    // while X with Y uses all 9.
    void SetUp() override {
        const std::filesystem::path path = folder_ / "RANKS.DBF";
        const std::vector<std::vector<std::string>> rows = {
            {"1", "2", "6"}, {"2", "1", "5"}, {"2", "3", "5"}, {"3", "3", "4"}, {"4", "5", "3"},
            {"4", "4", "3"}, {"5", "6", "2"}, {"6", "6", "1"}, {"3", "1", ""},
        };
        ASSERT_TRUE(testing::WriteTableRows(path, "X,N,2,0;Y,N,2,0;Z,N,2,0", rows));
        ASSERT_TRUE(session_.OpenDataFile(path));
    }

    // EXPECT_TRUE rather than ASSERT_TRUE, because gtest's ASSERT macros can only be used in
    // functions returning void.
    const Lines& Run(Lines y_names, Lines x_names, const std::string& options) {
        session_.selection().x_names = std::move(x_names);
        session_.selection().y_names = std::move(y_names);
        CommandText command = CommandText::FromText(options);
        EXPECT_TRUE(session_.Dispatch("Nparmatrix1Click", &command));
        // The page at PageCount() is the newest one, so each call reads the page its own dispatch
        // just added.
        return session_.notebook().Page(session_.notebook().PageCount()).content;
    }

    testing::TemporaryFolder folder_;
    testing::RecordingUserInterface ui_;
    Session session_{ui_};
};

// With n = 9, n(n-1) = 72 and Dx = Dy = 72 - 2*3 = 66. So tau-a = 48/72, tau-b and all three
// Somers' d forms are 48/66, tau-c = 2*6*24/(81*8) = 288/405, and gamma = 24/30.
TEST_F(NparMatrixTest, EveryKendallMeasureOfOnePairWithTies) {
    // tau-a 2S/(n(n-1)) = .6667; tau-b 2S/sqrt(Dx Dy) = .7273 (= cor(x, y, method =
    // "kendall")); tau-c 2mS/(n^2(m-1)) = .7111; Somers' d 4S/(Dx+Dy) = 2S/Dy = 2S/Dx =
    // .7273; gamma S/(P+Q) = .8.
    struct Case {
        const char* word;
        const char* title;
        const char* row;
    };
    const Case cases[] = {
        {"TAU-A", "ASSOCIATION MATRIX: Kendall's tau-a", "X               .6667   "},
        {"TAU-B", "ASSOCIATION MATRIX: Kendall's tau-b", "X               .7273   "},
        {"TAU-C", "ASSOCIATION MATRIX: Kendall-Stuart's tau-c", "X               .7111   "},
        {"D-SYM", "ASSOCIATION MATRIX: Somers'D (symetric)", "X               .7273   "},
        {"D-XDEP", "ASSOCIATION MATRIX: Somers'Dxy (asymetric)", "X               .7273   "},
        {"D-YDEP", "ASSOCIATION MATRIX: Somers'Dyx (asymetric)", "X               .7273   "},
        {"GAMMA", "ASSOCIATION MATRIX: Goodman-Kruskal's gamma", "X               .8000   "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.word);
        const Lines& page = Run({"Y"}, {"X"}, c.word);
        // Without PVALUE the page has only the title, the heading and one coefficient row: no
        // count or probability lines.
        const Lines expected = {c.title, "", "                    Y", "", c.row};
        EXPECT_EQ(page, expected);
    }
}

// Diagonal cells print "." with "P= ." beneath, yet still show the count, which is 8 for Z because
// of case 9. 2TAIL doubles the one-tailed p: .002415 * 2 = .00483 prints as .005.
TEST_F(NparMatrixTest, SpearmanSquarePairwiseWithPValues) {
    // cor.test(x, y, method = "spearman", exact = FALSE): rho = .8376068, one-tailed
    // p = .002415; (x, z) on 8 cases: rho = -1; (y, z): -.9329268, p = .000358.
    const Lines& page = Run({"X", "Y", "Z"}, {}, "RHO SQUARE PVALUE 2TAIL");
    const Lines expected = {
        "ASSOCIATION MATRIX: Spearman's rho",
        "",
        "                    X          Y          Z",
        "",
        "X               .          .8376    -1.0000   ",
        "              (    9)    (    9)    (    8)",
        "              P= .       P= .005    P= .000",
        "",
        "Y               .8376      .         -.9329   ",
        "              (    9)    (    9)    (    8)",
        "              P= .005    P= .       P= .001",
        "",
        "Z             -1.0000     -.9329      .       ",
        "              (    8)    (    8)    (    8)",
        "              P= .000    P= .001    P= .   ",
        "",
        "(Coefficient / (no. cases) / 2-tails probability)",
    };
    EXPECT_EQ(page, expected);
}

TEST_F(NparMatrixTest, PearsonIntervalAndListwiseMarks) {
    // cor.test(x, y): r = .8406055, one-tailed p = .002269; the 80% interval
    // tanh(atanh(r) -/+ qt(.9, 50000)/sqrt(6)) = [.6044, .9410]. Listwise (case 9 out):
    // rho(x, y) = .9329268, p = .000358 (one tail).
    const Lines& pearson = Run({"Y"}, {"X"}, "R PVALUE");
    // The interval's lower bound is on one line and the upper bound is on the next, both under the
    // coefficient's column.
    const Lines interval = {"X               .8406   ",
                            "              (    9)",
                            "              P= .002",
                            "              [ .6044",
                            "               .9410]",
                            "",
                            "(Coefficient / (no. cases) / 1-tail probability)"};
    EXPECT_TRUE(std::search(pearson.begin(), pearson.end(), interval.begin(), interval.end()) !=
                pearson.end())
        << ::testing::PrintToString(pearson);
    // LISTWISE drops case 9 from every cell, so rho(X, Y) moves from .8376 to .9329. LEVEL
    // replaces counts and P lines with stars: p = .000358 is below .001, giving three.
    const Lines& listwise = Run({"Y", "Z"}, {"X"}, "RHO LISTWISE LEVEL");
    const Lines marks = {"X               .9329*** -1.0000***", "",
                         "1-tail probability :   * - .05   ** - .01   ***. - .001"};
    EXPECT_TRUE(std::search(listwise.begin(), listwise.end(), marks.begin(), marks.end()) !=
                listwise.end())
        << ::testing::PrintToString(listwise);
}

TEST(CountConcordanceTest, TableAndCaseComparisonAgree) {
    // Pairs counted one by one in R (sign of the differences of every two cases).
    struct Case {
        const char* name;
        std::vector<double> x;
        std::vector<double> y;
        std::int64_t concordant, discordant, ties_x, ties_y, distinct_x, distinct_y;
    };
    // Tie counts include pairs tied on both variables. In the first case 28 pairs = 22 + 5 + 1,
    // and the single tied pair (cases 7 and 8) counts in both ties_x and ties_y. In the second, 45
    // - 26 = 19 tied pairs, while 12 + 12 = 24, so 5 pairs are tied on both.
    const Case cases[] = {
        // 7 x 7 values for 8 cases: sparse, so every two cases are compared.
        {"compared", {1, 2, 3, 4, 5, 6, 7, 7}, {3, 1, 2, 5, 4, 7, 6, 6}, 22, 5, 1, 1, 7, 7},
        // 3 x 3 values for 10 cases: counted from the table.
        {"table",
         {1, 1, 2, 2, 2, 3, 3, 3, 3, 1},
         {1, 2, 1, 2, 2, 3, 2, 3, 3, 1},
         25,
         1,
         12,
         12,
         3,
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PairCounts pairs = CountConcordance(c.x, c.y);
        // No value is missing in either case, so every case is valid.
        EXPECT_EQ(pairs.counts.valid_cases, static_cast<std::int64_t>(c.x.size()));
        EXPECT_EQ(pairs.counts.concordant, c.concordant);
        EXPECT_EQ(pairs.counts.discordant, c.discordant);
        EXPECT_EQ(pairs.counts.ties_first, c.ties_x);
        EXPECT_EQ(pairs.counts.ties_second, c.ties_y);
        EXPECT_EQ(pairs.distinct_x, c.distinct_x);
        EXPECT_EQ(pairs.distinct_y, c.distinct_y);
    }
}

}  // namespace
}  // namespace vorlant
