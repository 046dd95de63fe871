#include "stats/nonparametric/rank_tests.h"

#include <gtest/gtest.h>

#include <vector>

#include "stats/distributions/normal.h"
#include "stats/distributions/sampling_distributions.h"

namespace vorlant {
namespace {

using Values = std::vector<double>;

struct MannWhitneyCase {
    const char* name;
    Values first;
    Values second;
    double rank_sum_first;
    double rank_sum_second;
    double u;
    double w;
    double z;       // without tie correction, by hand in R (see below)
    double p_ties;  // two-tailed, tie-corrected: R's wilcox.test
};

// R: wilcox.test(a, b, exact = FALSE, correct = FALSE)$p.value gives the tie-corrected
// probability; the uncorrected z is (U - na nb / 2) / sqrt(na nb (N + 1) / 12) with the
// ranks of rank(c(a, b)).
const MannWhitneyCase kMannWhitneyCases[] = {
    {"separated", {1, 2, 3}, {4, 5, 6}, 6, 15, 0, 15, -1.963961012, 0.04953461344},
    // a <- c(1.1,2.2,2.2,3.5,4.0,4.0,7.1); b <- c(2.2,3.0,4.0,5.5,6.1,8.0,9.2,9.9)
    {"ties",
     {1.1, 2.2, 2.2, 3.5, 4.0, 4.0, 7.1},
     {2.2, 3.0, 4.0, 5.5, 6.1, 8.0, 9.2, 9.9},
     41,
     79,
     13,
     41,
     -1.73591268707,
     0.08038673929},
    // Equal sizes: W is the second group's rank sum.
    {"equal sizes", {4, 5, 6}, {1, 2, 3}, 15, 6, 0, 6, -1.963961012, 0.04953461344},
    {"all tied", {7, 7}, {7, 7, 7}, 6, 9, 3, 6, 0, 1},
};

TEST(MannWhitneyTest, MatchesR) {
    for (const MannWhitneyCase& c : kMannWhitneyCases) {
        SCOPED_TRACE(c.name);
        const auto result = MannWhitney(c.first, c.second);
        ASSERT_TRUE(result.has_value());
        EXPECT_DOUBLE_EQ(result->ranks.rank_sums[0], c.rank_sum_first);
        EXPECT_DOUBLE_EQ(result->ranks.rank_sums[1], c.rank_sum_second);
        EXPECT_DOUBLE_EQ(result->u, c.u);
        EXPECT_DOUBLE_EQ(result->w, c.w);
        EXPECT_NEAR(result->z, c.z, 1e-9);
        EXPECT_NEAR(2 * NormalUpperTail(result->z_ties), c.p_ties, 2e-7);
    }
}

TEST(MannWhitneyTest, AnEmptySampleHasNoU) {
    EXPECT_FALSE(MannWhitney(Values{}, Values{1, 2}).has_value());
    EXPECT_FALSE(MannWhitney(Values{1, 2}, Values{}).has_value());
}

TEST(MannWhitneyTest, LargeSamplesKeepExactRankSums) {
    // 2,000,000 distinct values, the first half in the first sample: R_A = n(n+1)/2 with
    // n = 1e6 exactly, and U = 0.
    const int half = 1000000;
    Values first(half);
    Values second(half);
    for (int i = 0; i < half; ++i) {
        first[static_cast<std::size_t>(i)] = i;
        second[static_cast<std::size_t>(i)] = half + i;
    }
    const auto result = MannWhitney(first, second);
    ASSERT_TRUE(result.has_value());
    EXPECT_DOUBLE_EQ(result->ranks.rank_sums[0], 500000500000.0);
    EXPECT_DOUBLE_EQ(result->u, 0);
}

struct KruskalCase {
    const char* name;
    Values values;
    std::vector<int> groups;
    int group_count;
    double h;
    double h_ties;
    double p_ties;
};

const KruskalCase kKruskalCases[] = {
    // kruskal.test(c(2.9,3.0,2.5,2.6,3.2,3.8,2.7,4.0,2.4,2.8,3.4,3.7,2.2,2.0),
    //              c(1,1,1,1,1,2,2,2,2,3,3,3,3,3)): 0.77142857, p = 0.6799648 (no ties).
    {"no ties",
     {2.9, 3.0, 2.5, 2.6, 3.2, 3.8, 2.7, 4.0, 2.4, 2.8, 3.4, 3.7, 2.2, 2.0},
     {0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 2},
     3,
     0.77142857143,
     0.77142857143,
     0.6799648},
    // kruskal.test(c(1,1,2,2,2,3,4,4,5,6), c(1,1,1,2,2,2,3,3,3,3)): 7.716981132, p =
    // 0.02109982429; uncorrected by hand from the rank sums 7, 14, 34: 7.436363636.
    {"ties",
     {1, 1, 2, 2, 2, 3, 4, 4, 5, 6},
     {0, 0, 0, 1, 1, 1, 2, 2, 2, 2},
     3,
     7.436363636,
     7.716981132,
     0.02109982429},
    // An empty group in the middle of the range does not count towards df.
    {"empty group",
     {1, 2, 3, 4, 5, 6},
     {0, 0, 0, 2, 2, 2},
     3,
     3.857142857,
     3.857142857,
     0.04953461344},
};

TEST(KruskalWallisTest, MatchesR) {
    for (const KruskalCase& c : kKruskalCases) {
        SCOPED_TRACE(c.name);
        const KruskalWallisResult result = KruskalWallis(c.values, c.groups, c.group_count);
        EXPECT_NEAR(result.h, c.h, 1e-8);
        EXPECT_NEAR(result.h_ties, c.h_ties, 1e-8);
        EXPECT_NEAR(ChiSquareProbability(result.h_ties, result.df), c.p_ties, 1e-6);
    }
}

TEST(KruskalWallisTest, AllTiedGivesZeroNotADivisionByZero) {
    const KruskalWallisResult result =
        KruskalWallis(Values{3, 3, 3, 3}, std::vector<int>{0, 0, 1, 1}, 2);
    EXPECT_EQ(result.h, 0);
    EXPECT_EQ(result.h_ties, 0);
}

TEST(WilcoxonSignedRanksTest, MatchesR) {
    // x <- c(1.83,0.50,1.62,2.48,1.68,1.88,1.55,3.06,1.30)
    // y <- c(0.878,0.647,0.598,2.05,1.06,1.29,1.06,3.14,1.29)
    // wilcox.test(x, y, paired = TRUE, exact = FALSE, correct = FALSE): V = 40,
    // p = 0.03815171017 (no tied differences, so no tie correction either way).
    const Values x = {1.83, 0.50, 1.62, 2.48, 1.68, 1.88, 1.55, 3.06, 1.30};
    const Values y = {0.878, 0.647, 0.598, 2.05, 1.06, 1.29, 1.06, 3.14, 1.29};
    const SignedRanksResult result = WilcoxonSignedRanks(x, y);
    EXPECT_EQ(result.below, 7);
    EXPECT_EQ(result.above, 2);
    EXPECT_DOUBLE_EQ(result.below_rank_sum, 40);
    EXPECT_DOUBLE_EQ(result.above_rank_sum, 5);
    EXPECT_DOUBLE_EQ(result.t, 5);
    EXPECT_NEAR(2 * NormalUpperTail(result.z), 0.03815171017, 2e-7);
}

TEST(WilcoxonSignedRanksTest, ZeroDifferencesLeaveTheRanking) {
    // Differences 0, 0, 1, -2, 3: the zeros are ties; the others rank 1, 2, 3.
    const SignedRanksResult result =
        WilcoxonSignedRanks(Values{5, 5, 2, 1, 9}, Values{5, 5, 1, 3, 6});
    EXPECT_EQ(result.ties, 2);
    EXPECT_EQ(result.n, 3);
    EXPECT_DOUBLE_EQ(result.below_rank_sum, 4);
    EXPECT_DOUBLE_EQ(result.above_rank_sum, 2);
    EXPECT_DOUBLE_EQ(result.t, 2);
}

TEST(WilcoxonSignedRanksTest, EqualCountsTakeTheNegativeDifferences) {
    // d = 1, -2: one of each sign; T is the rank sum of y > x (rank 2).
    const SignedRanksResult result = WilcoxonSignedRanks(Values{2, 1}, Values{1, 3});
    EXPECT_DOUBLE_EQ(result.t, 2);
}

TEST(FriedmanTest, MatchesR) {
    struct Case {
        const char* name;
        Values rows;
        double chi_square;
        double p;
    };
    // friedman.test(matrix(rows, ncol = 3, byrow = TRUE)); no ties within a row.
    const Case cases[] = {
        {"ranks",
         {1, 2, 3, 2, 3, 1, 3, 1, 2, 1, 3, 2, 2, 1, 3, 1, 2, 3, 1, 3, 2, 2, 3, 1},
         1.75,
         0.416862},
        {"scores", {7, 9, 8, 6, 5, 7, 9, 7, 6, 8, 5, 6, 5, 4, 3, 9, 8, 2}, 2.3333333, 0.3114032},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FriedmanResult result = Friedman(c.rows, 3);
        EXPECT_NEAR(result.chi_square, c.chi_square, 1e-7);
        EXPECT_EQ(result.df, 2);
        EXPECT_NEAR(ChiSquareProbability(result.chi_square, result.df), c.p, 1e-6);
    }
}

}  // namespace
}  // namespace vorlant
