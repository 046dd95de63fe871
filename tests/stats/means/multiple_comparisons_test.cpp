#include "stats/means/multiple_comparisons.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/base/missing_values.h"

namespace vorlant {
namespace {

// Four groups in ascending order of their means: 4.5 (n 4), 5.0 (3), 6.34 (5), 8.0 (1);
// MSW = 2.952/9 on 9 df (the data of group_statistics_test). Expected values from R:
//   LSD:   d - sqrt(msw) * qt(.975, 9) * sqrt(h),   pf(d^2 / (msw h), 1, 9, lower = FALSE)
//   N-K:   ptukey(d / sqrt(msw h / 2), j - i + 1, 9, lower = FALSE)
//   Tukey: d - sqrt(msw) * qtukey(.95, 4, 9) / sqrt(2) * sqrt(h), ptukey(q, 4, 9, lower = FALSE)
//          (TukeyHSD(aov(y ~ g)) gives the same intervals and p adj)
//   Scheffé: Fc stepped on pf by 1, .1, .01, .001 (3.862; qf(.95, 3, 9) = 3.8625),
//          d - sqrt(msw h Fc 3), pf(d^2 / (msw h) / 3, 3, 9, lower = FALSE)
std::vector<StatisticsRecord> Groups() {
    std::vector<StatisticsRecord> groups;
    const double means[] = {4.5, 5.0, 6.34, 8.0};
    const double sizes[] = {4, 3, 5, 1};
    for (int i = 0; i < 4; ++i) {
        groups.push_back(StatisticsRecord{.n = sizes[i], .group = i + 1.0, .mean = means[i]});
    }
    return groups;
}

TEST(MultipleComparisonsTest, EveryTestMatchesR) {
    struct Expected {
        double lower;
        double significance;
    };
    struct Case {
        PostHocTest test;
        // The pairs in the order (1,2) (1,3) (1,4) (2,3) (2,4) (3,4).
        std::vector<Expected> pairs;
        // The studentized range of AS 190 and its quantile by bisection reach about
        // 1e-4 in probability (R's ptukey is exact to more digits).
        double tolerance;
    };
    const Case cases[] = {
        {PostHocTest::kLeastSignificantDifference,
         {{-0.4895052277, 0.2825018706},
          {0.9709075985, 0.0009883197},
          {2.051512664, 0.0003972752},
          {0.3938520342, 0.0107650641},
          {1.504008712, 0.0014131033},
          {0.2407780514, 0.0266528372}},
         1e-6},
        {PostHocTest::kNewmanKeuls,
         {{SYSMIS, 0.2825018706},
          {SYSMIS, 0.0025468240},
          {SYSMIS, 0.0018330214},
          {SYSMIS, 0.0107650641},
          {SYSMIS, 0.0036224776},
          {SYSMIS, 0.0266528372}},
         3e-4},
        {PostHocTest::kTukey,
         {{-0.8655267768, 0.6741615005},
          {0.640644087, 0.0044693744},
          {1.501073478, 0.0018330214},
          {0.03430666366, 0.0441943004},
          {0.9355175657, 0.0063287426},
          {-0.2985400045, 0.1020374689}},
         3e-4},
        {PostHocTest::kScheffe,
         {{-0.9888881758, 0.7329104575},
          {0.5322945286, 0.0075933054},
          {1.320490881, 0.0032173924},
          {-0.08364939504, 0.0660994644},
          {0.7490126611, 0.0105941284},
          {-0.4754740926, 0.1422523626}},
         1e-6},
    };
    const std::vector<StatisticsRecord> groups = Groups();
    for (const Case& c : cases) {
        const std::vector<Comparison> rows =
            MultipleComparisons(c.test, groups, {2.952 / 9, 9}, 95);
        ASSERT_EQ(rows.size(), c.pairs.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const Expected& expected = c.pairs[i];
            const double interval_tolerance = c.tolerance * 10;
            if (expected.lower == SYSMIS) {
                EXPECT_EQ(rows[i].lower, SYSMIS);
            } else {
                EXPECT_NEAR(rows[i].lower, expected.lower, interval_tolerance)
                    << static_cast<int>(c.test) << " pair " << i;
                EXPECT_NEAR(rows[i].upper - rows[i].difference, rows[i].difference - rows[i].lower,
                            1e-12);
            }
            EXPECT_NEAR(rows[i].significance, expected.significance, c.tolerance)
                << static_cast<int>(c.test) << " pair " << i;
        }
    }
}

TEST(MultipleComparisonsTest, ScheffeCriticalValueStepsOnAThousandthGrid) {
    // qf(.95, 3, 9) = 3.862548; qf(.99, 1, 20) = 8.095958; qf(.90, 5, 100) = 1.905742
    EXPECT_NEAR(ScheffeCriticalF(0.05, 4, 9), 3.862, 1e-9);
    EXPECT_NEAR(ScheffeCriticalF(0.01, 2, 20), 8.095, 1e-9);
    EXPECT_NEAR(ScheffeCriticalF(0.10, 6, 100), 1.905, 1e-9);
}

}  // namespace
}  // namespace vorlant
