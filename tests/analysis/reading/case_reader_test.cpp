/*
 * Tests CaseReader, which walks a table's records through the file's view and turns each field
 * value into a double in the context's case matrix. Each test builds a file from a field spec and
 * rows, sets the context's options, makes a reader and reads. The test then checks the matrix
 * through Column, along with the counters and the ui's progress and status records. The tests
 * cover conversion by variable type, string collection, weighting by rounded copies, missing
 * values counted by kind, matrix growth, pairs, list ranges, the view walk and cancelling.
 */
#include "analysis/reading/case_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analysis/analysis_fixture.h"
#include "platform/base/missing_values.h"

namespace vorlant {
namespace {

using testing::AnalysisTest;

class CaseReaderTest : public AnalysisTest {
protected:
    // Each call builds a new reader over the fixture's current table, dictionary, context and ui,
    // so file and context setup must come before it.
    CaseReader MakeReader() { return CaseReader(file.table(), file.dictionary(), context, ui); }

    // Column `column` of the first `rows` rows of the case matrix.
    std::vector<double> Column(int column, int rows) const {
        std::vector<double> values;
        // The case matrix is read with 1-based rows, so Column(1, 3) gives Get(1,1), Get(2,1) and
        // Get(3,1).
        for (int row = 1; row <= rows; ++row) values.push_back(context.cases->Get(row, column));
        return values;
    }
    std::vector<double> Column(int column) const {
        // Only the valid_cases rows filled by the last read are returned, not the grown rows
        // beyond them.
        return Column(column, static_cast<int>(context.valid_cases));
    }

