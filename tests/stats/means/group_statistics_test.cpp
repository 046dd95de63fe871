#include "stats/means/group_statistics.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/base/missing_values.h"

namespace vorlant {
namespace {

// Four groups of sizes 4, 5, 3 and 1.
// y <- c(4.2,5.1,3.8,4.9, 6.3,5.8,7.1,6.6,5.9, 5.0,4.4,5.6, 8.0)
// g <- factor(c(1,1,1,1, 2,2,2,2,2, 3,3,3, 4))
// summary(aov(y ~ g)): SSB 14.41723 (3 df), SSW 2.952 (9 df), F 14.65166
// z <- abs(y - ave(y, g)); anova(lm(z ~ g)): F .93889, p .46141
PairColumn FourGroups(double offset = 0) {
    PairColumn pairs{{2, 1, 3, 1, 2, 2, 4, 1, 2, 3, 1, 3, 2},
                     {6.3, 4.2, 5.0, 5.1, 5.8, 7.1, 8.0, 3.8, 6.6, 4.4, 4.9, 5.6, 5.9}};
    for (double& y : pairs.y) y += offset;
    return pairs;
}

TEST(GroupStatisticsTest, AnovaAndLeveneMatchR) {
    // The same sums with a common offset of 1e9: the deviations keep their precision.
    for (double offset : {0.0, 1e9}) {
        PairColumn pairs = FourGroups(offset);
        const GroupTable table = GroupStatistics(pairs, kNoUpperBound, kNoLowerBound);
        ASSERT_EQ(table.Count(), 4);
        EXPECT_EQ(table.groups[0].group, 1);
        EXPECT_EQ(table.groups[3].group, 4);
        EXPECT_EQ(table.groups[1].n, 5);
        EXPECT_EQ(table.groups[3].n, 1);
        // The total pooled from the groups: mean(y) and sum((y - mean(y))^2) in R.
        EXPECT_EQ(table.all.n, 13);
        EXPECT_NEAR(static_cast<double>(table.all.mean), offset + 5.59230769231, 1e-9);
        EXPECT_NEAR(static_cast<double>(table.all.deviations), 17.3692307692, 1e-6);
        EXPECT_EQ(table.all.minimum, offset + 3.8);
        EXPECT_EQ(table.all.maximum, offset + 8.0);
        EXPECT_NEAR(static_cast<double>(table.sums.between), 14.417230769230769, 1e-6) << offset;
        EXPECT_NEAR(static_cast<double>(table.sums.within), 2.952, 1e-6) << offset;
        EXPECT_NEAR(table.f, 14.65166, 1e-5) << offset;
        const LeveneResult levene = LeveneF(pairs, table);
        EXPECT_NEAR(levene.f, 0.93889, 1e-5) << offset;
        EXPECT_NEAR(levene.probability, 0.46141, 1e-5) << offset;
    }
}

TEST(GroupStatisticsTest, RangeBoundsAndGroupLimits) {
    struct Case {
        const char* what;
        std::vector<double> x;
        double from;
        double to;
        double n;  // rows counted
        int groups;
        bool too_many;
    };
    std::vector<double> many(kMaxGroups + 1);
    for (std::size_t i = 0; i < many.size(); ++i) many[i] = static_cast<double>(i);
    std::vector<double> exactly(many.begin(), many.end() - 1);
    const Case cases[] = {
        // -32760 and 32760 are no bounds: far values stay.
        {"open", {-40000, 1, 40000}, kNoLowerBound, kNoUpperBound, 3, 3, false},
        {"upper only", {-40000, 1, 40000}, kNoLowerBound, 1, 2, 2, false},
        {"lower only", {-40000, 1, 40000}, 1, kNoUpperBound, 2, 2, false},
        // A dropped row whose place the last row would take is dropped too: the rows
        // 5 at the end are examined as well.
        {"moved row", {5, 1, 2, 5, 5}, kNoLowerBound, 3, 2, 2, false},
        {"all dropped", {5, 6}, kNoLowerBound, 3, 0, 0, false},
        {"4000 groups", exactly, kNoLowerBound, kNoUpperBound, kMaxGroups, kMaxGroups, false},
        // The 4001st value is not counted and flags the table.
        {"4001 values", many, kNoLowerBound, kNoUpperBound, kMaxGroups, kMaxGroups, true},
    };
    for (const Case& c : cases) {
        PairColumn pairs{c.x, std::vector<double>(c.x.size(), 1)};
        for (std::size_t i = 0; i < pairs.y.size(); ++i) pairs.y[i] = static_cast<double>(i % 3);
        const GroupTable table = GroupStatistics(pairs, c.to, c.from);
        EXPECT_EQ(table.all.n, c.n) << c.what;
        EXPECT_EQ(table.Count(), c.groups) << c.what;
        EXPECT_EQ(table.too_many_values, c.too_many) << c.what;
        if (c.too_many) {
            EXPECT_EQ(table.f, SYSMIS) << c.what;
        }
        for (double x : pairs.x) {
            EXPECT_TRUE(x >= c.from || c.from == kNoLowerBound) << c.what;
            EXPECT_TRUE(x <= c.to || c.to == kNoUpperBound) << c.what;
        }
    }
}

TEST(GroupStatisticsTest, FIsMissingWithoutVarianceOrErrorDegrees) {
    struct Case {
        const char* what;
        std::vector<double> x;
        std::vector<double> y;
    };
    const Case cases[] = {
        {"no variance within", {1, 1, 2, 2}, {3, 3, 5, 5}},
        {"no variance between", {1, 1, 2, 2}, {3, 5, 5, 3}},
        {"one case per group", {1, 2, 3}, {1, 5, 2}},
        {"one group", {1, 1, 1}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        PairColumn pairs{c.x, c.y};
        const GroupTable table = GroupStatistics(pairs, kNoUpperBound, kNoLowerBound);
        EXPECT_EQ(table.f, SYSMIS) << c.what;
        EXPECT_EQ(LeveneF(pairs, table).probability, SYSMIS) << c.what;
    }
}

TEST(GroupStatisticsTest, VarianceOfAGroupOfOneIsZero) {
    StatisticsRecord record;
    Accumulate(record, 7);
    EXPECT_EQ(GroupVariance(record), 0);
    Accumulate(record, 9);
    EXPECT_EQ(GroupVariance(record), 2);  // var(c(7, 9)) = 2
}

}  // namespace
}  // namespace vorlant
