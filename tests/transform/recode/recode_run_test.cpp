/*
 * Tests Recode and Rank on the compute fixture through RecodeTest, which builds fresh services for
 * each call. The cases cover in-place recoding by the first matching rule, new and existing
 * targets, value labels that move with the rules, refusals and failures that leave the file's
 * bytes unchanged, shared opening, an active filter, a file without cases, and mean ranks.
 * FileBytes takes a snapshot of the file on disk so a run can be checked for leaving no trace.
 */
#include "transform/recode/recode_run.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "transform/compute/compute_fixture.h"

namespace vorlant::testing {
namespace {

constexpr double M = SYSMIS;

// The fixture's file as it lies on disk.
std::string FileBytes(const std::filesystem::path& path) {
    // Binary mode makes the later byte-for-byte comparisons exact.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class RecodeTest : public ComputeTest {
protected:
    ComputeResult Run(const std::string& source, const std::string& target,
                      const std::string& rules) {
        ComputeServices services = Services();
        return Recode(services, {source, target, rules});
    }
    ComputeResult RankOf(const std::string& name) {
        ComputeServices services = Services();
        return Rank(services, name);
    }
};

// Expected columns worked out by hand from the fixture's values.
TEST_F(RecodeTest, RecodesInPlaceByTheFirstMatchingRule) {
    struct Case {
        const char* rules;
        std::vector<double> x;
    };
    // X is 2, M, 4, 6, 8. Row 1: 2 and 4 become 0, 6 and 8 become 1, and ELSE turns M into SYSMIS.
    // Row 2: 3 lies in 1..5, so the later rule never fires, and 6 and 8 match nothing and keep
    // their values. Row 3: ELSE listed first matches nothing, so only 2 changes. Row 4: the empty
    // case becomes -1 and 8 becomes empty.
    const Case cases[] = {
        {"(2 4 = 0) (6..8 = 1) (ELSE = SYSMIS)", {0, M, 0, 1, 1}},
        {"(1..5 = 1) (3 = 2)", {1, M, 1, 6, 8}},
        {"(ELSE = 9) (2 = 3)", {3, M, 4, 6, 8}},
        {"(MISSING = -1) (8 = MISSING)", {2, -1, 4, 6, M}},
    };
    std::string before = FileBytes(path);
    for (const Case& c : cases) {
        ASSERT_TRUE(file.Open(path));
        ASSERT_EQ(Run("x", "x", c.rules).status, ComputeStatus::kDone) << c.rules;
        EXPECT_EQ(Column("X"), c.x) << c.rules;
        EXPECT_EQ(Column("Y"), (std::vector<double>{10, 20, 30, M, 50}));
        file.Close();
        // Writing the saved bytes back restores the file before the next case opens it.
        std::ofstream(path, std::ios::binary) << before;
    }
    EXPECT_TRUE(ui.messages.empty());
}

TEST_F(RecodeTest, ANewTargetTakesTheSourceWithItsValuesRecoded) {
    file.dictionary().variables[0].missing1 = "4";  // declared missing values are copied too
    file.dictionary().variables[0].decimals = 1;
    ComputeResult result = Run("X", "xr", "(2 = 20)");
    ASSERT_EQ(result.status, ComputeStatus::kDone);
    // The new variable is appended at index 5, after the fixture's five.
    EXPECT_EQ(result.target, 5);
    EXPECT_EQ(Column("XR"), (std::vector<double>{20, M, 4, 6, 8}));
    EXPECT_EQ(Column("X"), (std::vector<double>{2, M, 4, 6, 8}));
    EXPECT_EQ(Info("XR").decimals, 1);
    // A new target is recorded as a copy of the source followed by a recode of the copy.
    EXPECT_EQ(recorded, (std::vector<std::string>{"COMPUTE XR = X;", "RECODE XR (2 = 20);"}));

    // Into an existing numeric variable: unmatched values are copied over.
    ASSERT_EQ(Run("AGE", "Y", "(25..40 = 1)").status, ComputeStatus::kDone);
    // AGE is 25, 31, 47, 52, 19. Only 25 and 31 fall in 25..40, and the other values are copied
    // into Y unchanged.
    EXPECT_EQ(Column("Y"), (std::vector<double>{1, 1, 47, 52, 19}));
}

TEST_F(RecodeTest, ValueLabelsFollowTheRules) {
    struct Case {
        std::vector<std::string> labels;
        const char* rules;
        std::vector<std::string> followed;
    };
    // Worked cases: a label moves from the old value to the new one, and is dropped when the new
    // value is SYSMIS. When the new value already has a label, both labels stay as they were. In
    // row 4, 'Three' moves to 4, 'One' is dropped and 'Two' moves to 1. A range moves 5's label to
    // 2.5, and a label whose value matches no rule stays.
    const Case cases[] = {
        {{"3 = 'Three'"}, "(3 = 4)", {"4 = 'Three'"}},
        {{"3 = 'Three'"}, "(3 = SYSMIS)", {}},
        {{"3 = 'Three'", "4 = 'Four'"}, "(3 = 4)", {"3 = 'Three'", "4 = 'Four'"}},
        {{"1 = 'One'", "2 = 'Two'", "3 = 'Three'"},
         "(3 = 4) (1 = SYSMIS) (2 = 1)",
         {"1 = 'Two'", "4 = 'Three'"}},
        {{"5 = 'Five'"}, "(1..9 = 2.5)", {"2.5 = 'Five'"}},
        {{"7 = 'Seven'"}, "(1 = 2)", {"7 = 'Seven'"}},
    };
    for (const Case& c : cases) {
        file.dictionary().variables[0].value_labels = c.labels;
        ASSERT_EQ(Run("X", "X", c.rules).status, ComputeStatus::kDone);
        EXPECT_EQ(Info("X").value_labels, c.followed) << c.rules;
        // Rereading the labels shows they were saved to the file, not only held in memory.
        file.ReadValueLabels();  // saved with the recode
        EXPECT_EQ(Info("X").value_labels, c.followed) << c.rules;
    }
}

TEST_F(RecodeTest, BadRequestsAreRefusedWithTheirMessageAndChangeNothing) {
    std::string sixty_one = "(";
    // With 61 entries the fault is at 173: "(" is 1 character, "1 " to "9 " are 18 and "10 " to
    // "60 " are 153, so "61" starts at 173.
    for (int i = 1; i <= 61; ++i) sixty_one += std::to_string(i) + " ";
    sixty_one += "= 0)";
    struct Case {
        const char* source;
        const char* target;
        std::string rules;
        std::string message;
    };
    // The text check's faults come first, then parse errors reported as syntax errors with their
    // position, then string variables and unknown or invalid names.
    const Case cases[] = {
        {"X", "X", "(1 = a)", "Invalid character at 6"},
        {"X", "X", "((1 = 2))", "Parenthesis error"},
        {"X", "X", "(1 = 2", "Unbalanced parenthesis"},
        {"X", "X", "(1.. = 2)", "Syntax error at 6"},
        {"X", "NEW", "(1 = )", "Syntax error at 6"},
        {"X", "X", sixty_one, "Syntax error at 173"},
        {"NAME", "NAME", "(1 = 2)", "Cannot recode string variable"},
        {"X", "NAME", "(1 = 2)", "Cannot recode string variable"},
        {"X", "9X", "(1 = 2)", "Invalid variable name: 9X"},
        {"NOPE", "X", "(1 = 2)", "Invalid variable name: NOPE"},
    };
    std::string before = FileBytes(path);
    for (const Case& c : cases) {
        ui.messages.clear();
        EXPECT_EQ(Run(c.source, c.target, c.rules).status, ComputeStatus::kRefused) << c.rules;
        EXPECT_EQ(Errors(), std::vector<std::string>{c.message}) << c.rules;
        EXPECT_EQ(FileBytes(path), before) << c.rules;
        // Even a refused new target such as NEW adds no variable.
        EXPECT_EQ(file.dictionary().size(), 5);
    }
    EXPECT_TRUE(recorded.empty());
}

// AGE is a numeric field of three positions: one value too wide refuses the whole recode.
TEST_F(RecodeTest, AValueTheFieldCannotTakeChangesNothing) {
    std::string before = FileBytes(path);
    // 12345 does not fit in AGE's three positions, so the run fails, and the 19 → 0 change is not
    // written either.
    EXPECT_EQ(Run("AGE", "AGE", "(19 = 0) (52 = 12345)").status, ComputeStatus::kFailed);
    EXPECT_EQ(Errors().size(), 1U);
    EXPECT_EQ(FileBytes(path), before);
    EXPECT_EQ(Column("AGE"), (std::vector<double>{25, 31, 47, 52, 19}));
}

// Shared use cannot replace the file under other openers: the records are edited one by
// one, still only after every value was found to fit.
TEST_F(RecodeTest, SharedUseEditsTheRecordsInPlace) {
    // Opened shared, the file is still left unchanged by the failing recode further down.
    ASSERT_TRUE(file.Open(path, {.shared = true}));
    ASSERT_EQ(file.table().Mode(), OpenMode::kShared);
    // Here ELSE also catches the empty case, so it becomes 1.
    ASSERT_EQ(Run("X", "X", "(2 4 = 0) (ELSE = 1)").status, ComputeStatus::kDone);
    EXPECT_EQ(Column("X"), (std::vector<double>{0, 1, 0, 1, 1}));
    std::string before = FileBytes(path);
    EXPECT_EQ(Run("AGE", "AGE", "(19 = 0) (52 = 12345)").status, ComputeStatus::kFailed);
    EXPECT_EQ(FileBytes(path), before);
}

TEST_F(RecodeTest, ATargetInTheActiveFilterIsRefused) {
    ViewState view = file.View();
    view.filter = "X > 3";
    view.filter_active = true;
    ASSERT_TRUE(file.SetView(view));
    std::string before = FileBytes(path);
    // X is used by the active filter, so recoding X is refused.
    EXPECT_EQ(Run("X", "X", "(4 = 0)").status, ComputeStatus::kRefused);
    EXPECT_EQ(Errors(),
              std::vector<std::string>{"Unable to transform a variable used in an active filter"});
    EXPECT_EQ(FileBytes(path), before);

    // Another variable is recoded in the filtered cases only.
    ui.messages.clear();
    ASSERT_EQ(Run("AGE", "AGE", "(ELSE = 1)").status, ComputeStatus::kDone);
    // The filter X > 3 keeps cases 3 to 5 (X = 4, 6, 8), so only their AGE values 47, 52 and 19
    // become 1.
    EXPECT_EQ(Column("AGE"), (std::vector<double>{25, 31, 1, 1, 1}));
}

TEST_F(RecodeTest, AFileWithoutCasesIsLeftAlone) {
    // A table with the single field X and no records.
    ASSERT_TRUE(CreateTable(folder / "EMPTY.DBF", "X,DOUBLE,8,2").Ok());
    ASSERT_TRUE(file.Open(folder / "EMPTY.DBF"));
    recorded.clear();
    EXPECT_EQ(Run("X", "Z", "(1 = 2)").status, ComputeStatus::kDone);
    EXPECT_EQ(RankOf("X").status, ComputeStatus::kDone);
    // The new target Z was not created, and neither run recorded a command.
    EXPECT_EQ(file.dictionary().size(), 1);
    EXPECT_TRUE(recorded.empty());
}

// Mean ranks as R's rank() gives them: rank(c(10, 30, 30, 50)) = 1 2.5 2.5 4.
TEST_F(RecodeTest, RanksTheValidValuesWithMeanRanksForTies) {
    // Y becomes 10, 30, 30, M, 50, which ranks as 1, 2.5, 2.5, M, 4. The lower-case "y" in the
    // next call is accepted.
    ASSERT_EQ(Run("Y", "Y", "(20 = 30)").status, ComputeStatus::kDone);
    recorded.clear();
    ASSERT_EQ(RankOf("y").status, ComputeStatus::kDone);
    EXPECT_EQ(Column("Y"), (std::vector<double>{1, 2.5, 2.5, M, 4}));
    EXPECT_EQ(recorded, (std::vector<std::string>{"RANK Y;"}));

    // A declared missing value keeps its value and takes no rank.
    file.dictionary().variables[2].missing1 = "47";
    ASSERT_EQ(RankOf("AGE").status, ComputeStatus::kDone);
    EXPECT_EQ(Column("AGE"), (std::vector<double>{2, 3, 47, 4, 1}));

    ui.messages.clear();
    EXPECT_EQ(RankOf("NAME").status, ComputeStatus::kRefused);
    EXPECT_EQ(Errors(), std::vector<std::string>{"Cannot recode string variable"});
}

}  // namespace
}  // namespace vorlant::testing
