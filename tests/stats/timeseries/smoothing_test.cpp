#include "stats/timeseries/smoothing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorlant {
namespace {

TEST(SmoothingTest, SpanPasses) {
    // By hand. Moving average of 3 over 1, 2, 6, 4: the end windows shortened, 1.5, 3,
    // 4, 5; a second pass averages those; an even span looks one value ahead; the
    // running median of 3 over 1, 5, 2, 8, 3 ends in the means of two values.
    struct Case {
        const char* spans;
        SmoothingKind kind;
        std::vector<double> values;
        std::vector<double> expected;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"3", SmoothingKind::kMovingAverage, {1, 2, 6, 4}, {1.5, 3, 4, 5}, {}},
        {"3 3", SmoothingKind::kMovingAverage, {1, 2, 6, 4}, {2.25, 8.5 / 3, 4, 4.5}, {}},
        {"2", SmoothingKind::kMovingAverage, {1, 2, 6, 4}, {1.5, 4, 5, 4}, {}},
        {"3", SmoothingKind::kRunningMedian, {1, 5, 2, 8, 3}, {3, 2, 5, 3, 5.5}, {}},
        {"1", SmoothingKind::kMovingAverage, {1, 2, 6, 4}, {1, 2, 6, 4}, {"Not enough cases: 4"}},
        {"4", SmoothingKind::kMovingAverage, {1, 2, 6, 4}, {1, 2, 6, 4}, {"Not enough cases: 4"}},
        {"60 x 3",
         SmoothingKind::kMovingAverage,
         {1, 2, 6, 4},
         {1.5, 3, 4, 5},
         {"Illegal value: 60 - Must be between 0 and 50",
          "Illegal value: 0 - Must be between 0 and 50"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spans);
        std::vector<double> values = c.values;
        const std::vector<std::string> messages =
            SmoothBySpans(c.spans, c.kind, static_cast<int>(values.size()), values);
        ASSERT_EQ(values.size(), c.expected.size());
        for (std::size_t i = 0; i < values.size(); ++i) {
            EXPECT_NEAR(values[i], c.expected[i], 1e-12) << i;
        }
        EXPECT_EQ(messages, c.messages);
    }
}

TEST(SmoothingTest, Exponential) {
    // alpha .5 of 2, 4, 6: 2, 3, 4.5 (by hand).
    EXPECT_EQ(ExponentialSmooth(std::vector<double>{2, 4, 6}, 0.5),
              (std::vector<double>{2, 3, 4.5}));
    EXPECT_TRUE(ExponentialSmooth(std::vector<double>{}, 0.5).empty());
}

}  // namespace
}  // namespace vorlant
