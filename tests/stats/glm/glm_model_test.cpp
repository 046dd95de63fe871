#include "stats/glm/glm_model.h"

#include <gtest/gtest.h>

#include <vector>

#include "stats/glm/glm_design.h"
#include "stats/regression/least_squares.h"

namespace vorlant {
namespace {

// A 3 x 2 design with a covariate, unbalanced (18 cases). Expected values from R 4.2 with
// effect coding, options(contrasts = c("contr.sum", "contr.poly")):
//   full <- lm(y ~ A + B + x + A:B, d); main <- lm(y ~ A + B + x, d)
//   drop1(full, . ~ ., test = "F")   each variable adjusted for everything else
//   anova(main, full)                the interaction
//   drop1(main, . ~ ., test = "F"), lm(y ~ x, d)   the non-experimental steps
//   summary(full)$coefficients
const double kA[] = {1, 1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3};
const double kB[] = {1, 1, 1, 2, 2, 2, 1, 1, 2, 2, 2, 1, 1, 1, 2, 2, 2, 2};
const double kX[] = {4.1, 5.3, 6.0, 3.2, 4.8, 5.9, 6.1, 2.7, 3.9,
                     5.0, 6.4, 4.4, 5.5, 3.1, 2.9, 4.0, 6.2, 5.1};
const double kY[] = {12.1, 14.0, 15.2, 10.4, 13.9, 15.0, 17.3, 11.2, 12.8,
                     15.1, 17.9, 11.0, 13.2, 9.8,  8.1,  10.9, 14.8, 12.6};

struct Fitted {
    GlmDesign design;
    CrossProducts products;
    GlmFit fit;
};

// A and B factors, X a covariate, with the orders given and the interaction AB.
Fitted FitExample(int order_a, int order_b, int order_x) {
    GlmVariable a{"A", true, order_a, {1, 2, 3}};
    GlmVariable b{"B", true, order_b, {1, 2}};
    GlmVariable x{"X", false, order_x, {}};
    GlmDesign design({a, b, x}, ParseInteractions("AB", 3));
    RegressionData data(design.columns());
    std::vector<long double> row(static_cast<std::size_t>(design.response()));
    for (std::size_t i = 0; i < std::size(kY); ++i) {
        const std::vector<double> values = {kA[i], kB[i], kX[i]};
        design.FillRow(values, row);
        row.back() = kY[i];
        data.AddCase(row, 1);
    }
    CrossProducts products = ComputeCrossProducts(data);
    GlmFit fit = FitGlm(design, products, data.cases(), false);
    return {design, std::move(products), std::move(fit)};
}

TEST(GlmFit, AllAdjustedForEachOtherMatchesTypeThreeSums) {
    const Fitted f = FitExample(kFinalOrder, kFinalOrder, kFinalOrder);
    EXPECT_NEAR(f.fit.total_ss, 114.416111111, 1e-8);
    const GlmStep& main = f.fit.steps.at(kFinalOrder - 1);
    EXPECT_EQ(main.block.df, 4);
    EXPECT_NEAR(main.block.ss, 112.449524409, 1e-8);
    ASSERT_EQ(main.block.variable_ss.size(), 3u);
    EXPECT_NEAR(main.block.variable_ss[0], 20.88321451, 1e-7);
    EXPECT_NEAR(main.block.variable_ss[1], 0.00877326, 1e-8);
    EXPECT_NEAR(main.block.variable_ss[2], 76.20899530, 1e-7);
    EXPECT_EQ(main.block.variable_df, (std::vector<int>{2, 1, 1}));
    const GlmStep& last = f.fit.steps.back();
    ASSERT_EQ(last.interactions.size(), 1u);
    EXPECT_EQ(last.interactions[0].way, 2);
    EXPECT_EQ(last.interactions[0].df, 2);
    EXPECT_NEAR(last.interactions[0].ss, 0.1705819996, 1e-9);
    EXPECT_NEAR(last.interactions[0].term_ss.at(0), 0.1705819996, 1e-9);
    EXPECT_NEAR(last.residual_ss, 1.79600470286, 1e-9);
    EXPECT_EQ(last.error_df, 11);
    EXPECT_EQ(last.model_df, 6);
}

TEST(GlmFit, TheEquationHasTheEffectCodedCoefficients) {
    const Fitted f = FitExample(kFinalOrder, kFinalOrder, kFinalOrder);
    const GlmEquation e = EquationOf(f.fit.steps.back(), f.products, f.design.response());
    // Columns: A1 A2 B1 X A1:B1 A2:B1, as R names them.
    ASSERT_EQ(e.columns, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    const double b[] = {-0.1320780485488, 1.4335946035818,  0.0225725618735,
                        1.8050448909791,  -0.1405004512850, 0.1008598166358};
    const double se[] = {0.1370249759123, 0.1442596424886, 0.0973773149365,
                         0.0835491972089, 0.1386785092664, 0.1460703051378};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_NEAR(e.coefficients[i], b[i], 1e-10) << i;
        EXPECT_NEAR(e.standard_errors[i], se[i], 1e-10) << i;
    }
    EXPECT_NEAR(e.intercept, 4.7507754976011, 1e-10);
    EXPECT_NEAR(e.intercept_se, 0.4038575309262, 1e-10);
}

TEST(GlmFit, CovariatesFirstThenFactorsAdjustedForThem) {
    const Fitted f = FitExample(2, 2, 1);
    const GlmStep& first = f.fit.steps.at(0);
    EXPECT_EQ(first.block.variables, (std::vector<int>{2}));
    EXPECT_NEAR(first.block.ss, 91.1092993631, 1e-8);
    const GlmStep& second = f.fit.steps.at(1);
    EXPECT_EQ(second.block.variables, (std::vector<int>{0, 1}));
    EXPECT_EQ(second.block.df, 3);
    EXPECT_NEAR(second.block.ss, 21.3402250456, 1e-8);
    // Each factor adjusted for what is in the equation: the covariate and the other one.
    EXPECT_NEAR(second.block.variable_ss[0], 21.34016740, 1e-7);
    EXPECT_NEAR(second.block.variable_ss[1], 0.00494685, 1e-8);
    EXPECT_NEAR(f.fit.steps.back().residual_ss, 1.79600470286, 1e-9);
}

TEST(GlmFit, ASweptOutColumnComesBackWhereItWas) {
    // Removing a block by ReverseSweep and entering it again leaves the equation as it
    // was: the interaction SS found from the matrix before and after is the same.
    const Fitted f = FitExample(kFinalOrder, kFinalOrder, kFinalOrder);
    CaseMatrix m = f.fit.steps.back().swept;
    const CaseMatrix before = m;
    for (int c : {1, 2, 5}) m.ReverseSweep(c);
    for (int c : {1, 2, 5}) m.Sweep(c);
    for (int i = 1; i <= m.rows(); ++i) {
        for (int j = 1; j <= m.columns(); ++j) EXPECT_NEAR(m.Get(i, j), before.Get(i, j), 1e-9);
    }
}

TEST(GlmFit, AnAliasedColumnIsLeftOutWithItsDegreeOfFreedom) {
    // X2 = 2 X exactly: its column adds nothing, so the model keeps one df for both.
    GlmVariable x{"X", false, kFinalOrder, {}};
    GlmVariable x2{"X2", false, kFinalOrder, {}};
    GlmDesign design({x, x2}, {});
    RegressionData data(design.columns());
    for (std::size_t i = 0; i < std::size(kY); ++i) {
        const long double row[] = {kX[i], 2 * kX[i], kY[i]};
        data.AddCase(row, 1);
    }
    const CrossProducts products = ComputeCrossProducts(data);
    const GlmFit fit = FitGlm(design, products, data.cases(), false);
    EXPECT_TRUE(fit.usable[1]);
    EXPECT_FALSE(fit.usable[2]);
    EXPECT_EQ(fit.steps.back().model_df, 1);
    EXPECT_EQ(fit.steps.back().error_df, 16);
}

}  // namespace
}  // namespace vorlant
