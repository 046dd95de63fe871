#include "stats/regression/regression_model.h"

#include <gtest/gtest.h>

#include <vector>

namespace vorlant {
namespace {

struct CheckCase {
    const char* what;
    std::vector<std::vector<long double>> rows;  // predictors, then the response
    ColumnCheck expected;
};

// Worked by hand: each data set is built to have exactly the property named.
const CheckCase kCases[] = {
    {"two predictors on three cases leave no residual",
     {{1, 2, 3}, {2, 1, 5}, {3, 4, 4}},
     ColumnCheck::kTooFewCases},
    {"two predictors on four cases are enough",
     {{1, 2, 3}, {2, 1, 5}, {3, 4, 4}, {4, 3, 8}},
     ColumnCheck::kUsable},
    {"a constant predictor",
     {{1, 5, 3}, {2, 5, 5}, {3, 5, 4}, {4, 5, 8}},
     ColumnCheck::kNoVariance},
    {"y = 10 - x exactly",
     {{1, 9}, {2, 8}, {3, 7}, {4, 6}, {5, 5}},
     ColumnCheck::kPerfectCorrelation},
    {"y = 2x + 1 exactly",
     {{1, 3}, {2, 5}, {3, 7}, {4, 9}, {5, 11}},
     ColumnCheck::kPerfectCorrelation},
    {"two identical predictors",
     {{1, 1, 3}, {2, 2, 5}, {3, 3, 4}, {4, 4, 8}, {5, 5, 6}},
     ColumnCheck::kPerfectCorrelation},
    {"a constant response", {{1, 2}, {2, 2}, {3, 2}, {4, 2}}, ColumnCheck::kNoVariance},
};

class CheckColumnsTest : public ::testing::TestWithParam<CheckCase> {};

TEST_P(CheckColumnsTest, RefusesWhatCannotBeFitted) {
    const CheckCase& c = GetParam();
    RegressionData data(static_cast<int>(c.rows.front().size()) - 1);
    for (const auto& row : c.rows) data.AddCase(row, 1);
    EXPECT_EQ(CheckColumns(ComputeCrossProducts(data)), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Data, CheckColumnsTest, ::testing::ValuesIn(kCases));

// A weight counts as that many cases: two predictors on three rows, one of weight 2, are
// four cases (N = p + 2), enough.
TEST(CheckColumnsTest, WeightsCountTowardsTheCases) {
    RegressionData data(2);
    const long double a[] = {1, 2, 3}, b[] = {2, 1, 5}, c[] = {3, 4, 4};
    data.AddCase(a, 1);
    data.AddCase(b, 1);
    data.AddCase(c, 2);
    EXPECT_EQ(data.cases(), 4);
    EXPECT_EQ(CheckColumns(ComputeCrossProducts(data)), ColumnCheck::kUsable);
}

}  // namespace
}  // namespace vorlant
