#include "stats/timeseries/roc_curve.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace vorlant {
namespace {

struct CutExpectation {
    double score;
    int included;
    double sensitivity;
    double false_positive_fraction;
};

void ExpectCuts(const RocCurve& curve, const std::vector<CutExpectation>& expected) {
    ASSERT_EQ(curve.cuts.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(curve.cuts[i].score, expected[i].score);
        EXPECT_EQ(curve.cuts[i].included, expected[i].included);
        EXPECT_DOUBLE_EQ(curve.Sensitivity(curve.cuts[i]), expected[i].sensitivity);
        EXPECT_DOUBLE_EQ(curve.FalsePositiveFraction(curve.cuts[i]),
                         expected[i].false_positive_fraction);
    }
}

TEST(RocCurveTest, SeparatedGroupsGiveAreaOne) {
    // X = 1..4 against 0, 0, 1, 1 with the higher scores positive: cut points 4, 3, 2, 1
    // with sensitivities .5, 1, 1, 1 and false-positive fractions 0, 0, .5, 1 (by hand).
    const std::vector<double> x = {1, 2, 3, 4};
    const std::vector<double> y = {0, 0, 1, 1};
    const RocCurve curve = TraceRocCurve(x, y, 1, true);
    EXPECT_EQ(curve.positives, 2);
    ExpectCuts(curve, {{4, 1, 0.5, 0}, {3, 2, 1, 0}, {2, 3, 1, 0.5}, {1, 4, 1, 1}});
    EXPECT_DOUBLE_EQ(curve.Area(), 1);
}

TEST(RocCurveTest, LowerOrientationReversesTheCurve) {
    // The same cases with the lower scores taken as positive: every positive comes last,
    // so the curve runs along the axes the other way and the area is 0 (by hand).
    const std::vector<double> x = {1, 2, 3, 4};
    const std::vector<double> y = {0, 0, 1, 1};
    const RocCurve curve = TraceRocCurve(x, y, 1, false);
    ExpectCuts(curve, {{1, 1, 0, 0.5}, {2, 2, 0, 1}, {3, 3, 0.5, 1}, {4, 4, 1, 1}});
    EXPECT_DOUBLE_EQ(curve.Area(), 0);
}

TEST(RocCurveTest, TiesGiveOneCutPointPerDistinctScore) {
    // 10 cases, 8 distinct scores; the area equals the Mann-Whitney estimate of
    // P(pos > neg) + P(pos = neg) / 2, in R:
    // mean(outer(pos, neg, function(a, b) (a > b) + 0.5 * (a == b))) = 0.88.
    const std::vector<double> x = {1, 2, 3, 3, 4, 5, 5, 6, 7, 8};
    const std::vector<double> y = {0, 0, 1, 0, 0, 1, 0, 1, 1, 1};
    const RocCurve curve = TraceRocCurve(x, y, 1, true);
    ASSERT_EQ(curve.cuts.size(), 8u);
    EXPECT_EQ(curve.cuts[3].score, 5);
    EXPECT_EQ(curve.cuts[3].included, 5);
    EXPECT_EQ(curve.cuts[3].negatives, 1);
    EXPECT_NEAR(curve.Area(), 0.88, 1e-12);

    // Hanley-McNeil standard error, interval by qt(0.975, 9) and the tie-corrected
    // Mann-Whitney z, all computed in R by the
    // formulas written out in the golden page sensitivity/roc.scr: se = 0.118081, z = -1.996623.
    const std::optional<AreaTest> test = TestArea(x, y, 1, curve);
    ASSERT_TRUE(test.has_value());
    EXPECT_NEAR(test->standard_error, 0.118081, 1e-6);
    EXPECT_NEAR(test->lower, 0.612883, 1e-3);
    EXPECT_NEAR(test->upper, 1.147117, 1e-3);
    EXPECT_NEAR(test->z, -1.996623, 1e-6);
}

TEST(RocCurveTest, AnEmptyGroupHasNoTest) {
    // No positive case, or no other case: the area and its test are undefined.
    const std::vector<double> x = {1, 2, 3};
    for (const std::vector<double>& y : {std::vector<double>{0, 0, 0}, {1, 1, 1}}) {
        const RocCurve curve = TraceRocCurve(x, y, 1, true);
        EXPECT_FALSE(TestArea(x, y, 1, curve).has_value());
    }
}

TEST(RocCurveTest, HanleyMcNeilErrorByHand) {
    // A = .5, c1 = c2 = 10: Q1 = Q2 = 1/3, variance = (.25 + 9 (1/3 - 1/4) +
    // 9 (1/3 - 1/4)) / 100 = .0175, SE = sqrt(.0175) (hand). A = 1 gives 0.
    EXPECT_NEAR(HanleyMcNeilError(0.5, 10, 10), 0.1322876, 1e-7);
    EXPECT_DOUBLE_EQ(HanleyMcNeilError(1, 5, 7), 0);
}

}  // namespace
}  // namespace vorlant
