#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/options/command_text.h"
#include "shell/session/session.h"
#include "testing/recording_user_interface.h"
#include "testing/table_rows.h"
#include "testing/temporary_folder.h"

namespace vorlant {
namespace {

using Lines = std::vector<std::string>;

// Four items over seven cases, the last missing I3 (read listwise); C1..C3 are exact
// copies of each other and Z is constant. Expected values from R on the six complete
// cases, d <- data.frame(I1 = c(3,4,2,5,4,1), I2 = c(2,4,3,5,5,2), I3 = c(3,5,2,4,4,2),
// I4 = c(4,3,2,5,5,1)), with alpha written out as k/(k-1)*(1-sum(apply(d,2,var))/var(T)).
class ReliabilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path path = folder_ / "SCALE.DBF";
        const std::vector<std::vector<std::string>> rows = {
            {"3", "2", "3", "4", "1", "1", "1", "7"}, {"4", "4", "5", "3", "2", "2", "2", "7"},
            {"2", "3", "2", "2", "3", "3", "3", "7"}, {"5", "5", "4", "5", "1", "1", "1", "7"},
            {"4", "5", "4", "5", "2", "2", "2", "7"}, {"1", "2", "2", "1", "3", "3", "3", "7"},
            {"3", "3", "", "2", "1", "1", "1", "7"},
        };
        ASSERT_TRUE(testing::WriteTableRows(
            path, "I1,N,2,0;I2,N,2,0;I3,N,2,0;I4,N,2,0;C1,N,2,0;C2,N,2,0;C3,N,2,0;Z,N,2,0", rows));
        ASSERT_TRUE(session_.OpenDataFile(path));
    }

    const Lines& Run(Lines y_names, Lines x_names, const char* options) {
        session_.selection().x_names = std::move(x_names);
        session_.selection().y_names = std::move(y_names);
        CommandText command = CommandText::FromText(options);
        EXPECT_TRUE(session_.Dispatch("Reliability1Click", &command));
        return session_.notebook().Page(session_.notebook().PageCount()).content;
    }

    testing::TemporaryFolder folder_;
    testing::RecordingUserInterface ui_;
    Session session_{ui_};
};

