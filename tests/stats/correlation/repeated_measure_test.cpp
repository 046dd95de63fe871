/*
 * Tests a two-rater repeated-measures ANOVA in two ways. The first test writes six rating pairs to
 * a table, opens it in a Session and dispatches the procedure. It then compares the whole first
 * notebook page with R's results rounded to two decimals. The second test calls
 * RepeatedMeasureAnova directly on pairs with no rater-by-ratee interaction. It then checks the
 * single-ratee warning from AddRepeatedMeasureListing.
 */
#include "stats/correlation/repeated_measure.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/missing_values.h"
#include "platform/table/table_operations.h"
#include "shell/session/session.h"
#include "testing/recording_user_interface.h"
#include "testing/temporary_folder.h"

namespace vorlant {
namespace {

using Lines = std::vector<std::string>;

// r1 <- c(9,6,8,7,10,6); r2 <- c(2,1,4,1,5,2); in R, anova(lm(s ~ ratee + rater)) on
// the long form: ratees SS 23.417, df 5, MS 4.683, F 6.854; raters 80.083, 1, 80.083,
// F 117.195; residual (interaction) 3.417, 5, .683; total SS 106.917 (df 11);
// ICC (4.683 - .683)/(4.683 + .683) = .7453.
TEST(RepeatedMeasureTest, TwoRatersThroughTheDispatcher) {
    testing::TemporaryFolder folder;
    testing::RecordingUserInterface ui;
    Session session{ui};
    const std::filesystem::path path = folder / "RATERS.DBF";
    ASSERT_TRUE(CreateTable(path, "R1,N,3,0;R2,N,3,0").Ok());
    auto table = Table::Open(path, OpenMode::kExclusive);
    ASSERT_TRUE(table.Ok());
    const int first[] = {9, 6, 8, 7, 10, 6};
    const int second[] = {2, 1, 4, 1, 5, 2};
    for (int row = 0; row < 6; ++row) {
        ASSERT_TRUE((*table)->Append().Ok());
        ASSERT_TRUE((*table)->SetText(0, std::to_string(first[row])).Ok());
        ASSERT_TRUE((*table)->SetText(1, std::to_string(second[row])).Ok());
        ASSERT_TRUE((*table)->Post().Ok());
    }
    // The table was opened exclusively, so it is closed before the session opens the same file.
    ASSERT_TRUE((*table)->Close().Ok());
    ASSERT_TRUE(session.OpenDataFile(path));
    session.selection().x_names = {"R1"};
    session.selection().y_names = {"R2"};
    // An empty command text runs the procedure with no options.
    CommandText command = CommandText::FromText("");
    ASSERT_TRUE(session.Dispatch("RepeatedMeasure1Click", &command));
    const Lines expected = {
        "REPEATED MEASURE ANOVA",
        "",
        "Mean for rater1 =      7.67",
        "Mean for rater2 =      2.50",
        "",
        "               Analysis of Variance Summary Table",
        "Source of Variance                    SS        df        MS       F",
        "Between Ratees                     23.42         5      4.68      6.85",
        "Between Raters                     80.08         1     80.08    117.20",
        "Ratees x Raters Interaction         3.42         5       .68",
        "Total                             106.92        11",
        "",
        "Intraclass Correlation =       .75",
        "",
    };
    // A fresh session writes this run to page 1, its only page.
    EXPECT_EQ(session.notebook().Page(1).content, expected);
}

TEST(RepeatedMeasureTest, EdgeCases) {
    struct Case {
        const char* name;
        std::vector<double> first;
        std::vector<double> second;
        double f_ratees;
        double intraclass;
    };
    const Case cases[] = {
        // Exact agreement: no interaction, so no F; ICC = 1.
        {"agree", {1, 2, 3, 4}, {1, 2, 3, 4}, SYSMIS, 1},
        // A constant difference leaves no interaction either.
        {"shifted", {1, 2, 3, 4}, {3, 4, 5, 6}, SYSMIS, 1},
    };
    // In "shifted" the rater means are 2.5 and 4.5, and every row differs by the same 2. The
    // interaction SS is therefore exactly 0, and both F ratios, which divide by that mean square,
    // come back as SYSMIS.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RepeatedMeasureTable table = RepeatedMeasureAnova(c.first, c.second);
        EXPECT_EQ(table.ss_interaction, 0);
        EXPECT_EQ(table.f_ratees, c.f_ratees);
        EXPECT_EQ(table.f_raters, SYSMIS);
        // With a zero interaction mean square, (MS ratees - 0) / (MS ratees + 0) gives 1.
        EXPECT_DOUBLE_EQ(table.intraclass, c.intraclass);
    }
    // A single ratee leaves no degrees of freedom between ratees, so the listing holds only the
    // warning.
    Listing listing;
    AddRepeatedMeasureListing(listing,
                              RepeatedMeasureAnova(std::vector<double>{3}, std::vector<double>{4}));
    EXPECT_EQ(listing.lines, (Lines{"", "*** At least two ratees are needed ***"}));
}

}  // namespace
}  // namespace vorlant
