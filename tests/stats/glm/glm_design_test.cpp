/*
 * Tests the GLM design helpers. ParseInteractions turns interaction letters into terms of variable
 * indices, and GlmDesign numbers effect-coded columns for factors, covariates and interaction
 * products. FillRow writes one case's design row, HasEmptyCell finds an interaction cell with no
 * cases, and LevelIndex looks up a level by its exact value.
 */
#include "stats/glm/glm_design.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorlant {
namespace {

using Terms = std::vector<std::vector<int>>;

TEST(ParseInteractions, KeepsTheTermsAsTheRulesSay) {
    struct Case {
        const char* text;
        int variables;
        Terms expected;
    };
    // Letter order matters when spotting repeats: BA is kept next to AB, and only a second AB is
    // dropped. In the five-variable case, the eleventh term, ABC, is not kept.
    const Case cases[] = {
        {"AB ABC", 3, {{0, 1}, {0, 1, 2}}},
        {"AB ABC", 2, {{0, 1}}},            // C is beyond two variables: ABC is AB again
        {"ab,bc", 3, {{0, 1}, {1, 2}}},     // lower case and commas
        {"AB BA AB", 2, {{0, 1}, {1, 0}}},  // a term written as an earlier one is dropped
        {"A AA B", 2, {}},                  // fewer than two variables
        {"AF", 2, {}},                      // F names no variable
        {"AB AC AD AE BC BD BE CD CE DE ABC",
         5,
         {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 2}, {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}}},
        {"", 3, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseInteractions(c.text, c.variables), c.expected) << c.text;
    }
}

TEST(GlmDesign, NumbersEffectCodedColumnsAndTheirProducts) {
    GlmVariable a{"A", true, 6, {1, 2, 3}};
    GlmVariable x{"X", false, 6, {}};
    GlmVariable b{"B", true, 6, {10, 20}};
    // A has three levels, so it gets two effect columns; X gets one, and B, with two levels, one.
    // Each interaction gets the product of its variables' column counts: AB 2×1 and XA 1×2, for 8
    // columns in all.
    const GlmDesign design({a, x, b}, {{0, 2}, {1, 0}});
    // A: 1-2, X: 3, B: 4, AB: 5-6, XA: 7-8.
    EXPECT_EQ(design.columns(), 8);
    EXPECT_EQ(design.VariableColumns(2), (std::vector<int>{4}));
    EXPECT_EQ(design.TermColumns(1), (std::vector<int>{7, 8}));
    struct Case {
        std::vector<double> values;
        std::vector<long double> row;
    };
    const Case cases[] = {
        {{1, 2.5, 10}, {1, 0, 2.5, 1, 1, 0, 2.5, 0}},
        {{2, 4, 20}, {0, 1, 4, -1, 0, -1, 0, 4}},
        {{3, 1, 10}, {-1, -1, 1, 1, -1, -1, -1, -1}},  // the last level is -1 throughout
    };
    std::vector<long double> row(8);
    for (const Case& c : cases) {
        // The second case traced: A=2 gives (0,1), X gives 4, and B=20, its last level, gives -1.
        // AB is then (0·-1, 1·-1) = (0,-1), and XA is 4·(0,1) = (0,4).
        design.FillRow(c.values, row);
        EXPECT_EQ(row, c.row);
    }
}

TEST(GlmDesign, FindsAnEmptyCellOfAnInteraction) {
    GlmVariable a{"A", true, 6, {1, 2}};
    GlmVariable b{"B", true, 6, {1, 2}};
    const GlmDesign design({a, b}, {{0, 1}});
    std::vector<std::vector<double>> cases = {{1, 1}, {1, 2}, {2, 1}};
    // Cell (2,2) of the AB term has no case until that case is pushed.
    EXPECT_TRUE(design.HasEmptyCell(cases));
    cases.push_back({2, 2});
    EXPECT_FALSE(design.HasEmptyCell(cases));
    const GlmDesign without_terms({a, b}, {});
    // With no interaction terms, there is no cell that could be empty.
    EXPECT_FALSE(without_terms.HasEmptyCell({{1, 1}}));
}

TEST(LevelIndex, FindsOnlyExactValues) {
    const std::vector<double> levels = {1, 2.5, 7};
    EXPECT_EQ(LevelIndex(levels, 2.5), 1);
    EXPECT_EQ(LevelIndex(levels, 7), 2);
    // A value a hair away from a level matches nothing, so there is no tolerance.
    EXPECT_EQ(LevelIndex(levels, 2.5000001), -1);
    EXPECT_EQ(LevelIndex(levels, 0), -1);
}

}  // namespace
}  // namespace vorlant
