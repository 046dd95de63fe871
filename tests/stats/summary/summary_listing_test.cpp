#include "stats/summary/summary_listing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorlant {
namespace {

// The expected lines are written out by hand from the layout (text, then each number
// right-aligned in its width) and from statistics worked out with exact fractions.

TEST(SummaryBlockTest, FiveLinesOfAKnownSample) {
    // 2 4 4 4 5 5 7 9: mean 5, median 4.5, mode 4, variance 32/7, s = 2.13809,
    // s/sqrt(8) = .75593, skewness .81849, kurtosis -.21875, sqrt(24/8), sqrt(6/8).
    std::vector<double> values = {9, 4, 2, 5, 4, 7, 4, 5};
    Listing listing;
    const MomentsResult moments = SummaryBlock(values, 0, listing);
    const std::vector<std::string> expected = {
        "",
        "   Mean          5.000       Std Err        .756       Kurtosis      -.219",
        "   Median        4.500       Std Dev       2.138       S.E. Kurt.    1.732",
        "   Mode          4.000       Variance      4.571       Skewness       .818",
        "   Minimum       2.000       Sum          40.000       S.E. Skew.     .866",
        "   Maximum       9.000       Range         7.000       Valid         8.000",
    };
    EXPECT_EQ(listing.lines, expected);
    EXPECT_EQ(moments.mode, 4);
    EXPECT_EQ(values, (std::vector<double>{2, 4, 4, 4, 5, 5, 7, 9}));
}

TEST(SummaryBlockTest, SeveralModesAreMarkedAndExplained) {
    // 1 1 2 2: two runs of two; mean 1.5, variance 1/3, kurtosis (1/16)/(1/16) - 3 = -2,
    // skewness 0; decimals 4 are kept since they exceed 3.
    std::vector<double> values = {2, 1, 2, 1};
    Listing listing;
    SummaryBlock(values, 4, listing);
    const std::vector<std::string> expected = {
        "",
        "   Mean         1.5000       Std Err       .2887       Kurtosis    -2.0000",
        "   Median       1.5000       Std Dev       .5774       S.E. Kurt.   2.4495",
        "   Mode         1.0000*      Variance      .3333       Skewness      .0000",
        "   Minimum      1.0000       Sum          6.0000       S.E. Skew.   1.2247",
        "   Maximum      2.0000       Range        1.0000       Valid        4.0000",
        "",
        "  * Lowest of several modal values",
    };
    EXPECT_EQ(listing.lines, expected);
}

TEST(SummaryBlockTest, AllValuesDistinctLeaveTheModeBlank) {
    std::vector<double> values = {3, 1, 2};
    Listing listing;
    SummaryBlock(values, 0, listing);
    ASSERT_EQ(listing.lines.size(), 6U);
    // The mode's 15 columns stay blank before the variance text.
    EXPECT_EQ(listing.lines[3], "   Mode" + std::string(15, ' ') +
                                    "       Variance      1.000       Skewness       .000");
}

TEST(PercentileTableTest, PositionsAndInterpolation) {
    const std::vector<double> nine = {10, 20, 30, 40, 50, 60, 70, 80, 90};
    const std::vector<double> two = {3, 8};
    const std::string heading =
        "Percentile    Value        Percentile    Value        Percentile    Value";
    struct Case {
        const std::vector<double>* sorted;
        int k;
        int decimals;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        // N = 9, k = 4: positions 2, 5, 7 with fractions .5, 0, .5.
        {&nine,
         4,
         3,
         {"  25.00      25.000          50.00      50.000          75.00      75.000"}},
        // N = 2, k = 4: positions 0 and 2 = N fall outside; the median is 3 + .5 * 5.
        {&two, 4, 1, {"  25.00       .              50.00         5.5          75.00       .    "}},
        // Four entries: the last line is partial and keeps its separator.
        {&nine,
         5,
         0,
         {"  20.00          20          40.00          40          60.00          60",
          "  80.00          80        "}},
        // N = 2, k = 3: position 1 (N + 1 = 3 divides exactly) is inside the data.
        {&two, 3, 0, {"  33.33           3          66.67       .            "}},
        {&nine, 1, 0, {}},
    };
    for (const Case& c : cases) {
        Listing listing;
        PercentileTable(*c.sorted, c.k, c.decimals, listing);
        std::vector<std::string> expected = {"", heading, ""};
        expected.insert(expected.end(), c.lines.begin(), c.lines.end());
        EXPECT_EQ(listing.lines, expected) << "k = " << c.k << ", N = " << c.sorted->size();
    }
}

TEST(DescriptiveLineTest, StatisticsOrMissingText) {
    // 1 2 3 4: mean 2.5, squared deviations 5, s = sqrt(5/3) = 1.29099, sum 10.
    StatisticsRecord record;
    for (double x : {1.0, 2.0, 3.0, 4.0}) Accumulate(record, x);
    EXPECT_EQ(DescriptiveLine(record, 2),
              "       2.50       1.29      1.00      4.00       10.00      4");
    // The record keeps its sum of squared deviations, so a second line is the same.
    EXPECT_EQ(record.deviations, 5);
    EXPECT_EQ(DescriptiveLine(record, 0),
              "          3          1         1         4          10      4");
    EXPECT_EQ(DescriptiveLine(StatisticsRecord{}, 2),
              "       variable is missing for every case        ");
}

}  // namespace
}  // namespace vorlant