    // The value of every variable in each case, in field order.
    std::vector<std::vector<double>> AllValues() {
        CaseReader reader = MakeReader();
        std::vector<std::vector<double>> cases;
        // ForEachCase calls the lambda once per case of the walk, and Value(field) gives that
        // case's value, so each inner vector holds FieldCount entries.
        reader.ForEachCase([&] {
            std::vector<double>& values = cases.emplace_back();
            for (int field = 0; field < file.table().FieldCount(); ++field) {
                values.push_back(reader.Value(field));
            }
        });
        return cases;
    }
};

TEST_F(CaseReaderTest, ValuesFollowTheVariableType) {
    MakeFile("S,C,8;L,L,1;F,DOUBLE,10,2;N,N,6,1;I,INTEGER,4;D,DATE,8;T,DATETIME,8;M,MEMO,10",
             {{"b", "T", "2.5", "-3.5", "7", "2000-01-01", "2000-01-01 12:00:00", "12"},
              {"  ", "F", "", "", "", "", "", ""}});
    // 2000-01-01 is day 36526 counted from 30 December 1899 (the spreadsheet serial).
    const std::vector<double> first = {SYSMIS, 1, 2.5, -3.5, 7, 36526, SYSMIS, SYSMIS};
    // A blank logical still reads as 0, while every other blank field reads as SYSMIS.
    const std::vector<double> second = {SYSMIS, 0, SYSMIS, SYSMIS, SYSMIS, SYSMIS, SYSMIS, SYSMIS};
    EXPECT_EQ(AllValues(), (std::vector<std::vector<double>>{first, second}));
}

TEST_F(CaseReaderTest, StringsAreCollectedOrReadAsNumbersWhenAsked) {
    MakeFile("S,C,8", {{"b"}, {" a"}, {"b"}, {" 42 "}, {""}});
    context.collect_strings = true;
    // Each distinct text gets an index in first-seen order after trimming: "b" is 0, " a" is 1,
    // "b" again is 0, " 42 " is 2, and empty gives SYSMIS.
    EXPECT_EQ(AllValues(), (std::vector<std::vector<double>>{{0}, {1}, {0}, {2}, {SYSMIS}}));
    EXPECT_EQ(context.distinct_strings.Texts(), (std::vector<std::string>{"b", "a", "42"}));

    context.collect_strings = false;
    // Without collecting, text is read as a number only where it parses, so " 42 " becomes 42 and
    // the rest become SYSMIS.
    context.read_numeric_text = true;
    EXPECT_EQ(AllValues(),
              (std::vector<std::vector<double>>{{SYSMIS}, {SYSMIS}, {SYSMIS}, {42}, {SYSMIS}}));
}

TEST_F(CaseReaderTest, WeightsAreRoundedHalfToEvenAndMissingWeighsNothing) {
    MakeFile("X,N,3,0;W,N,6,1", {{"1", "2.5"}, {"2", "3.5"}, {"3", ""}, {"4", "1"}, {"5", "-2"}});
    context.weight_variable = Position("W");
    CaseReader reader = MakeReader();
    reader.ReadOneVariable(Position("X"));
    // 2.5 -> 2 rows, 3.5 -> 4 rows, missing and negative weights -> none.
    EXPECT_EQ(Column(1), (std::vector<double>{1, 1, 2, 2, 2, 2, 4}));
    // Missing and negative weights drop the case without counting it as missing.
    EXPECT_EQ(context.missing_cases, 0);
}

TEST_F(CaseReaderTest, RejectedValuesAreCountedByKindWithTheirWeight) {
    MakeFile("X,N,4,0;W,N,3,0",
             {{"9", "2"}, {"-5", "1"}, {"0", "3"}, {"150", "1"}, {"", "2"}, {"50", "1"}});
    VariableInfo& x = Variable("X");
    x.missing1 = "9";
    x.missing2 = "0";    // at or below 0
    x.missing3 = "100";  // at or above 100
    context.weight_variable = Position("W");
    CaseReader reader = MakeReader();
    reader.ReadOneVariable(Position("X"));
    EXPECT_EQ(Column(1), (std::vector<double>{50}));
    // missing_cases counts each rejected record once, giving 5. missing_counts adds each record's
    // weight: 9 has weight 2, so value1 is 2. -5 and 0 have weights 1+3, so value2 is 4. 150 has
    // weight 1, so value3 is 1. The blank has weight 2, so system is 2.
    EXPECT_EQ(context.missing_cases, 5);
    EXPECT_EQ(context.missing_counts,
              (MissingCounts{.system = 2, .value1 = 2, .value2 = 4, .value3 = 1}));
}

TEST_F(CaseReaderTest, OneVariableGrowsTheMatrixByHundredsAndShowsTheCount) {
    std::vector<std::vector<std::string>> rows;
    for (int i = 1; i <= 250; ++i) rows.push_back({std::to_string(i)});
    MakeFile("X,N,4,0", rows);
    Variable("X").decimals = 3;
    CaseReader reader = MakeReader();
    reader.ReadOneVariable(0);
    EXPECT_EQ(context.valid_cases, 250);
    EXPECT_EQ(context.decimals, 3);
    // Rows are added 100 at a time, so 250 cases need 300 rows.
    ASSERT_EQ(context.cases->rows(), 300);
    EXPECT_EQ(context.cases->columns(), 2);
    EXPECT_EQ(context.cases->Get(250, 1), 250);
    EXPECT_EQ(context.cases->Get(251, 1), SYSMIS);  // grown rows hold SYSMIS
    EXPECT_EQ(context.cases->Get(1, 2), 0.0);       // the first hundred start at zero
    // Progress is shown every 50 cases and once more at the end, which is why 250 appears twice.
    EXPECT_EQ(ui.progress_counts, (std::vector<std::int64_t>{50, 100, 150, 200, 250, 250}));
    EXPECT_EQ(ui.statuses, (std::vector<std::string>{"Reading data..."}));
}

TEST_F(CaseReaderTest, PairsArePairwiseOrListwise) {
    MakeFile("X,N,3,0;Y,N,3,0;Z,N,3,0", {{"1", "10", "100"},
                                         {"2", "", "200"},
                                         {"", "30", "300"},
                                         {"4", "40", ""},
                                         {"5", "50", "500"}});
    context.y_positions = {1, 2};
    CaseReader reader = MakeReader();
    reader.ReadPair(0, 1);
    // Pairwise reading drops only cases where X or Y is missing: case 2 goes for Y and case 3 for
    // X.
    EXPECT_EQ(Column(1), (std::vector<double>{1, 4, 5}));
    EXPECT_EQ(Column(2), (std::vector<double>{10, 40, 50}));
    EXPECT_EQ(context.missing_cases, 2);
    EXPECT_EQ(context.missing_counts.system, 2);  // Y of case 2, X of case 3

    context.listwise = true;
    context.store_record_number = true;
    // Listwise reading also tests the context's y_positions, so Z's blank in case 4 rejects that
    // case.
    reader.ReadPair(0, 1);  // now Z of case 4 rejects it too
    EXPECT_EQ(Column(1), (std::vector<double>{1, 5}));
    // With store_record_number set, the third column holds each kept case's record number.
    EXPECT_EQ(Column(3), (std::vector<double>{1, 5}));
    // The count is 3, not 2+3, so each read starts its counts afresh.
    EXPECT_EQ(context.missing_cases, 3);
    // The flag is cleared by the read, so a later read stores no record numbers unless the flag is
    // set again.
    EXPECT_FALSE(context.store_record_number);
    EXPECT_EQ(context.cases->columns(), 3);
}

TEST_F(CaseReaderTest, ListRangesGiveARowPerValidValue) {
    MakeFile("A,N,3,0;B,N,3,0;C,N,3,0;W,N,3,0",
             {{"1", "", "3", "1"}, {"", "", "", "1"}, {"2", "5", "6", "2"}});
    context.weight_variable = 3;
    CaseReader reader = MakeReader();
    const int all[] = {0, 1, 2};
    reader.ReadListRange(all);
    // Each valid value of A, B and C in a case becomes one row per unit of weight. Case 1 gives 1
    // and 3, case 2 has no valid value, and case 3 with weight 2 gives 2, 5, 6 twice.
    EXPECT_EQ(Column(1), (std::vector<double>{1, 3, 2, 5, 6, 2, 5, 6}));
    EXPECT_EQ(context.cases_with_valid_value, 3);  // one case, then one of weight 2
    EXPECT_EQ(context.missing_cases, 1);

    const int x[] = {0, 1};
    const int y[] = {2};
    // Each valid X value is paired with the case's Y value. Case 1 gives (1,3) because B is blank,
    // and case 3 gives (2,6) and (5,6), each twice for its weight.
    reader.ReadRanges(x, y);
    EXPECT_EQ(Column(1), (std::vector<double>{1, 2, 5, 2, 5}));
    EXPECT_EQ(Column(2), (std::vector<double>{3, 6, 6, 6, 6}));
    EXPECT_EQ(context.cases_with_valid_value, 3);
    EXPECT_EQ(context.missing_cases, 1);
    EXPECT_EQ(ui.statuses.back(), "Computing");
}

TEST_F(CaseReaderTest, TheWalkFollowsTheViewAndSkipsDeletedRecords) {
    MakeFile("X,N,3,0", {{"1"}, {"2"}, {"3"}, {"4"}, {"5"}});
    // Record 2 is deleted, so the walk must skip it even though the order lists it.
    ASSERT_TRUE(file.table().GoTo(2).Ok());
    ASSERT_TRUE(file.table().Delete().Ok());
    keeper.order.records = {5, 2, 3, 1};
    ViewState view;
    view.filter = "X<>4";
    view.filter_active = true;
    ASSERT_TRUE(file.SetView(view));
    context.store_record_number = true;
    CaseReader reader = MakeReader();
    // The walk goes through the order 5, 2, 3, 1: deleted record 2 is skipped, and record 4 is
    // neither in the order nor passes the filter.
    reader.ReadPair(0, 0);
    EXPECT_EQ(Column(1), (std::vector<double>{5, 3, 1}));
    EXPECT_EQ(Column(3), (std::vector<double>{5, 3, 1}));
    EXPECT_EQ(file.table().RecordNumber(), 5u);  // back on the view's first record
}

TEST_F(CaseReaderTest, CancelStopsTheReadingAtTheNextRecord) {
    std::vector<std::vector<std::string>> rows(300, {"1", "3"});
    MakeFile("X,N,3,0;W,N,3,0", rows);
    context.weight_variable = 1;
    ui.cancel_at_event = 2;  // at the count of 100 rows
    CaseReader reader = MakeReader();
    reader.ReadOneVariable(0);
    EXPECT_TRUE(context.interrupted);
    // Each record gives 3 rows, so 102 is 34 cases: the count of 100 falls inside case 34, whose
    // rows 100 to 102 are all written before the stop.
    EXPECT_EQ(context.valid_cases, 102);  // the case under way keeps its three copies
}

TEST_F(CaseReaderTest, ListwiseTestsCountOneMissingCaseEach) {
    MakeFile("A,N,3,0;B,N,3,0", {{"1", ""}, {"", ""}, {"3", "4"}});
    context.x_positions = {0};
    context.y_positions = {1};
    CaseReader reader = MakeReader();
    std::vector<bool> all;
    reader.ForEachCase([&] { all.push_back(reader.AllValid()); });
    EXPECT_EQ(all, (std::vector<bool>{false, false, true}));
    EXPECT_EQ(context.missing_cases, 2);
    // Case 2 has both values missing but adds one missing case and one system count, since only
    // its first invalid value is counted.
    EXPECT_EQ(context.missing_counts.system, 2);  // the first invalid value of each
}

}  // namespace
}  // namespace vorlant
