#include "stats/nonparametric/distribution_tests.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace vorlant {
namespace {

using Values = std::vector<double>;

// D from R's ks.test(...)$statistic; D+ is R's "greater" statistic and D- minus its
// "less" statistic; Z = sqrt(n) D and P = 2 sum (-1)^(k-1) exp(-2 k^2 Z^2), k = 1..100,
// evaluated in R.
TEST(KolmogorovSmirnovTest, OneSampleMatchesR) {
    Values normal = {0.61, 0.29, 0.06,  0.59,  -1.73, -0.74, 0.51, -0.56, 0.39,
                     1.64, 0.05, -0.06, 0.64,  -0.82, 0.37,  1.77, 1.09,  -1.28,
                     2.36, 1.31, 1.05,  -0.32, -0.4,  1.06,  -2.47};
    std::sort(normal.begin(), normal.end());
    // ks.test(v, "pnorm", 0, 1): D = 0.1740918812, D+ = 0.03818486239.
    const KolmogorovSmirnovResult fit =
        KolmogorovSmirnovOneSample(normal, [](double u) { return NormalDistribution(u, 0, 1); });
    EXPECT_NEAR(fit.d, 0.1740918812, 1e-7);
    EXPECT_NEAR(fit.positive, 0.03818486239, 1e-7);
    EXPECT_NEAR(fit.negative, -0.1740918812, 1e-7);
    EXPECT_NEAR(fit.z, 0.870459406, 1e-6);
    EXPECT_NEAR(fit.probability, 0.4347819632, 1e-6);

    // ks.test(u, "punif", 0, 1): D = 0.25, D+ = 0.01, D- = 0.25.
    const Values uniform = {0.12, 0.35, 0.41, 0.47, 0.55, 0.71, 0.74, 0.92, 0.95, 0.99};
    const KolmogorovSmirnovResult flat =
        KolmogorovSmirnovOneSample(uniform, [](double u) { return u; });
    EXPECT_NEAR(flat.d, 0.25, 1e-12);
    EXPECT_NEAR(flat.positive, 0.01, 1e-12);
    EXPECT_NEAR(flat.negative, -0.25, 1e-12);
    EXPECT_NEAR(flat.probability, 0.5595597103, 1e-6);
}

TEST(KolmogorovSmirnovTest, ValuesOutsideAGivenUniformRangeStayWithinOne) {
    // Against [0, 10], the values 2, 4 and 12: F = .2, .4 and 1 (not 1.2), so
    // d = 1/3 - .2, 2/3 - .4, 1 - 1 by hand; D = .26667, never beyond 1.
    const Values sorted = {2, 4, 12};
    const KolmogorovSmirnovResult result =
        KolmogorovSmirnovOneSample(sorted, [](double u) { return UniformDistribution(u, 0, 10); });
    EXPECT_NEAR(result.d, 2.0 / 3 - 0.4, 1e-12);
    EXPECT_NEAR(result.positive, 2.0 / 3 - 0.4, 1e-12);
    EXPECT_EQ(result.negative, 0);
    EXPECT_EQ(UniformDistribution(-5, 0, 10), 0);
    EXPECT_EQ(UniformDistribution(15, 0, 10), 1);
}

TEST(KolmogorovSmirnovTest, TwoSamplesMatchR) {
    // ks.test(a, b): D = 0.625; Z = 0.625 sqrt(56 / 15) = 1.207614729.
    const Values a = {0.8, 1.2, 1.9, 2.5, 3.1, 3.3, 4.0};
    const Values b = {2.2, 2.8, 3.6, 4.4, 5.0, 5.1, 6.2, 7.3};
    const auto result = KolmogorovSmirnovTwoSamples(a, b);
    ASSERT_TRUE(result.has_value());
    EXPECT_NEAR(result->d, 0.625, 1e-12);
    EXPECT_NEAR(result->positive, 0.625, 1e-12);
    EXPECT_NEAR(result->negative, 0, 1e-12);
    EXPECT_NEAR(result->z, 1.207614729, 1e-8);
    EXPECT_NEAR(result->probability, 0.1082103825, 1e-6);
    EXPECT_FALSE(KolmogorovSmirnovTwoSamples(a, Values{}).has_value());
}

TEST(KolmogorovSmirnovTest, TiedValuesAreTakenTogetherInTwoSamples) {
    // Both samples are the same values: every cumulative difference is 0.
    const auto result = KolmogorovSmirnovTwoSamples(Values{1, 2, 2, 3}, Values{2, 1, 3, 2});
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(result->d, 0);
}

TEST(MosesTest, SpanAndTail) {
    struct Case {
        const char* name;
        Values control;
        Values experimental;
        int trimmed;
        double span;
        double probability;
    };
    const Case cases[] = {
        // Control ranks 1..3 of 6: span 3, the smallest possible; 4 of the C(6,3) = 20
        // placements are that tight (by hand): 0.2.
        {"tight", {1, 2, 3}, {4, 5, 6}, 0, 3, 0.2},
        // Control ranks 1, 3, 6 of 6 (span 6): every placement qualifies.
        {"wide", {1, 3, 6}, {2, 4, 5}, 0, 6, 1},
        // Control ranks 1, 2, 3, 8 of 8, one outlier each end: ranks 2..3, span 2,
        // s = 0: C(0,0) C(4 + 3, 4) / C(8, 4) = 35 / 70 (by hand).
        {"trimmed", {1, 2, 3, 8}, {4, 5, 6, 7}, 1, 2, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const MosesResult result = MosesTest(c.control, c.experimental, c.trimmed);
        EXPECT_DOUBLE_EQ(result.span, c.span);
        EXPECT_NEAR(result.probability, c.probability, 1e-8);
    }
}

}  // namespace
}  // namespace vorlant
