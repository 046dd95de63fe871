/*
 * Tests the DUMMY run, which builds one numeric indicator variable per category of a source
 * variable, on the compute fixture's data file. According to the tests' own comments, X holds 2,
 * empty, 4, 6, 8 with two decimals and NAME holds Ann, Bob, empty, Dee; the dictionary starts with
 * 5 variables. Categories are distinct value texts sorted without regard to letter case. A case
 * with no valid value gets the missing value in every indicator. The effect and last flags change
 * how the last category is coded and whether it gets its own indicator. Each run either records
 * one command line and adds or reuses indicators, or is refused and changes nothing.
 */
#include "transform/recode/dummy_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/datafile/variable_changes.h"
#include "transform/compute/compute_fixture.h"
#include "transform/recode/recode_run.h"

namespace vorlant::testing {
namespace {

// M is shorthand for the system-missing value expected in indicator columns.
constexpr double M = SYSMIS;

std::string Indicator(std::size_t j) {
    return std::string("G").append(std::to_string(j));
}

class DummyTest : public ComputeTest {
protected:
    // Each run builds fresh services from the fixture, so changes the fixture makes between runs
    // are seen.
    ComputeResult Run(DummyRequest request) {
        ComputeServices services = Services();
        return Dummy(services, request);
    }
    void RecodeX(const std::string& rules) {
        ComputeServices services = Services();
        ASSERT_EQ(Recode(services, {"X", "X", rules}).status, ComputeStatus::kDone);
    }
};

TEST(DummyCategories, SortTextsWithoutRegardToCaseAndDropRepeats) {
    // Comparison is by text, so "10" sorts before "2". Among case-only repeats, the spelling met
    // first is kept ("A" before "a", "b" before "B").
    EXPECT_EQ(DummyCategories({"2", "10", "2"}), (std::vector<std::string>{"10", "2"}));
    EXPECT_EQ(DummyCategories({"b", "A", "B", "a"}), (std::vector<std::string>{"A", "b"}));
    // The prefix is upper-cased and cut to seven characters: "longvariab" becomes "LONGVAR".
    EXPECT_EQ(ScriptDummyPrefix("longvariab"), "LONGVAR");
}

// X holds 2, empty, 4, 6, 8 shown with two decimals: categories "2.00" < "4.00" < "6.00" <
// "8.00". Indicators worked out by hand from the coding rules.
TEST_F(DummyTest, CodesEveryCaseWithOrWithoutTheLastIndicator) {
    struct Case {
        bool effect;
        bool last;
        std::vector<std::vector<double>> columns;  // G1, G2, ...
        const char* recorded;
    };
    // Without effect coding, the last category (8) is all zeros unless LAST gives it a fourth
    // indicator. With effect coding, the last category gets -1 in each indicator, and LAST adds no
    // column, only a word in the recorded line.
    const Case cases[] = {
        {false,
         false,
         {{1, M, 0, 0, 0}, {0, M, 1, 0, 0}, {0, M, 0, 1, 0}},
         "DUMMY X /PREFIX=\"G\";"},
        {false,
         true,
         {{1, M, 0, 0, 0}, {0, M, 1, 0, 0}, {0, M, 0, 1, 0}, {0, M, 0, 0, 1}},
         "DUMMY X /PREFIX=\"G\" LAST;"},
        {true,
         false,
         {{1, M, 0, 0, -1}, {0, M, 1, 0, -1}, {0, M, 0, 1, -1}},
         "DUMMY X /PREFIX=\"G\" EFFECT;"},
        {true,
         true,
         {{1, M, 0, 0, -1}, {0, M, 1, 0, -1}, {0, M, 0, 1, -1}},
         "DUMMY X /PREFIX=\"G\" EFFECT LAST;"},
    };
    for (const Case& c : cases) {
        recorded.clear();
        // The source and prefix are given in lower case, but the recorded line shows them in upper
        // case.
        ASSERT_EQ(Run({"x", "g", c.effect, c.last}).status, ComputeStatus::kDone);
        EXPECT_EQ(recorded, std::vector<std::string>{c.recorded});
        for (std::size_t j = 0; j < c.columns.size(); ++j) {
            std::string name = Indicator(j + 1);
            EXPECT_EQ(Column(name), c.columns[j]) << name << " effect " << c.effect;
        }
        // No indicator exists beyond the expected count.
        EXPECT_EQ(file.dictionary().Find(Indicator(c.columns.size() + 1)), -1);
        EXPECT_EQ(Info("G1").description, "X = 2.00");
        // Indicators get 0 decimals whatever the source's decimals are, while the description
        // shows the category text with X's two decimals.
        EXPECT_EQ(Info("G1").decimals, 0);
        EXPECT_EQ(Info("G3").description, "X = 6.00");
        // Removing the indicators lets each case start from a dictionary without them.
        DeleteVariables(file, {"G1", "G2", "G3", "G4"});
    }
}

// A case that loses its valid value must be blanked in every indicator, the one for the
// last category included, when the indicators exist from an earlier run.
TEST_F(DummyTest, ACaseWithoutAValidValueBlanksTheLastIndicatorToo) {
    ASSERT_EQ(Run({"X", "G", false, true}).status, ComputeStatus::kDone);
    EXPECT_EQ(Column("G4"), (std::vector<double>{0, M, 0, 0, 1}));
    // Case 3 (X = 4) becomes missing: categories 2.00, 6.00, 8.00, indicators G1 to G3.
    file.dictionary().variables[0].missing1 = "4";
    ASSERT_EQ(Run({"X", "G", false, true}).status, ComputeStatus::kDone);
    EXPECT_EQ(Column("G1"), (std::vector<double>{1, M, M, 0, 0}));
    EXPECT_EQ(Column("G2"), (std::vector<double>{0, M, M, 1, 0}));
    EXPECT_EQ(Column("G3"), (std::vector<double>{0, M, M, 0, 1}));
    EXPECT_EQ(Column("G4"), (std::vector<double>{0, M, 0, 0, 1}));  // not part of this run
    // Five original variables plus G1 to G4 give 9, so no new variable was created by the second
    // run.
    EXPECT_EQ(file.dictionary().size(), 9);  // the existing indicators were reused
}

// The dialog's question hears how many indicators are new and how many are replaced;
// No changes nothing.
TEST_F(DummyTest, TheQuestionCountsNewAndReplacedIndicators) {
    ASSERT_EQ(AddVariables(file, {{"G2", "N", "2", "0", ""}}, ""), AddResult::kAdded);
    std::vector<int> asked;
    // With LAST there are four indicators, and G2 already exists, so 3 are new and 1 is replaced.
    // Returning false refuses the run, leaving the dictionary at 5 plus G2 and no recorded line.
    DummyRequest request{"X", "G", false, true, [&asked](int created, int replaced) {
                             asked = {created, replaced};
                             return false;
                         }};
    EXPECT_EQ(Run(request).status, ComputeStatus::kRefused);
    EXPECT_EQ(asked, (std::vector<int>{3, 1}));
    EXPECT_EQ(file.dictionary().size(), 6);
    EXPECT_TRUE(recorded.empty());
}

TEST_F(DummyTest, CategoriesFollowTheTextOrder) {
    RecodeX("(2 = 10) (4 = 2) (6 8 = 2)");  // X: 10, empty, 2, 2, 2
    file.dictionary().variables[0].decimals = 0;
    // Decimals are set to 0 so that the category text reads "10" rather than "10.00". "10" sorts
    // before "2", and with two categories and no LAST only G1 is made.
    ASSERT_EQ(Run({"X", "G"}).status, ComputeStatus::kDone);
    EXPECT_EQ(Info("G1").description, "X = 10");
    EXPECT_EQ(Column("G1"), (std::vector<double>{1, M, 0, 0, 0}));
    EXPECT_EQ(file.dictionary().Find("G2"), -1);
}

TEST_F(DummyTest, TextCategoriesIgnoreLetterCase) {
    // The record has to be selected and put into edit before SetText, and Post writes the change
    // back.
    ASSERT_TRUE(file.table().GoTo(5).Ok());
    ASSERT_TRUE(file.table().Edit().Ok());
    ASSERT_TRUE(file.table().SetText(4, "ann").Ok());
    ASSERT_TRUE(file.table().Post().Ok());
    // NAME: Ann, Bob, empty, Dee, ann: categories Ann, Bob, Dee.
    ASSERT_EQ(Run({"NAME", "N"}).status, ComputeStatus::kDone);
    // "ann" falls into the Ann category, so cases 1 and 5 both get 1 in N1. Dee has no indicator
    // because LAST is not set.
    EXPECT_EQ(Column("N1"), (std::vector<double>{1, 0, M, 0, 1}));
    EXPECT_EQ(Column("N2"), (std::vector<double>{0, 1, M, 0, 0}));
}

TEST_F(DummyTest, RefusalsChangeNothing) {
    struct Case {
        DummyRequest request;
        std::string message;
    };
    // After this recode, X has a single category, which leads to the first refusal.
    RecodeX("(ELSE = 1)");
    const Case cases[] = {
        {{"X", "G"}, "Unable to create dummy variables?"},
        {{"AGE", "1G"}, "Invalid variable name: 1G01"},
        {{"AGE", "TOOLONGPREF"}, "Invalid variable name: TOOLONGPREF01"},
        {{"NAME", "X"}, "Cannot compute into a string variable"},
    };
    ComputeServices services = Services();
    // X1 exists as a text field: it cannot take indicator values.
    ASSERT_EQ(AddVariables(file, {{"X1", "C", "5", "0", ""}}, ""), AddResult::kAdded);
    for (const Case& c : cases) {
        ui.messages.clear();
        recorded.clear();
        EXPECT_EQ(Run(c.request).status, ComputeStatus::kRefused) << c.message;
        EXPECT_EQ(Errors(), std::vector<std::string>{c.message});
        // The count stays at 6 (5 originals plus X1) after each refusal.
        EXPECT_EQ(file.dictionary().size(), 6);
        EXPECT_TRUE(recorded.empty());
    }
}

}  // namespace
}  // namespace vorlant::testing
