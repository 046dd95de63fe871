#include "stats/regression/text_scatterplot.h"

#include <gtest/gtest.h>

#include <string>

#include "analysis/context/listing.h"

namespace vorlant {
namespace {

struct SymbolCase {
    long long count;
    std::string symbol;
};

// The ranges of the plot's cells, including both ends of each; there is no "N".
TEST(TextScatterplotTest, CountsBecomeSymbolsByRange) {
    const SymbolCase cases[] = {
        {1, "1"},    {9, "9"},    {10, "A"},   {20, "A"},   {21, "B"},    {75, "E"},    {76, "F"},
        {1000, "K"}, {3001, "O"}, {4000, "O"}, {4001, "P"}, {30000, "R"}, {30001, " "},
    };
    for (const SymbolCase& c : cases) EXPECT_EQ(CountSymbol(c.count), c.symbol) << c.count;
}

struct DecimalsCase {
    double step;
    double start;
    int decimals;
};

// By hand: start at 3 decimals (or -exponent + 2 for steps below .01, none beyond 1e6)
// and drop one while step and start stay exact with one decimal fewer.
TEST(TextScatterplotTest, LabelDecimalsFollowTheStep) {
    const DecimalsCase cases[] = {
        {0.5, 10, 1}, {2, 0, 0}, {0.001, 0.01, 3}, {5e7, 0, 0}, {0.25, -1, 2},
    };
    for (const DecimalsCase& c : cases) {
        EXPECT_EQ(LabelDecimals(c.step, c.start), c.decimals) << c.step << " " << c.start;
    }
}

// Three points and the line y = x through them: 23 grid lines between the title and the labels,
// the bottom row of labels from the rounded start, the counts where the points are.
TEST(TextScatterplotTest, DrawsPointsAndCurveOnTheGrid) {
    Listing listing;
    AddTextScatterplot(
        listing, {{0, 0}, {19, 19}, {19, 19}}, [](double x) { return x; }, "X", "Y");
    ASSERT_EQ(listing.lines.size(), 1u + 1u + 23u + 1u);
    // 0..19 takes 20 steps of 1 from 0: the point (0, 0) sits at position 2 of the lowest
    // interior line (22), the double point (19, 19) at position 2 + 57 of line 22 - 19,
    // and the curve's mark for x = 19 at position 1 + 57, just left of it.
    const std::string& lowest = listing.lines[1 + 22];
    const std::string& line3 = listing.lines[1 + 3];
    EXPECT_NE(lowest.find("+1"), std::string::npos) << lowest;
    EXPECT_NE(line3.find("\u20222   |"), std::string::npos) << line3;
    EXPECT_NE(listing.lines[1 + 1 + 11].find("\u2022"), std::string::npos);
    // Labels every ten columns (10/3 of a unit) with no decimals, since step 1 and start 0
    // are whole: 0, 3.33, 6.67, 10, 13.33, 16.67, 20 rounded, each in a field of 10.
    EXPECT_EQ(listing.lines.back(), std::string(9, ' ') +
                                        "         0         3         7        10"
                                        "        13        17        20");
}

}  // namespace
}  // namespace vorlant
