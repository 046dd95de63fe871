#include "transform/recode/mean_ranks.h"

#include <gtest/gtest.h>

#include <vector>

namespace vorlant {
namespace {

struct RankCase {
    std::vector<double> values;
    std::vector<double> ranks;
    double tie_sum;
};

// Ranks from R: rank(x) (ties.method = "average"); tie sums by hand (t^3 - t per run).
const RankCase kRanks[] = {
    {{10, 20, 20, 30}, {1, 2.5, 2.5, 4}, 6},
    {{3, 1, 4, 1, 5, 9, 2, 6, 5, 3, 5}, {4.5, 1.5, 6, 1.5, 8, 11, 3, 10, 8, 4.5, 8}, 36},
    {{-1.5, -1.5, -1.5}, {2, 2, 2}, 24},
    {{7}, {1}, 0},
    {{}, {}, 0},
};

TEST(MeanRanks, MatchesRAverageRanks) {
    for (const RankCase& c : kRanks) {
        double tie_sum = -1;
        EXPECT_EQ(MeanRanks(c.values, &tie_sum), c.ranks);
        EXPECT_EQ(tie_sum, c.tie_sum);
    }
}

}  // namespace
}  // namespace vorlant
