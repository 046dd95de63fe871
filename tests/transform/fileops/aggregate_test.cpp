/*
 * Exercises Aggregate, which reads the open file through its view, groups the cases by the break
 * variables and writes one record per group to AGG.DBF, holding the chosen statistics of each new
 * variable. The fixture opens a nine-case SCORES.DBF. Request builds AggregateRequest objects with
 * statistic flags, and Output reads a field back from AGG.DBF so that ExpectNear can compare it
 * group by group. Further tests cover output field definitions and names, refusals that leave no
 * file, protection of the open data file, replacement of an old output, and the recorded command
 * text.
 */
#include "transform/fileops/aggregate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/base/missing_values.h"
#include "platform/table/field_codec.h"
#include "transform/fileops/fileops_fixture.h"

namespace vorlant::testing {
namespace {

// Stands for an empty output value in the expectations.
constexpr double M = SYSMIS;

// Nine cases: a numeric break GRP with negative values and an empty one, SCORE (one empty
// value), an integer AMT and a text CITY holding quotes.
class AggregateTest : public FileOpsTest {
protected:
    void SetUp() override {
        // Fields are separated by ";" and give name, type, then length and, for N, decimals. An
        // empty string in a row is an empty cell.
        OpenRows("SCORES.DBF", "GRP,N,3,0;SCORE,N,6,1;AMT,INTEGER,4;CITY,C,12",
                 {{"-5", "3.5", "10", "Oslo"},
                  {"10", "4", "20", "O'Hara \"x\""},
                  {"2", "7", "30", "Rome"},
                  {"10", "", "40", "Oslo"},
                  {"-5", "1.5", "50", "Rome"},
                  {"2", "9.5", "60", "Oslo"},
                  {"10", "7", "70", "Rome"},
                  {"", "2", "80", "Oslo"},
                  {"100", "8", "90", "Rome"}});
    }

    AggregateRequest Request(std::vector<std::string> variables, std::vector<std::string> breaks,
                             std::vector<AggregateStatistic> statistics) {
        // Output always goes to AGG.DBF in the test folder. The trailing {} is the statistic
        // flags, which are set below.
        AggregateRequest request{std::move(variables), std::move(breaks), folder / "AGG.DBF", {}};
        for (AggregateStatistic statistic : statistics) {
            // The flag array is indexed by the AggregateStatistic enum value.
            request.statistics[static_cast<std::size_t>(statistic)] = true;
        }
        return request;
    }

    static AggregateRequest AllStatistics(AggregateRequest request) {
        request.statistics.fill(true);
        return request;
    }

    // The values of the output field `name`, one per group.
    std::vector<double> Output(const std::string& name) {
        auto table = Table::Open(folder / "AGG.DBF", OpenMode::kReadOnly);
        EXPECT_TRUE(table.Ok()) << table.ErrorText();
        std::vector<double> values;
        // On failure an empty vector is returned, and ExpectNear's size assertion then reports the
        // mismatch.
        if (!table) return values;
        int field = (*table)->FieldIndex(name);
        EXPECT_GE(field, 0) << name;
        for (std::uint32_t record : (*table)->VisibleRecords()) {
            const char* bytes = (*table)->RecordBytes(record);
            const FieldInfo& info = (*table)->Field(field);
            // An empty field reads as M, matching how the expectations mark a missing statistic.
            values.push_back(FieldIsEmpty(info, bytes) ? M : FieldDouble(info, bytes));
        }
        return values;
    }

