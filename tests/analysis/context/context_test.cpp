/*
 * Tests the pieces a procedure uses to write its listing, together with the run state held in
 * AnalysisContext. Listing splits added text into lines, DistinctStrings numbers texts in the
 * order they first appear, and the listing checks add fixed warning lines to context.listing when
 * a statistic cannot be given. CommandError and ReportCommandMessages show messages through the
 * user interface and set context.interrupted when the command has to stop. StartAnalysis is
 * checked for clearing the previous run's state and for turning the selected names into variable
 * positions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/context/analysis_context.h"
#include "analysis/context/command_error.h"
#include "analysis/context/distinct_strings.h"
#include "analysis/context/listing.h"
#include "analysis/context/listing_checks.h"
#include "core/dictionary/dictionary.h"
#include "core/dictionary/variable_selection.h"
#include "core/options/command_text.h"
#include "core/options/option_readers.h"
#include "platform/base/missing_values.h"
#include "testing/recording_user_interface.h"

namespace vorlant {
namespace {

using testing::RecordingUserInterface;
using Lines = std::vector<std::string>;

TEST(ListingTest, TextsAreSplitIntoTheirLines) {
    struct Case {
        std::string text;
        Lines lines;
    };
    // Both CRLF and a bare LF break lines. A trailing break leaves an empty last line, and an
    // empty text still adds one empty line.
    const Case cases[] = {
        {"", {""}},
        {"one", {"one"}},
        {"\r\n*** User interrupted ***", {"", "*** User interrupted ***"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\nb", {"a", "b"}},
        {"ends here\r\n", {"ends here", ""}},
    };
    for (const Case& c : cases) {
        Listing listing;
        listing.Add(c.text);
        EXPECT_EQ(listing.lines, c.lines) << c.text;
    }
}

TEST(DistinctStringsTest, TextsAreNumberedInOrderOfFirstAppearance) {
    DistinctStrings strings;
    // Hand count: b is met first (0), a second (1); b again keeps 0.
    EXPECT_EQ(strings.Number("b"), 0);
    EXPECT_EQ(strings.Number("a"), 1);
    EXPECT_EQ(strings.Number("b"), 0);
    EXPECT_EQ(strings.Number("B"), 2);  // texts keep their case
    // Texts returns the texts by number, so each text's index equals the number it was given.
    EXPECT_EQ(strings.Texts(), (Lines{"b", "a", "B"}));
    strings.Clear();
    // Clear restarts the numbering at 0.
    EXPECT_EQ(strings.Number("a"), 0);
}

TEST(ListingChecksTest, CaseCountLineNamesTheRejectedCases) {
    AnalysisContext context;
    context.missing_cases = 3;
    // An empty line comes before the count line. The valid count comes from the argument and the
    // missing count from context.missing_cases.
    AddCaseCountLine(context, 25);
    EXPECT_EQ(context.listing.lines, (Lines{"", "VALID CASES: 25     MISSING CASES: 3"}));
}

TEST(ListingChecksTest, CheckStatisticRejectsOnlySysmis) {
    AnalysisContext context;
    // A finite value passes without writing anything, even one this large and negative; only
    // SYSMIS adds the warning.
    EXPECT_TRUE(CheckStatistic(context, 0.0));
    EXPECT_TRUE(CheckStatistic(context, -1.6e308));
    EXPECT_TRUE(context.listing.lines.empty());
    EXPECT_FALSE(CheckStatistic(context, SYSMIS));
    EXPECT_EQ(context.listing.lines, (Lines{"", "*** Unable to calculate this statistic ***"}));
}

TEST(ListingChecksTest, CheckGroupsNamesTheFirstReason) {
    const std::string because = "*** Vorlant cannot calculate this statistic";
    struct Case {
        int groups;
        bool too_many;
        double value;
        bool passes;
        Lines lines;
    };
    // Fewer than two groups is tested before too many values, so the case with both (0 groups and
    // too_many) names only the groups. The value is checked last, and SYSMIS gives the
    // CheckStatistic warning instead.
    const Case cases[] = {
        {1, false, 2.0, false, {"", because, "    because there are fewer than two groups ***"}},
        {0, true, 2.0, false, {"", because, "    because there are fewer than two groups ***"}},
        {3,
         true,
         2.0,
         false,
         {"", because, "    because there are too many values in one variable ***"}},
        {2, false, SYSMIS, false, {"", "*** Unable to calculate this statistic ***"}},
        {2, false, 2.0, true, {}},
    };
    for (const Case& c : cases) {
        AnalysisContext context;
        context.group_count = c.groups;
        context.too_many_values = c.too_many;
        EXPECT_EQ(CheckGroups(context, c.value), c.passes) << c.groups;
        EXPECT_EQ(context.listing.lines, c.lines) << c.groups;
    }
}

TEST(CommandErrorTest, ShowsTheTextAndInterrupts) {
    RecordingUserInterface ui;
    AnalysisContext context;
    // CommandError shows the text as an error and sets interrupted so the running procedure stops.
    CommandError(ui, context, "No open file");
    EXPECT_TRUE(context.interrupted);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "No open file");
    EXPECT_EQ(ui.messages[0].kind, MessageKind::kError);
}

TEST(CommandErrorTest, ReaderMessagesStopTheCommandOnlyWhenTheyMust) {
    RecordingUserInterface ui;
    AnalysisContext context;
    CommandText shown = CommandText::FromText("N=abc");
    // The bad integer in N=abc leaves the default 7 and queues a message on the command.
    EXPECT_EQ(IntegerOption(shown, "N", 7), 7);  // a bad integer is shown, the command goes on
    // ReportCommandMessages shows the queued message and returns true, because no message here
    // requires stopping.
    EXPECT_TRUE(ReportCommandMessages(ui, context, shown));
    EXPECT_FALSE(context.interrupted);
    EXPECT_EQ(ui.messages.size(), 1u);

    CommandText leftover = CommandText::FromText("NONSENSE");
    // CheckLeftovers fails because NONSENSE is no option that was read, and its message then stops
    // the command.
    EXPECT_FALSE(CheckLeftovers(leftover));
    EXPECT_FALSE(ReportCommandMessages(ui, context, leftover));
    EXPECT_TRUE(context.interrupted);
    EXPECT_EQ(ui.messages.back().text, "Invalid option(s): NONSENSE");
}

TEST(AnalysisContextTest, StartAnalysisResetsTheRunAndStoresPositions) {
    Dictionary dictionary;
    // Dictionary positions: AGE 0, SEX 1, INCOME 2, W 3.
    for (const char* name : {"AGE", "SEX", "INCOME", "W"}) {
        dictionary.variables.emplace_back().name = name;
    }
    // The lowercase income and w must be matched to INCOME and W.
    VariableSelection selection{{"income", "GONE"}, {"AGE", "SEX"}, "w"};
    AnalysisContext context;
    context.interrupted = true;
    context.analysis_counter = 4;
    context.option_words = {"TABLE"};
    // Every field set here is a leftover of an earlier run that StartAnalysis has to clear.
    context.results.Set(2, 3, 9.0);
    // A FREQUENCY run left strings collected; the next procedure must not inherit it.
    context.collect_strings = true;
    context.listwise = true;
    context.StartAnalysis(dictionary, selection, 7);
    EXPECT_FALSE(context.interrupted);
    EXPECT_FALSE(context.collect_strings);
    EXPECT_FALSE(context.listwise);
    EXPECT_EQ(context.analysis_counter, 0);
    EXPECT_TRUE(context.option_words.empty());
    // The results table is rebuilt empty: the old 9.0 is gone and the table is now 3 by 8.
    EXPECT_EQ(context.results.Get(2, 3), 0.0);
    EXPECT_EQ(context.results.rows(), 3);
    EXPECT_EQ(context.results.columns(), 8);
    EXPECT_EQ(context.charts_at_start, 7);
    EXPECT_EQ(context.x_positions, (std::vector<int>{2}));  // GONE is no variable
    EXPECT_EQ(context.y_positions, (std::vector<int>{0, 1}));
    // CombinedPositions puts the X positions before the Y positions.
    EXPECT_EQ(context.CombinedPositions(), (std::vector<int>{2, 0, 1}));
    // VariableCount counts only the resolved X and Y positions, not the weight.
    EXPECT_EQ(context.VariableCount(), 3);
    // The weight is stored as its dictionary position, which is 3 for W.
    EXPECT_EQ(context.weight_variable, 3);
}

}  // namespace
}  // namespace vorlant
