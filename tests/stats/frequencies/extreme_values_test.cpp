#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "session_fixture.h"

namespace vorlant {
namespace {

using Lines = std::vector<std::string>;

// Values whose sums or squares leave the double range, and weights far beyond what a
// case-by-case expansion can afford. Expected numbers are worked out by hand, scaled by
// the power of ten beside them.
class ExtremeValuesTest : public testing::SessionFixture {
protected:
    void SetUp() override {
        // Z, a weight of 0, -1 and missing, leaves every case out.
        OpenNewDataFile("EXTREME.DBF",
                        "X,DOUBLE,10,2;V,DOUBLE,10,2;S,DOUBLE,10,2;Y,DOUBLE,10,2;W,DOUBLE,12,0;"
                        "Z,DOUBLE,12,0",
                        {
                            {"1e154", "-1e200", "1e308", "1", "2000000000", "0"},
                            {"2e154", "0", "1.5e308", "2", "1", "-1"},
                            {"3e154", "1e200", "1e308", "4", "1", ""},
                        });
    }

    // A FREQUENCY page from its summary statistics block on.
    Lines StatisticsLines(int page) {
        const Lines& lines = PageLines(page);
        auto mean = std::find_if(lines.begin(), lines.end(), [](const std::string& line) {
            return line.starts_with("   Mean");
        });
        return Lines(mean, lines.end());
    }
};

// Regression: a sum of squares beyond the double range stopped the run, and every
// variable of DESC reported no valid cases.
TEST_F(ExtremeValuesTest, DescriptivesPrintWhatADoubleHoldsAndGoOn) {
    // X = (1 2 3) 1e154: mean 2, s 1, sum 6, although the squares add up to 14e308.
    // V = (-1 0 1) 1e200: mean 0, s 1 (variance 1e400 is beyond the double range), sum 0.
    // S = (2 3 2) 0.5e308: mean 7/6 e308, s = sqrt(1/12) e308 = 2.8868e307, sum 3.5e308
    // beyond the double range, so Total is blank.
    // Y = 1 2 4: mean 7/3, s = sqrt(7/3) = 1.5275, sum 7.
    ASSERT_TRUE(Run("Descriptives2Click", {"X", "V", "S", "Y"}, ""));
    const Lines expected = {
        "DESCRIPTIVES",
        "",
        "Variable         Mean    Std Dev   Minimum   Maximum       Total      N  Label",
        "",
        "X               2E154      1E154     1E154     3E154       6E154      3  ",
        "V                 .00      1E200    -1E200     1E200         .00      3  ",
        "S          1.1667E308 2.8868E307     1E308   1.5E308                  3  ",
        "Y                2.33       1.53      1.00      4.00        7.00      3  ",
    };
    EXPECT_EQ(PageLines(1), expected);
    EXPECT_FALSE(session_.context().interrupted);
}

TEST_F(ExtremeValuesTest, FrequencyStatisticsBlankOnlyWhatADoubleCannotHold) {
    // X: variance 1e308, s 1e154, standard error 1e154/sqrt(3) = 5.7735e153, skewness 0,
    // kurtosis (2/3)/(2/3)^2 - 3 = -1.5, range 2e154.
    // V: the same shape scaled by 1e200; only the variance (1e400) is blank.
    ASSERT_TRUE(Run("Frequency1click", {"X", "V", "Y"}, "DESC"));
    ASSERT_EQ(session_.notebook().PageCount(), 3);
    const Lines x = {
        "   Mean          2E154       Std Err  5.7735E153       Kurtosis     -1.500",
        "   Median        2E154       Std Dev       1E154       S.E. Kurt.    2.828",
        "   Mode                      Variance      1E308       Skewness       .000",
        "   Minimum       1E154       Sum           6E154       S.E. Skew.    1.414",
        "   Maximum       3E154       Range         2E154       Valid         3.000",
        "",
        "VALID CASES: 3     MISSING CASES: 0",
    };
    EXPECT_EQ(StatisticsLines(1), x);
    const Lines& v = StatisticsLines(2);
    ASSERT_GE(v.size(), 5U);
    EXPECT_EQ(v[1], "   Median         .000       Std Dev       1E200       S.E. Kurt.    2.828");
    EXPECT_EQ(v[2], "   Mode                      Variance                  Skewness       .000");
    // Y = 1 2 4: deviations -4/3 -1/3 5/3, variance 7/3, third central sum 20/9,
    // skewness 3 (20/9) / ((7/3)^1.5 * 2 * 1) = 0.9352.
    const Lines& y = StatisticsLines(3);
    ASSERT_GE(y.size(), 5U);
    EXPECT_EQ(y[2], "   Mode                      Variance      2.333       Skewness       .935");
}

TEST_F(ExtremeValuesTest, AWeightCountsInOneUpdate) {
    // Weights 2e9, 1, 1 on Y = 1 2 4: n = 2000000002, sum 2e9 + 6 = 2000000006, mean
    // 1.000000002; squared deviations about 2e9 (2e-9)^2 + 1 + 9 = 10 over n - 1: s 7e-5.
    ASSERT_TRUE(session_.Weight("W"));
    ASSERT_TRUE(Run("Descriptives2Click", {"Y"}, ""));
    EXPECT_EQ(PageLines(1).back(),
              "Y                1.00        .00      1.00      4.00  2000000006 2.0E+9  ");
}

TEST_F(ExtremeValuesTest, CasesOfWeightZeroOrLessAreNoCases) {
    // Z: 0, -1 and missing: no case holds data.
    ASSERT_TRUE(session_.Weight("Z"));
    ASSERT_TRUE(Run("Descriptives2Click", {"Y"}, ""));
    const Lines& lines = PageLines(1);
    ASSERT_GE(lines.size(), 6U);
    EXPECT_EQ(lines[4], "Y                variable is missing for every case          ");
    EXPECT_EQ(lines.back(), "*** NO VALID CASES ***");
}

}  // namespace
}  // namespace vorlant