TEST_F(ReliabilityTest, EverySectionOfAFourItemScale) {
    // Means 3.1667 3.5 3.3333 3.3333, sd 1.4720 1.3784 1.2111 1.6330; mean correlations
    // .8886 .7699 .7517 .7614; total 13.3333, sd 5.2026, mean item-total r .8437.
    // Summaries (variance of the correlations over m - 0.5 = 5.5): means 3.3333 3.1667
    // 3.5 .0185; variances 2.05 1.4667 2.6667 .2522; r .77595 (.7759499539) .6405 .8875 .0089;
    // covariances 1.5722 1.2 2.1333 .1028. Item-total: T - item mean 10.1667 9.8333 10
    // 10, var 14.1667 16.1667 17.6 14.4, r .9687 .8119 .7873 .8069, alpha if deleted
    // .8612 .9155 .9261 .9236. Split (I1 + I2 against I3 + I4): 6.6667 7.4667 2.7325,
    // 6.6667 6.6667 2.5820; scale 13.3333 27.0667 5.2026; r .9166, Spearman-Brown
    // .9565, Guttman .9557. Alpha .9294, mean r .7759, standardised .9327.
    const Lines& page = Run({"I3", "I4"}, {"I1", "I2"}, "ITEM TOTAL SPLIT ALPHA");
    const Lines expected = {
        "RELIABILITY ANALYSIS",
        "",
        "        I1 ",
        "        I2 ",
        "        I3 ",
        "        I4 ",
        "",
        " Item statistics",
        "",
        "                      MEAN     STD DEV   MEAN CORR     N",
        "",
        "          I1        3.1667      1.4720       .8886     6",
        "          I2        3.5000      1.3784       .7699     6",
        "          I3        3.3333      1.2111       .7517     6",
        "          I4        3.3333      1.6330       .7614     6",
        "",
        "       Total       13.3333      5.2026       .8437     6",
        "",
        "",
        "                            MEAN     MINIMUM     MAXIMUM    VARIANCE",
        "",
        "          Item mean       3.3333      3.1667      3.5000       .0185",
        "      Item variance       2.0500      1.4667      2.6667       .2522",
        "    Inter-item corr.       .7759       .6405       .8875       .0089",
        "   Inter-item covar.      1.5722      1.2000      2.1333       .1028",
        "",
        " Item-total statistics",
        "",
        "                  MEAN IF      VAR. IF   ITEM-TOTAL     ALPHA IF",
        "                  DELETED      DELETED      CORREL.      DELETED",
        "",
        "          I1      10.1667      14.1667        .9687        .8612",
        "          I2       9.8333      16.1667        .8119        .9155",
        "          I3      10.0000      17.6000        .7873        .9261",
        "          I4      10.0000      14.4000        .8069        .9236",
        "",
        " Split-half reliability",
        "",
        "                    MEAN      VARIANCE     STD. DEV.   NB OF ITEMS",
        "",
        "    Part 1        6.6667        7.4667        2.7325             2",
        "    Part 2        6.6667        6.6667        2.5820             2",
        "    Scale        13.3333       27.0667        5.2026             4",
        "",
        "    Split-half correlation =   .9166",
        "            Spearman-Brown =   .9565",
        "        Guttman split-half =   .9557",
        "",
        " Reliability statistics",
        "",
        "   Mean inter-item correlation =   .7759",
        "              Cronbach's Alpha =   .9294",
        "       Standardized Item Alpha =   .9327",
        "",
        "VALID CASES: 6     MISSING CASES: 1",
    };
    EXPECT_EQ(page, expected);
}

TEST_F(ReliabilityTest, EdgeCases) {
    struct Case {
        const char* name;
        Lines y;
        Lines x;
        const char* options;
        Lines expected_part;
    };
    const Case cases[] = {
        // Copies: r = 1 everywhere, alpha = standardised alpha = 1.
        {"copies",
         {"C1", "C2", "C3"},
         {},
         "ALPHA SPLIT",
         {"", " Split-half reliability", "",
          "    *** Unable to compute split half reliability with one scale ***", "",
          " Reliability statistics", "", "   Mean inter-item correlation =  1.0000",
          "              Cronbach's Alpha =  1.0000", "       Standardized Item Alpha =  1.0000"}},
        // Two items, all seven cases: r(I1, I2) = .8346223; T - I1 has mean 3.4286 and
        // variance 1.6190, T - I2 3.1429 and 1.8095; alpha if deleted is blank.
        {"two items",
         {"I1", "I2"},
         {},
         "TOTAL CORR",
         {"", " Correlation matrix", "", "                    I1         I2", "",
          "         I1    1.0000      .8346   ", "         I2     .8346     1.0000   ", "",
          " Item-total statistics"}},
        {"two items alpha if deleted",
         {"I1", "I2"},
         {},
         "TOTAL",
         {"          I1       3.4286       1.6190        .8346             ",
          "          I2       3.1429       1.8095        .8346             "}},
        // A constant item stops the analysis with its name.
        {"no variance", {"I1", "Z"}, {}, "ALPHA", {"", "  *** Z HAS NO VARIANCE ***", ""}},
        // One item: nothing to divide by k - 1.
        {"one item",
         {"I1"},
         {},
         "ALPHA",
         {"", "*** A scale needs at least two items ***", "",
          "VALID CASES: 7     MISSING CASES: 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Lines& lines = Run(c.y, c.x, c.options);
        EXPECT_NE(
            std::search(lines.begin(), lines.end(), c.expected_part.begin(), c.expected_part.end()),
            lines.end())
            << ::testing::PrintToString(lines);
    }
}

}  // namespace
}  // namespace vorlant
