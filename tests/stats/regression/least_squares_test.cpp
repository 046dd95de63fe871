#include "stats/regression/least_squares.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/numeric/checked_arithmetic.h"

namespace vorlant {
namespace {

struct Case {
    long double x1, x2, y;
    std::int64_t weight;
};

const std::vector<Case> kWeighted = {
    {1, 2, 3.1, 1}, {2, 1, 3.9, 2},  {3, 4, 6.2, 1},  {4, 3, 6.8, 3},
    {5, 6, 9.9, 1}, {6, 5, 10.1, 1}, {7, 8, 13.8, 2},
};

RegressionData TwoPredictors(const std::vector<Case>& cases) {
    RegressionData data(2);
    for (const Case& c : cases) {
        const long double values[] = {c.x1, c.x2, c.y};
        data.AddCase(values, c.weight);
    }
    return data;
}

// R, on the cases repeated by their weights:
//   e <- d[rep(1:7, d$w), ]; m <- lm(y ~ x1 + x2, e)
//   coef(m); sqrt(diag(vcov(m))); deviance(m); df.residual(m); sum((e$y - mean(e$y))^2)
TEST(LeastSquaresTest, FrequencyWeightsCountAsRepeatedCases) {
    const RegressionData data = TwoPredictors(kWeighted);
    const int columns[] = {1, 2};
    const LeastSquaresFit fit = FitLeastSquares(data, columns);
    EXPECT_EQ(fit.cases, 11);
    EXPECT_EQ(fit.residual_df, 8);
    EXPECT_NEAR(static_cast<double>(fit.intercept), 0.739878892733565, 1e-13);
    EXPECT_NEAR(static_cast<double>(fit.coefficients[0]), 1.042301038062283, 1e-13);
    EXPECT_NEAR(static_cast<double>(fit.coefficients[1]), 0.683131487889274, 1e-13);
    EXPECT_NEAR(static_cast<double>(fit.intercept_error), 0.237313048583975, 1e-13);
    EXPECT_NEAR(static_cast<double>(fit.standard_errors[0]), 0.124598828233937, 1e-13);
    EXPECT_NEAR(static_cast<double>(fit.standard_errors[1]), 0.101211072664360, 1e-13);
    EXPECT_NEAR(static_cast<double>(fit.residual_ss), 0.842076124567472, 1e-12);
    EXPECT_NEAR(static_cast<double>(fit.total_ss), 139.725454545455, 1e-10);
    const long double at[] = {2, 3};
    EXPECT_NEAR(static_cast<double>(fit.Predict(at)),
                0.739878892733565 + 2 * 1.042301038062283 + 3 * 0.683131487889274, 1e-12);
}

// The cross products about the means, by hand for x = 1 2 3, y = 6 4 2 (weights 1 1 2:
// x = 1 2 3 3, y = 6 4 2 2, means 2.25 and 3.5): Sxx = 2.75, Sxy = -5.5, Syy = 11.
TEST(LeastSquaresTest, CrossProductsAreAboutTheWeightedMeans) {
    RegressionData data(1);
    const long double rows[][2] = {{1, 6}, {2, 4}, {3, 2}};
    const std::int64_t weights[] = {1, 1, 2};
    for (int i = 0; i < 3; ++i) data.AddCase(rows[i], weights[i]);
    const CrossProducts products = ComputeCrossProducts(data);
    EXPECT_DOUBLE_EQ(products.means[1], 2.25);
    EXPECT_DOUBLE_EQ(products.means[2], 3.5);
    EXPECT_NEAR(products.cssp.Get(1, 1), 2.75, 1e-15);
    EXPECT_NEAR(products.cssp.Get(1, 2), -5.5, 1e-15);
    EXPECT_NEAR(products.cssp.Get(2, 1), -5.5, 1e-15);
    EXPECT_NEAR(products.cssp.Get(2, 2), 11, 1e-15);
}

TEST(LeastSquaresTest, ProvisionalMeansGiveTheSameSumsWithoutKeepingTheCases) {
    // The same weighted cases as above (by hand: means 2.25 and 3.5, sums 2.75, -5.5 and
    // 11), then the same shifted by 1e9, where sums of raw squares would lose them all.
    for (long double shift : {0.0L, 1e9L}) {
        CrossProductAccumulator sums(2);
        const long double rows[][2] = {{1, 6}, {2, 4}, {3, 2}};
        const std::int64_t weights[] = {1, 1, 2};
        for (int i = 0; i < 3; ++i) {
            const long double shifted[] = {rows[i][0] + shift, rows[i][1] + shift};
            sums.Add(shifted, weights[i]);
        }
        const CrossProducts products = sums.Result();
        EXPECT_EQ(products.cases, 4);
        EXPECT_NEAR(static_cast<double>(products.extended_means[1] - shift), 2.25, 1e-9);
        EXPECT_NEAR(static_cast<double>(products.extended_means[2] - shift), 3.5, 1e-9);
        EXPECT_NEAR(products.cssp.Get(1, 1), 2.75, 1e-9);
        EXPECT_NEAR(products.cssp.Get(1, 2), -5.5, 1e-9);
        EXPECT_NEAR(products.cssp.Get(2, 1), -5.5, 1e-9);
        EXPECT_NEAR(products.cssp.Get(2, 2), 11, 1e-9);
    }
}

TEST(LeastSquaresTest, AColumnThatDependsOnTheOthersIsAFault) {
    std::vector<Case> cases = kWeighted;
    for (Case& c : cases) c.x2 = 3 * c.x1 - 1;
    const int columns[] = {1, 2};
    EXPECT_THROW(FitLeastSquares(TwoPredictors(cases), columns), ArithmeticFault);
}

// y = 10 - x exactly: a perfect negative relation leaves nothing over.
TEST(LeastSquaresTest, ExactNegativeFitHasNoResidual) {
    RegressionData data(1);
    for (int x = 1; x <= 6; ++x) {
        const long double values[] = {static_cast<long double>(x), 10.0L - x};
        data.AddCase(values, 1);
    }
    const int columns[] = {1};
    const LeastSquaresFit fit = FitLeastSquares(data, columns);
    EXPECT_NEAR(static_cast<double>(fit.coefficients[0]), -1, 1e-15);
    EXPECT_NEAR(static_cast<double>(fit.intercept), 10, 1e-14);
    EXPECT_EQ(fit.residual_ss, 0);
    EXPECT_NEAR(static_cast<double>(fit.RSquare()), 1, 1e-15);
}

// y = x1 + x2 exactly, with x1 and x2 far from collinear (r = .8): nothing is left over,
// so the residual is exactly 0 and the standard errors with it.
TEST(LeastSquaresTest, ExactFitOnSeveralPredictorsLeavesNoResidual) {
    const std::vector<Case> cases = {
        {1, 2, 3, 1}, {2, 1, 3, 1}, {3, 4, 7, 1}, {4, 3, 7, 1}, {5, 6, 11, 1},
    };
    const int columns[] = {1, 2};
    const LeastSquaresFit fit = FitLeastSquares(TwoPredictors(cases), columns);
    EXPECT_EQ(fit.residual_ss, 0);
    EXPECT_EQ(fit.standard_errors[0], 0);
    EXPECT_NEAR(static_cast<double>(fit.coefficients[0]), 1, 1e-15);
    EXPECT_NEAR(static_cast<double>(fit.coefficients[1]), 1, 1e-15);
}

}  // namespace
}  // namespace vorlant
