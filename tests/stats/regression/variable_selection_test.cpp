#include "stats/regression/variable_selection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorlant {
namespace {

// Hald's cement data (Draper and Smith): four predictors, thirteen cases.
RegressionData Hald() {
    const double rows[13][5] = {
        {7, 26, 6, 60, 78.5},   {1, 29, 15, 52, 74.3}, {11, 56, 8, 20, 104.3},
        {11, 31, 8, 47, 87.6},  {7, 52, 6, 33, 95.9},  {11, 55, 9, 22, 109.2},
        {3, 71, 17, 6, 102.7},  {1, 31, 22, 44, 72.5}, {2, 54, 18, 22, 93.1},
        {21, 47, 4, 26, 115.9}, {1, 40, 23, 34, 83.8}, {11, 66, 9, 12, 113.3},
        {10, 68, 8, 12, 109.4},
    };
    RegressionData data(4);
    for (const auto& row : rows) {
        const long double values[] = {row[0], row[1], row[2], row[3], row[4]};
        data.AddCase(values, 1);
    }
    return data;
}

// Each step as "+4" (entered) or "-4" (removed), "+1234" for a block, "t4" for a removal
// by tolerance.
std::vector<std::string> StepTexts(const SelectionResult& result) {
    std::vector<std::string> texts;
    for (const SelectionStep& step : result.steps) {
        std::string text = step.for_tolerance ? "t" : step.removed ? "-" : "+";
        for (int column : step.changed) text += std::to_string(column);
        texts.push_back(text);
    }
    return texts;
}

struct SelectionCase {
    const char* what;
    EntryMethod method;
    SelectionCriteria criteria;
    std::vector<std::string> steps;
    std::vector<int> final_equation;
};

// The F tests from R 4.2 on the same data: add1(m, scope, test = "F") and
// drop1(m, test = "F") at each step. Entering from nothing: x4 p = .00058, x1 given x4
// p = 1.1e-6, x2 given x4 and x1 p = .0517, x3 given the three p = .896. Removing from
// x1 x2 x4: x4 p = .2054; from all four: x3 p = .896 is the weakest; from x1 x2: both
// below 1e-6. Tolerances in the full model (1 - R^2 on the others): .0260 .0039 .0213 .0035.
const SelectionCase kCases[] = {
    {"stepwise enters x4, x1, x2 and then drops x4",
     EntryMethod::kStepwise,
     {0.10, 0.15, 0},
     {"+4", "+1", "+2", "-4"},
     {1, 2}},
    {"forward stops before x3",
     EntryMethod::kForward,
     {0.10, 0.15, 0},
     {"+4", "+1", "+2"},
     {4, 1, 2}},
    {"forward with a stricter entry keeps x2 out",
     EntryMethod::kForward,
     {0.05, 0.10, 0},
     {"+4", "+1"},
     {4, 1}},
    {"backward removes x3, then x4",
     EntryMethod::kBackward,
     {0.05, 0.10, 0},
     {"+1234", "-3", "-4"},
     {1, 2}},
    {"enter all lists one block", EntryMethod::kEnterAll, {0, 0, 0}, {"+1234"}, {1, 2, 3, 4}},
    {"nothing enters under P to enter 0", EntryMethod::kForward, {0, 0, 0}, {}, {}},
};

class VariableSelectionTest : public ::testing::TestWithParam<SelectionCase> {};

TEST_P(VariableSelectionTest, TakesTheStepsOfTheFTests) {
    const SelectionCase& c = GetParam();
    const RegressionData data = Hald();
    const SelectionResult result = SelectVariables(c.method, ComputeCrossProducts(data),
                                                   data.cases(), c.criteria, {1, 2, 3, 4});
    EXPECT_EQ(StepTexts(result), c.steps) << c.what;
    const std::vector<int> final_equation =
        result.steps.empty() ? std::vector<int>{} : result.steps.back().equation;
    EXPECT_EQ(final_equation, c.final_equation) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Hald, VariableSelectionTest, ::testing::ValuesIn(kCases));

TEST(VariableSelectionTest, BackwardFirstRemovesTheLowestToleranceBelowTheCriterion) {
    const RegressionData data = Hald();
    const SelectionResult result = SelectVariables(
        EntryMethod::kBackward, ComputeCrossProducts(data), data.cases(), {0.05, 0.10, 0.01}, {});
    const std::vector<std::string> steps = StepTexts(result);
    ASSERT_GE(steps.size(), 2u);
    EXPECT_EQ(steps[0], "+1234");
    EXPECT_EQ(steps[1], "t4");
}

TEST(VariableSelectionTest, HierarchicalEntryStopsWhereToleranceFails) {
    const RegressionData data = Hald();
    // Blocks x1 x2, then x3 x4: with x4 in, x2 and x4 fall to tolerances near .004.
    const SelectionResult result =
        SelectVariables(EntryMethod::kHierarchical, ComputeCrossProducts(data), data.cases(),
                        {0, 0, 0.01}, {1, 1, 2, 2});
    EXPECT_EQ(StepTexts(result), std::vector<std::string>{"+12"});
    EXPECT_TRUE(result.tolerance_reached);
}

// F to remove from x1 x2 after x4 was entered, x4 removed and x4 entered again and
// removed once more (R: drop1(lm(y ~ x1 + x2), test = "F"): 146.52 and 208.58); the
// residual sum of squares is R's deviance 57.904.
TEST(VariableSelectionTest, ASweptOutColumnLeavesNoTrace) {
    const RegressionData data = Hald();
    SweptEquation equation(ComputeCrossProducts(data), data.cases());
    equation.Enter(4);
    equation.Enter(1);
    equation.Enter(2);
    equation.Remove(4);
    equation.Enter(4);
    equation.Remove(4);
    EXPECT_EQ(equation.columns(), (std::vector<int>{1, 2}));
    EXPECT_NEAR(equation.FToRemove(1), 146.52, 0.01);
    EXPECT_NEAR(equation.FToRemove(2), 208.58, 0.01);
    EXPECT_NEAR(equation.ResidualSs(), 57.904, 0.001);
    // R: add1(lm(y ~ x1 + x2), test = "F"): x3 1.8321, x4 1.8633.
    EXPECT_NEAR(equation.FToEnter(3), 1.8321, 1e-4);
    EXPECT_NEAR(equation.FToEnter(4), 1.8633, 1e-4);
}

TEST(VariableSelectionTest, PToRemoveIsRaisedAbovePToEnter) {
    EXPECT_DOUBLE_EQ(SettledCriteria({0.05, 0.05, 0}).p_to_remove, 0.055);
    EXPECT_DOUBLE_EQ(SettledCriteria({0.10, 0.05, 0}).p_to_remove, 0.11);
    EXPECT_DOUBLE_EQ(SettledCriteria({0.05, 0.10, 0}).p_to_remove, 0.10);
}

}  // namespace
}  // namespace vorlant