    void ExpectNear(const std::string& name, const std::vector<double>& expected) {
        std::vector<double> actual = Output(name);
        ASSERT_EQ(actual.size(), expected.size()) << name;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            if (expected[i] == M) {
                EXPECT_EQ(actual[i], M) << name << " group " << i;
            } else {
                // A relative tolerance of 1e-6, floored at 1, covers the seven-digit figures taken
                // from R.
                EXPECT_NEAR(actual[i], expected[i], 1e-6 * std::max(1.0, std::abs(expected[i])))
                    << name << " group " << i;
            }
        }
    }
};

// Groups in numeric order: empty, -5, 2, 10, 100. Expected values from R:
//   g <- c(-5,10,2,10,-5,2,10,NA,100); s <- c(3.5,4,7,NA,1.5,9.5,7,2,8)
//   a <- c(10,20,30,40,50,60,70,80,90)
//   f <- addNA(factor(g, levels = c(-5,2,10,100)))
//   tapply(s, f, function(x) { x <- x[!is.na(x)]; c(sum(x), mean(x), sd(x), length(x)) })
//   (and the same for a); first, last, minimum and maximum read off the data by hand.
TEST_F(AggregateTest, EveryStatisticPerGroupInNumericOrderOfTheBreakValues) {
    ASSERT_TRUE(Aggregate(file, AllStatistics(Request({"SCORE", "AMT"}, {"GRP"}, {}))))
        << ::testing::PrintToString(Errors());
    // The empty break value forms its own group and sorts before -5.
    ExpectNear("GRP", {M, -5, 2, 10, 100});
    ExpectNear("SCORE_SUM", {2, 5, 16.5, 11, 8});
    ExpectNear("SCORE_MEA", {2, 2.5, 8.25, 5.5, 8});
    // SD divides by n - 1, so a group with one valid value has none. Group -5 has 3.5 and 1.5: the
    // mean is 2.5, the squared deviations give 1 + 1 = 2, divided by 1, and sqrt(2) = 1.414214.
    ExpectNear("SCORE_SD", {M, 1.414214, 1.767767, 2.121320, M});
    // Group 10 counts only two scores because one of its cases has an empty SCORE, while AMT_N
    // there is 3.
    ExpectNear("SCORE_N", {1, 2, 2, 2, 1});
    ExpectNear("SCORE_MIN", {2, 1.5, 7, 4, 8});
    ExpectNear("SCORE_MAX", {2, 3.5, 9.5, 7, 8});
    ExpectNear("SCORE_1ST", {2, 3.5, 7, 4, 8});
    ExpectNear("SCORE_LST", {2, 1.5, 9.5, 7, 8});
    ExpectNear("AMT_SUM", {80, 60, 90, 130, 90});
    ExpectNear("AMT_MEA", {80, 30, 45, 43.333333, 90});
    ExpectNear("AMT_SD", {M, 28.28427, 21.2132, 25.16611, M});
    ExpectNear("AMT_N", {1, 2, 2, 3, 1});
    ExpectNear("AMT_1ST", {80, 10, 30, 20, 90});
    ExpectNear("AMT_LST", {80, 50, 60, 70, 90});
    // The open file keeps its order and its cases.
    EXPECT_EQ(file.table().RecordCount(), 9U);
}

TEST_F(AggregateTest, OutputFieldsKeepTheBreakAndSourceDefinitions) {
    // Break fields come first in request order, CITY then GRP, followed by the statistics in the
    // order shown.
    ASSERT_TRUE(Aggregate(file, Request({"AMT"}, {"CITY", "GRP"},
                                        {AggregateStatistic::kMean, AggregateStatistic::kCount,
                                         AggregateStatistic::kMax})));
    auto table = Table::Open(folder / "AGG.DBF", OpenMode::kReadOnly);
    ASSERT_TRUE(table.Ok());
    std::vector<std::string> names;
    for (const FieldInfo& field : (*table)->Fields()) names.push_back(field.Name());
    EXPECT_EQ(names, (std::vector<std::string>{"CITY", "GRP", "AMT_MEA", "AMT_N", "AMT_MAX"}));
    // Break fields copy their source definitions: file field 3 is CITY and field 0 is GRP. The
    // mean becomes a double and the count a four-wide integer.
    EXPECT_EQ((*table)->Field(0).definition, file.Field(3).definition);
    EXPECT_EQ((*table)->Field(1).definition, file.Field(0).definition);
    EXPECT_EQ((*table)->Field(2).Kind(), FieldKind::kDouble);
    EXPECT_EQ((*table)->Field(3).Kind(), FieldKind::kInteger);
    EXPECT_EQ((*table)->Field(3).Length(), 4);
    EXPECT_EQ((*table)->Field(4).Kind(), FieldKind::kInteger);
}

// Text keys group on their characters (quotes included) and sort by them.
TEST_F(AggregateTest, TextBreakWithQuotesGroupsOnItsCharacters) {
    // The quoted name sorts first because "'" precedes "s" in character order. Oslo sums 10 + 40 +
    // 60 + 80 = 190 and Rome 30 + 50 + 70 + 90 = 240.
    ASSERT_TRUE(Aggregate(
        file, Request({"AMT"}, {"CITY"}, {AggregateStatistic::kSum, AggregateStatistic::kCount})));
    std::vector<std::vector<std::string>> rows = Rows(folder / "AGG.DBF");
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(rows[0][0], "O'Hara \"x\"");
    EXPECT_EQ(rows[1][0], "Oslo");
    EXPECT_EQ(rows[2][0], "Rome");
    ExpectNear("AMT_SUM", {20, 190, 240});
    ExpectNear("AMT_N", {1, 4, 4});
}

// Only the cases the filter lets through count; a declared missing value is not valid.
TEST_F(AggregateTest, FilterAndDeclaredMissingValuesApply) {
    ViewState view;
    // The filter keeps the six cases with AMT from 40 to 90.
    view.filter = "AMT > 30";
    view.filter_active = true;
    ASSERT_TRUE(file.SetView(view));
    // Dictionary variable 1 is SCORE. Declaring 9.5 missing leaves group 2 with no valid score,
    // since its only kept case holds 9.5, but with one valid AMT.
    file.dictionary().variables[1].missing1 = "9.5";
    ASSERT_TRUE(Aggregate(file, Request({"SCORE", "AMT"}, {"GRP"}, {AggregateStatistic::kCount})));
    ExpectNear("GRP", {M, -5, 2, 10, 100});
    ExpectNear("SCORE_N", {1, 1, 0, 1, 1});
    ExpectNear("AMT_N", {1, 1, 1, 2, 1});
}

// A group without a valid value: count and sum 0, the other statistics empty.
TEST_F(AggregateTest, AGroupWithoutValidValuesHasCountAndSumZeroAndNoOtherStatistics) {
    ViewState view;
    // Only the fourth case passes; it is in group 10 and has an empty SCORE, so a single group
    // with no valid value remains.
    view.filter = "AMT = 40";
    view.filter_active = true;
    ASSERT_TRUE(file.SetView(view));
    ASSERT_TRUE(Aggregate(file, AllStatistics(Request({"SCORE"}, {"GRP"}, {}))));
    ExpectNear("SCORE_N", {0});
    ExpectNear("SCORE_SUM", {0});
    for (const char* name :
         {"SCORE_MEA", "SCORE_SD", "SCORE_MIN", "SCORE_MAX", "SCORE_1ST", "SCORE_LST"}) {
        ExpectNear(name, {M});
    }
}

TEST_F(AggregateTest, OutputNamesCutTheBaseAndNumberRepeats) {
    struct Case {
        std::vector<std::string> variables;
        std::vector<AggregateStatistic> statistics;
        std::vector<std::string> names;
    };
    // A base is cut so that base plus suffix fit in ten characters, and INCOME1 gives INCOME_SUM.
    // When a base repeats, its second and third uses append 2 and 3, cutting further where needed,
    // as in INCOM2_SUM and AMT2_SD.
    const Case cases[] = {
        {{"SCORE"},
         {AggregateStatistic::kMean, AggregateStatistic::kCount},
         {"GRP", "SCORE_MEA", "SCORE_N"}},
        {{"INCOME1", "INCOME2", "INCOME3"},
         {AggregateStatistic::kSum},
         {"GRP", "INCOME_SUM", "INCOM2_SUM", "INCOM3_SUM"}},
        {{"AMT", "AMT"}, {AggregateStatistic::kSd}, {"GRP", "AMT_SD", "AMT2_SD"}},
    };
    // No rows are needed, because AggregateFields only plans the output fields.
    OpenRows("INCOME.DBF",
             "GRP,N,3,0;SCORE,N,6,1;AMT,N,4,0;INCOME1,N,5,0;INCOME2,N,5,0;INCOME3,N,5,0", {});
    for (const Case& c : cases) {
        std::vector<std::string> names;
        for (const FieldDefinition& field :
             AggregateFields(file, Request(c.variables, {"GRP"}, c.statistics))) {
            names.push_back(field.name);
        }
        EXPECT_EQ(names, c.names);
    }
}

TEST_F(AggregateTest, RefusalsWriteNothing) {
    // 125 copies of SCORE with all eight statistics make 125 x 8 + 1 = 1001 output variables,
    // which the check refuses.
    std::vector<std::string> many(125, "SCORE");
    struct Case {
        AggregateRequest request;
        std::string message;
    };
    // Each refusal must report exactly one message and leave AGG.DBF uncreated.
    const std::vector<Case> cases = {
        {Request({"SCORE"}, {}, {AggregateStatistic::kSum}),
         "At least one break variable is required"},
        {Request({}, {"GRP"}, {AggregateStatistic::kSum}), "At least one new variable is required"},
        {Request({"SCORE"}, {"GRP"}, {}), "No statistics selected"},
        {AllStatistics(Request(many, {"GRP"}, {})), "Too many variables"},
        {Request({"CITY"}, {"GRP"}, {AggregateStatistic::kSum}), "CITY is not a numeric variable"},
        {Request({"SCORE"}, {"NOSUCH"}, {AggregateStatistic::kSum}), "Variable NOSUCH not found"},
    };
    for (const Case& c : cases) {
        ui.messages.clear();
        EXPECT_FALSE(Aggregate(file, c.request)) << c.message;
        EXPECT_EQ(Errors(), std::vector<std::string>{c.message});
        EXPECT_FALSE(std::filesystem::exists(folder / "AGG.DBF")) << c.message;
    }
    // 124 variables x 8 statistics + 1 break variable = 993 output variables pass.
    std::vector<std::string> fewer(124, "SCORE");
    EXPECT_EQ(CheckAggregateRequest(file, AllStatistics(Request(fewer, {"GRP"}, {}))),
              std::nullopt);
}

// Replacing the open file would pull the table from under the program, also when it is
// named in another letter case or through a link.
TEST_F(AggregateTest, TheOpenDataFileIsRefusedAsOutput) {
    // The link is a third name that reaches the open file.
    std::filesystem::create_symlink(path, folder / "LINK.DBF");
    std::string before = Bytes(path);
    for (const char* name : {"SCORES.DBF", "scores.dbf", "LINK.DBF"}) {
        ui.messages.clear();
        AggregateRequest request = Request({"SCORE"}, {"GRP"}, {AggregateStatistic::kSum});
        request.output = folder / name;
        EXPECT_FALSE(Aggregate(file, request)) << name;
        EXPECT_EQ(Errors(), std::vector<std::string>{"Identical file name"}) << name;
    }
    // The refused runs leave the data file's bytes and its record count unchanged.
    EXPECT_EQ(Bytes(path), before);
    EXPECT_EQ(file.table().RecordCount(), 9U);
}

// An old file of that name is replaced whole and its dictionary files go with it.
TEST_F(AggregateTest, AnOldOutputFileIsReplacedWithoutItsCompanions) {
    // The stale output has a different layout and two records, so five records afterwards show it
    // was rebuilt for the five GRP groups.
    ASSERT_TRUE(WriteTableRows(folder / "AGG.DBF", "OLD,C,5", {{"a"}, {"b"}}));
    { std::ofstream(folder / "AGG.STR") << "old structure"; }
    { std::ofstream(folder / "AGG.vlb") << "old labels"; }
    ASSERT_TRUE(Aggregate(file, Request({"AMT"}, {"GRP"}, {AggregateStatistic::kSum})));
    EXPECT_EQ(Rows(folder / "AGG.DBF").size(), 5U);
    EXPECT_FALSE(std::filesystem::exists(folder / "AGG.STR"));
    EXPECT_FALSE(std::filesystem::exists(folder / "AGG.vlb"));
}

TEST_F(AggregateTest, RecordedLinesBreakBeforeEightyCharacters) {
    AggregateRequest request =
        Request({"SCORE", "AMT"}, {"GRP", "CITY"},
                {AggregateStatistic::kMean, AggregateStatistic::kSd, AggregateStatistic::kLast});
    request.output = "AGG.DBF";
    // Each clause goes on its own indented line, the standard deviation is written STDDEV, and the
    // statistics line ends with ";".
    EXPECT_EQ(AggregateCommandLines(request),
              (std::vector<std::string>{"AGGREGATE SCORE AMT", "  /FILE=\"AGG.DBF\"",
                                        "  /BREAK=\"GRP CITY\"", "  / MEAN STDDEV LAST;"}));
    request.variables.assign(10, "VARIABLE_X");
    std::vector<std::string> lines = AggregateCommandLines(request);
    // "AGGREGATE" plus six " VARIABLE_X" words is 9 + 66 = 75 characters. A seventh word would
    // reach 86, so it starts the next line with a leading space.
    EXPECT_EQ(lines[0],
              "AGGREGATE VARIABLE_X VARIABLE_X VARIABLE_X VARIABLE_X VARIABLE_X VARIABLE_X");
    EXPECT_EQ(lines[1], " VARIABLE_X VARIABLE_X VARIABLE_X VARIABLE_X");
}

}  // namespace
}  // namespace vorlant::testing
