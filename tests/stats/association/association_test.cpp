#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/base/missing_values.h"
#include "stats/association/mid_ranks.h"
#include "stats/association/pair_counts.h"
#include "stats/association/pearson_pass.h"

namespace vorlant {
namespace {

// Expected values from R 4 (the call beside each number) or worked out by hand.

TEST(PearsonPassTest, MatchesR) {
    const std::vector<double> x = {1, 2, 2, 3, 4, 4, 4, 5};
    const std::vector<double> y = {2, 1, 3, 3, 5, 4, 4, 6};
    const PearsonResult result = PearsonPass(x, y);
    EXPECT_NEAR(result.r, 0.88679635034786375, 1e-12);          // cor(x, y)
    EXPECT_NEAR(result.slope, 1.04854368932038877, 1e-12);      // coef(lm(y ~ x))[2]
    EXPECT_NEAR(result.intercept, 0.22330097087378417, 1e-12);  // coef(lm(y ~ x))[1]
}

TEST(PearsonPassTest, LargeOffsetKeepsPrecision) {
    // The same pairs shifted by 1e9: r and the slope do not move.
    std::vector<double> x = {1, 2, 2, 3, 4, 4, 4, 5};
    std::vector<double> y = {2, 1, 3, 3, 5, 4, 4, 6};
    for (double& value : x) value += 1e9;
    for (double& value : y) value += 1e9;
    const PearsonResult result = PearsonPass(x, y);
    EXPECT_NEAR(result.r, 0.88679635034786375, 1e-9);
    EXPECT_NEAR(result.slope, 1.04854368932038877, 1e-9);
}

TEST(PearsonPassTest, NoVarianceGivesSysmis) {
    struct Case {
        std::vector<double> x;
        std::vector<double> y;
    };
    const Case cases[] = {
        {{3, 3, 3}, {1, 2, 3}},  // x constant
        {{1, 2, 3}, {7, 7, 7}},  // y constant
        {{5}, {6}},              // one pair
        {{}, {}},                // none
    };
    for (const Case& c : cases) {
        const PearsonResult result = PearsonPass(c.x, c.y);
        EXPECT_EQ(result.r, SYSMIS);
        EXPECT_EQ(result.slope, SYSMIS);
        EXPECT_EQ(result.intercept, SYSMIS);
    }
}

TEST(MidRanksTest, TiesTakeTheirMeanRankInPlace) {
    std::vector<double> values = {4, 1, 4, 2, 4, 2, 9};
    // rank(c(4, 1, 4, 2, 4, 2, 9)) = 5 1 5 2.5 5 2.5 7; ties 3 and 2: 24 + 6 = 30.
    EXPECT_DOUBLE_EQ(MidRanks(values), 30);
    EXPECT_EQ(values, (std::vector<double>{5, 1, 5, 2.5, 5, 2.5, 7}));
    std::vector<double> distinct = {0.5, -1, 3};
    EXPECT_DOUBLE_EQ(MidRanks(distinct), 0);
    EXPECT_EQ(distinct, (std::vector<double>{2, 1, 3}));
}

TEST(MidRanksTest, NarrowWholeNumbersAndOtherValuesRankAlike) {
    // Whole numbers within a range narrower than their count are ranked from counts;
    // everything else by a sort. Expected ranks from R's rank().
    struct Case {
        const char* name;
        std::vector<double> values;
        std::vector<double> ranks;
        double tie_sum;
    };
    const Case cases[] = {
        // rank(c(4, 1, 4, 2, 4, 2, 5)): counted, width 4 below 7 values.
        {"counted", {4, 1, 4, 2, 4, 2, 5}, {5, 1, 5, 2.5, 5, 2.5, 7}, 30},
        // rank(c(-3, -1, -3, -2)): negative codes are counted too.
        {"negative codes", {-3, -1, -3, -2}, {1.5, 4, 1.5, 3}, 6},
        // rank(c(2.5, 1, 2.5, 2)): a fraction sends it to the sort.
        {"fractions", {2.5, 1, 2.5, 2}, {3.5, 1, 3.5, 2}, 6},
        // rank(c(1000, 1, 1000, 7)): too wide to count.
        {"wide", {1000, 1, 1000, 7}, {3.5, 1, 3.5, 2}, 6},
        {"all equal", {3, 3, 3}, {2, 2, 2}, 24},
        {"one value", {8}, {1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> values = c.values;
        EXPECT_DOUBLE_EQ(MidRanks(values), c.tie_sum);
        EXPECT_EQ(values, c.ranks);
    }
    std::vector<double> empty;
    EXPECT_EQ(MidRanks(empty), 0);
}

TEST(MidRanksTest, SpearmanIsPearsonOfRanks) {
    std::vector<double> x = {1, 2, 2, 3, 4, 4, 4, 5};
    std::vector<double> y = {2, 1, 3, 3, 5, 4, 4, 6};
    MidRanks(x);
    MidRanks(y);
    EXPECT_NEAR(PearsonPass(x, y).r, 0.92562654531366895, 1e-12);  // cor(x, y, method = "spearman")
}

TEST(PairCountsTest, CountsPairsAndTiesOfATable) {
    // Rows and columns in value order. By hand: concordant 22, discordant 2; row and
    // column totals 3, 4, 3 give 3 + 6 + 3 = 12 tied pairs and tie sums 2 + 8 + 2 = 12;
    // with the 3 pairs tied on both, 22 + 2 + 12 + 12 - 3 = 45 = 10 * 9 / 2.
    const std::array<std::int64_t, 9> cells = {2, 1, 0, 1, 2, 1, 0, 1, 2};
    const KendallAccumulators counts = CountPairs({cells, 3, 3});
    EXPECT_EQ(counts.valid_cases, 10);
    EXPECT_EQ(counts.concordant, 22);
    EXPECT_EQ(counts.discordant, 2);
    EXPECT_EQ(counts.ties_first, 12);
    EXPECT_EQ(counts.ties_second, 12);
    EXPECT_DOUBLE_EQ(static_cast<double>(counts.tie_triples_first), 12);
    EXPECT_DOUBLE_EQ(static_cast<double>(counts.tie_triples_second), 12);
    // Kendall's tau-b of the cases the table holds:
    // x <- rep(c(1,1,2,2,2,3,3), c(2,1,1,2,1,1,2)); y <- rep(c(1,2,1,2,3,2,3), c(2,1,1,2,1,1,2))
    // cor(x, y, method = "kendall") = 0.6060606 (20/33)
    const double m = 45;
    EXPECT_NEAR(static_cast<double>(counts.concordant - counts.discordant) /
                    std::sqrt((m - static_cast<double>(counts.ties_first)) *
                              (m - static_cast<double>(counts.ties_second))),
                0.60606060606060597, 1e-7);
}

TEST(PairCountsTest, NonSquareTableCountsDiscordantPairs) {
    // Two rows by three columns, perfectly reversed: every pair across rows that differs
    // in the column is discordant. Row 0 holds columns 1 and 2 (1 case each), row 1
    // column 0 (2 cases): 2 x 2 = 4 discordant, none concordant; tied on rows 1 + 1.
    const std::array<std::int64_t, 6> cells = {0, 1, 1, 2, 0, 0};
    const KendallAccumulators counts = CountPairs({cells, 2, 3});
    EXPECT_EQ(counts.valid_cases, 4);
    EXPECT_EQ(counts.concordant, 0);
    EXPECT_EQ(counts.discordant, 4);
    EXPECT_EQ(counts.ties_first, 2);
    EXPECT_EQ(counts.ties_second, 1);
}

}  // namespace
}  // namespace vorlant
